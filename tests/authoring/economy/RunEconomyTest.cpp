// The gold a run earns, end to end: the hero's kills pay into the gold storage, the resources
// record in the player's cloud save follows, and the lose screen's summary counts the run up.
// The lose screen's games-service buttons open the achievements and best scores.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/Platform.h"
#include "authoring/ProjectServices.h"
#include "authoring/RunHud.h"
#include "authoring/RunRewards.h"
#include "authoring/SceneList.h"
#include "core/GlobalEventService.h"
#include "core/events/ReceiveResourceEvent.h"
#include "data/ResourceStorageService.h"
#include "game_scene/GameSceneWindows.h"
#include "game_scene/RunRecord.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/cloud/MemoryCloudDatabase.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/games/IGamesService.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSetup.h"
#include "services/ReceivedResourcesStats.h"
#include "services/ResourceStats.h"
#include "services/SaveService.h"
#include "services/SceneType.h"
#include "units/hero/AttackButton.h"

namespace sg::authoring {
namespace {

// Plays whole runs of the game with a bot and compares the gold seen in four places: the reward
// events, the gold storage, the record in the cloud database and the summary on the lose screen.
// Launch builds a world and the project services and enters the game scene, PlayRun plays until
// the lose window shows and returns what the events announced, and Quit tears the program down.
// The preferences and the database belong to the fixture, so a Launch after a Quit behaves like
// the same player's next session. The last test taps through the lose window's buttons instead.
constexpr float kStep = 1.f / 60.f;
/// Few enough kills that no kill-count achievement pays gold on top of the rewards.
constexpr int kKillsPerRun = 10;

/// Adds up the gold the hero's kills announce.
struct GoldListener {
    // Running totals since the last reset. PlayRun clears them at the start of a run, so they
    // cover one run and not the whole session.
    double gold = 0;
    double experience = 0;
    void OnReceive(ReceiveResourceEvent& e) {
        if (e.ReceivedResourceType == ReceivedResourceType::Gold) gold += e.Value;
        if (e.ReceivedResourceType == ReceivedResourceType::Experience) experience += e.Value;
    }
};

/// What one run came to, as the test saw it.
struct RunTally {
    double announcedGold = 0;
    double announcedExperience = 0;
    // The stored gold before the run's first kill. Adding announcedGold gives what the storage
    // should hold afterwards.
    float goldBefore = 0;
};

/// The game on a headless platform like the program's, but with its save in an in-memory cloud
/// database that outlives the program, so a restart reads what the last one wrote.
class RunEconomyTest : public ::testing::Test {
protected:
    // Starts the program: systems first, then the project services, then the scene list and the
    // first scene. It can be called again after Quit, and it then finds the preferences and cloud
    // data of the earlier session.
    void Launch() {
        world = std::make_unique<platform::World>(3);
        // The world owns the input system, so this pointer is good only until Quit destroys the
        // world; the next Launch sets it anew.
        input = &world->AddSystem<platform::InputSystem>();
        world->AddSystem<platform::TweenSystem>();
        world->AddSystem<platform::AnimationSystem>();
        platform::InstallUi(*world);
        world->AddSystem<platform::AudioSystem>(std::make_unique<platform::SilentAudioBackend>());
        world->AddSystem<platform::RenderSystem>(device.get(), (content / "sprites").string());
        // The services get pointers to the fixture's preferences and database, so both remain when
        // the project is destroyed.
        project = std::make_unique<ProjectServices>(*world, preferences,
                                                    ProjectSettings{content, "", &database, {}});
        project->Install();
        // Filled after Install, since the container and clips come from the project, and before
        // the scene list that is made from it.
        context.preferences = &preferences;
        context.services = &project->Container();
        context.contentDirectory = content;
        context.clips = project->Clips();
        world->SetSceneList(MakeSceneList(context));
        // Past the first-run training, so the zones are the plain attack zones.
        preferences.SetInt(AttackButton::GAME_PLAY_EDUCATION_TRAINING_PREFS, 1);
        project->EnterFirstScene(SceneType::Game);
        Listen();
    }
    // The world goes before the project because its scenes were built with the project's services.
    // The listener is removed first, so nothing is announced to it during the teardown.
    void Quit() {
        GlobalEventService::RemoveListener<ReceiveResourceEvent>(&listener,
                                                                 &GoldListener::OnReceive);
        world.reset();
        project.reset();
    }
    void TearDown() override { Quit(); }

