// The log channel, the debug switch, the developer panel's code check and the version label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DebugService.h"
#include "core/DebugVersionViewer.h"
#include "core/DevCheck.h"
#include "core/GameSceneEvents.h"
#include "core/GameVersion.h"
#include "core/GlobalEventService.h"
#include "platform/engine/World.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/ui/Text.h"

using namespace sg;
using sg::platform::LogLevel;
using Line = sg::platform::MemoryLogSink::Line;

namespace {

// The event bus and the active log sink are shared by the whole process, so the fixture clears the
// bus on both sides of a test; otherwise a listener left by one test would still be registered in
// the next. Members die in reverse order: the scoped registration goes before the sink it refers
// to.
class DebugServiceTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalEventService::Clear(); }
    void TearDown() override { GlobalEventService::Clear(); }

    // The world owns the component, so the reference is good as long as its object lives. The
    // first service made in a test becomes the one that the static logging calls consult, so the
    // order of these calls matters.
    DebugService& CreateService(const char* name = "debug") {
        return world.CreateObject(name).AddComponent<DebugService>();
    }

    platform::World world;
    platform::MemoryLogSink sink;
    platform::ScopedLogSink scoped{sink};
};

TEST_F(DebugServiceTest, EveryCategoryWritesItsPrefixAtItsLevel) {
    DebugService& debug = CreateService();
    // Outside development builds nothing is written while the mode is off, so the table below
    // would see no lines without this.
    debug.SetDebugMode(true);
    struct Case {
        LogMessageType type;
        Line line;
    };
    // NONE passes the text through bare, and ERROR alone uses the Error level. UNIT, NETWORK,
    // ADVERTISEMENT and numbers outside the enumeration (99 and -1) all fall back to the EVENT
    // prefix, so an unknown category still gives a readable line rather than a failure.
    const std::vector<Case> cases = {
        {LogMessageType::NONE, {LogLevel::Info, "text"}},
        {LogMessageType::ERROR, {LogLevel::Error, "<color=red>[ERROR]:</color> text"}},
        {LogMessageType::ATTENTION, {LogLevel::Info, "<color=yellow>[ATTENTION]:</color> text"}},
        {LogMessageType::ABILITY, {LogLevel::Info, "<color=orange>[ABILITY]:</color> text"}},
        {LogMessageType::MOB, {LogLevel::Info, "<color=purple>[MOB]:</color> text"}},
        {LogMessageType::HERO, {LogLevel::Info, "<color=green>[PLAYER]:</color> text"}},
        {LogMessageType::UNIT, {LogLevel::Info, "<color=orange>[EVENT]:</color> text"}},
        {LogMessageType::INPUT, {LogLevel::Info, "<color=gray>[INPUT]:</color> text"}},
        {LogMessageType::EVENT, {LogLevel::Info, "<color=orange>[EVENT]:</color> text"}},
        {LogMessageType::AUDIO, {LogLevel::Info, "<color=green>[AUDIO]:</color> text"}},
        {LogMessageType::SAVES, {LogLevel::Info, "<color=yellow>[SAVES]:</color> text"}},
        {LogMessageType::RESOURCES, {LogLevel::Info, "<color=green>[RESOURCES]:</color> text"}},
        {LogMessageType::EDUCATION, {LogLevel::Info, "<color=orange>[EDUCATION]:</color> text"}},
        {LogMessageType::ACHIEVEMENTS,
         {LogLevel::Info, "<color=yellow>[ACHIEVMENTS]:</color> text"}},
        {LogMessageType::STATISTICS, {LogLevel::Info, "<color=green>[STATISTICS]:</color> text"}},
        {LogMessageType::NETWORK, {LogLevel::Info, "<color=orange>[EVENT]:</color> text"}},
        {LogMessageType::ADVERTISEMENT, {LogLevel::Info, "<color=orange>[EVENT]:</color> text"}},
        {static_cast<LogMessageType>(99), {LogLevel::Info, "<color=orange>[EVENT]:</color> text"}},
        {static_cast<LogMessageType>(-1), {LogLevel::Info, "<color=orange>[EVENT]:</color> text"}},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that index 0 is the line of this category and not of an earlier
        // one.
        sink.Clear();
        DebugService::LogMessage("text", c.type);
        // An assertion that stops the test, because the next check indexes the list and would read
        // past its end if nothing had been written.
        ASSERT_EQ(sink.Lines().size(), 1u) << static_cast<int>(c.type);
        EXPECT_EQ(sink.Lines()[0], c.line) << static_cast<int>(c.type);
    }
}

TEST_F(DebugServiceTest, NothingIsWrittenWhileDebugModeIsOff) {
    // In a development environment logging ignores the switch, so the expectations below could not
    // hold there.
    if (DebugService::IsDevelopmentEnvironment()) GTEST_SKIP() << "development builds always log";
    // No service exists yet. The static call has to cope with that and drop the message, even at
    // error level.
    DebugService::LogMessage("before any debug service", LogMessageType::ERROR);
    DebugService& debug = CreateService();
    EXPECT_FALSE(debug.IsDebugMode());  // off on every launch
    DebugService::LogMessage("off", LogMessageType::ERROR);
    DebugService::LogMessage("off", LogMessageType::NONE);
    debug.SetDebugMode(true);
    DebugService::LogMessage("on", LogMessageType::NONE);
    debug.SetDebugMode(false);
    DebugService::LogMessage("off again", LogMessageType::ERROR);
    // Five messages are sent and one arrives: the mode is read at the moment of each call, and
    // dropped messages are not kept for later.
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"on"});
}

struct DebugModeProbe {
    std::vector<bool> seen;
    // Copies the flag out at each call, so the list keeps the history of raises rather than the
    // last value.
    void OnDebugModeChanged(DebugModeChangedEvent& e) { seen.push_back(e.DebugMode); }
};

