// A scratch directory for one test, removed again at the end.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace sg::app::test {

class TempDir {
public:
    TempDir() {
        static int serial = 0;
        _path = std::filesystem::temp_directory_path() /
                ("sporeguard-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string operator/(const std::string& name) const { return (_path / name).string(); }

    /// Writes a file (and its folders) under the directory; returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const auto p = _path / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

private:
    std::filesystem::path _path;
};

}  // namespace sg::app::test
