// A scratch directory per test, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace sg::platform::test {

// Gives a test its own directory on disk, made by the constructor and deleted with all its
// contents by the destructor, and adds two helpers that move whole files between disk and strings
// in binary mode.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X's in place, so it needs a writable string, and _path can be
        // taken from it only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "sg-cloud-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        _path = pattern;
    }
    ~TempDir() {
        // With an error_code, remove_all reports a failed delete there instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace sg::platform::test
