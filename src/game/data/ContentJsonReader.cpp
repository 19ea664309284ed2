// Reading content files from disk for the content loaders.
#include "data/ContentJsonReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace sg {

bool ReadContentText(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    // An empty file inserts nothing and sets only the failbit of s, so out becomes empty and the
    // result is still true.
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::vector<std::filesystem::path> ContentJsonFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory iteration order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace sg
