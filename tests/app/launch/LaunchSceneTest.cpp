// The launch scene's flow over a real save service: waiting for the start-up load, the sign-in,
// the first-launch mark, the loading bar and the change to the next scene; a load that fails
// and its retry; the waiting Bootstrapper; and no handler left behind when the scene goes.
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

#include <set>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "authoring/LaunchScene.h"
#include "authoring/SceneList.h"
#include "game_scene/OverlayNotification.h"
#include "platform/cloud/CloudDatabaseSystem.h"
#include "platform/cloud/MemoryRowStore.h"
#include "platform/cloud/NodeDatabase.h"
#include "platform/di/Container.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/games/LocalGamesService.h"
#include "platform/services/video/IntroVideoPlayer.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSetup.h"
#include "services/Bootstrapper.h"
#include "services/LaunchSceneService.h"
#include "services/SaveProblemNotice.h"
#include "services/SaveService.h"
#include "services/Scenes.h"
#include "services/ui/LaunchCrossFade.h"
#include "services/ui/LoadingScreen.h"

using namespace sg;
using namespace sg::authoring;
using namespace sg::platform;

namespace {

// Simulated frame length. Seconds hands it to the world, and tests that count single frames step
// by it, so a wait of 0.1 s is about six frames.
constexpr float kFrame = 1.f / 60.f;
// The tests read this key's absence as proof that the flow has not got past its opening delay, so
// nothing may write it earlier.
constexpr std::string_view kKey = LaunchSceneService::IS_FIRST_ENTER_THE_GAME_PREFS;
using Failure = LaunchSceneService::Failure;

/// Rows in memory that fail like a broken disk while `failing` is set.
class FlakyRows final : public IRowStore {
public:
    // Keeps a pointer rather than a copy of the flag, so a test can break or mend the storage
    // after this object has been moved into the database. The flag must outlive the rows.
    explicit FlakyRows(bool* failing) : _failing(failing) {}
    void Begin(bool forWriting) override {
        // Throws before the inner store is touched, so a refused transaction leaves the rows as
        // they were. Only Begin looks at the flag: a transaction that is already open still runs
        // to its end. Several tests look for this exact message in the failure window's detail
        // text.
        if (*_failing) throw RowStoreError("disk I/O error");
        _rows.Begin(forWriting);
    }
    void Commit() override { _rows.Commit(); }
    void Rollback() noexcept override { _rows.Rollback(); }
    std::optional<std::string> Get(const std::string& path) override { return _rows.Get(path); }
    void ForEachBelow(const std::string& path, const RowVisitor& visit) override {
        _rows.ForEachBelow(path, visit);
    }
    void Put(const std::string& path, std::string_view json) override { _rows.Put(path, json); }
    void Erase(const std::string& path) override { _rows.Erase(path); }
    void EraseBelow(const std::string& path) override { _rows.EraseBelow(path); }
    void PutAside(const std::string& path, std::string_view json,
                  const std::string& reason) override {
        _rows.PutAside(path, json, reason);
    }
    std::string AsideLocation() const override { return "memory"; }

private:
    bool* _failing;
    MemoryRowStore _rows;
};

/// A games service whose sign-in fails; everything else is the local one's.
class RefusingGamesService final : public IGamesService {
public:
    // The notice and help window tests expect this name inside the texts they read, so changing it
    // here means changing them too.
    std::string_view DisplayName() const override { return "Play Games"; }
    void Configure(std::vector<AchievementDescription> a,
                   std::vector<LeaderboardDescription> l) override {
        local.Configure(std::move(a), std::move(l));
    }
    // Counts the attempt, then answers inside the call itself, so the caller must cope with its
    // callback running before Authenticate returns.
    void Authenticate(std::function<void(SignInStatus)> done) override {
        ++attempts;
        done(SignInStatus::NetworkError);
    }
    bool IsAuthenticated() const override { return false; }
    void ReportProgress(std::string_view id, double progress, Done done) override {
        local.ReportProgress(id, progress, std::move(done));
    }
    void ReportScore(std::string_view id, std::int64_t score, Done done) override {
        local.ReportScore(id, score, std::move(done));
    }
    std::vector<AchievementState> Achievements() const override { return local.Achievements(); }
    std::vector<LeaderboardDescription> Leaderboards() const override {
        return local.Leaderboards();
    }
    std::vector<LeaderboardEntry> Scores(std::string_view id) const override {
        return local.Scores(id);
    }
    int attempts = 0;
    LocalGamesService local;
};

// Shared stage for the tests. The usual order is: set `prefs`, `failing` and `withIntro`, call
// LoadBeforeLaunch, then Launch, then let time pass with Seconds and look at the world. Leaving
// out LoadBeforeLaunch gives a launch whose save data has not arrived, and setting `failing`
// before it gives one whose start-up load has failed.
class LaunchSceneTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, not in the order written here: `failing`,
    // `prefs` and `random` come before `database`, and `database` before `save`, which takes all
    // three of its arguments by name. Moving a declaration can hand a constructor something not
    // yet built.
    LaunchSceneTest()
        : database(std::make_unique<FlakyRows>(&failing), NodeDatabase::Threading::Inline,
                   [](std::string_view) {}),
          save(database, prefs, random) {
        const auto problems = localization.LoadDirectory(
            std::filesystem::path(SG_CONTENT_DIR) / "translations", kLanguages);
        // The streamed part runs only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        // Tests that compare with literal English sentences rely on this start. Those about other
        // languages switch afterwards.
        localization.SetCurrentLanguage("English");
        InstallUi(world);
        world.AddSystem<TweenSystem>();
        world.AddSystem<CloudDatabaseSystem>(database);
        save.SetContentNames({}, {"Gold"}, {});
    }

