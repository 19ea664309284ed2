// The localisation package: languages by name, texts by translation name, tokens, missing texts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/LocalizationPackage.h"

using namespace sg::platform;

namespace {

// Runs the localisation package over small tables written inline and over the shipped translations
// folder. A test loads its languages first, may then choose a current one, and compares what the
// look-ups answer. The inline tables pin down the rules: token filling, phrases that follow a
// number, word forms, fallback and refusal of damaged input. The shipped tables are checked
// against this list, whose order Languages() also has to report.
const std::vector<std::string> LANGUAGES = {"English", "Russian", "Chinese", "Spanish"};

TEST(LocalizationPackage, SwitchesLanguageFillsTokensAndFallsBack) {
    MemoryLogSink sink;
    // Log lines written from here on land in `sink`, which is how the reports of missing texts are
    // counted further down.
    ScopedLogSink scoped{sink};
    LocalizationPackage package;
    ASSERT_TRUE(package.LoadLanguage("English", R"({"HI":"Hello","DUE":"Next in {TIME_DUE} {X}"})",
                                     nullptr));
    ASSERT_TRUE(package.LoadLanguage("Russian", R"({"HI":"Привет"})", nullptr));
    // Counts language changes. Of the two switches below only the one that succeeds may raise it,
    // so it must end at 1.
    int changes = 0;
    package.LanguageChanged.Add(&changes, &changes, [&] { ++changes; });

    // No language has been chosen yet; the answer is English, the first one loaded here.
    EXPECT_EQ(package.CurrentLanguage(), "English");
    EXPECT_EQ(package.GetText("HI"), "Hello");
    package.SetToken("TIME_DUE", "5:00");
    // {X} has no token set, so it stays in the text as written. Tokens are filled in at look-up,
    // which is why the next SetToken shows in the same text without loading it again.
    EXPECT_EQ(package.GetText("DUE"), "Next in 5:00 {X}");
    package.SetToken("TIME_DUE", "4:59");
    EXPECT_EQ(package.GetText("DUE"), "Next in 4:59 {X}");

    EXPECT_TRUE(package.SetCurrentLanguage("Russian"));
    EXPECT_EQ(package.GetText("HI"), "Привет");
    // A language that was never loaded is refused: Russian stays current and no change is
    // announced.
    EXPECT_FALSE(package.SetCurrentLanguage("Klingon"));
    EXPECT_EQ(package.CurrentLanguage(), "Russian");
    EXPECT_EQ(changes, 1);

    // Clears earlier lines so that the count covers just the three look-ups below. DUE is absent
    // from the Russian table and gives one line, NOWHERE gives one for its two look-ups: 2 in all.
    // NOWHERE is in neither table, so its own name is the answer.
    sink.Clear();
    EXPECT_EQ(package.GetText("DUE"), "Next in 4:59 {X}");  // from the reference language
    EXPECT_EQ(package.GetText("NOWHERE"), "NOWHERE");
    EXPECT_EQ(package.GetText("NOWHERE"), "NOWHERE");
    EXPECT_EQ(sink.Lines().size(), 2u);  // one line per missing name, not per look-up
    EXPECT_TRUE(sink.Contains("No Russian text for \"NOWHERE\""));
}

TEST(LocalizationPackage, DamagedTablesAreRefused) {
    LocalizationPackage package;
    std::string error;
    EXPECT_FALSE(package.LoadLanguage("English", "{\"A\":", &error));
    // "(file)" stands where a field name would be, because text that does not parse has no field
    // to blame. Only the start is compared, as the parser's own wording follows it.
    EXPECT_TRUE(error.starts_with("English.json: (file): not valid JSON: ")) << error;
    EXPECT_FALSE(package.LoadLanguage("English", R"({"A":1})", &error));
    EXPECT_EQ(error, "English.json: A: wrong type: expected a text, found number");
    // Neither refused table may leave a language behind, not even an empty one.
    EXPECT_FALSE(package.HasLanguage("English"));
    MemoryLogSink sink;
    ScopedLogSink scoped{sink};
    // Loading a directory answers with a list of problems instead of a flag. One language was
    // asked for, so one problem is expected.
    const auto problems = package.LoadDirectory("/nonexistent", {"English"});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("English.json: (file): missing"), std::string::npos);
}

