// Controller files: a complete file loads and plays; bad files report file, field and problem.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/engine/World.h"

using namespace sg::platform;

namespace {

// Checks that controller files in JSON become playable controllers and that faulty ones are turned
// down with precise messages. A registry maps the behaviour name used in the sample file to a
// small behaviour that clears the attack boolean. The good file is parsed, inspected and then
// played on an Animator in a stepped world, while tables of bad texts go through the same Parse
// call and have their errors compared. The last test goes through the disk with LoadFile instead.
struct ClearAttack : StateBehaviour {
    void OnStateEnter(Animator& a) override { a.SetBool("IsRightDownAttack", false); }
};

// The name must match the one in the sample file's Idle state exactly, because a behaviour name
// that is not registered is a load error.
StateBehaviourRegistry Registry() {
    StateBehaviourRegistry r;
    r.Register<ClearAttack>("ResetAttackAnimatorBoolsBehaviour");
    return r;
}

// The attack clip's events are deliberately out of time order (frame 3, frame 0, 0.5 s) and mix
// frames with seconds, so loading has to convert and sort them. At 12 frames per second frame 3 is
// 0.25 s, and the last event sits exactly on the clip's end.
constexpr const char* kHero = R"({
  "name": "Hero",
  "frameRate": 12,
  "parameters": [
    {"name": "IsRightDownAttack", "type": "Bool"},
    {"name": "AbilityStartTrigger", "type": "Trigger"}
  ],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true,
     "events": [{"frame": 0, "function": "SetIdleStartAnimationFrame"}]},
    {"name": "AttackRightDown", "length": 0.5,
     "sprites": [{"frame": 0, "sprite": "start"}, {"frame": 3, "sprite": "end"}],
     "properties": [{"property": "glow", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}],
     "events": [{"frame": 3, "function": "AttackHit"},
                {"frame": 0, "function": "SetAttackStartAnimationFrame", "int": 0},
                {"time": 0.5, "function": "SetAttackEndAnimationFrame", "int": 0, "string": "x", "float": 2.5}]},
    {"name": "Ability", "length": 0.25}
  ],
  "states": [
    {"name": "Idle", "clip": "Idle", "behaviours": ["ResetAttackAnimatorBoolsBehaviour"]},
    {"name": "AttackRightDown", "clip": "AttackRightDown", "speed": 1},
    {"name": "Ability", "clip": "Ability"}
  ],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Idle", "to": "AttackRightDown", "conditions": [{"parameter": "IsRightDownAttack", "equals": true}]},
    {"from": "AttackRightDown", "to": "Idle", "exitTime": 1},
    {"anyState": true, "to": "Ability", "conditions": [{"parameter": "AbilityStartTrigger"}]},
    {"from": "Ability", "to": "Idle", "exitTime": 1}
  ]
})";

// Keeps a copy of each event in arrival order, so the test can compare the whole sequence after
// playback.
struct Events : Component, IAnimationEventReceiver {
    std::vector<AnimationEvent> got;
    void OnAnimationEvent(const AnimationEvent& e) override { got.push_back(e); }
};

TEST(AnimatorControllerLoader, ACompleteFileLoadsAndPlays) {
    const auto registry = Registry();
    auto result = AnimatorControllerLoader(&registry).Parse(kHero, "animations/Hero.json");
    // Stops the test here on failure, because the next line dereferences the controller. The
    // message picks the first error only if there is one, since front() on an empty vector is
    // undefined.
    ASSERT_TRUE(result.Ok()) << (result.errors.empty() ? "" : result.errors.front());
    const auto& c = *result.controller;
    EXPECT_EQ(c.Name(), "Hero");
    ASSERT_EQ(c.States().size(), 3u);
    const auto& attack = *c.States()[1].clip;
    EXPECT_FLOAT_EQ(attack.sprites[1].time, 0.25f);  // frame 3 at 12 frames per second
    // Must be an ASSERT: the lines below index up to element 2.
    ASSERT_EQ(attack.events.size(), 3u);
    EXPECT_EQ(attack.events[0].functionName, "SetAttackStartAnimationFrame");  // sorted by time
    EXPECT_EQ(attack.events[2].stringParameter, "x");
    EXPECT_FLOAT_EQ(attack.events[2].floatParameter, 2.5f);

    World w;
    auto& o = w.CreateObject("hero");
    auto& ev = o.AddComponent<Events>();
    auto& a = o.AddComponent<Animator>(result.controller);
    // Starts outside the track's 0 to 1 range, so a property that was never written cannot pass
    // for a written one.
    float glow = -1;
    a.BindProperty("glow", [&](float v) { glow = v; });
    w.Step();
    // Set only after the first step has entered Idle, because Idle's behaviour clears this boolean
    // on entry.
    a.SetBool("IsRightDownAttack", true);
    // The attack lasts 0.5 s, so after 0.25 s it is still playing. The next 0.5 s carries it past
    // exit time 1, one full pass, and back to Idle.
    w.RunFor(0.25f);
    EXPECT_EQ(a.CurrentStateName(), "AttackRightDown");
    w.RunFor(0.5f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_FALSE(a.GetBool("IsRightDownAttack"));  // cleared by the behaviour from the file
    // The last key's value stays in place after the state is left, as Idle has no glow track to
    // overwrite it.
    EXPECT_EQ(glow, 1.f);
    std::vector<std::string> names;
    for (auto& e : ev.got) names.push_back(e.functionName);
    // The end event lies at 0.5 s, the moment the exit time is reached, and must still arrive
    // before Idle's own start event.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "SetIdleStartAnimationFrame", "SetAttackStartAnimationFrame", "AttackHit",
                         "SetAttackEndAnimationFrame", "SetIdleStartAnimationFrame"}));
    EXPECT_EQ(ev.got[2].clipName, "AttackRightDown");
}

