// Recipe loading: the game's own recipes load cleanly; broken ones report file, field, problem.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/audio/synth/RecipeLoader.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"

namespace sg::platform {
namespace {

// Checks recipe loading at two levels: LoadDirectory on the game's content and on a temporary
// folder of good and broken files, and BuildClip on recipe text held in memory. BuildClip hands
// its problems back in a vector, while LoadDirectory gathers them in the library and also logs
// them. The tests therefore compare returned clips, error fields and log lines to show that a bad
// recipe is reported precisely and does not stop the others.
TEST(RecipeLoader, ContentRecipesLoadWithoutErrors) {
    const AudioLibrary lib =
        RecipeLoader::LoadDirectory(std::filesystem::path(SG_CONTENT_DIR) / "audio");
    // Each error becomes a failure of its own, so one run names all the bad recipes.
    for (const auto& e : lib.errors) ADD_FAILURE() << e.Line();
    EXPECT_TRUE(lib.silentStandIns.empty());
    for (const char* name :
         {"Click",       "Purchase",       "Hit",           "Swing",         "Shot",
          "HeroReplica", "HeroTakeDamage", "HeroDeath",     "HeroAbility",   "MobHit",
          "MobDeath",    "Explosion",      "PotionDrink",   "TombstoneFall", "Rain",
          "Thunder",     "ForestAmbience", "NightAmbience", "BossArrive",    "MenuLoop",
          "ShopMusic",   "ForestMusic",    "SwampMusic",    "DefeatMusic"}) {
        AudioClipPtr clip = lib.Find(name);
        ASSERT_TRUE(clip) << name;
        // Not silent, and never clipped flat for long: a recipe whose gain is far too high
        // would hold +-1 for many samples in a row.
        float peak = 0;
        size_t run = 0, longestRun = 0;
        for (size_t i = 0; i < clip->FrameCount(); ++i) {
            const float v = std::abs(clip->Sample(i));
            peak = std::max(peak, v);
            // Counts neighbouring samples at full level and starts again at the first lower one:
            // 1, -1, 0.5, 1 gives a longest run of 2. Single peaks that touch the limit are thus
            // allowed.
            run = v >= 0.999f ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
        EXPECT_GT(peak, 0.05f) << name;
        EXPECT_LT(longestRun, 64u) << name;
    }
    // Every recipe file, sub-folders included, gives exactly one clip.
    size_t files = 0;
    // Adds 1 for each .json file and 0 for anything else. Equality with the clip count also means
    // that no two content recipes may share a name.
    for (const auto& e : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(SG_CONTENT_DIR) / "audio"))
        files += e.path().extension() == ".json";
    EXPECT_EQ(lib.clips.size(), files);
    EXPECT_LT(lib.Find("Click")->Length(), 0.1f);
    // 4 patterns of 32 steps at 104 bpm, 4 steps a beat.
    EXPECT_NEAR(lib.Find("MenuLoop")->Length(), 4 * 32 * 60.0 / 104 / 4, 1e-3);
    EXPECT_FALSE(lib.Find("Nope"));
}

TEST(RecipeLoader, BrokenRecipesReportFileFieldAndProblem) {
    // One broken recipe, the exact path of the field to blame and a piece of the expected message.
    struct Case {
        const char* json;
        const char* field;
        const char* problemPart;
    };
    // Paths join names with dots and count list entries from zero, so the second note of "C4 H4"
    // is patterns.P.a[1]. A problem of the whole text goes under (file), and one of a whole layer,
    // such as start 20 with duration 20, under layers[0] itself.
    const Case cases[] = {
        {"{", "(file)", "not valid JSON"},
        {"[1]", "(file)", "expected an object, found array"},
        {R"({"type":"tune","layers":[]})", "type", "\"sound\" or \"song\""},
        {R"({})", "layers", "missing"},
        {R"({"layers":[]})", "layers", "1 to 32"},
        {R"({"layers":[{"wave":"sqare"}]})", "layers[0].wave",
         "unknown name \"sqare\" (sine, square, saw, triangle or noise)"},
        {R"({"layers":[{"frequency":"high"}]})", "layers[0].frequency",
         "expected a number, found string"},
        {R"({"layers":[{"frequency":30000}]})", "layers[0].frequency", "between 1 and 22050"},
        {R"({"layers":[{"duration":-1}]})", "layers[0].duration", "between"},
        {R"({"layers":[{"envelope":{"sustain":2}}]})", "layers[0].envelope.sustain",
         "between 0 and 1"},
        {R"({"layers":[{"envelope":{"atack":0.1}}]})", "layers[0].envelope.atack", "unknown field"},
        {R"({"layers":[{"start":20,"duration":20}]})", "layers[0]", "too long"},
        {R"({"sampleRate":44100.5,"layers":[{}]})", "sampleRate", "whole number"},
        {R"({"sampleRate":100,"layers":[{}]})", "sampleRate", "between 8000 and 96000"},
        {R"({"layers":[{}],"volume":1})", "volume", "unknown field"},
        {R"({"layers":[{"formants":[]}]})", "layers[0].formants", "needs 1 to 5 entries"},
        {R"({"layers":[{"formants":[{"q":0}]}]})", "layers[0].formants[0].q", "between"},
        {R"({"layers":[{"formants":[{"frequency":30000}]}]})", "layers[0].formants[0].frequency",
         "between 20 and 22050"},
        {R"({"layers":[{"ring":{"freq":30}}]})", "layers[0].ring.freq", "unknown field"},
        {R"({"layers":[{"ring":{"mix":1.5}}]})", "layers[0].ring.mix", "between 0 and 1"},
        {R"({"layers":[{"crush":{"bits":0}}]})", "layers[0].crush.bits", "between 1 and 16"},
        {R"({"layers":[{"crush":{"bits":4.5}}]})", "layers[0].crush.bits", "whole number"},
        {R"({"layers":[{"drive":-1}]})", "layers[0].drive", "between"},
        {R"({"loop":1,"layers":[{}]})", "loop", "true or false"},
        {R"({"normalize":3,"layers":[{}]})", "normalize", "between -60 and 0"},
        {R"({"type":"song"})", "instruments", "missing"},
        {R"({"type":"song","instruments":{"a":{}},"patterns":{"P":{"b":"C4"}},"order":["P"]})",
         "patterns.P.b", "no instrument named \"b\""},
        {R"({"type":"song","instruments":{"a":{}},"patterns":{"P":{"a":"C4 H4"}},"order":["P"]})",
         "patterns.P.a[1]", "\"H4\" is not a note"},
        {R"({"type":"song","instruments":{"a":{},"b":{}},"patterns":{"P":{"a":"C4 .","b":"x"}},"order":["P"]})",
         "patterns.P.b", "has 1 steps, but a has 2"},
        {R"({"type":"song","instruments":{"a":{}},"patterns":{"P":{"a":"C4"}},"order":["Q"]})",
         "order[0]", "no pattern named \"Q\""},
        {R"({"type":"song","tempo":0,"instruments":{"a":{}},"patterns":{"P":{"a":"C4"}},"order":["P"]})",
         "tempo", "between 20 and 400"},
    };
    for (const Case& c : cases) {
        std::vector<RecipeError> errors;
        EXPECT_FALSE(RecipeLoader::BuildClip(c.json, "Bad.json", "Bad", errors)) << c.json;
        // Stops here when there are no errors, since errors[0] is read below.
        ASSERT_FALSE(errors.empty()) << c.json;
        // A recipe may give several errors, so the expected one can stand anywhere in the list.
        // The field must match in full but the problem only in part, which leaves the rest of the
        // wording free.
        const auto hit = std::find_if(errors.begin(), errors.end(), [&](const RecipeError& e) {
            return e.field == c.field && e.problem.find(c.problemPart) != std::string::npos;
        });
        EXPECT_NE(hit, errors.end()) << c.json << "\nfirst error: " << errors[0].Line();
        EXPECT_EQ(errors[0].file, "Bad.json");
    }
}

TEST(RecipeLoader, OverlongSongIsRefusedBeforeRendering) {
    // 201 passes of a 3 s step: 603 s of music would be ~100 MB of samples.
    std::string order;
    // Puts a comma before each entry but the first, giving "P","P" and so on, 201 times.
    for (int i = 0; i < 201; ++i) order += std::string(i ? "," : "") + "\"P\"";
    // At tempo 20 with one step a beat, a step lasts 60 / 20 = 3 s. The limit is 600 s, so 201
    // passes are the fewest that exceed it.
    const std::string json = R"({"type":"song","tempo":20,"stepsPerBeat":1,"instruments":{"a":{}},)"
                             R"("patterns":{"P":{"a":"C4"}},"order":[)" +
                             order + "]}";
    std::vector<RecipeError> errors;
    EXPECT_FALSE(RecipeLoader::BuildClip(json, "Long.json", "Long", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Line(), "Long.json: order: the song is longer than 600 s");
}

TEST(RecipeLoader, ABrokenFileIsOneLogLineAndASilentClipAndTheFolderKeepsGoing) {
    const auto dir = std::filesystem::temp_directory_path() / "sg_recipe_loader_test";
    // Clears what an interrupted run may have left; a stray recipe would upset the exact counts
    // below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
    write("A.json", R"({"layers":[{"wave":"sine","frequency":300,"duration":0.1}]})");
    // Two faults in one layer, to show that reading goes on after the first and that both end up
    // on one log line.
    write("B.json", R"({"layers":[{"wave":"nope","duty":5}]})");
    // The name field overrides the file name, so this recipe claims A, which A.json already holds.
    // It is reported and adds no clip.
    write("C.json", R"({"name":"A","layers":[{}]})");
    write("D.json", "{ not json");
    write("E.json",
          R"({"name":"D","layers":[{"duration":0.5}]})");  // a real "D" replaces D's stand-in
    write("notes.txt", "not a recipe");
    // Sub-folders load too, and their problems name the file by its path in the folder.
    std::filesystem::create_directories(dir / "sub");
    write("sub/F.json", R"({"layers":[{"wave":"saw","formants":[{"frequency":700}]}]})");
    write("sub/G.json", R"({"layers":[{"crush":{"bits":99}}]})");

    MemoryLogSink log;
    // Declared outside the block so that it outlives the scoped sink, which is needed only while
    // loading.
    AudioLibrary lib;
    {
        ScopedLogSink scoped(log);
        lib = RecipeLoader::LoadDirectory(dir);
    }
    // C is not listed because A already has a real clip, nor D because E.json supplied one in its
    // place.
    EXPECT_EQ(lib.silentStandIns, (std::vector<std::string>{"B", "G"}));
    ASSERT_TRUE(lib.Find("F"));
    // The recipe gives no duration, so this length comes from the loader's default.
    EXPECT_GT(lib.Find("F")->Length(), 0.2f);
    // The error holds the path relative to the folder; the log lines checked below hold the full
    // path.
    EXPECT_TRUE(std::any_of(lib.errors.begin(), lib.errors.end(),
                            [](const RecipeError& e) { return e.file == "sub/G.json"; }));
    ASSERT_TRUE(lib.Find("B"));
    EXPECT_FLOAT_EQ(lib.Find("B")->Length(), kSilentStandInSeconds);
    for (size_t i = 0; i < lib.Find("B")->FrameCount(); ++i)
        ASSERT_EQ(lib.Find("B")->Sample(i), 0.f);
    ASSERT_TRUE(lib.Find("D"));
    EXPECT_GT(lib.Find("D")->Length(), kSilentStandInSeconds);
    EXPECT_EQ(lib.clips.size(), 5u);

    // One error line per broken file, naming the file and every problem in it.
    const auto lines = log.Texts();
    // One line each for B, C, D and G, in that order, although B has two problems.
    ASSERT_EQ(lines.size(), 4u);
    // rfind with position 0 can match only at the start, so this tests that the line begins with
    // the full path and the first problem.
    EXPECT_EQ(lines[0].rfind((dir / "B.json").string() + ": layers[0].wave: unknown name", 0), 0u)
        << lines[0];
    EXPECT_NE(lines[0].find("; layers[0].duty: must be between"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], (dir / "C.json").string() + ": name: \"A\" is used by another recipe");
    EXPECT_NE(lines[2].find("D.json: (file): not valid JSON"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3].rfind((dir / "sub" / "G.json").string() + ": layers[0].crush.bits", 0), 0u)
        << lines[3];
    for (const auto& l : log.Lines()) EXPECT_EQ(l.level, LogLevel::Error);

    {
        // The same log is used again, so the missing folder's single line brings the total from
        // four to five.
        ScopedLogSink scoped(log);
        const AudioLibrary missing = RecipeLoader::LoadDirectory(dir / "absent");
        ASSERT_EQ(missing.errors.size(), 1u);
        EXPECT_NE(missing.errors[0].Line().find("(folder): missing"), std::string::npos);
    }
    EXPECT_EQ(log.Texts().size(), 5u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sg::platform