TEST(LocalizationPackage, ContentNumbersFillTheirPlacesAndPhrasesFollowThem) {
    LocalizationPackage package;
    // {duration:SEC} passes the number through the phrase SEC, while a bare {duration} prints the
    // number alone. An entry for the exact value wins over the word forms: heal 0.5 takes
    // HEARTS.0.5, "half a heart". Otherwise the form is chosen and {n} becomes the number:
    // duration 8 takes SEC#other and gives "8 seconds".
    ASSERT_TRUE(package.LoadLanguage("English", R"({
        "INFO": "For {duration:SEC} heals {heal:HEARTS}; {pct}% {other} {duration}",
        "SEC#one": "{n} second", "SEC#other": "{n} seconds",
        "HEARTS.0.5": "half a heart", "HEARTS#one": "{n} heart", "HEARTS#other": "{n} hearts"})",
                                     nullptr));
    ASSERT_TRUE(package.LoadLanguage("Russian", R"({
        "INFO": "На {duration:SEC} лечит {heal:HEARTS}; {pct}% {other} {duration}",
        "SEC#one": "{n} секунду", "SEC#few": "{n} секунды", "SEC#many": "{n} секунд",
        "SEC#other": "{n} секунды", "HEARTS.0.5": "половину сердца", "HEARTS#one": "{n} сердце",
        "HEARTS#few": "{n} сердца", "HEARTS#many": "{n} сердец", "HEARTS#other": "{n} сердца"})",
                                     nullptr));
    // The rows reach each phrase form at least once. In Russian 21 takes "one", 3 takes "few", 8
    // takes "many" and 5.2 takes "other". Numbers are also written the language's way: 5.2 appears
    // as "5,2" in Russian, while 1.25 keeps its point in English.
    struct Case {
        const char* language;
        double duration, heal;
        const char* text;
    };
    // {other} has no value: it stays as written for a global token or a plain typo to show.
    const Case cases[] = {
        {"English", 8, 0.5, "For 8 seconds heals half a heart; 30% {other} 8"},
        {"English", 1, 1, "For 1 second heals 1 heart; 30% {other} 1"},
        {"English", 1.25, 3, "For 1.25 seconds heals 3 hearts; 30% {other} 1.25"},
        {"Russian", 8, 0.5, "На 8 секунд лечит половину сердца; 30% {other} 8"},
        {"Russian", 21, 1, "На 21 секунду лечит 1 сердце; 30% {other} 21"},
        {"Russian", 3, 2, "На 3 секунды лечит 2 сердца; 30% {other} 3"},
        {"Russian", 5.2, 5, "На 5,2 секунды лечит 5 сердец; 30% {other} 5,2"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(package.SetCurrentLanguage(c.language));
        EXPECT_EQ(
            package.GetText("INFO", {{"duration", c.duration}, {"heal", c.heal}, {"pct", 30}}),
            c.text)
            << c.language << " " << c.duration;
    }
    // Values belong to a single call, so nothing from the loop is remembered and each placeholder
    // stays as written, phrase name included. The text is Russian because the last case left that
    // language current. The type is spelled out because GetText also takes a plain number, which a
    // bare {} could mean.
    EXPECT_EQ(package.GetText("INFO", LocalizationPackage::Values{}),
              "На {duration:SEC} лечит {heal:HEARTS}; {pct}% {other} {duration}");
}

