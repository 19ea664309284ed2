// The content reader: typed reads at field paths, one "file: field: problem" line per problem,
// collecting every problem or stopping at the first.
#include "platform/storage/ContentReader.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "TempDir.h"

namespace sg::platform {
namespace {

// Tests the content reader by reading an invented recipe format with it. JSON text is parsed into
// a document, a root reader is placed on it, and ReadRecipe walks the fields, filling a Recipe
// while faults gather in a ContentProblems shared by the parser and all nested readers. Problems()
// runs that path for its report alone, which lets one table try a single fault per row. The
// remaining tests cover good input, several faults at once, stopping at the first, an entry past
// the end, and reading from disk.
enum class Wave { Sine, Square, Noise };
// The order matters to the tests: a wrong name is answered with the choices in this order, "(sine,
// square or noise)".
constexpr std::array<std::pair<std::string_view, Wave>, 3> kWaves{
    {{"sine", Wave::Sine}, {"square", Wave::Square}, {"noise", Wave::Noise}}};

// The second way to give Enum its names. A function cannot be listed, so the message for a wrong
// name stops after the name itself: unknown name "round".
std::optional<Wave> WaveFromName(std::string_view name) {
    for (const auto& [n, w] : kWaves)
        if (n == name) return w;
    return std::nullopt;
}

// A small file format that uses every kind of read, with nested objects and lists.
struct Recipe {
    // These initial values are what remains when a field is absent or refused, since a failed read
    // leaves its target alone.
    std::string name = "default";
    float gain = 1;
    std::int32_t sampleRate = 44100;
    std::uint32_t seed = 0;
    bool loop = false;
    Wave wave = Wave::Sine;
    std::vector<float> durations;
    std::vector<std::string> tags;
};

// Reads the fields one after another and does not stop at a bad one itself. Whether a fault ends
// the reading is decided by the ContentProblems behind `r`, which either collects it or throws.
Recipe ReadRecipe(const ContentReader& r) {
    Recipe out;
    // Must name each member the format allows, including the nested ones read further down. A
    // field missing from this list is reported as unknown even if it is read below, so a new field
    // has to be added in both places.
    r.Known({"name", "gain", "sampleRate", "seed", "loop", "wave", "layers", "tags", "envelope"});
    // Without Optional a field is required, and leaving it out is reported as "name: missing".
    r.NonEmptyText("name", out.name);
    r.Number("gain", out.gain, Optional, Between(0, 4));
    r.Integer("sampleRate", out.sampleRate, Optional, Between(8000, 96000));
    // No range is given, so the limits of the target type apply: 4294967295 is accepted, while -1
    // and 4294967296 are "number out of range".
    r.Integer("seed", out.seed, Optional);
    r.Flag("loop", out.loop, Optional);
    r.Enum("wave", out.wave, kWaves, Optional);
    // Empty both when the envelope is absent and when it is not an object. Skipping the block in
    // the second case keeps the report to one line, with no extra "attack: missing".
    if (const auto env = r.Object("envelope", Optional)) {
        float attack = 0;
        // AtLeast includes its bound, so an attack of 0 passes; Above, used for the layer
        // duration, excludes it. Attack and shape are read to be checked and are not kept in the
        // Recipe.
        env->Number("attack", attack, AtLeast(0));
        Wave shape = Wave::Sine;
        env->Enum("shape", shape, WaveFromName, Optional);
    }
    // A list with a wrong number of entries is not handed out at all. Four empty layers therefore
    // give the single line "needs 1 to 3 entries, found 4" and not four missing durations as well.
    if (const auto layers = r.List("layers", Required, Count{1, 3}))
        layers->ForEachObject([&](const ContentReader& layer, std::size_t) {
            float duration = 0;
            // Only a duration that passed is kept, so `durations` can be shorter than the layers
            // list, and positions in the two need not match.
            if (layer.Number("duration", duration, Above(0))) out.durations.push_back(duration);
        });
    // Tags may be left out without a report. ForEach hands over entries of any type and AsText
    // does the checking, so ["a",null] keeps "a" and reports tags[1].
    if (const auto tags = r.List("tags"))
        tags->ForEach([&](const ContentReader& tag, std::size_t) {
            std::string t;
            if (tag.AsText(t)) out.tags.push_back(t);
        });
    return out;
}

// Returns the report lines and drops the Recipe. Each step runs only if the one before it gave
// something, so text that does not parse, or a top value that is not an object, yields just its
// own line.
std::vector<std::string> Problems(std::string_view text) {
    ContentProblems problems("Hit.json");
    if (const auto doc = ParseContentJson(text, problems))
        if (const auto root = ContentReader::Root(*doc, problems)) ReadRecipe(*root);
    return problems.Lines();
}

// Some values sit on the edge of what is allowed: the seed is the largest 32-bit unsigned number
// and the attack equals its lower bound.
TEST(ContentReader, AGoodDocumentReadsEveryKindOfValue) {
    ContentProblems problems("Hit.json");
    const auto doc = ParseContentJson(
        R"({"name":"Hit","gain":0.5,"sampleRate":22050,"seed":4294967295,"loop":true,
            "wave":"noise","envelope":{"attack":0,"shape":"square"},
            "layers":[{"duration":0.25},{"duration":1}],"tags":["a","b"]})",
        problems);
    ASSERT_TRUE(doc);
    const Recipe r = ReadRecipe(*ContentReader::Root(*doc, problems));
    EXPECT_TRUE(problems.Empty()) << problems.OneLine();
    EXPECT_EQ(r.name, "Hit");
    EXPECT_FLOAT_EQ(r.gain, 0.5f);
    EXPECT_EQ(r.sampleRate, 22050);
    EXPECT_EQ(r.seed, 4294967295u);
    EXPECT_TRUE(r.loop);
    EXPECT_EQ(r.wave, Wave::Noise);
    EXPECT_EQ(r.durations, (std::vector<float>{0.25f, 1.f}));
    EXPECT_EQ(r.tags, (std::vector<std::string>{"a", "b"}));
}

