// Plain records to JSON and back: order, defaults, damaged input, numbers and names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "platform/storage/JsonCodec.h"

namespace sg::platform::test {
namespace {

using ::testing::HasSubstr;

// Writes small records to JSON and reads them back, checking exact text, exact values and the
// treatment of bad input. Each record lists its members in JsonMembers, and that list drives both
// directions, nested records and lists included. Enumerations travel as names, through free
// functions for one type and a traits specialisation for the other. Reading has two levels of
// trouble: a member of the wrong kind or range keeps its default and adds a warning, while
// malformed text, a wrong root or an unknown enumeration name fails the read and leaves the target
// as it was.
enum class MobKind { YellowButterfly, GraySpider, ForestBoss };

// The views point at string literals, so they stay valid after the call.
std::string_view ToString(MobKind kind) {
    switch (kind) {
        case MobKind::YellowButterfly:
            return "YellowButterfly";
        case MobKind::GraySpider:
            return "GraySpider";
        case MobKind::ForestBoss:
            return "ForestBoss";
    }
    // Reached only for a value outside the enumeration; the switch has no default, which lets
    // compilers warn when a new kind is not handled.
    return "";
}

// Compares against ToString, so each spelling exists once; a new kind must be added to this list
// too or it can be written but not read. out is left alone when nothing matches.
bool FromString(std::string_view name, MobKind& out) {
    for (MobKind kind : {MobKind::YellowButterfly, MobKind::GraySpider, MobKind::ForestBoss}) {
        if (ToString(kind) == name) {
            out = kind;
            return true;
        }
    }
    return false;
}

// An enumeration whose names come from a traits specialisation instead of ADL functions.
enum class Weather { Clear, Rain };

}  // namespace
}  // namespace sg::platform::test

// A specialisation must be declared in a namespace that encloses the template, so the test
// namespaces are closed above and opened again below. It also has to come before the first use of
// the codec with Weather.
template <>
struct sg::platform::EnumTraits<sg::platform::test::Weather> {
    using Weather = sg::platform::test::Weather;
    static std::string Name(Weather w) { return w == Weather::Rain ? "Rain" : "Clear"; }
    static bool Parse(std::string_view name, Weather& out) {
        // Unknown names are turned away before out is written; without this test anything but
        // "Rain" would be read as Clear.
        if (name != "Rain" && name != "Clear") return false;
        out = name == "Rain" ? Weather::Rain : Weather::Clear;
        return true;
    }
};