    /// The real scene list with a main menu that only leaves a marker.
    void Launch(IGamesService* games = nullptr) {
        // Builds the scene around the fixture's services. The bindings are made and resolved
        // before the scene list, because the context carries the container to the code that builds
        // the launch scene. The container gets plain pointers to the instances, which stay owned
        // by the fixture or the test.
        container = std::make_unique<di::Container>(world);
        container->Bind<ISaveService>().FromInstance(&save).AsSingle().NonLazy();
        container->Bind<IGamesService>()
            .FromInstance(games ? games : &localGames)
            .AsSingle()
            .NonLazy();
        container->Bind<LocalizationPackage>().FromInstance(&localization).AsSingle().NonLazy();
        container->ResolveNonLazy();
        SceneContext context{&prefs, container.get()};
        // Four seconds of a quiet tone stand for every sound (the intro's soundtrack).
        context.clips = [](std::string_view name) {
            // One channel of 4 × 8000 = 32,000 samples at 8,000 a second gives the four seconds.
            return AudioClip::FromFloat(std::string(name), std::vector<float>(4 * 8000, 0.1f), 1,
                                        8000);
        };
        auto scenes = MakeSceneList(context);
        // Only the build step of this entry is replaced, found by the enum's value as an index, so
        // the rest of the list stays as the program makes it. The counter shows whether the menu
        // was built once or more.
        scenes[static_cast<size_t>(SceneType::MainMenu)].build = [this](World& w) {
            ++mainMenuBuilds;
            w.CreateObject("MainMenuMarker");
        };
        world.SetSceneList(std::move(scenes));
        // The navigator the program makes before its first scene; the launch moves on with it.
        world.CreateObject("Scenes").AddComponent<Scenes>();
        // Index 0 is the launch scene. Its components exist only after this call, so the lookups
        // below must follow it. No frame has run yet when Launch returns, which lets tests check
        // the scene before its flow begins.
        world.LoadSceneNow(0);
        launch = world.FindComponent<LaunchSceneService>();
        // The flag makes the search include inactive objects; the bar is switched off until the
        // load starts and would otherwise not be found.
        bar = world.FindComponent<LoadingScreen>(true);
        // A failed ASSERT leaves only this method, not the test that called it. It also needs a
        // function returning void, which is why Launch reports nothing to its caller.
        ASSERT_NE(launch, nullptr);
        ASSERT_NE(bar, nullptr);
        // Tests of the rest of the flow take the first launch without its intro.
        if (!withIntro) launch->SetIntroVideo(false, nullptr, nullptr);
    }
    /// What the installer does before the first scene: the start-up load, run to its end.
    bool LoadBeforeLaunch() {
        save.StartupLoad();
        return save.WaitForStartupLoad();
    }
    // Time moves in whole frames, so the tests keep a margin of 0.1 s or more around each limit
    // instead of checking exactly on it.
    void Seconds(float s) { world.RunFor(s, kFrame); }
    float Fill() const { return bar->LoadingFillImage()->FillAmount(); }
    // A name that is not found gives false just like an inactive object, and an active object
    // under an inactive parent counts as inactive too. When absence and being switched off must be
    // told apart, look the object up directly.
    bool Active(std::string_view name) const {
        const SceneObject* object = world.FindObject(name);
        return object && object->ActiveInHierarchy();
    }
    // Walks from the named window down the path to a text. If the window or the child is not
    // there, the marker string comes back, so a comparison fails with a readable message. It does
    // not check that the window is visible; pair it with Active for that.
    std::string TextOf(std::string_view path, std::string_view window = "LaunchFailure") const {
        const SceneObject* object = world.FindObject(window);
        const SceneObject* found = object ? object->Find(path) : nullptr;
        return found ? found->GetComponent<Text>()->GetText() : "<missing>";
    }
    // Takes the first button found under the failure window and calls its click handler directly,
    // without going through the input system or a screen position. A second button placed before
    // the retry one would be pressed instead.
    void TapRetry() {
        SceneObject* failure = world.FindObject("LaunchFailure");
        ASSERT_NE(failure, nullptr);
        Button* retry = failure->GetComponentInChildren<Button>();
        ASSERT_NE(retry, nullptr);
        PointerEventData click;
        retry->OnPointerClick(click);
    }
    bool InMainMenu() const {
        return world.CurrentScene() == static_cast<int>(SceneType::MainMenu);
    }

    // Serves both as the list of translations to load and as the list the translation tests walk
    // through. The parameter list of LaunchLanguageTest repeats these names by hand and has to be
    // kept in step.
    inline static const std::vector<std::string> kLanguages = {"English", "Russian", "Chinese",
                                                               "Spanish"};
    // Declared first, together with the sink that refers to it, so that messages from the later
    // members are caught from their construction to their destruction.
    MemoryLogSink log;
    ScopedLogSink sink{log};
    LocalizationPackage localization;
    bool failing = false;
    MemoryPreferenceStore prefs;
    // A fixed seed keeps runs repeatable.
    Random random{5};
    NodeDatabase database;
    SaveService save;
    LocalGamesService localGames;
    // After the services: the scene's components let go of them as the world goes.
    World world;
    std::unique_ptr<di::Container> container;
    // Set by Launch and owned by the world. Both point into the launch scene, so they must not be
    // used once the main menu has replaced it; tests that look later search the world again.
    LaunchSceneService* launch = nullptr;
    LoadingScreen* bar = nullptr;
    int mainMenuBuilds = 0;
    // Read by Launch, so a test must set it before that call.
    bool withIntro = false;
};