TEST(ContentReader, EachProblemIsOneLineWithItsFieldPath) {
    // A valid layers list for the rows that test something else. The list is required, so without
    // it those rows would report a second problem and fail the count of one.
    const std::string layers = R"("layers":[{"duration":1}])";
    // The rows also settle which check speaks first: a gain of 1e300 does not fit a float and is
    // "number out of range", while 4.5 fits and is told the range 0 to 4.
    const struct {
        const char* what;
        std::string text;
        // Null for the row whose text is not JSON: there only the start of the line is compared,
        // because the parser's own wording follows.
        const char* line;
    } cases[] = {
        {"not JSON", "{\"name\":", nullptr},
        {"not an object", "[1]", "Hit.json: (file): wrong type: expected an object, found array"},
        {"required member missing", "{" + layers + "}", "Hit.json: name: missing"},
        {"empty text", R"({"name":"",)" + layers + "}", "Hit.json: name: must not be empty"},
        {"text of wrong type", R"({"name":7,)" + layers + "}",
         "Hit.json: name: wrong type: expected a text, found number"},
        {"number of wrong type", R"({"name":"x","gain":"loud",)" + layers + "}",
         "Hit.json: gain: wrong type: expected a number, found string"},
        {"number above its range", R"({"name":"x","gain":4.5,)" + layers + "}",
         "Hit.json: gain: must be between 0 and 4"},
        {"number too large for a float", R"({"name":"x","gain":1e300,)" + layers + "}",
         "Hit.json: gain: number out of range"},
        {"fraction for a whole number", R"({"name":"x","sampleRate":44100.5,)" + layers + "}",
         "Hit.json: sampleRate: wrong type: expected a whole number, found number"},
        {"whole number below its range", R"({"name":"x","sampleRate":100,)" + layers + "}",
         "Hit.json: sampleRate: must be between 8000 and 96000"},
        {"negative for an unsigned", R"({"name":"x","seed":-1,)" + layers + "}",
         "Hit.json: seed: number out of range"},
        {"too large for 32 bits", R"({"name":"x","seed":4294967296,)" + layers + "}",
         "Hit.json: seed: number out of range"},
        {"flag of wrong type", R"({"name":"x","loop":1,)" + layers + "}",
         "Hit.json: loop: wrong type: expected true or false, found number"},
        {"unknown name from a table", R"({"name":"x","wave":"sqare",)" + layers + "}",
         "Hit.json: wave: unknown name \"sqare\" (sine, square or noise)"},
        {"name of wrong type", R"({"name":"x","wave":2,)" + layers + "}",
         "Hit.json: wave: wrong type: expected a name, found number"},
        {"unknown name from a function",
         R"({"name":"x","envelope":{"attack":0,"shape":"round"},)" + layers + "}",
         "Hit.json: envelope.shape: unknown name \"round\""},
        {"nested object of wrong type", R"({"name":"x","envelope":[],)" + layers + "}",
         "Hit.json: envelope: wrong type: expected an object, found array"},
        {"nested required member missing", R"({"name":"x","envelope":{},)" + layers + "}",
         "Hit.json: envelope.attack: missing"},
        {"nested number below its range", R"({"name":"x","envelope":{"attack":-1},)" + layers + "}",
         "Hit.json: envelope.attack: must be at least 0"},
        {"required list missing", R"({"name":"x"})", "Hit.json: layers: missing"},
        {"list of wrong type", R"({"name":"x","layers":{}})",
         "Hit.json: layers: wrong type: expected a list, found object"},
        {"list too short", R"({"name":"x","layers":[]})",
         "Hit.json: layers: needs 1 to 3 entries, found 0"},
        {"list too long", R"({"name":"x","layers":[{},{},{},{}]})",
         "Hit.json: layers: needs 1 to 3 entries, found 4"},
        {"entry of wrong type", R"({"name":"x","layers":[{"duration":1},5]})",
         "Hit.json: layers[1]: wrong type: expected an object, found number"},
        {"member of an entry", R"({"name":"x","layers":[{"duration":1},{"duration":0}]})",
         "Hit.json: layers[1].duration: must be above 0"},
        {"scalar entry of wrong type", R"({"name":"x","tags":["a",null],)" + layers + "}",
         "Hit.json: tags[1]: wrong type: expected a text, found null"},
        {"unknown field", R"({"name":"x","gian":1,)" + layers + "}",
         "Hit.json: gian: unknown field"},
    };
    for (const auto& c : cases) {
        const auto lines = Problems(c.text);
        // Has to end the test on failure, since lines[0] is read next. A count above one would
        // mean that a single fault was reported twice or set off a follow-up.
        ASSERT_EQ(lines.size(), 1u) << c.what << ": " << ::testing::PrintToString(lines);
        if (c.line)
            EXPECT_EQ(lines[0], c.line) << c.what;
        else
            EXPECT_TRUE(lines[0].starts_with("Hit.json: (file): not valid JSON: ")) << lines[0];
    }
}