// One faulty file: the label goes into the failure trace, and the expected text may occur anywhere
// within a message.
struct BadCase {
    const char* what;
    std::string json;
    std::string expected;  // a piece of the message
};

// Wraps one transition in an otherwise valid file whose single state is A, so that the transition
// is the one thing wrong. The argument is pasted in verbatim and must be a complete JSON object.
std::string Minimal(const std::string& extra) {
    return R"({"states": [{"name": "A"}], "transitions": [)" + extra + "]}";
}

// Each case breaks one rule and names the field path with its index, such as states[1].name for
// the second of two equal names, so a wrong index fails as surely as a wrong text.
TEST(AnimatorControllerLoader, BadInputIsReportedWithFieldAndProblem) {
    const auto registry = Registry();
    const BadCase cases[] = {
        {"syntax", "{\"states\": [", "bad.json: (file): not valid JSON"},
        {"not an object", "[1, 2]",
         "bad.json: (file): wrong type: expected an object, found array"},
        {"no states", "{}", "bad.json: states: missing"},
        {"unknown field", R"({"states": [{"name": "A", "clp": "X"}]})",
         "states[0].clp: unknown field"},
        {"duplicate state", R"({"states": [{"name": "A"}, {"name": "A"}]})",
         "states[1].name: \"A\" is declared twice"},
        {"missing clip", R"({"states": [{"name": "A", "clip": "Nope"}]})",
         "states[0].clip: \"Nope\" is not one of the clips"},
        {"bad default", R"({"states": [{"name": "A"}], "defaultState": "B"})",
         "defaultState: \"B\" is not a state"},
        {"unknown behaviour", R"({"states": [{"name": "A", "behaviours": ["Ghost"]}]})",
         "states[0].behaviours[0]: \"Ghost\" is not a known state behaviour"},
        {"bad parameter type",
         R"({"parameters": [{"name": "P", "type": "Float"}], "states": [{"name": "A"}]})",
         "parameters[0].type: unknown name \"Float\" (Bool or Trigger)"},
        {"event past the end",
         R"({"clips": [{"name": "C", "length": 0.5, "events": [{"time": 0.75, "function": "F"}]}],
            "states": [{"name": "A", "clip": "C"}]})",
         "clips[0].events[0].time: must be between 0 and the clip length 0.5"},
        {"event without time",
         R"({"clips": [{"name": "C", "length": 1, "events": [{"function": "F"}]}],
            "states": [{"name": "A"}]})",
         "clips[0].events[0]: needs exactly one of \"time\" or \"frame\""},
        {"int argument not whole",
         R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 0, "function": "F", "int": 1.5}]}],
            "states": [{"name": "A"}]})",
         "clips[0].events[0].int: wrong type: expected a whole number"},
        {"length is text",
         R"({"clips": [{"name": "C", "length": "long"}], "states": [{"name": "A"}]})",
         "clips[0].length: wrong type: expected a number, found string"},
        {"transition to nowhere", Minimal(R"({"from": "A", "to": "Z", "exitTime": 1})"),
         "transitions[0].to: \"Z\" is not a state"},
        {"from and anyState", Minimal(R"({"from": "A", "anyState": true, "to": "A"})"),
         "transitions[0]: needs either \"from\" or \"anyState\": true"},
        {"never stops firing", Minimal(R"({"from": "A", "to": "A"})"),
         "transitions[0]: needs a condition or an exit time"},
        {"unknown parameter",
         Minimal(R"({"from": "A", "to": "A", "conditions": [{"parameter": "Q"}]})"),
         "transitions[0].conditions[0].parameter: \"Q\" is not a parameter"},
        {"trigger equals false",
         R"({"parameters": [{"name": "T", "type": "Trigger"}], "states": [{"name": "A"}],
            "transitions": [{"anyState": true, "to": "A", "conditions": [{"parameter": "T", "equals": false}]}]})",
         "conditions[0].equals: a trigger condition can only wait for the trigger"},
        {"equals not bool",
         R"({"parameters": [{"name": "B", "type": "Bool"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "B", "equals": "yes"}]}]})",
         "conditions[0].equals: wrong type: expected true or false, found string"},
    };
    // The registry is declared before the loader, which receives its address, and so outlives it.
    AnimatorControllerLoader loader(&registry);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto result = loader.Parse(c.json, "bad.json");
        EXPECT_FALSE(result.Ok());
        bool found = false;
        // A file may produce several errors in an order the test does not fix, so a match in one
        // of them is enough.
        for (const auto& e : result.errors)
            found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "wanted \"" << c.expected << "\", got:\n"
                           << (result.errors.empty() ? "(nothing)" : result.errors.front());
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: each message, not just the matching one, must name the file.
        for (const auto& e : result.errors) EXPECT_EQ(e.rfind("bad.json: ", 0), 0u) << e;
    }
}