/// What the preference store held before the launch, and what the launch writes.
struct FirstLaunchCase {
    // Empty means the key is not there at all, which is different from a stored 0. A missing key
    // becomes 0 at launch, as the intro test checks, while a stored 0 becomes 1 and a stored 1
    // stays 1.
    std::optional<int> stored;
    int expected;
};

class LoadedLaunchTest : public LaunchSceneTest,
                         public ::testing::WithParamInterface<FirstLaunchCase> {};

// Walks along the launch's timeline with checks on both sides of each limit. The first two waits
// end 0.1 s before and 0.1 s after the delay. The bar has then run about 0.1 s, the next wait
// brings it to 0.2 s short of its duration, and the last one to 0.2 s past it.
TEST_P(LoadedLaunchTest, SignsInMarksTheLaunchFillsTheBarAndMovesOn) {
    withIntro = true;
    const FirstLaunchCase c = GetParam();
    if (c.stored) prefs.SetInt(kKey, *c.stored);
    ASSERT_TRUE(LoadBeforeLaunch());
    Launch();
    EXPECT_FALSE(Active("GamesService")) << "no sign-in before the scene runs";
    EXPECT_FALSE(bar->Object().ActiveSelf()) << "the bar shows up when the load starts";

    Seconds(LaunchSceneService::LAUNCH_DELAY_DURATION - 0.1f);
    EXPECT_TRUE(launch->HasStarted());
    EXPECT_TRUE(localGames.IsAuthenticated()) << "the sign-in starts with the flow";
    EXPECT_EQ(prefs.HasKey(kKey), c.stored.has_value()) << "nothing written before the delay";
    Seconds(0.2f);
    ASSERT_TRUE(prefs.HasKey(kKey));
    EXPECT_EQ(prefs.GetInt(kKey, -1), c.expected);
    // Logged once the flow's own load has succeeded; the test where that load fails checks that
    // the line is missing.
    EXPECT_TRUE(log.Contains("User Save Exist"));
    EXPECT_TRUE(bar->Object().ActiveSelf());
    EXPECT_LT(Fill(), 0.2f);

    Seconds(LAUNCH_SCENE_LOAD_DURATION - 0.3f);
    EXPECT_FALSE(InMainMenu()) << "the bar is not full yet";
    Seconds(0.4f);
    EXPECT_EQ(mainMenuBuilds, 1);
    EXPECT_TRUE(InMainMenu());
    EXPECT_EQ(world.FindComponent<LaunchSceneService>(), nullptr) << "the launch scene is gone";
}

// Both cases have the key stored, so no intro comes between the delay and the bar even though
// `withIntro` is on. The launch with no key belongs to FirstLaunchIntroTest.
INSTANTIATE_TEST_SUITE_P(LaterLaunches, LoadedLaunchTest,
                         ::testing::Values(FirstLaunchCase{0, 1}, FirstLaunchCase{1, 1}));

/// How the first launch's intro ends: played to its end, or skipped by a tap or a key.
enum class IntroEnd { Played, Tapped, Key };

class FirstLaunchIntroTest : public LaunchSceneTest,
                             public ::testing::WithParamInterface<IntroEnd> {};

// No key is stored, which makes this a first launch. The three endings differ only inside the
// switch and must arrive at the same state, which the checks after it share.
TEST_P(FirstLaunchIntroTest, PlaysTheIntroThenRunsTheBarAndMovesOn) {
    withIntro = true;
    ASSERT_TRUE(LoadBeforeLaunch());
    Launch();
    // The player's object is inactive until the intro starts, so the search has to include
    // inactive ones.
    auto* player = world.FindComponent<IntroVideoPlayer>(true);
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(Active("IntroVideo"));

    Seconds(LaunchSceneService::LAUNCH_DELAY_DURATION + 0.1f);
    EXPECT_EQ(prefs.GetInt(kKey, -1), 0);
    EXPECT_TRUE(launch->IsIntroRunning());
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_FALSE(player->IsPlaying()) << "the clip starts once its preparation time is over";
    // The earlier wait ended about 0.1 s into the preparation, so after this one the clip has been
    // playing for roughly 0.1 s.
    Seconds(LaunchSceneService::INTRO_PREPARE_WAIT);
    EXPECT_TRUE(Active("IntroVideo"));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(bar->Object().ActiveSelf()) << "no bar under the intro";
    AudioSource* soundtrack = player->SoundtrackSource();
    ASSERT_NE(soundtrack, nullptr);
    EXPECT_TRUE(soundtrack->IsPlaying()) << "the intro is heard";

    auto* input = world.FindSystem<InputSystem>();
    ASSERT_NE(input, nullptr);
    switch (GetParam()) {
        case IntroEnd::Played:
            // With about 0.1 s already played, this stops some 0.2 s before the clip's end, and
            // the 0.4 s below carries it about 0.2 s past.
            Seconds(IntroVideoPlayer::kLength - 0.3f);
            EXPECT_TRUE(player->IsPlaying());
            EXPECT_FALSE(bar->Object().ActiveSelf());
            Seconds(0.4f);
            break;
        case IntroEnd::Tapped:
            Seconds(0.5f);
            input->Tap({400, 300});
            // Two frames leave room for the tap to be taken and for the launch to react to the
            // clip's end. A much longer wait would weaken the check that the bar follows at once.
            Seconds(2 * kFrame);
            break;
        case IntroEnd::Key:
            Seconds(0.5f);
            input->PressKey(Key::Space);
            Seconds(2 * kFrame);
            break;
    }
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(soundtrack->IsPlaying()) << "its sound ends with it, skipped or not";
    EXPECT_FALSE(launch->IsIntroRunning());
    EXPECT_FALSE(Active("IntroVideo")) << "the clip is taken off the screen";
    EXPECT_TRUE(bar->Object().ActiveSelf()) << "the bar follows the intro at once";
    Seconds(LAUNCH_SCENE_LOAD_DURATION + 0.2f);
    EXPECT_TRUE(InMainMenu());
}

