// Reading content files from disk for the content loaders.
#include "data/ContentJsonReader.h"

#include <algorithm>

#include "platform/storage/FileReader.h"

namespace sg {

// On failure `out` keeps its old content, and the reason is dropped when `problem` is null.
bool ReadContentText(const std::filesystem::path& file, std::string& out, std::string* problem) {
    platform::FileRead read = platform::ReadWholeFile(file, platform::FileKind::Content);
    if (!read.Ok()) {
        if (problem) *problem = std::move(read.problem);
        return false;
    }
    out = std::move(read.text);
    return true;
}

std::vector<std::filesystem::path> ContentJsonFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With `ec`, a folder that cannot be opened gives an end iterator instead of throwing, so the
    // list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (!entry.is_directory() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory iteration order is unspecified; sorting makes it repeatable. Names compare as
    // text, so "10.json" precedes "2.json".
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace sg