    void Listen() {
        GlobalEventService::AddListener<ReceiveResourceEvent>(&listener, &GoldListener::OnReceive);
    }
    // Advances the game by about this many seconds of game time, in steps of a sixtieth; no real
    // time is waited for.
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += kStep) world->Step(kStep);
    }
    float StoredGold() { return project->ResourceStorage()->GetResourceAmount(ResourceType::Gold); }

    /// The bot plays until the hero has made kKillsPerRun kills, then lets the mobs win; the run
    /// ends when the lose window shows.
    RunTally PlayRun() {
        RunTally run;
        Frames(0.2f);
        run.goldBefore = StoredGold();
        // Clears the totals in place. The object keeps its address, so its registration for the
        // event stays valid.
        listener = {};
        app::AutoplayBot bot(3);
        const platform::Vec2 screen{1920, 1080};
        // Ten minutes of game time is the upper limit, so a run that never ends fails the check
        // below instead of hanging.
        for (float t = 0; t < 600; t += kStep) {
            const GameSceneWindows* windows = GameSceneWindows::Instance();
            if (windows && windows->IsLoseShown()) break;
            const RunRecord* record = RunRecord::Instance();
            // Once the kills are reached the bot gets no more turns. The world keeps stepping with
            // an idle hero until the mobs win.
            if (record && record->Kills() < kKillsPerRun) bot.BeforeFrame(*world, *input, screen);
            world->Step(kStep);
        }
        // An EXPECT because ASSERT macros return without a value and cannot be used in a function
        // that returns a tally.
        EXPECT_TRUE(GameSceneWindows::Instance() && GameSceneWindows::Instance()->IsLoseShown())
            << "the mobs ended the run";
        run.announcedGold = listener.gold;
        run.announcedExperience = listener.experience;
        return run;
    }

    /// The gold amount of the resources record, as stored in the cloud database.
    double SavedGold() {
        const std::string path = project->SaveService().NodePath(
            ISavingData::SavingSource::Users, ISavingData::SavingData::Resources);
        auto task = database.Root().Child(path).GetValueAsync();
        // The read finishes only as the database is flushed and pumped, so it is driven here for
        // at most eight rounds. A read that is unfinished or failed is reported and gives -1,
        // which no real amount equals.
        for (int i = 0; i < 8 && !task.IsCompleted(); ++i) {
            database.Flush();
            database.Pump();
        }
        EXPECT_TRUE(task.IsCompleted() && !task.IsFaulted());
        if (!task.IsCompleted() || task.IsFaulted()) return -1;
        const auto record = nlohmann::json::parse(task.Result().GetRawJsonValue());
        // The record holds a list with one entry per resource type, and the gold entry is found by
        // its type and not by its position.
        for (const auto& entry : record.at("resourcesSaveDatas"))
            if (entry.at("resourceType") == "Gold") return entry.at("amount").get<double>();
        ADD_FAILURE() << "no gold entry in " << record.dump();
        return -1;
    }