TEST_F(DebugServiceTest, EverySwitchIsAnnouncedAlsoWithoutChange) {
    DebugService& debug = CreateService();
    DebugModeProbe probe;
    // The bus stores the address of the probe together with the handler. The registration is not
    // taken back here; the fixture's TearDown clears it.
    GlobalEventService::AddListener<DebugModeChangedEvent>(&probe,
                                                           &DebugModeProbe::OnDebugModeChanged);
    debug.SetDebugMode(true);
    debug.SetDebugMode(true);
    EXPECT_TRUE(debug.CheckDebugMode());
    debug.SetDebugMode(false);
    // Three calls give three entries. The second true comes from a call that changed nothing, so a
    // listener must not treat the event as proof of a change.
    EXPECT_EQ(probe.seen, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(debug.IsDebugMode());
}

TEST_F(DebugServiceTest, TheFirstServiceCreatedDecides) {
    if (DebugService::IsDevelopmentEnvironment()) GTEST_SKIP() << "development builds always log";
    DebugService& first = CreateService("first");
    DebugService& second = CreateService("second");
    EXPECT_EQ(DebugService::Instance(), &first);
    // Switching the second service on affects that service alone: the static LogMessage asks the
    // instance created first, whose mode is still off, so the next message is dropped.
    second.SetDebugMode(true);
    DebugService::LogMessage("ignored", LogMessageType::NONE);
    first.SetDebugMode(true);
    DebugService::LogMessage("written", LogMessageType::NONE);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"written"});
}

class DevCheckTest : public DebugServiceTest {
protected:
    // Each call builds a new object with its own panel, which starts from the default code and is
    // active. The panel is handed the fixture's service directly instead of looking one up.
    DevCheck& CreatePanel() {
        auto& panel = world.CreateObject("dev panel").AddComponent<DevCheck>();
        panel.Construct(&debug);
        return panel;
    }
    // Initialised after the base class members, so the world already exists, and before the test
    // body runs, which makes this the first service of the test.
    DebugService& debug = CreateService();
};

TEST_F(DevCheckTest, OnlyTheExactCodeSwitchesDebugModeOnAndThePanelAlwaysCloses) {
    const std::string code = std::to_string(DevCheck::DEFAULT_SECRET_CODE);
    // The code is compared as text. With a leading space or a leading zero it would still parse to
    // the same number, yet both are refused. The valid code comes up twice, the second time after
    // failed entries, to show that failures do not lock it.
    const std::vector<std::pair<std::string, bool>> cases = {
        {code, true},        {" " + code, false}, {code + " ", false}, {"", false},
        {code + "0", false}, {"0" + code, false}, {code, true},        {"abc", false},
    };
    for (const auto& [input, expected] : cases) {
        DevCheck& panel = CreatePanel();
        // Starting from the opposite mode makes the check meaningful: an entry that left the mode
        // alone would fail in both directions. It follows that a wrong code switches debug mode
        // off.
        debug.SetDebugMode(!expected);  // the entry decides, whatever the mode was
        panel.CheckInput(input);
        EXPECT_EQ(debug.IsDebugMode(), expected) << "'" << input << "'";
        EXPECT_FALSE(panel.Object().ActiveSelf()) << "'" << input << "'";
    }
}

TEST_F(DevCheckTest, TheCodeIsASettingOfTwoDigits) {
    DevCheck& panel = CreatePanel();
    platform::MemoryPreferenceStore settings;
    settings.SetInt(DevCheck::SECRET_CODE_SETTING, 12);
    panel.LoadSecretCode(settings);
    // The loaded code replaces the default instead of being accepted beside it. This needs the
    // default to be something other than 12.
    panel.CheckInput(std::to_string(DevCheck::DEFAULT_SECRET_CODE));
    EXPECT_FALSE(debug.IsDebugMode());
    // The first entry has already closed this panel, but CheckInput still works on an inactive
    // object.
    panel.CheckInput("12");
    EXPECT_TRUE(debug.IsDebugMode());

    // Not two digits, or not a number: the code in force stays, and the store is not changed.
    for (int bad : {7, 100, -12}) {
        // One digit, three digits and a negative number. Each panel is new, so the code in force
        // is the default one.
        DevCheck& other = CreatePanel();
        settings.SetInt(DevCheck::SECRET_CODE_SETTING, bad);
        other.LoadSecretCode(settings);
        other.CheckInput(std::to_string(DevCheck::DEFAULT_SECRET_CODE));
        // The mode was already on, but a refused code would have switched it off, so staying on
        // proves that the default was accepted.
        EXPECT_TRUE(debug.IsDebugMode()) << bad;
        EXPECT_EQ(settings.GetInt(DevCheck::SECRET_CODE_SETTING), bad);
    }
    // The same digits stored as text do not count as a number. The panel keeps its default, so
    // "12" is now a wrong entry and turns the mode off.
    settings.SetString(DevCheck::SECRET_CODE_SETTING, "12");
    DevCheck& fromText = CreatePanel();
    fromText.LoadSecretCode(settings);
    fromText.CheckInput("12");
    EXPECT_FALSE(debug.IsDebugMode());
}

TEST_F(DebugServiceTest, VersionLabelShowsTheGameVersion) {
    auto& object = world.CreateObject("version");
    auto& label = object.AddComponent<platform::Text>();
    // The label is filled as soon as the viewer is added, with no world step in between. The text
    // component is put on the object first so that the viewer has something to write to.
    object.AddComponent<DebugVersionViewer>();
    EXPECT_EQ(label.GetText(), std::string("version: ") + GameVersion());
    EXPECT_NE(std::string(GameVersion()), "");
}

}  // namespace
