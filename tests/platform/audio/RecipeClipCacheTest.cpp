// Clips made from recipes on first use: found in sub-folders, made once, and a missing or
// broken recipe reported once.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/synth/RecipeClipCache.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"

namespace sg::platform {
namespace {

// Takes one cache through a lazy load, a repeated lookup and several failures, using real files in
// a temporary folder. The steps build on each other: the cache remembers each name's outcome, so a
// lookup made earlier decides what a later one returns.
TEST(RecipeClipCache, FindsRecipesAnywhereMakesEachOnceAndReportsABadOneOnce) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("sg_recipe_clip_cache_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "heroes");
    auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
    write("Click.json", R"({"layers":[{"wave":"sine","frequency":300,"duration":0.1}]})");
    write("heroes/AshmoReplica.json", R"({"layers":[{"wave":"saw","duration":0.4}]})");
    write("Broken.json", R"({"layers":[{"wave":"nope"}]})");

    MemoryLogSink log;
    ScopedLogSink scoped(log);
    RecipeClipCache cache(dir);
    // Nothing is read before it is asked for.
    std::filesystem::remove(dir / "Click.json");
    // The file was there when the cache was built, so finding nothing shows that the constructor
    // did not load it.
    EXPECT_EQ(cache.Find("Click"), nullptr) << "made on first use, from the file as it is then";
    write("Click.json", R"({"layers":[{"wave":"sine","frequency":300,"duration":0.1}]})");
    // The file is back, but the earlier failure is remembered and the disk is not tried again.
    EXPECT_EQ(cache.Find("Click"), nullptr) << "a name that failed stays silent";

    const AudioClipPtr replica = cache.Find("AshmoReplica");
    ASSERT_NE(replica, nullptr) << "heroes keep theirs in a sub-folder";
    EXPECT_GE(replica->Length(), 0.4f);
    EXPECT_EQ(cache.Find("AshmoReplica"), replica) << "one clip per name";
    EXPECT_EQ(cache.Find(""), nullptr);

    // Counted here to leave out whatever the lookups above logged; the four below must add two
    // lines, one per name.
    const auto before = log.Lines().size();
    EXPECT_EQ(cache.Find("Broken"), nullptr);
    EXPECT_EQ(cache.Find("Broken"), nullptr);
    EXPECT_EQ(cache.Find("Missing"), nullptr);
    EXPECT_EQ(cache.Find("Missing"), nullptr);
    // Stops the test on a mismatch, because the checks below index these two lines.
    ASSERT_EQ(log.Lines().size(), before + 2) << "each bad name is written once";
    const auto lines = log.Texts();
    EXPECT_NE(lines[before].find("Broken.json: layers[0].wave"), std::string::npos)
        << lines[before];
    EXPECT_NE(lines[before + 1].find("Missing.json"), std::string::npos) << lines[before + 1];
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sg::platform