    // Looks the summary up afresh on each call, because a new run brings a new scene. Gives null
    // when there is none.
    ReceivedResourcesStats* Summary() {
        auto found = world->FindComponents<ReceivedResourcesStats>(true);
        return found.empty() ? nullptr : found.front();
    }
    /// A button tapped where a finger would.
    void Tap(const platform::Button* button) {
        ASSERT_NE(button, nullptr);
        const platform::Rect r =
            button->Object().GetComponent<platform::RectTransform>()->ScreenRect();
        // Taps the middle of the button's rectangle: with x 100 and width 40 that is x 120. Going
        // through the input system also tests that the button can be reached on the screen, which
        // OnSubmit would not.
        input->Tap({r.x + r.w / 2, r.y + r.h / 2});
        // Half a second lets the tap be handled and the window or scene it opens appear before the
        // caller looks.
        Frames(0.5f);
    }
    /// The lose window's "play again".
    void TapPlayAgain() {
        Tap(GameSceneWindows::Instance()->PlayAgainButton());
        // Registered again once the new scene is in place, just as Launch does after entering the
        // first one. Without a listener the next run's tally would stay at zero.
        Listen();
    }
    /// The games-service screens open in the world.
    std::vector<platform::SceneObject*> GamesScreens() const {
        std::vector<platform::SceneObject*> out;
        // Looks at root objects alone and skips inactive ones, so a screen that was merely hidden
        // counts as closed.
        for (platform::SceneObject* root : world->Roots())
            if (root->Name() == "GamesServiceScreen" && root->ActiveSelf()) out.push_back(root);
        return out;
    }
    /// Closes the one open screen with its Close button.
    void CloseScreen() {
        auto screens = GamesScreens();
        // Closing makes sense with exactly one screen open, and front() below needs at least one.
        ASSERT_EQ(screens.size(), 1u);
        platform::SceneObject* close = screens.front()->Find("Panel/Close");
        ASSERT_NE(close, nullptr);
        Tap(close->GetComponent<platform::Button>());
        EXPECT_TRUE(GamesScreens().empty()) << "Close took the screen away";
    }
    // The height of the summary card, which the slide moves from kRunSummaryHiddenY to
    // kRunSummaryShownY.
    static float CardY(const ReceivedResourcesStats& summary) {
        return summary.Object().GetComponent<platform::RectTransform>()->AnchoredPosition().y;
    }
    // The text the player sees in a row, taken from its direct child named "Value". The row's own
    // Value() is the full amount at once, while this text has to count up to it. Empty when there
    // is no such child.
    static std::string ShownValue(const ResourceStats& row) {
        for (auto* child : row.Object().GetTransform().Children())
            if (child->Name() == "Value") return child->GetComponent<platform::Text>()->GetText();
        return "";
    }

    std::filesystem::path content = app::DefaultContentDirectory();
    platform::MemoryPreferenceStore preferences;
    platform::MemoryCloudDatabase database;
    // Declared before the project and the world, which are therefore destroyed first; the render
    // system holds a plain pointer to this device.
    std::unique_ptr<platform::IRenderDevice> device = platform::CreateNullRenderDevice(1920, 1080);
    std::unique_ptr<ProjectServices> project;
    std::unique_ptr<platform::World> world;
    platform::InputSystem* input = nullptr;
    SceneContext context;
    GoldListener listener;
};

TEST_F(RunEconomyTest, TheRunsGoldIsStoredSavedAndCountedUpOnTheLoseScreen) {
    Launch();
    ASSERT_NE(project->ResourceStorage(), nullptr);
    EXPECT_FLOAT_EQ(StoredGold(), 50) << "a new player's gold, from the gold content";

    ReceivedResourcesStats* summary = Summary();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->Object().ActiveInHierarchy()) << "it must hear the kills of the run";

    const RunTally run = PlayRun();
    ASSERT_GT(run.announcedGold, 0) << "the hero killed mobs";
    EXPECT_FLOAT_EQ(StoredGold(), run.goldBefore + static_cast<float>(run.announcedGold));
    // Compares the cloud record with the storage, so a reward that was added in memory but not
    // saved would be caught.
    EXPECT_DOUBLE_EQ(SavedGold(), StoredGold()) << "every reward rewrote the resources record";

    ASSERT_EQ(summary->Rows().size(), 2u) << "experience, then gold";
    ResourceStats* gold = summary->Row(ReceivedResourceType::Gold);
    ResourceStats* experience = summary->Row(ReceivedResourceType::Experience);
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(experience, nullptr);
    EXPECT_EQ(summary->Rows().front().Get(), experience);
    EXPECT_FLOAT_EQ(gold->Value(), static_cast<float>(run.announcedGold));
    EXPECT_FLOAT_EQ(experience->Value(), static_cast<float>(run.announcedExperience));
    // PlayRun stops stepping as soon as the lose window shows, so this sees the card before its
    // slide has begun.
    EXPECT_FLOAT_EQ(CardY(*summary), kRunSummaryHiddenY)
        << "still waiting below its place as the window shows";
    EXPECT_FLOAT_EQ(summary->Object().GetComponent<platform::CanvasGroup>()->Alpha(), 0)
        << "and not seen until it rises";

    // Enough time for both the slide and the counting to finish, so the checks below see final
    // values.
    Frames(4);
    EXPECT_FLOAT_EQ(CardY(*summary), kRunSummaryShownY) << "slid in";
    EXPECT_FLOAT_EQ(summary->Object().GetComponent<platform::CanvasGroup>()->Alpha(), 1);
    EXPECT_EQ(ShownValue(*gold), fmt::format("{}", run.announcedGold)) << "counted up";
    EXPECT_EQ(ShownValue(*experience), fmt::format("{}", run.announcedExperience));
}