// Three unrelated mistakes in two states show that parsing goes on after the first error. The
// loader has no registry here, so the behaviour X cannot be known. The count is a lower bound,
// which leaves room for further messages.
TEST(AnimatorControllerLoader, AllProblemsOfAFileAreReportedAtOnce) {
    auto result = AnimatorControllerLoader().Parse(
        R"({"states": [{"name": ""}, {"name": "B", "speed": -1, "behaviours": ["X"]}]})", "f.json");
    EXPECT_FALSE(result.Ok());
    EXPECT_GE(result.errors.size(), 3u);  // empty name, negative speed, unknown behaviour
}

// These texts probe wrong types, absent fields and extreme numbers: 1e300 does not fit a float,
// 99999999999 does not fit a 32-bit int, and a frame rate of 0 cannot turn frames into seconds.
// The wording is left open; a failed result with at least one message is required.
TEST(AnimatorControllerLoader, MisshapenFilesAreErrorsNotCrashes) {
    const char* inputs[] = {
        "",
        "null",
        "5",
        R"({"states": 5})",
        R"({"states": [5, null]})",
        R"({"states": [{"name": 5}]})",
        R"({"parameters": [{"name": "P"}], "states": [{"name": "A"}]})",
        R"({"clips": [{"length": 1}, 7], "states": [{"name": "A"}]})",
        R"({"clips": [{"name": "C", "length": 1e300}], "states": [{"name": "A"}]})",
        R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 0, "function": "F", "int": 99999999999}]}], "states": [{"name": "A"}]})",
        R"({"clips": [{"name": "C", "length": 1, "sprites": [{"frame": -1, "sprite": "s"}]}], "states": [{"name": "A"}]})",
        R"({"clips": [{"name": "C", "length": 1, "properties": [{"property": "p", "keys": []}]}], "states": [{"name": "A"}]})",
        R"({"frameRate": 0, "states": [{"name": "A"}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"to": 5, "from": []}, "x"]})",
    };
    for (const char* text : inputs) {
        auto result = AnimatorControllerLoader().Parse(text, "odd.json");
        EXPECT_FALSE(result.Ok()) << text;
        EXPECT_FALSE(result.errors.empty()) << text;
    }
}

TEST(AnimatorControllerLoader, FilesOnDiskAndMissingFiles) {
    const auto dir = std::filesystem::temp_directory_path() / "sg_anim_loader_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "Spin.json";
    {
        // The inner scope closes the stream, which flushes the text to disk before LoadFile opens
        // the same path.
        std::ofstream out(path);
        out << R"({"clips": [{"name": "S", "length": 1, "loop": true}], "states": [{"name": "Spin", "clip": "S"}]})";
    }
    auto ok = AnimatorControllerLoader().LoadFile(path);
    ASSERT_TRUE(ok.Ok());
    EXPECT_EQ(ok.controller->Name(), "Spin");  // from the file name when the file names none
    // The file sets no defaultState, so its one state takes that role.
    EXPECT_EQ(ok.controller->DefaultState(), "Spin");
    auto missing = AnimatorControllerLoader().LoadFile(dir / "Nope.json");
    // Exactly one error is expected, as nothing can be parsed after a failed open; the ASSERT also
    // guards the index below.
    ASSERT_EQ(missing.errors.size(), 1u);
    // Searches inside the message rather than at its start, because the temporary directory in
    // front of the file name differs between machines.
    EXPECT_NE(missing.errors[0].find("Nope.json: (file): missing"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