INSTANTIATE_TEST_SUITE_P(PlayedOrSkipped, FirstLaunchIntroTest,
                         ::testing::Values(IntroEnd::Played, IntroEnd::Tapped, IntroEnd::Key));

TEST_F(LaunchSceneTest, ALaterLaunchDoesNotPlayTheIntro) {
    withIntro = true;
    // The key being present is what rules the intro out, not its value: even a 0, the very value a
    // first launch writes, counts as a later launch.
    prefs.SetInt(kKey, 0);
    ASSERT_TRUE(LoadBeforeLaunch());
    Launch();
    auto* player = world.FindComponent<IntroVideoPlayer>(true);
    ASSERT_NE(player, nullptr);
    Seconds(LaunchSceneService::LAUNCH_DELAY_DURATION + 0.1f);
    EXPECT_FALSE(launch->IsIntroRunning());
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_TRUE(bar->Object().ActiveSelf());
    // Waits out the time in which a prepared clip would have started, to show that the intro does
    // not turn up late.
    Seconds(LaunchSceneService::INTRO_PREPARE_WAIT);
    EXPECT_FALSE(Active("IntroVideo"));
}

TEST_F(LaunchSceneTest, AnIntroThatIsNotPreparedIsSkippedAndTheLoadStarts) {
    withIntro = true;
    ASSERT_TRUE(LoadBeforeLaunch());
    Launch();
    // A player that never gets ready, standing in for a clip that fails to open.
    struct NeverReady final : IVideoPlayer {
        void Prepare() override { ++prepares; }
        bool IsPrepared() const override { return false; }
        void Play() override { ++plays; }
        bool IsPlaying() const override { return false; }
        void Skip() override {}
        float Length() const override { return 1; }
        sg::platform::Notification<>& EndReached() override { return ended; }
        sg::platform::Notification<> ended;
        int prepares = 0, plays = 0;
    } never;
    auto* clip = world.FindComponent<IntroVideoPlayer>(true);
    ASSERT_NE(clip, nullptr);
    // Swaps only the player and keeps the scene's own clip object, so the Active check below still
    // looks at the real screen. It must come before the first frame, like the switch-off in
    // Launch.
    launch->SetIntroVideo(true, &never, &clip->Object());
    // Ends 0.1 s after the preparation time has run out, when the flow must have given up on the
    // clip. Preparation is asked for once and Play not at all.
    Seconds(LaunchSceneService::LAUNCH_DELAY_DURATION + LaunchSceneService::INTRO_PREPARE_WAIT +
            0.1f);
    EXPECT_EQ(never.prepares, 1);
    EXPECT_EQ(never.plays, 0);
    EXPECT_FALSE(Active("IntroVideo"));
    EXPECT_TRUE(log.Contains("intro could not be prepared"));
    EXPECT_TRUE(bar->Object().ActiveSelf()) << "the launch goes on without the intro";
}