TEST(ContentReader, CollectingKeepsEveryProblemAndTheDefaults) {
    ContentProblems problems("Hit.json");
    const auto doc = ParseContentJson(
        R"({"name":"x","gain":9,"loop":"yes","layers":[{"duration":-1},{"duration":2}]})",
        problems);
    const Recipe r = ReadRecipe(*ContentReader::Root(*doc, problems));
    // The lines follow the order in which ReadRecipe reads the fields: gain, loop, then the
    // layers.
    EXPECT_EQ(problems.Lines(), (std::vector<std::string>{
                                    "Hit.json: gain: must be between 0 and 4",
                                    "Hit.json: loop: wrong type: expected true or false, found "
                                    "string",
                                    "Hit.json: layers[0].duration: must be above 0",
                                }));
    // The one-line form names the file once, at the front, and joins the problems with "; ".
    EXPECT_EQ(problems.OneLine(),
              "Hit.json: gain: must be between 0 and 4; loop: wrong type: expected true or false, "
              "found string; layers[0].duration: must be above 0");
    EXPECT_FLOAT_EQ(r.gain, 1.f);  // a bad value leaves the default
    EXPECT_FALSE(r.loop);
    EXPECT_EQ(r.durations, std::vector<float>{2.f});  // the good entry is still read
}