namespace sg::platform::test {
namespace {

// Innermost record of the nesting Hero, Tree, Branch, Skill. The texts in JsonMembers are the keys
// in the JSON, so changing one means older documents no longer fill that member.
struct Skill {
    std::int32_t branchSkillIndex = 0;
    bool isBranchSkillUsed = false;
    static constexpr auto JsonMembers() {
        return std::tuple{Member{"branchSkillIndex", &Skill::branchSkillIndex},
                          Member{"isBranchSkillUsed", &Skill::isBranchSkillUsed}};
    }
};

// Its list member makes the codec go from a record into a vector and from there into records
// again.
struct Branch {
    std::int32_t branchIndex = 0;
    bool branchLearned = false;
    std::vector<Skill> branchSkills;
    static constexpr auto JsonMembers() {
        return std::tuple{Member{"branchIndex", &Branch::branchIndex},
                          Member{"branchLearned", &Branch::branchLearned},
                          Member{"branchSkills", &Branch::branchSkills}};
    }
};

struct Tree {
    std::vector<Branch> treeSkillBranchDatas;
    static constexpr auto JsonMembers() {
        return std::tuple{Member{"treeSkillBranchDatas", &Tree::treeSkillBranchDatas}};
    }
};

// The order in JsonMembers is the order in the output, which one test compares as exact text.
// currentLevel starts at 1, so a default that was kept can be told from a plain zero.
struct Hero {
    std::int32_t index = 0;
    std::string playerType;
    bool isPurchased = false;
    std::int32_t currentLevel = 1;
    float currentExpValue = 0.0f;
    // Starts with an empty tree rather than null, so code using a new Hero can follow the pointer
    // without a check.
    std::shared_ptr<Tree> treeSkillData = std::make_shared<Tree>();
    bool IsNew = false;
    static constexpr auto JsonMembers() {
        return std::tuple{Member{"index", &Hero::index},
                          Member{"playerType", &Hero::playerType},
                          Member{"isPurchased", &Hero::isPurchased},
                          Member{"currentLevel", &Hero::currentLevel},
                          Member{"currentExpValue", &Hero::currentExpValue},
                          Member{"treeSkillData", &Hero::treeSkillData},
                          Member{"IsNew", &Hero::IsNew}};
    }
};

struct Kill {
    MobKind MobType = MobKind::YellowButterfly;
    std::int32_t DeathsAmount = 0;
    static constexpr auto JsonMembers() {
        return std::tuple{Member{"MobType", &Kill::MobType},
                          Member{"DeathsAmount", &Kill::DeathsAmount}};
    }
};

// One member per number type the tests try. Several defaults are not zero, so a rejected number
// that was stored as 0 would be noticed.
struct Numbers {
    std::int32_t i32 = -7;
    std::uint8_t u8 = 7;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f = 0.5f;
    double d = 0.25;
    static constexpr auto JsonMembers() {
        return std::tuple{Member{"i32", &Numbers::i32}, Member{"u8", &Numbers::u8},
                          Member{"i64", &Numbers::i64}, Member{"u64", &Numbers::u64},
                          Member{"f", &Numbers::f},     Member{"d", &Numbers::d}};
    }
};

// Gathers the supported kinds of member in one record: nested records, lists, an optional, a map,
// numbers and raw JSON.
struct Everything {
    Hero hero;
    std::vector<Kill> kills;
    std::optional<std::int32_t> maybe;
    std::map<std::string, double> named;
    std::vector<float> floats;
    std::vector<std::string> texts;
    Numbers numbers;
    // Holds JSON of whatever shape, which has to come back unchanged.
    nlohmann::json raw;
    static constexpr auto JsonMembers() {
        return std::tuple{
            Member{"hero", &Everything::hero},       Member{"kills", &Everything::kills},
            Member{"maybe", &Everything::maybe},     Member{"named", &Everything::named},
            Member{"floats", &Everything::floats},   Member{"texts", &Everything::texts},
            Member{"numbers", &Everything::numbers}, Member{"raw", &Everything::raw}};
    }
};

// Each plain member gets a value other than its default, except IsNew, so a member lost on the way
// shows up. 12.5 is exact in binary and has a short text.
Hero SampleHero() {
    Hero hero;
    hero.index = 2;
    hero.playerType = "Ashmo";
    hero.isPurchased = true;
    hero.currentLevel = 5;
    hero.currentExpValue = 12.5f;
    // One branch with one skill is enough to reach all levels of the nesting.
    hero.treeSkillData->treeSkillBranchDatas.push_back(Branch{0, true, {Skill{1, true}}});
    return hero;
}

TEST(JsonCodecTest, WritesCompactJsonWithMembersInDeclaredOrder) {
    EXPECT_EQ(
        ToJson(SampleHero()),
        R"({"index":2,"playerType":"Ashmo","isPurchased":true,"currentLevel":5,)"
        R"("currentExpValue":12.5,"treeSkillData":{"treeSkillBranchDatas":[{"branchIndex":0,)"
        R"("branchLearned":true,"branchSkills":[{"branchSkillIndex":1,"isBranchSkillUsed":true}]}]},)"
        R"("IsNew":false})");
    // The kind is written as its name, not its number, so reordering the enumeration would not
    // change stored documents.
    EXPECT_EQ(ToJson(Kill{MobKind::GraySpider, 3}), R"({"MobType":"GraySpider","DeathsAmount":3})");
}

TEST(JsonCodecTest, EverythingRoundTripsExactly) {
    Everything in;
    in.hero = SampleHero();
    in.kills = {{MobKind::ForestBoss, 1}, {MobKind::GraySpider, 40}};
    in.maybe = -3;
    // 0.1 + 0.2 is not the double nearest to 0.3; it needs 17 digits, 0.30000000000000004, so
    // rounding on the way would be caught. -1e-300 is too small for a float.
    in.named = {{"b", 0.1 + 0.2}, {"a", -1e-300}};
    // 7.038531e-26f is one of the floats whose shortest text reads back wrong through double.
    in.floats = {0.1f,
                 7.038531e-26f,
                 -7.038531e-26f,
                 std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::denorm_min(),
                 -0.0f,
                 16777217.0f};
    in.texts = {"", "quote \" backslash \\ newline \n", "Привет 世界"};
    // These are values at the edge of their types. The unsigned maximum is beyond the 53 bits a
    // double holds exactly, so it must not pass through one.
    in.numbers = {std::numeric_limits<std::int32_t>::min(),
                  255,
                  std::numeric_limits<std::int64_t>::min(),
                  std::numeric_limits<std::uint64_t>::max(),
                  1.0f / 3.0f,
                  1.0 / 3.0};
    in.raw = nlohmann::json::parse(R"({"any":[1,"two",null]})");

    const std::string text = ToJson(in);
    EXPECT_THAT(text, HasSubstr("\"currentExpValue\":12.5"));
    // Widened to double first, the same value would be written as 0.10000000149011612.
    EXPECT_THAT(text, HasSubstr("[0.1,")) << "floats are written in their own shortest form";

    Everything out;
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(FromJson(text, out, &error, &warnings)) << error;
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // Writing the result again compares all members at once, without the records needing an
    // equality operator.
    EXPECT_EQ(ToJson(out), text);
    ASSERT_EQ(out.floats.size(), in.floats.size());
    for (std::size_t i = 0; i < in.floats.size(); ++i) {
        // Bits are compared because -0.0f == 0.0f is true, so a plain comparison would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(out.floats[i]),
                  std::bit_cast<std::uint32_t>(in.floats[i]))
            << i;
    }
    EXPECT_EQ(out.kills[0].MobType, MobKind::ForestBoss);
    EXPECT_EQ(out.maybe, -3);
    EXPECT_EQ(out.named.at("b"), 0.1 + 0.2);
    EXPECT_EQ(out.numbers.u64, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(out.numbers.f, 1.0f / 3.0f);
    EXPECT_EQ(out.texts, in.texts);
    EXPECT_EQ(out.raw, in.raw);
    EXPECT_EQ(out.hero.treeSkillData->treeSkillBranchDatas[0].branchSkills[0].branchSkillIndex, 1);

    // The same through trees, as a caller holding parsed JSON would use it.
    Everything fromTree;
    ASSERT_TRUE(FromJsonValue(ToJsonValue(in), fromTree, &error)) << error;
    EXPECT_EQ(ToJson(fromTree), text);
}

TEST(JsonCodecTest, MissingMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    Hero hero;
    std::vector<std::string> warnings;
    // Neither the absent members nor the unknown "future" may raise a warning. Passing null for
    // the error is allowed.
    ASSERT_TRUE(FromJson(R"({"playerType":"Mushembo","future":{"x":[1,2]},"IsNew":true})", hero,
                         nullptr, &warnings));
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(hero.playerType, "Mushembo");
    EXPECT_TRUE(hero.IsNew);
    EXPECT_EQ(hero.index, 0);
    EXPECT_EQ(hero.currentLevel, 1);
    ASSERT_NE(hero.treeSkillData, nullptr);
    EXPECT_TRUE(hero.treeSkillData->treeSkillBranchDatas.empty());

    Everything all;
    ASSERT_TRUE(FromJson("{}", all));
    // -7 is the default in Numbers, so nested records keep theirs as well.
    EXPECT_EQ(all.numbers.i32, -7);
    EXPECT_FALSE(all.maybe.has_value());
}

TEST(JsonCodecTest, WrongKindsKeepDefaultsWithAWarningPerMember) {
    Hero hero;
    std::string error;
    std::vector<std::string> warnings;
    // One wrong kind for each of the seven members. There is no conversion between kinds: "2" is
    // not a number, 1 is not true and "true" is not a boolean.
    ASSERT_TRUE(FromJson(R"({"index":"2","playerType":5,"isPurchased":1,"currentLevel":null,)"
                         R"("currentExpValue":"x","treeSkillData":[],"IsNew":"true"})",
                         hero, &error, &warnings));
    EXPECT_EQ(ToJson(hero), ToJson(Hero{}));
    ASSERT_EQ(warnings.size(), 7u);
    EXPECT_EQ(warnings[0], "index: expected an integer, found string; kept the default");
    EXPECT_EQ(warnings[3], "currentLevel: expected an integer, found null; kept the default");
    EXPECT_THAT(warnings[5], HasSubstr("treeSkillData: expected an object, found array"));

    // Deeper down: the path names the element, and a bad element keeps its place in the list.
    ASSERT_TRUE(FromJson(R"({"treeSkillData":{"treeSkillBranchDatas":[{"branchIndex":true},7,)"
                         R"({"branchIndex":4}]}})",
                         hero, &error, &warnings));
    // The earlier seven warnings are gone, so each read replaces the list it is given instead of
    // adding to it.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_THAT(warnings[0], HasSubstr("treeSkillData.treeSkillBranchDatas[0].branchIndex: "));
    EXPECT_THAT(warnings[1],
                HasSubstr("treeSkillData.treeSkillBranchDatas[1]: expected an object"));
    // The 7 in the middle became a default Branch. Dropping it would have moved the branch with
    // index 4 from place 2 to place 1.
    ASSERT_EQ(hero.treeSkillData->treeSkillBranchDatas.size(), 3u);
    EXPECT_EQ(hero.treeSkillData->treeSkillBranchDatas[2].branchIndex, 4);
}

TEST(JsonCodecTest, NumbersThatDoNotFitAreRejectedNotClamped) {
    // accepted means that no warning was given; the read itself succeeds in all of these cases.
    struct Case {
        const char* json;
        bool accepted;
    };
    // Most entries sit just inside or just outside a limit. A whole number written as 3.0 fits an
    // integer, 3.5 does not. For f the border is halfway between the largest float and 2 to the
    // power 128, about 3.40282356780e38: 3.4028235677e38 still rounds down to the largest float,
    // 3.4028235678e38 would become infinity.
    const Case cases[] = {
        {R"({"i32":2147483647})", true},
        {R"({"i32":2147483648})", false},
        {R"({"i32":-2147483648})", true},
        {R"({"i32":-2147483649})", false},
        {R"({"i32":1e30})", false},
        {R"({"i32":3.0})", true},
        {R"({"i32":3.5})", false},
        {R"({"u8":256})", false},
        {R"({"u8":-1})", false},
        {R"({"i64":9223372036854775808})", false},
        {R"({"u64":18446744073709551616})", false},
        {R"({"f":1e39})", false},
        {R"({"f":-3.4e38})", true},
        {R"({"f":3.4028235677e38})", true},
        {R"({"f":3.4028235678e38})", false},
        {R"({"d":1e308})", true},
    };
    for (const auto& c : cases) {
        Numbers numbers;
        std::string error;
        std::vector<std::string> warnings;
        EXPECT_TRUE(FromJson(c.json, numbers, &error, &warnings)) << c.json << ": " << error;
        EXPECT_EQ(warnings.empty(), c.accepted) << c.json;
        if (!c.accepted) {
            // A rejected number is neither clamped nor wrapped: after 256 for u8 the member is
            // still 7, not 255 or 0.
            EXPECT_EQ(ToJson(numbers), ToJson(Numbers{})) << c.json;
        }
    }
    Numbers beyondDouble;
    std::string error;
    // 1e999 does not even fit a double, so the parser stops and the whole read fails, where 1e39
    // for a float only costs a warning.
    EXPECT_FALSE(FromJson(R"({"d":1e999})", beyondDouble, &error));
    EXPECT_THAT(error, HasSubstr("number overflow"));

    Numbers three;
    ASSERT_TRUE(FromJson(R"({"i32":3.0})", three));
    EXPECT_EQ(three.i32, 3);
}

TEST(JsonCodecTest, MalformedTextFailsClearlyAndLeavesTheRecordAlone) {
    const std::string valid = ToJson(SampleHero());
    // The last entry is 100000 open brackets, which must end in a parse error and not in an
    // exhausted stack.
    std::vector<std::string> inputs = {"",
                                       "   ",
                                       "{\"index\":}",
                                       "{\"index\":1,}",
                                       "nul",
                                       "{\"index\":1} trailing",
                                       "\xff\xfe{}",
                                       "{'index':1}",
                                       std::string(100000, '[')};
    // Adds each proper prefix of a valid document. The outer brace closes with the very last
    // character, so none of them is complete JSON.
    for (std::size_t cut = 0; cut < valid.size(); ++cut) inputs.push_back(valid.substr(0, cut));

    for (const auto& input : inputs) {
        Hero hero;
        // A marker that differs from the default, so both a partial read and a reset of the record
        // would be noticed.
        hero.playerType = "untouched";
        std::string error;
        EXPECT_FALSE(FromJson(input, hero, &error)) << input;
        EXPECT_THAT(error, HasSubstr("malformed JSON: parse error at line 1, column")) << input;
        EXPECT_EQ(hero.playerType, "untouched");
    }
}

TEST(JsonCodecTest, ARootOfTheWrongKindFails) {
    // All of these are valid JSON. A wrong kind at the root is an error and not a warning, since
    // nothing of the record could be read.
    for (const char* input : {"[]", "42", "\"text\"", "null", "true"}) {
        Hero hero;
        std::string error;
        EXPECT_FALSE(FromJson(input, hero, &error)) << input;
        EXPECT_THAT(error, HasSubstr("(root): expected an object, found ")) << input;
    }
    // The root need not be an object; it has to match the kind of the target, here a list.
    std::vector<Kill> list;
    EXPECT_TRUE(FromJson(R"([{"MobType":"GraySpider"}])", list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].MobType, MobKind::GraySpider);
}

TEST(JsonCodecTest, EnumerationsAreNamesAndAnUnknownNameFails) {
    std::vector<Kill> kills = {{MobKind::ForestBoss, 2}};
    std::string error;
    // The first element is fine and the second is not. The target still holds its old single entry
    // afterwards, so a half-read list never reaches it.
    EXPECT_FALSE(FromJson(R"([{"MobType":"GraySpider","DeathsAmount":1},{"MobType":"Dragon"}])",
                          kills, &error));
    EXPECT_EQ(error, "[1].MobType: unknown name \"Dragon\"");
    ASSERT_EQ(kills.size(), 1u) << "a failed read leaves the target as it was";
    EXPECT_EQ(kills[0].MobType, MobKind::ForestBoss);

    std::vector<Weather> weather;
    ASSERT_TRUE(FromJson(R"(["Rain","Clear"])", weather));
    EXPECT_EQ(weather, (std::vector<Weather>{Weather::Rain, Weather::Clear}));
    EXPECT_EQ(ToJson(weather), R"(["Rain","Clear"])");
    // The traits route fails on an unknown name just as the free functions do.
    EXPECT_FALSE(FromJson(R"(["Snow"])", weather));

    Kill kill;
    std::vector<std::string> warnings;
    // A number where a name belongs is a wrong kind, so it costs a warning and the default stays.
    // Only a text that matches no name fails the read.
    EXPECT_TRUE(FromJson(R"({"MobType":1,"DeathsAmount":4})", kill, &error, &warnings));
    EXPECT_EQ(kill.MobType, MobKind::YellowButterfly);
    EXPECT_EQ(kill.DeathsAmount, 4);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("MobType: expected a name, found number"));
}

TEST(JsonCodecTest, SharedMembersAreReadIntoFreshObjects) {
    Hero hero = SampleHero();
    // A second owner of the old tree. It must still see one branch after the read, which shows
    // that the read made a new tree instead of emptying the shared one.
    const std::shared_ptr<Tree> heldElsewhere = hero.treeSkillData;
    ASSERT_TRUE(FromJson(R"({"treeSkillData":{"treeSkillBranchDatas":[]}})", hero));
    EXPECT_TRUE(hero.treeSkillData->treeSkillBranchDatas.empty());
    EXPECT_EQ(heldElsewhere->treeSkillBranchDatas.size(), 1u);

    hero.treeSkillData.reset();
    // A null pointer is written as a default tree, not as null, so the reader finds an object
    // there.
    EXPECT_THAT(ToJson(hero), HasSubstr(R"("treeSkillData":{"treeSkillBranchDatas":[]})"));
    // The value has the wrong kind and the pointer is null beforehand, so a tree has to be created
    // even though nothing could be read into it.
    ASSERT_TRUE(FromJson(R"({"treeSkillData":7})", hero));
    EXPECT_NE(hero.treeSkillData, nullptr) << "a shared member is never left empty by a read";
}

TEST(JsonCodecTest, TextsAndFloatsWithoutAJsonFormStillWrite) {
    Everything in;
    // \xC3 opens a two-byte UTF-8 sequence, but \x28 is a plain opening bracket and cannot
    // continue it.
    in.texts = {std::string("bad \xC3\x28 utf8")};
    in.floats = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    std::string text;
    ASSERT_NO_THROW(text = ToJson(in));
    // JSON has no form for NaN or infinity, so null is written and the list keeps its length.
    EXPECT_THAT(text, HasSubstr(R"("floats":[null,null])"));
    Everything out;
    std::vector<std::string> warnings;
    ASSERT_TRUE(FromJson(text, out, nullptr, &warnings)) << text;
    // The broken byte became the replacement character U+FFFD, which is EF BF BD in UTF-8, and the
    // bracket after it survived.
    EXPECT_EQ(out.texts[0], "bad \xEF\xBF\xBD( utf8");
    EXPECT_EQ(out.floats, (std::vector<float>{0.0f, 0.0f}));
    // One warning for each null in floats, since null is the wrong kind for a number; the elements
    // fall back to 0. The repaired text reads without a warning.
    EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace sg::platform::test