TEST_F(LaunchSceneTest, TheFlowWaitsForTheStartupLoadAndTheBootstrapperForTheSnapshot) {
    // No start-up load has been asked for here, so the flow and the Bootstrapper both have to
    // wait.
    Launch();
    auto* bootstrapper = world.FindComponent<Bootstrapper>();
    ASSERT_NE(bootstrapper, nullptr);
    Seconds(3);
    EXPECT_FALSE(launch->HasStarted());
    EXPECT_FALSE(prefs.HasKey(kKey));
    EXPECT_FALSE(bar->Object().ActiveSelf());
    EXPECT_FALSE(Active("GamesService"));
    EXPECT_TRUE(bootstrapper->IsWaiting());
    EXPECT_FALSE(bootstrapper->TimedOut());

    // Adds up to 0.5 s past the Bootstrapper's limit: 3 s have gone by, and this adds the limit
    // less 2.5 s. The check above that it has not timed out needs the limit to be longer than 3 s.
    Seconds(Bootstrapper::LOADING_END_AFTER_DELAY_SECOND - 2.5f);
    EXPECT_TRUE(bootstrapper->TimedOut()) << "the timer runs out and only says so";
    EXPECT_TRUE(log.Contains("still waiting"));
    EXPECT_FALSE(launch->HasStarted());

    save.StartupLoad();  // the load finishes on a later frame, as a real database answers
    Seconds(0.1f);
    EXPECT_TRUE(launch->HasStarted());
    EXPECT_FALSE(bootstrapper->IsWaiting()) << "the snapshot has arrived";
    Seconds(LaunchSceneService::LAUNCH_DELAY_DURATION + LAUNCH_SCENE_LOAD_DURATION + 0.2f);
    EXPECT_TRUE(InMainMenu());

    // The launch picture melts into the menu, then goes.
    auto* fade = world.FindComponent<LaunchCrossFade>();
    ASSERT_NE(fade, nullptr) << "the launch picture outlives its scene";
    EXPECT_TRUE(fade->IsFading());
    auto* group = fade->Object().GetComponent<platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // The menu has been up for only a fraction of a second, so the fade must be under way but not
    // over. This holds while FADE_SECONDS is longer than the margins added to the waits above.
    EXPECT_GT(group->Alpha(), 0.f);
    EXPECT_LT(group->Alpha(), 1.f);
    Seconds(LaunchCrossFade::FADE_SECONDS);
    EXPECT_EQ(world.FindComponent<LaunchCrossFade>(), nullptr);
}

TEST_F(LaunchSceneTest, AFailedStartupLoadIsShownAndARetryThatWorksGoesOn) {
    failing = true;
    EXPECT_FALSE(LoadBeforeLaunch());
    Launch();
    Seconds(0.1f);
    EXPECT_EQ(launch->CurrentFailure(), Failure::StartupLoad);
    EXPECT_TRUE(Active("LaunchFailure"));
    EXPECT_EQ(TextOf("Card/Message"), "Your saved progress could not be loaded.");

    // A retry that fails again shows the window again, now with the reason.
    TapRetry();
    // The tap closes the window at once, while the answer of the new load comes on a later frame.
    // That is why the next check needs some time to pass.
    EXPECT_FALSE(Active("LaunchFailure"));
    Seconds(0.1f);
    EXPECT_TRUE(Active("LaunchFailure"));
    EXPECT_NE(TextOf("Card/Detail").find("disk I/O error"), std::string::npos)
        << TextOf("Card/Detail");
    // Long enough for a flow that had wrongly started to show itself by writing the key.
    Seconds(2);
    EXPECT_FALSE(prefs.HasKey(kKey)) << "nothing goes on behind the window";
    EXPECT_FALSE(launch->HasStarted());

    failing = false;
    TapRetry();
    Seconds(0.1f);
    EXPECT_FALSE(Active("LaunchFailure"));
    EXPECT_TRUE(save.IsStartupLoadFinished());
    EXPECT_TRUE(launch->HasStarted());
    Seconds(LaunchSceneService::LAUNCH_DELAY_DURATION + LAUNCH_SCENE_LOAD_DURATION + 0.2f);
    EXPECT_TRUE(prefs.HasKey(kKey));
    EXPECT_TRUE(InMainMenu());
}