TEST(ContentReader, AnEntryPastTheEndIsAProblemNotARead) {
    ContentProblems problems("P.json");
    const auto doc = ParseContentJson(R"({"position":[3]})", problems);
    const auto position = ContentReader::Root(*doc, problems)->List("position");
    float y = 7;
    // The list has one entry, at index 0. Index 1 gives a reader that acts as if it stood on a
    // null, so the fault surfaces in the typed read as a wrong type, and `y` keeps its 7.
    EXPECT_FALSE(position->Entry(1).AsNumber(y));
    EXPECT_FLOAT_EQ(y, 7.f);
    EXPECT_EQ(problems.Lines(),
              std::vector<std::string>{"P.json: position[1]: wrong type: expected a number, found "
                                       "null"});
}

TEST(ContentReader, StoppingAtTheFirstProblemThrowsItOnce) {
    ContentProblems problems("Hit.json", ContentProblems::StopAtFirst);
    // Three faults wait here: no name, a gain above 4 and a loop that is a text. The name is read
    // before the other two, so it is the one thrown and they are never reached.
    const auto doc = ParseContentJson(R"({"gain":9,"loop":"yes"})", problems);
    try {
        ReadRecipe(*ContentReader::Root(*doc, problems));
        // Reached only if nothing was thrown.
        FAIL() << "no stop";
    } catch (const ContentStop& stop) {
        EXPECT_EQ(stop.problem.Line(), "Hit.json: name: missing");
    }
    // The thrown problem is also recorded, and recorded once.
    EXPECT_EQ(problems.Count(), 1u);
    ContentProblems bad("Bad.json", ContentProblems::StopAtFirst);
    // Parsing obeys the same mode: broken text throws instead of returning an empty document. The
    // result is cast away because only the throw matters.
    EXPECT_THROW((void)ParseContentJson("nope", bad), ContentStop);
}

TEST(ContentReader, FilesGoThroughTheSizeLimitedReader) {
    test::TempDir dir;
    const auto good = dir.Path() / "Good.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // read.
    std::ofstream(good) << R"({"name":"x","layers":[{"duration":1}]})";
    ContentProblems problems("Good.json");
    EXPECT_TRUE(ReadContentJson(good, FileKind::Content, problems));
    EXPECT_TRUE(problems.Empty());

    // Messages carry the name given here and not the path that was read, so the temporary folder
    // does not appear in them.
    ContentProblems missing("Nope.json");
    EXPECT_FALSE(ReadContentJson(dir.Path() / "Nope.json", FileKind::Content, missing));
    EXPECT_EQ(missing.Lines(), std::vector<std::string>{"Nope.json: (file): missing"});

    ContentProblems folder("sub.json");
    // Used twice: reading it must be refused, and the listing at the end must leave it out.
    std::filesystem::create_directory(dir.Path() / "sub.json");
    EXPECT_FALSE(ReadContentJson(dir.Path() / "sub.json", FileKind::Content, folder));
    EXPECT_EQ(folder.Lines(), std::vector<std::string>{"sub.json: (file): not a regular file"});
    // Folders are not listed as content files, even with a .json name.
    EXPECT_EQ(ContentJsonFiles(dir.Path()), std::vector<std::filesystem::path>{good});
}

}  // namespace
}  // namespace sg::platform
