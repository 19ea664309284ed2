// The rule that merges two devices' changes of one record: nothing earned on either side is lost.
#include <gtest/gtest.h>

#include "platform/cloud/couch/CouchMerge.h"

namespace sg::platform::test {
namespace {

using Json = NodeJson::Json;

// Runs a table of three-way merges through MergeRecord. Each row gives one record as JSON text in
// three states, the server's, the common base and this device's, along with the result to expect.
// The test parses a row, passes absent states as null pointers and compares the outcome as text. A
// null result means that the merge must leave no record.
struct MergeCase {
    const char* name;
    const char* server;  // null: no value
    const char* base;
    const char* local;
    const char* merged;
};

// Keyed list entries are matched wherever they stand, and those only the server has go last: Mask,
// Ashmo, then Mushembo. Lists without a key match by index. Deletes are not symmetric: one made
// here wins even though the server went from 50 to 80, while one made there yields to a change
// from 50 to 60 here.
TEST(CouchMergeTest, KeepsEveryGainOfBothDevices) {
    // The first group names the fields that identify a list entry, the second the flags for which
    // false wins when there is no base. The last makes level and exp one value, compared by level
    // first: level 4 with exp 1 beats level 3 with exp 20, and the two are never added up.
    const MergeRules rules{{"playerType", "itemName"}, {"isNew"}, {{"level", "exp"}}};
    // Numbers changed on both sides become server + local - base: 80.5 + 60 - 50 = 90.5. The
    // result stops at zero, as in 0 + 10 - 50. Without a base the sum starts from nothing, 500 +
    // 60 = 560. Equal values on both sides are kept as they are, since 10 + 10 - 50 would wipe out
    // the 10.
    const MergeCase cases[] = {
        {"changed here only", R"({"gold":50})", R"({"gold":50})", R"({"gold":70})",
         R"({"gold":70})"},
        {"changed there only", R"({"gold":80})", R"({"gold":50})", R"({"gold":50})",
         R"({"gold":80})"},
        {"gold earned on both adds up", R"({"gold":80.5})", R"({"gold":50.0})", R"({"gold":60.0})",
         R"({"gold":90.5})"},
        {"kills on both add up", R"({"kills":15})", R"({"kills":10})", R"({"kills":12})",
         R"({"kills":17})"},
        {"the same change on both sides counts once", R"({"gold":10})", R"({"gold":50})",
         R"({"gold":10})", R"({"gold":10})"},
        {"more spent than held stays at zero", R"({"gold":0})", R"({"gold":50})", R"({"gold":10})",
         R"({"gold":0})"},
        {"the further hero wins whole", R"({"level":3,"exp":20.0})", R"({"level":3,"exp":5.0})",
         R"({"level":4,"exp":1.0})", R"({"level":4,"exp":1.0})"},
        {"the further hero wins whole, there", R"({"level":5,"exp":0.0})",
         R"({"level":3,"exp":5.0})", R"({"level":4,"exp":9.0})", R"({"level":5,"exp":0.0})"},
        {"without a base a purchase on either side holds", R"({"owned":true})", nullptr,
         R"({"owned":false})", R"({"owned":true})"},
        {"without a base a cleared new mark stays cleared", R"({"isNew":true})", nullptr,
         R"({"isNew":false})", R"({"isNew":false})"},
        {"a choice made on both: this device's", R"({"hero":"Mushembo"})", R"({"hero":"Ashmo"})",
         R"({"hero":"Mushmando"})", R"({"hero":"Mushmando"})"},
        {"objects merge member by member", R"({"a":{"x":1,"y":3}})", R"({"a":{"x":1,"y":2}})",
         R"({"a":{"x":2,"y":2}})", R"({"a":{"x":2,"y":3}})"},
        {"keyed entries merge by key, this device's order first",
         R"({"list":[{"playerType":"Ashmo","level":1,"exp":0},{"playerType":"Mushembo","level":2,"exp":0}]})",
         R"({"list":[{"playerType":"Ashmo","level":1,"exp":0}]})",
         R"({"list":[{"playerType":"Mask","level":1,"exp":0},{"playerType":"Ashmo","level":2,"exp":3}]})",
         R"({"list":[{"playerType":"Mask","level":1,"exp":0},{"playerType":"Ashmo","level":2,"exp":3},{"playerType":"Mushembo","level":2,"exp":0}]})"},
        {"an entry removed here and untouched there goes",
         R"({"list":[{"itemName":"Bomb","amount":3},{"itemName":"Elixir","amount":1}]})",
         R"({"list":[{"itemName":"Bomb","amount":3},{"itemName":"Elixir","amount":1}]})",
         R"({"list":[{"itemName":"Bomb","amount":4}]})",
         R"({"list":[{"itemName":"Bomb","amount":4}]})"},
        {"amounts inside keyed entries add up",
         R"({"list":[{"itemName":"Bomb","amount":5},{"itemName":"Elixir","amount":1}]})",
         R"({"list":[{"itemName":"Elixir","amount":1},{"itemName":"Bomb","amount":3}]})",
         R"({"list":[{"itemName":"Elixir","amount":0},{"itemName":"Bomb","amount":4}]})",
         R"({"list":[{"itemName":"Elixir","amount":0},{"itemName":"Bomb","amount":6}]})"},
        {"unkeyed lists merge by position", R"({"slots":["Bomb","null","null"]})",
         R"({"slots":["null","null","null"]})", R"({"slots":["null","null","EnergyPotion"]})",
         R"({"slots":["Bomb","null","EnergyPotion"]})"},
        {"a delete here is meant", R"({"gold":80})", R"({"gold":50})", nullptr, nullptr},
        {"deleted there, played on here: kept", nullptr, R"({"gold":50})", R"({"gold":60})",
         R"({"gold":60})"},
        {"a device that started without the server adds what it has", R"({"gold":500})", nullptr,
         R"({"gold":60})", R"({"gold":560})"},
        {"a new record on one side", nullptr, nullptr, R"({"gold":50})", R"({"gold":50})"},
    };
    // An empty optional stands for no value at all, which is different from a parsed JSON null.
    auto parse = [](const char* text) -> std::optional<Json> {
        if (!text) return std::nullopt;
        return Json::parse(text);
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto server = parse(c.server), base = parse(c.base), local = parse(c.local);
        // The pointers refer to the optionals above, which live until the end of this pass.
        const auto merged = MergeRecord(server ? &*server : nullptr, base ? &*base : nullptr,
                                        local ? &*local : nullptr, rules);
        // Nothing is left to compare after an expected delete, and parsing a null text below must
        // not be reached.
        if (!c.merged) {
            EXPECT_FALSE(merged) << merged->dump();
            continue;
        }
        // An assertion, because the next line dereferences merged; a failure here ends the test
        // and leaves the later rows unchecked.
        ASSERT_TRUE(merged);
        // Comparing text also catches a changed number type: 10 and 10.0 are equal as JSON values
        // but print differently. The expected text is parsed and printed too, so its spacing does
        // not count.
        EXPECT_EQ(merged->dump(), Json::parse(c.merged).dump());
    }
}

}  // namespace
}  // namespace sg::platform::test