TEST_F(LaunchSceneTest, TextsOnScreenFollowALanguageChosenWhileTheyAreUp) {
    failing = true;
    EXPECT_FALSE(LoadBeforeLaunch());
    RefusingGamesService refusing;
    Launch(&refusing);
    Seconds(0.1f);
    TapRetry();  // fails again: the window now carries the reason too
    Seconds(0.1f);
    ASSERT_TRUE(Active("LaunchFailure"));
    // Opened by hand: the sign-in starts with the flow, and the flow is held back by the failed
    // load, so the window would not open by itself here.
    world.FindObject("SignInHelp")->SetActive(true);

    // Starts with Russian because the fixture begins in English, so each round is a real change,
    // and the last one checks the way back to the first language.
    for (const char* language : {"Russian", "Chinese", "Spanish", "English"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(localization.SetCurrentLanguage(language));
        auto text = [&](std::string_view name) { return localization.GetText(name); };
        EXPECT_EQ(TextOf("Card/Message"), text("LAUNCH.FAILURE.LOAD"));
        const std::string detail = TextOf("Card/Detail");
        // A result of 0 from this search means the detail begins with the translated hint and a
        // line break. The storage's own reason follows it and is not translated.
        EXPECT_EQ(detail.rfind(text("LAUNCH.FAILURE.HINT.STORAGE") + "\n", 0), 0u) << detail;
        EXPECT_NE(detail.find("disk I/O error"), std::string::npos) << "the reason stays";
        EXPECT_EQ(TextOf("Card/RetryButton/Caption"), text("LAUNCH.RETRY"));
        EXPECT_EQ(TextOf("Card/Message", "SignInHelp"), text("LAUNCH.SIGN_IN.FAILED"));
        EXPECT_EQ(TextOf("Card/Detail", "SignInHelp"), text("LAUNCH.SIGN_IN.DETAIL"));
        EXPECT_EQ(TextOf("Card/OkButton/Caption", "SignInHelp"), text("LAUNCH.OK"));
        EXPECT_EQ(world.FindObject("VersionLabel")->GetComponent<Text>()->GetText(),
                  text("LAUNCH.VERSION"));
        // The test does not fix which of the five hints is on screen, so it accepts any one of
        // them, but only in the current language. A hint left in the previous language gives a
        // count of 0.
        std::set<std::string> hints;
        for (int i = 1; i <= 5; ++i) hints.insert(text("LAUNCH.HINT." + std::to_string(i)));
        EXPECT_EQ(hints.count(world.FindObject("Hint")->GetComponent<Text>()->GetText()), 1u);
    }
}

TEST_F(LaunchSceneTest, ALoadThatFailsAfterTheStartupIsRetriedToo) {
    ASSERT_TRUE(LoadBeforeLaunch());
    Launch();
    // The start-up load has already succeeded, so this failure is met by the flow's later load and
    // is reported as LoadData instead of StartupLoad.
    failing = true;  // the disk goes away before the flow's own load
    Seconds(LaunchSceneService::LAUNCH_DELAY_DURATION + 0.2f);
    EXPECT_EQ(launch->CurrentFailure(), Failure::LoadData);
    EXPECT_TRUE(Active("LaunchFailure"));
    EXPECT_FALSE(bar->Object().ActiveSelf());
    EXPECT_FALSE(log.Contains("User Save Exist"));

    failing = false;
    TapRetry();
    // The retry picks up at the load: the bar must be running within 0.2 s of the tap, and the
    // wait below then takes it past its full duration.
    Seconds(0.2f);
    EXPECT_EQ(launch->CurrentFailure(), Failure::None);
    EXPECT_TRUE(bar->Object().ActiveSelf());
    Seconds(LAUNCH_SCENE_LOAD_DURATION + 0.1f);
    EXPECT_TRUE(InMainMenu());
}

// Calls StartLoad directly instead of waiting for the delay and counts single frames. The first
// step lets the flow start, the second fills the bar with the menu not yet there, and the third
// changes the scene. The full bar therefore has a frame of its own.
TEST_F(LaunchSceneTest, StartLoadTwiceRunsOneLoadAndZeroDurationMovesOnTheNextFrame) {
    ASSERT_TRUE(LoadBeforeLaunch());
    Launch();
    int started = 0;
    bar->LoadingStarted.Add(this, "started", [&started] { ++started; });
    world.Step(kFrame);
    launch->SetSceneLoadDuration(0);
    launch->StartLoad();
    // The second call comes while the first load is still running and must change nothing: one
    // LoadingStarted and one main menu build.
    launch->StartLoad();
    EXPECT_TRUE(launch->IsDatabaseLoading());
    world.Step(kFrame);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Fill(), 1.f) << "the bar is full at once";
    EXPECT_FALSE(InMainMenu());
    world.Step(kFrame);
    EXPECT_TRUE(InMainMenu());
    EXPECT_EQ(mainMenuBuilds, 1) << "the delay's own StartLoad never ran a second load";
}

TEST_F(LaunchSceneTest, LeavesNoHandlerBehindOnTheSaveService) {
    // Counts are compared with a baseline, not with zero, so handlers added by others do not
    // matter. The save service outlives the launch scene; a handler left on it would be called for
    // a component that is already destroyed.
    const std::size_t finishedBefore = save.OnDataLoadedFinishEvent().Count();
    const std::size_t failedBefore = save.OnDataLoadFailedEvent.Count();
    ASSERT_TRUE(LoadBeforeLaunch());
    Launch();
    EXPECT_EQ(save.OnDataLoadedFinishEvent().Count(), finishedBefore + 1);
    EXPECT_EQ(save.OnDataLoadFailedEvent.Count(), failedBefore + 1);
    Seconds(LaunchSceneService::LAUNCH_DELAY_DURATION + LAUNCH_SCENE_LOAD_DURATION + 0.2f);
    ASSERT_TRUE(InMainMenu());
    EXPECT_EQ(save.OnDataLoadedFinishEvent().Count(), finishedBefore);
    EXPECT_EQ(save.OnDataLoadFailedEvent.Count(), failedBefore);
}

TEST_F(LaunchSceneTest, AFailedSignInOpensTheHelpWindowAndTheLaunchGoesOn) {
    RefusingGamesService refusing;
    ASSERT_TRUE(LoadBeforeLaunch());
    Launch(&refusing);
    EXPECT_FALSE(Active("SignInHelp"));
    Seconds(0.1f);
    // Exactly one attempt: a refused sign-in is not tried again by itself.
    EXPECT_EQ(refusing.attempts, 1);
    EXPECT_TRUE(Active("SignInHelp"));
    EXPECT_FALSE(Active("GamesService")) << "the sign-in object switches itself off";
    const SceneObject* notice = world.FindObject("NoticeText");
    ASSERT_NE(notice, nullptr) << "the status notice shows on the overlay";
    // A friendly line in the player's language; the status line itself goes to the log.
    EXPECT_EQ(notice->GetComponent<Text>()->GetText(),
              "Play Games is not reachable: the game goes on, and achievements wait for the next "
              "time.");
    // Inactive banners are counted as well, so a hidden duplicate would also be noticed.
    EXPECT_EQ(world.FindComponents<OverlayNotification>(true).size(), 1u)
        << "one banner, not one per overlay container";
    // Nobody closes the help window in this test, so reaching the menu shows that the launch does
    // not wait for it.
    Seconds(LaunchSceneService::LAUNCH_DELAY_DURATION + LAUNCH_SCENE_LOAD_DURATION + 0.2f);
    EXPECT_TRUE(InMainMenu());
}