TEST_F(RunEconomyTest, GoldCarriesOverFromRunToRunAndIntoTheNextSession) {
    Launch();
    const RunTally first = PlayRun();
    Frames(2);
    TapPlayAgain();
    const RunTally second = PlayRun();
    ASSERT_GT(second.announcedGold, 0);
    // Nothing was gained or lost between the runs: the second begins with exactly what the first
    // left behind.
    EXPECT_FLOAT_EQ(second.goldBefore, first.goldBefore + static_cast<float>(first.announcedGold));
    // The starting 50 plus both runs; if they earned 30 and 20, the total would be 100.
    const float total = 50 + static_cast<float>(first.announcedGold + second.announcedGold);
    EXPECT_FLOAT_EQ(StoredGold(), total);
    EXPECT_DOUBLE_EQ(SavedGold(), total);

    Frames(4);
    ReceivedResourcesStats* summary = Summary();
    ASSERT_NE(summary, nullptr);
    ASSERT_NE(summary->Row(ReceivedResourceType::Gold), nullptr);
    EXPECT_FLOAT_EQ(summary->Row(ReceivedResourceType::Gold)->Value(),
                    static_cast<float>(second.announcedGold))
        << "the summary is of this run alone";

    // After this the preferences and the cloud database are all that is left of the session, so
    // the gold checked below can only have been loaded.
    Quit();
    Launch();
    EXPECT_FLOAT_EQ(StoredGold(), total) << "the next session loads the saved gold";
}

TEST_F(RunEconomyTest, TheLoseWindowOpensTheAchievementsAndBestScoresAndComesBack) {
    Launch();
    PlayRun();
    Frames(2);
    // Read before any screen opens, to compare with the board later and to show that the run
    // scored at all.
    const std::int32_t score = RunRecord::Instance()->Kills();
    ASSERT_GT(score, 0);
    // Kept for comparison: the same pointer later means the same scene, a different one means that
    // a new run has begun.
    GameSceneWindows* windows = GameSceneWindows::Instance();
    auto* games = project->Container().Resolve<platform::IGamesService>();
    ASSERT_NE(games, nullptr);

    Tap(windows->AchievementsButton());
    auto screens = GamesScreens();
    ASSERT_EQ(screens.size(), 1u) << "the trophy opened the achievements";
    const auto achievements = games->Achievements();
    ASSERT_EQ(achievements.size(), 20u);
    // Each achievement has an object in the panel named after its id, so one left out of the list
    // is reported by name.
    for (const auto& a : achievements)
        EXPECT_NE(screens.front()->Find("Panel/" + a.description.id), nullptr)
            << a.description.id << " is listed";
    CloseScreen();
    EXPECT_TRUE(windows->IsLoseOpen()) << "back on the lose window";

    Tap(windows->BestScoresButton());
    screens = GamesScreens();
    ASSERT_EQ(screens.size(), 1u) << "the podium opened the best scores";
    // The first row of the board. The database was empty at launch, and this run is the only one
    // played.
    platform::SceneObject* best = screens.front()->Find("Panel/Score1/Score");
    ASSERT_NE(best, nullptr) << "the run's score is on the board";
    EXPECT_EQ(best->GetComponent<platform::Text>()->GetText(), fmt::format("{}", score));
    CloseScreen();

    // Opening and closing both screens must not have reloaded the scene, so the lose window is
    // still the same object.
    ASSERT_EQ(GameSceneWindows::Instance(), windows);
    TapPlayAgain();
    ASSERT_NE(GameSceneWindows::Instance(), nullptr);
    EXPECT_NE(GameSceneWindows::Instance(), windows) << "play again still starts a new run";
    EXPECT_FALSE(GameSceneWindows::Instance()->IsLoseOpen());
    // The new run counts its kills from zero, so the last run's score does not leak into it.
    EXPECT_EQ(RunRecord::Instance()->Kills(), 0);
}

}  // namespace
}  // namespace sg::authoring