TEST(LocalizationPackage, ShippedLanguagesAllHaveTheSameTexts) {
    LocalizationPackage package;
    EXPECT_TRUE(
        package.LoadDirectory(std::filesystem::path(SG_CONTENT_DIR) / "translations", LANGUAGES)
            .empty());
    ASSERT_EQ(package.Languages(), LANGUAGES);
    // Asked per language with HasText, because GetText would answer a gap with the reference
    // language's text and hide it.
    for (const char* name : {"LAUNCH.LOADING", "LAUNCH.TAP_TO_START", "LAUNCH.VERSION"}) {
        for (const auto& language : LANGUAGES) EXPECT_TRUE(package.HasText(language, name));
    }
    package.SetToken("VERSION", "0.1.0");
    EXPECT_EQ(package.GetText("LAUNCH.LOADING"), "Loading…");
    EXPECT_EQ(package.GetText("LAUNCH.VERSION"), "v0.1.0");
    ASSERT_TRUE(package.SetCurrentLanguage("Spanish"));
    EXPECT_EQ(package.GetText("LAUNCH.TAP_TO_START"), "Toca para empezar");
}

TEST(LocalizationPackage, WordFormsFollowTheNumber) {
    struct Case {
        const char* language;
        double count;
        const char* form;
    };
    // In Russian the last digits decide: 21 and 101 end in 1 and take "one", but 11 and 111 take
    // "many"; 34 ends in 4 and takes "few", but 12 and 14 take "many". The sign is ignored, so -1
    // counts as 1. Fractions and NaN take "other", and Chinese uses that one form even for 1.
    for (const Case c :
         {Case{"Russian", 1, "one"}, Case{"Russian", 21, "one"}, Case{"Russian", 101, "one"},
          Case{"Russian", 11, "many"}, Case{"Russian", 111, "many"}, Case{"Russian", 2, "few"},
          Case{"Russian", 34, "few"}, Case{"Russian", 12, "many"}, Case{"Russian", 14, "many"},
          Case{"Russian", 0, "many"}, Case{"Russian", 5, "many"}, Case{"Russian", 1.5, "other"},
          Case{"Russian", -1, "one"}, Case{"English", 1, "one"}, Case{"English", 0, "other"},
          Case{"English", 1.5, "other"}, Case{"Spanish", 1, "one"}, Case{"Chinese", 1, "other"},
          Case{"Russian", std::nan(""), "other"}})
        EXPECT_EQ(LocalizationPackage::PluralForm(c.language, c.count), c.form)
            << c.language << " " << c.count;

    LocalizationPackage package;
    ASSERT_TRUE(package.LoadLanguage("English", R"({"GOLD":"gold"})", nullptr));
    // The table has gaps on purpose: GOLD has a plain name but just one form, BUG has two forms
    // and no plain name. Between them they show the search order: the exact form, then "other",
    // then the plain name.
    ASSERT_TRUE(package.LoadLanguage(
        "Russian", R"({"GOLD":"золота","GOLD#one":"золото","BUG#few":"жука","BUG#other":"жуков"})",
        nullptr));
    EXPECT_EQ(package.GetText("GOLD", 1), "gold");  // English has no forms of its own
    ASSERT_TRUE(package.SetCurrentLanguage("Russian"));
    EXPECT_EQ(package.GetText("GOLD", 21), "золото");
    EXPECT_EQ(package.GetText("GOLD", 11), "золота");  // no "many": the plain name
    // 2.5 asks for "other", which GOLD lacks, so the plain name answers again.
    EXPECT_EQ(package.GetText("GOLD", 2.5), "золота");
    EXPECT_EQ(package.GetText("BUG", 3), "жука");
    EXPECT_EQ(package.GetText("BUG", 7), "жуков");  // no "many": "other" before the plain name

    // The run summary's words in the shipped Russian table.
    LocalizationPackage shipped;
    shipped.LoadDirectory(std::filesystem::path(SG_CONTENT_DIR) / "translations", LANGUAGES);
    ASSERT_TRUE(shipped.SetCurrentLanguage("Russian"));
    EXPECT_EQ(shipped.GetText("HUD.GOLD", 1), "золото");
    EXPECT_EQ(shipped.GetText("HUD.GOLD", 132), "золота");
    EXPECT_EQ(shipped.GetText("HUD.EXPERIENCE", 41), "опыт");
    EXPECT_EQ(shipped.GetText("HUD.EXPERIENCE", 11), "опыта");
}

}  // namespace