TEST_F(LaunchSceneTest, TheSignInNoticeFitsItsBannerAndLeavesTheLogoClear) {
    RefusingGamesService refusing;
    ASSERT_TRUE(LoadBeforeLaunch());
    Launch(&refusing);
    Seconds(0.1f);
    SceneObject* notice = world.FindObject("OverlayNotice");
    SceneObject* noticeText = world.FindObject("NoticeText");
    const SceneObject* logo = world.FindObject("Logo");
    ASSERT_TRUE(notice && noticeText && logo);
    const Rect banner = notice->GetComponent<RectTransform>()->ScreenRect();
    const Rect title = logo->GetComponent<RectTransform>()->ScreenRect();
    // Screen y grows downwards, so the banner's top plus its height is its lower edge, which may
    // touch the logo's top but not pass it.
    EXPECT_LE(banner.y + banner.h, title.y) << "the banner ends above the logo";

    auto* text = noticeText->GetComponent<Text>();
    const Rect box = noticeText->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(box.x, banner.x);
    EXPECT_LE(box.x + box.w, banner.x + banner.w);
    const TextLayout layout = text->Layout(1);
    // The box lying inside the banner is not enough, since a long text could still spill out of
    // its box; the measured layout is therefore compared with the box as well.
    EXPECT_LE(layout.width, box.w) << text->GetText();
    EXPECT_LE(layout.height, box.h) << text->GetText();
    Seconds(LaunchSceneService::LAUNCH_DELAY_DURATION + LAUNCH_SCENE_LOAD_DURATION + 0.2f);
    EXPECT_TRUE(InMainMenu());
}

// Progress that stops reaching the disk is told on the overlay once per spell of failed writes,
// in the player's language, and a session kept in memory from the start is told at once.
TEST_F(LaunchSceneTest, ProgressThatCannotBeSavedIsToldOnceOnTheOverlay) {
    ASSERT_TRUE(LoadBeforeLaunch());
    Launch();
    Seconds(OverlayNotification::FADE_DURATION + 0.5f);  // the sign-in's notice has gone
    // Counts the texts on screen or hidden that equal the notice in the language current at the
    // moment of the call; each match adds 1.
    auto notices = [&] {
        int shown = 0;
        for (const auto* text : world.FindComponents<Text>(true))
            shown += text->GetText() == localization.GetText(SaveProblemNotice::TEXT);
        return shown;
    };
    EXPECT_EQ(notices(), 0);

    failing = true;
    // Three failed writes in a row, 0.1 s apart, belong to one spell and must give a single
    // notice.
    for (int i = 0; i < 3; ++i) {
        save.SaveData(save.LocalInventoryData());
        Seconds(0.1f);
    }
    EXPECT_EQ(notices(), 1);
    EXPECT_TRUE(save.HasUnsavedProgress());

    failing = false;
    // Writing what had failed ends the spell. Without this success the failure further down would
    // count as part of the old one and would not be told again.
    save.RetryFailedWrites();
    Seconds(OverlayNotification::FADE_DURATION + 0.5f);
    EXPECT_FALSE(save.HasUnsavedProgress());
    EXPECT_EQ(notices(), 0) << "the banner fades and goes";

    ASSERT_TRUE(localization.SetCurrentLanguage("Spanish"));
    failing = true;
    save.SaveData(save.LocalInventoryData());
    Seconds(0.1f);
    EXPECT_EQ(notices(), 1) << "a new spell of failures is told again";
    // Checks for a Spanish word, because the count above would also match if both sides had fallen
    // back to the same English text.
    EXPECT_NE(localization.GetText(SaveProblemNotice::TEXT).find("guardar"), std::string::npos);

    std::set<std::string> texts;
    for (const std::string& language : kLanguages) {
        ASSERT_TRUE(localization.SetCurrentLanguage(language));
        texts.insert(localization.GetText(SaveProblemNotice::TEXT));
    }
    // A set drops equal strings, so its size matches the number of languages only if no two of
    // them share a text. The check below adds that none is just the translation's own name.
    EXPECT_EQ(texts.size(), kLanguages.size()) << "its own text in each language";
    EXPECT_EQ(texts.count(std::string(SaveProblemNotice::TEXT)), 0u);
}

TEST_F(LaunchSceneTest, WithoutASaveServiceTheScreenSaysSo) {
    // Goes round Launch, which would bind a save service: this context has preferences but no
    // container. The scene must report the lack instead of waiting for a load that cannot come.
    world.SetSceneList(MakeSceneList(SceneContext{&prefs}));
    world.LoadSceneNow(0);
    Seconds(2);
    launch = world.FindComponent<LaunchSceneService>();
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->CurrentFailure(), Failure::NoSaveService);
    EXPECT_TRUE(Active("LaunchFailure"));
    EXPECT_FALSE(prefs.HasKey(kKey));
}

