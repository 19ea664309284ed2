// Every loader of the game reads through the size-limited reader: a file swapped for /dev/zero
// or blown up to gigabytes is one clear line naming the file, never an out-of-memory crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/TempDir.h"
#include "data/HeroContentLoader.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/audio/synth/RecipeLoader.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/storage/FileReader.h"
#include "units/hero/KeyboardInput.h"

namespace sg {
namespace {

namespace fs = std::filesystem;
using app::test::TempDir;
using platform::FileKind;

// Gathers log lines in one string, for the picture loader, whose problems are read from the log
// and not from a returned list.
struct Journal : platform::ILogSink {
    std::string text;
    // Copies the characters, since a string_view need not stay valid after the call. The level is
    // ignored.
    void Write(platform::LogLevel, std::string_view line) override {
        text.append(line).append("\n");
    }
};

/// Valid JSON of `bytes` bytes, so that only its size can be held against it.
std::string JsonOfSize(std::size_t bytes) {
    // The fixed text takes 10 characters, 8 before the padding and 2 after it, so 100 bytes need
    // 90 x. `bytes` must be at least 10: below that the unsigned subtraction wraps to a huge
    // length.
    return "{\"pad\":\"" + std::string(bytes - 10, 'x') + "\"}";
}

/// Runs one loader over `file` and answers every problem line it gave.
using Loader = std::function<std::string(const fs::path& file)>;

// `kind` must be the kind the loader itself reads the file as, because the test takes the size
// limit from it.
struct Case {
    const char* label;
    const char* relative;  // where the loader looks
    FileKind kind;
    Loader load;
};

// Some loaders take the file and others its folder, so the lambdas pass either `file` or its
// parent path, and all answer with one string to search.
std::vector<Case> Loaders() {
    return {
        {"translation", "English.json", FileKind::Translation,
         [](const fs::path& file) {
             platform::LocalizationPackage package;
             std::string all;
             for (const auto& line : package.LoadDirectory(file.parent_path(), {"English"}))
                 all += line + "\n";
             return all;
         }},
        {"hero content", "Ashmo.json", FileKind::Content,
         [](const fs::path& file) {
             std::string error;
             HeroContentLoader::LoadFile(file, &error);
             return error;
         }},
        {"animation", "Hero.json", FileKind::Content,
         [](const fs::path& file) {
             std::string all;
             for (const auto& e : platform::AnimatorControllerLoader().LoadFile(file).errors)
                 all += e + "\n";
             return all;
         }},
        {"sound recipe", "Hit.json", FileKind::SoundRecipe,
         [](const fs::path& file) {
             std::string all;
             for (const auto& e : platform::RecipeLoader::LoadDirectory(file.parent_path()).errors)
                 all += e.Line() + "\n";
             return all;
         }},
        {"picture", "hero.svg", FileKind::Picture,
         [](const fs::path& file) {
             // The journal must outlive the scope that installs it as the log sink, hence this
             // order. The oversized file holds JSON and no picture, so the size has to be refused
             // before the content is parsed for the expected message to appear.
             Journal journal;
             platform::ScopedLogSink scoped(journal);
             platform::SpriteLibrary sprites(file.parent_path().string());
             EXPECT_EQ(sprites.Get("hero"), nullptr);
             return journal.text;
         }},
        {"key settings", "input.json", FileKind::Settings,
         [](const fs::path& file) {
             std::vector<std::string> errors;
             KeyBindings::Load(file.parent_path(), errors);
             std::string all;
             for (const auto& e : errors) all += e + "\n";
             return all;
         }},
    };
}

// Runs every loader against two bad files, each in a folder of its own, and expects a message that
// fits the cause.
TEST(FileLimitTest, EveryLoaderRefusesAFileOverItsKindsLimitAndADeviceInPlaceOfAFile) {
    for (const Case& c : Loaders()) {
        SCOPED_TRACE(c.label);
        {
            TempDir dir;
            const std::string file =
                dir.Write(c.relative, JsonOfSize(platform::FileSizeLimit(c.kind) + 1));
            const std::string problems = c.load(file);
            EXPECT_NE(problems.find("larger than"), std::string::npos) << problems;
            EXPECT_NE(problems.find(c.relative), std::string::npos) << problems;
        }
        {
            // A second folder, because creating the link fails when a file of that name already
            // exists.
            TempDir dir;
            const fs::path file = dir.Path() / c.relative;
            // Reading /dev/zero does not end, and its reported size is no use as a limit, so the
            // loader has to check the file type behind the link before it reads.
            fs::create_symlink("/dev/zero", file);
            const std::string problems = c.load(file);
            EXPECT_NE(problems.find("not a regular file"), std::string::npos) << problems;
            EXPECT_TRUE(fs::is_symlink(file));  // nothing replaced it
        }
    }
}

}  // namespace
}  // namespace sg
