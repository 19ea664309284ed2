// Rich-text mark-up: colours by name and hex, bold, nesting, and malformed mark-up that must show
// as typed instead of eating text or crashing.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/ui/NullTextRasterizer.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

using namespace sg::platform;

namespace {

// Holds the rich-text parser to tables of expected runs, then feeds it random input. A run is a
// piece of text with an optional colour and a bold flag, and small builders make the expected
// ones. The random test has no fixed answers and checks relations instead: the joined runs must
// equal the stripped text, and laying out the same string must give at least one line.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

// An empty colour means that no colour tag covers the run, and it compares unequal to every actual
// colour.
RichRun Plain(std::string t) {
    return {std::move(t), std::nullopt, false};
}
RichRun Bold(std::string t) {
    return {std::move(t), std::nullopt, true};
}
RichRun Colored(std::string t, Color c, bool bold = false) {
    return {std::move(t), c, bold};
}

// Bold red "x" becomes "[x b 1.000000,0.000000,0.000000,1.000000]". The brackets show where runs
// split, which the joined text alone would hide.
std::string Describe(const std::vector<RichRun>& runs) {
    std::string s;
    for (const auto& r : runs) {
        s += "[" + r.text + (r.bold ? " b" : "");
        if (r.color)
            s += " " + std::to_string(r.color->r) + "," + std::to_string(r.color->g) + "," +
                 std::to_string(r.color->b) + "," + std::to_string(r.color->a);
        s += "]";
    }
    return s;
}

TEST(RichText, ParsesColoursBoldAndNesting) {
    struct Case {
        const char* markup;
        // Compared as a whole, so the splits count too. In the doubled bold case the first closing
        // tag ends only the inner level, so "twice" and " still" share one run, while an empty
        // pair of tags leaves no run.
        std::vector<RichRun> runs;
    } cases[] = {
        {"plain", {Plain("plain")}},
        {"a <color=red>b</color> c", {Plain("a "), Colored("b", kRed), Plain(" c")}},
        {"<color=yellow>[SAVES]:</color> ok", {Colored("[SAVES]:", kYellow), Plain(" ok")}},
        {"<b>bold <color=#00ff00>green</color></b> after",
         {Bold("bold "), Colored("green", kGreen, true), Plain(" after")}},
        {"<color=yellow>x<color=#0000FF>y</color>z</color>",
         {Colored("x", kYellow), Colored("y", kBlue), Colored("z", kYellow)}},
        {"<color=#FF000080>half</color>", {Colored("half", {1, 0, 0, 128 / 255.f})}},
        {"<color=#f00>short</color>", {Colored("short", kRed)}},
        {"<COLOR=Red>caps</Color>", {Colored("caps", kRed)}},
        {"<color=\"yellow\">quoted</color>", {Colored("quoted", kYellow)}},
        {"<b>open to the end", {Bold("open to the end")}},
        {"<color=red>never closed", {Colored("never closed", kRed)}},
        {"<b><b>twice</b> still</b> not", {Bold("twice still"), Plain(" not")}},
        {"<b></b>", {}},
        // Malformed mark-up stays in the text as typed.
        {"<i>italic</i>", {Plain("<i>italic</i>")}},
        {"<size=30>big</size>", {Plain("<size=30>big</size>")}},
        {"<color=pinkish>x</color>", {Plain("<color=pinkish>x</color>")}},
        {"<color=#12>x", {Plain("<color=#12>x")}},
        {"<color=>x", {Plain("<color=>x")}},
        {"x</b>y</color>", {Plain("x</b>y</color>")}},
        {"a < b and c > d", {Plain("a < b and c > d")}},
        {"3 <4", {Plain("3 <4")}},
        {"<<b>>", {Plain("<"), Bold(">")}},
        {"<b", {Plain("<b")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        const auto runs = ParseRichText(c.markup);
        EXPECT_EQ(runs, c.runs) << Describe(runs);
    }
}

TEST(RichText, ColourValues) {
    EXPECT_EQ(ParseColorValue("yellow"), kYellow);
    EXPECT_EQ(ParseColorValue("Grey"), ParseColorValue("gray"));
    EXPECT_EQ(ParseColorValue("#336699"), Color::Hex(0x336699));
    // The flag makes the last two digits the alpha. Zero alpha is still a valid colour and must
    // not be mistaken for a failed parse.
    EXPECT_EQ(ParseColorValue("#33669900"), Color::Hex(0x33669900, true));
    // Covers missing digits, digit counts of five and seven, letters outside hex, an unknown name
    // and a quote without its partner.
    for (const char* bad : {"", "#", "#12345", "#1234567", "#GG0000", "reddish", "\"red"})
        EXPECT_FALSE(ParseColorValue(bad).has_value()) << bad;
}

// Whatever the mark-up, the runs put together are the text without its recognised tags, and
// laying it out never fails. Random strings from a tag-heavy alphabet, with broken UTF-8.
TEST(RichText, AnyInputParsesAndLaysOut) {
    // Whole tags are mixed with fragments, so random joins form valid tags as well as broken ones.
    // "\xE5\xAD" is a three-byte character cut short, and "\xFF" never occurs in valid UTF-8.
    const std::vector<std::string> pieces = {
        "<", ">",  "/", "b",  "<b>",   "</b>", "<color=",  "red",  "#ff0", "</color>",
        "=", "\"", " ", "\n", "Спора", "孢子", "\xE5\xAD", "\xFF", "x"};
    // The fixed seed, with plain remainders instead of library distributions, gives the same
    // strings on every run, so a failure can be repeated.
    std::mt19937 rng(1234);
    NullTextRasterizer r;
    for (int i = 0; i < 2000; ++i) {
        std::string s;
        const int n = static_cast<int>(rng() % 12);
        for (int k = 0; k < n; ++k) s += pieces[rng() % pieces.size()];
        SCOPED_TRACE(s);
        std::string joined;
        for (const auto& run : ParseRichText(s)) joined += run.text;
        EXPECT_EQ(joined, StripRichText(s));
        TextLayoutParams p;
        p.pixelSize = 20;
        // Widths run from 0 to 59, so zero and widths below the 20-pixel text size are tried too.
        p.maxWidth = static_cast<float>(rng() % 60);
        const TextLayout l = LayoutText(s, p, r);
        // This holds even for an empty string or one made only of tags.
        EXPECT_GE(l.lines.size(), 1u);
    }
}

}  // namespace