// Every text the launch screen shows comes from these translation names; each language needs
// its own text for each, with the tokens the screen fills in kept.
TEST_F(LaunchSceneTest, EveryLaunchTextIsTranslatedInEveryLanguage) {
    struct Name {
        std::string name;
        // Placeholder the translation has to keep; empty when there is none to look for.
        std::string token;
    };
    std::vector<Name> names = {
        {"LAUNCH.HINT.1", ""},
        {"LAUNCH.HINT.2", ""},
        {"LAUNCH.HINT.3", ""},
        {"LAUNCH.HINT.4", ""},
        {"LAUNCH.HINT.5", ""},
        {"LAUNCH.VERSION", "{VERSION}"},
        {"LAUNCH.RETRY", ""},
        {"LAUNCH.OK", ""},
        {"LAUNCH.SIGN_IN.FAILED", "{GAMES_SERVICE}"},
        {"LAUNCH.SIGN_IN.DETAIL", ""},
    };
    // Takes the names from the service itself, so a changed failure text is followed without
    // editing the list. Four failures with a message and a hint each add 8 names to the 10 above:
    // 18 names, or 72 checks over the four languages. None is left out because it has no window.
    for (Failure f :
         {Failure::StartupLoad, Failure::LoadData, Failure::NoUserData, Failure::NoSaveService}) {
        names.push_back({std::string(LaunchSceneService::FailureMessage(f)), ""});
        names.push_back({std::string(LaunchSceneService::FailureHint(f)), ""});
    }
    for (const std::string& language : kLanguages) {
        ASSERT_TRUE(localization.SetCurrentLanguage(language));
        for (const Name& n : names) {
            // Makes sure that FailureMessage and FailureHint return translation names and not
            // finished sentences.
            ASSERT_TRUE(n.name.starts_with("LAUNCH.")) << n.name;
            EXPECT_TRUE(localization.HasText(language, n.name)) << language << ": " << n.name;
            if (!n.token.empty()) {
                EXPECT_NE(localization.GetText(n.name).find(n.token), std::string::npos)
                    << language << ": " << n.name << " lost " << n.token;
            }
        }
    }
}

class LaunchLanguageTest : public LaunchSceneTest,
                           public ::testing::WithParamInterface<std::string> {
protected:
    // Reads the language current at the time of the call, so a test has to switch to its parameter
    // first.
    std::string InLanguage(std::string_view name) { return localization.GetText(name); }
};

TEST_P(LaunchLanguageTest, TheFailureWindowSpeaksTheCurrentLanguage) {
    ASSERT_TRUE(localization.SetCurrentLanguage(GetParam()));
    failing = true;
    EXPECT_FALSE(LoadBeforeLaunch());
    Launch();
    Seconds(0.1f);
    ASSERT_TRUE(Active("LaunchFailure"));
    EXPECT_EQ(TextOf("Card/Message"), InLanguage("LAUNCH.FAILURE.LOAD"));
    EXPECT_EQ(TextOf("Card/RetryButton/Caption"), InLanguage("LAUNCH.RETRY"));
    // The first window has only the message; the detail with the storage's reason comes with a
    // retry that fails.
    TapRetry();
    Seconds(0.1f);
    // The advice in the player's language, the reason below it as the storage gave it.
    const std::string detail = TextOf("Card/Detail");
    EXPECT_TRUE(detail.starts_with(InLanguage("LAUNCH.FAILURE.HINT.STORAGE") + "\n")) << detail;
    EXPECT_NE(detail.find("disk I/O error"), std::string::npos) << detail;
    // Holds for each language the test runs in, so logs can be searched for the same words
    // whatever the player has chosen.
    EXPECT_TRUE(log.Contains("launch: Your saved progress could not be loaded."))
        << "the log stays in English";

    const SceneObject* hint = world.FindObject("Hint");
    ASSERT_NE(hint, nullptr);
    std::vector<std::string> hints;
    for (int i = 1; i <= 5; ++i) hints.push_back(InLanguage("LAUNCH.HINT." + std::to_string(i)));
    EXPECT_NE(std::find(hints.begin(), hints.end(), hint->GetComponent<Text>()->GetText()),
              hints.end());

    // The fixture's save service goes before its world: leave the launch scene first.
    failing = false;
    TapRetry();
    Seconds(LaunchSceneService::LAUNCH_DELAY_DURATION + LAUNCH_SCENE_LOAD_DURATION + 0.3f);
    EXPECT_TRUE(InMainMenu());
}

TEST_P(LaunchLanguageTest, TheSignInHelpNamesTheServiceInTheCurrentLanguage) {
    ASSERT_TRUE(localization.SetCurrentLanguage(GetParam()));
    RefusingGamesService refusing;
    ASSERT_TRUE(LoadBeforeLaunch());
    Launch(&refusing);
    Seconds(0.1f);
    ASSERT_TRUE(Active("SignInHelp"));
    const std::string message = TextOf("Card/Message", "SignInHelp");
    EXPECT_NE(message.find("Play Games"), std::string::npos) << message;
    // A brace left over would mean the service name was added without replacing its placeholder.
    // The name itself stays the same in each language.
    EXPECT_EQ(message.find('{'), std::string::npos) << "the token is filled in: " << message;
    EXPECT_EQ(TextOf("Card/OkButton/Caption", "SignInHelp"), InLanguage("LAUNCH.OK"));
    EXPECT_EQ(TextOf("Card/Detail", "SignInHelp"), InLanguage("LAUNCH.SIGN_IN.DETAIL"));
    Seconds(LaunchSceneService::LAUNCH_DELAY_DURATION + LAUNCH_SCENE_LOAD_DURATION + 0.2f);
    EXPECT_TRUE(InMainMenu()) << "the launch goes on behind the help window";
}

INSTANTIATE_TEST_SUITE_P(Languages, LaunchLanguageTest,
                         ::testing::Values("English", "Russian", "Chinese", "Spanish"));

}  // namespace
