// Where saves and settings go: command line, then XDG_DATA_HOME, then HOME.
#include <gtest/gtest.h>

#include <map>

#include "TempDir.h"
#include "platform/storage/DataDirectory.h"

namespace sg::platform::test {
namespace {

namespace fs = std::filesystem;

// Checks how the save directory is chosen and then created, using a made-up environment so the
// real one does not influence the result. Env turns a map into the look-up function that Resolve
// and Create take, with an absent name giving no value. Resolve only works out a path, while
// Create also makes the directory or reports through error why it could not.
DataDirectory::Environment Env(std::map<std::string, std::string> vars) {
    // The map is moved into the lambda, so the returned function owns its variables and stays
    // usable after the argument is gone.
    return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(DataDirectoryTest, ResolvesInOrderOfPreference) {
    struct Case {
        const char* what;
        std::string explicitDir;
        std::map<std::string, std::string> env;
        std::optional<fs::path> expected;
    };
    // An explicit directory is used as given, while the other two sources get the sporeguard
    // folder appended. A relative XDG_DATA_HOME is passed over in favour of HOME.
    const Case cases[] = {
        {"flag wins", "/srv/saves/", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/srv/saves/"},
        {"xdg", "", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/h"}}, "/x/data/sporeguard"},
        {"empty xdg ignored",
         "",
         {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
         "/h/.local/share/sporeguard"},
        {"relative xdg ignored",
         "",
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}},
         "/h/.local/share/sporeguard"},
        {"home", "", {{"HOME", "/home/p"}}, "/home/p/.local/share/sporeguard"},
        {"nothing", "", {{"HOME", ""}}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataDirectory::Resolve(c.explicitDir, Env(c.env)), c.expected) << c.what;
    }
    // Unlike the XDG variable, a relative explicit directory is accepted and resolved against the
    // current directory.
    const auto relative = DataDirectory::Resolve("saves", Env({}));
    ASSERT_TRUE(relative.has_value());
    EXPECT_EQ(*relative, (fs::current_path() / "saves").lexically_normal());
}

TEST(DataDirectoryTest, CreatesTheDirectoryOrSaysWhyNot) {
    TempDir tmp;
    std::string error;
    // Neither a nor b exists yet, so the missing parents must be created too.
    auto made = DataDirectory::Create("", &error, Env({{"XDG_DATA_HOME", tmp.Path() / "a/b"}}));
    ASSERT_TRUE(made.has_value()) << error;
    EXPECT_TRUE(fs::is_directory(tmp.Path() / "a/b/sporeguard"));
    // A directory that is already there is no failure and gives the same path as before.
    EXPECT_EQ(DataDirectory::Create("", &error, Env({{"XDG_DATA_HOME", tmp.Path() / "a/b"}})),
              made);

    // An ordinary file now occupies the requested path, so no directory can be made there and the
    // message must name it.
    WriteFile(tmp.Path() / "file", "x");
    EXPECT_FALSE(DataDirectory::Create((tmp.Path() / "file").string(), &error, Env({})));
    EXPECT_NE(error.find((tmp.Path() / "file").string()), std::string::npos) << error;
    EXPECT_FALSE(DataDirectory::Create("", &error, Env({})));
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
}

}  // namespace
}  // namespace sg::platform::test
