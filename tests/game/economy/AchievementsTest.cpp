// The achievement catalogue and its reports: the shipped ids and texts, refused catalogues, the
// statistics' thresholds reaching the games service with their gold, the best-score report,
// the sign-in and the menu's games-service buttons.
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "EconomyFixture.h"

#include "core/GlobalEvents.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/games/LocalGamesService.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/ui/Text.h"
#include "services/AccountHandler.h"
#include "services/BestScoreHandler.h"
#include "services/GamesService.h"
#include "services/GamesServiceAchievements.h"
#include "services/GamesServiceReporter.h"
#include "services/Statistics.h"

namespace sg::test {
namespace {

using platform::SignInStatus;

// Follows achievements from the shipped catalogue to the games service. Statistics counts and, at
// a threshold, reports an achievement name; GamesServiceReporter turns the name into the service's
// id through the catalogue, and LocalGamesService records the unlock. Gold for an achievement goes
// into the storage made by the economy fixture, where StoredGold reads it. Reports wires this
// chain, while the sign-in test replaces the games service with a scripted one. Components that
// act on activation are set up on inactive objects first.
GamesServiceAchievements ShippedCatalogue() {
    std::vector<std::string> errors;
    auto catalogue = GamesServiceAchievements::Load(SG_CONTENT_DIR, &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return catalogue.value_or(GamesServiceAchievements{});
}

TEST(AchievementCatalogue, ShipsTwentyDistinctIdsWithTextsInEveryLanguage) {
    const GamesServiceAchievements catalogue = ShippedCatalogue();
    ASSERT_EQ(catalogue.Achievements().size(), 20u);
    // Starts with the leaderboard's id, so an achievement that shares it fails the insert below
    // just like a repeated achievement id.
    std::set<std::string> ids{catalogue.BestScoreLeaderboard().id};
    platform::LocalizationPackage localization;
    const std::vector<std::string> languages{"English", "Russian", "Chinese", "Spanish"};
    EXPECT_TRUE(
        localization
            .LoadDirectory(std::filesystem::path(SG_CONTENT_DIR) / "translations", languages)
            .empty());
    // Gathers the leaderboard's name and two keys for each achievement, 1 + 20 * 2 = 41 keys, each
    // of which is looked up in the four languages.
    std::vector<std::string> names{catalogue.BestScoreLeaderboard().nameTranslationName};
    for (std::size_t i = 0; i < catalogue.Achievements().size(); ++i) {
        const auto& a = catalogue.Achievements()[i];
        // The catalogue must keep the order of ACHIEVEMENT_NAMES, not merely hold the same names.
        EXPECT_EQ(a.name, GamesServiceAchievements::ACHIEVEMENT_NAMES[i]);
        EXPECT_TRUE(ids.insert(a.id).second) << a.id;
        names.push_back(a.nameTranslationName);
        names.push_back(a.descriptionTranslationName);
    }
    for (const std::string& language : languages)
        for (const std::string& name : names)
            EXPECT_TRUE(localization.HasText(language, name)) << language << " " << name;
}

TEST(AchievementCatalogue, RefusesCataloguesThatWouldLoseOrMixUpAchievements) {
    // Built from the shipped file with one fault each.
    std::ifstream in(std::filesystem::path(SG_CONTENT_DIR) / "achievements.json");
    std::stringstream shipped;
    shipped << in.rdbuf();
    const nlohmann::json good = nlohmann::json::parse(shipped.str());
    // problem is a fragment of the message, not the whole line as in the hero content tests.
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> damage;
        const char* problem;
    };
    const Case cases[] = {
        {"an achievement left out", [](auto& j) { j["achievements"].erase(3); },
         "\"achievement_punisher\" is missing"},
        {"a name twice", [](auto& j) { j["achievements"][1]["name"] = "achievement_amanita"; },
         "listed twice"},
        {"an unknown name", [](auto& j) { j["achievements"][0]["name"] = "achievement_typo"; },
         "unknown achievement \"achievement_typo\""},
        {"an id twice", [](auto& j) { j["achievements"][5]["id"] = j["achievements"][4]["id"]; },
         "is used twice"},
        {"an empty translation name",
         [](auto& j) { j["achievements"][2]["descriptionTranslationName"] = ""; },
         "achievements[2].descriptionTranslationName: must not be empty"},
        {"no leaderboard", [](auto& j) { j.erase("leaderboard"); }, "leaderboard: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Damages a copy, so good stays valid for the next case.
        nlohmann::json damaged = good;
        c.damage(damaged);
        std::vector<std::string> errors;
        EXPECT_FALSE(GamesServiceAchievements::Parse(damaged.dump(), "achievements.json", &errors));
        // Fatal, because the next lines read errors[0].
        ASSERT_FALSE(errors.empty());
        // One edit can break two rules: overwriting a name repeats one achievement and also loses
        // another. The first error is the one compared, so the planted fault has to be reported
        // ahead of its side effects.
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].rfind("achievements.json: ", 0), 0u) << errors[0];
    }
    std::vector<std::string> errors;
    EXPECT_FALSE(GamesServiceAchievements::Parse("not json", "achievements.json", &errors));
    // Text that is not JSON gives a single error, without a further complaint for each absent
    // achievement.
    EXPECT_EQ(errors.size(), 1u);
}

// Adds the reporting chain to the economy fixture, whose world, journal and gold save are built
// first and so are ready when this constructor runs.
class Reports : public EconomyTest {
protected:
    Reports() : reporter(service, ShippedCatalogue()) {
        // The service has to learn the catalogue before anything is reported, because Unlocked
        // searches the list it keeps.
        reporter.ConfigureService();
        // The storage starts with no gold, so StoredGold equals the rewards paid so far.
        statistics.Construct(&MakeStorage(0), &reporter);
    }
    // Goes from name to id through the catalogue, then looks for that id among the service's
    // states. The name must be in the catalogue, since the found entry is used unchecked; an id
    // the service does not list counts as locked.
    bool Unlocked(std::string_view name) const {
        const auto* a = reporter.Achievements().FindByName(name);
        for (const auto& state : service.Achievements())
            if (state.description.id == a->id) return state.unlocked;
        return false;
    }

    platform::LocalGamesService service;
    // Holds on to service, and statistics further down takes preferences, so these members must
    // stay in this order.
    GamesServiceReporter reporter;
    platform::MemoryPreferenceStore preferences;
    Statistics statistics{preferences};
};

// The threshold is inclusive: 4 leaves the achievement locked and 5 unlocks it for 10 gold. The
// calls are static but act on the fixture's statistics object, which was given the storage and the
// reporter.
TEST_F(Reports, CountersThatPassAThresholdUnlockItsAchievementAndPayItsGoldOnce) {
    Statistics::SetFirstHeroLevelGain(4);
    EXPECT_FALSE(Unlocked("achievement_this_mushroom_bites"));
    Statistics::SetFirstHeroLevelGain(5);
    EXPECT_TRUE(Unlocked("achievement_this_mushroom_bites"));
    EXPECT_FLOAT_EQ(StoredGold(), 10);
    Statistics::SetFirstHeroLevelGain(5);  // a second hero reaching level 5
    // Reaching the threshold again must not pay again, so the gold stays at 10.
    EXPECT_FLOAT_EQ(StoredGold(), 10);

    Statistics::ReportTotalKillProgress(50);
    EXPECT_TRUE(Unlocked("achievement_amanita"));
    EXPECT_FLOAT_EQ(StoredGold(), 20);
    // Purchases add up across calls: nine fall one short and the tenth unlocks the achievement.
    for (int i = 0; i < 9; ++i) Statistics::AddPotionBuyAmount(1);
    EXPECT_FALSE(Unlocked("achievement_master_of_potions"));
    Statistics::AddPotionBuyAmount(1);
    EXPECT_TRUE(Unlocked("achievement_master_of_potions"));
    EXPECT_FLOAT_EQ(StoredGold(), 20) << "potion achievements give no gold";
    // Another potion achievement, which ten purchases do not reach, so one count can serve several
    // thresholds.
    EXPECT_FALSE(Unlocked("achievement_the_alchemist"));
}

TEST_F(Reports, BestScoresReachTheLeaderboardAndUnknownNamesAreOnlyLogged) {
    bool answer = false;
    reporter.ReportBestScore(12, [&](bool ok) { answer = ok; });
    // The callback writes to a local variable, and the local service has called it by the time
    // ReportBestScore returns, so no frame has to pass.
    EXPECT_TRUE(answer);
    const auto board = service.Scores(reporter.Achievements().BestScoreLeaderboard().id);
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].score, 12);

    // A name outside the catalogue has no id to send, so it ends as a journal line instead of a
    // failure.
    reporter.ReportAchievement("achievement_nobody_made");
    EXPECT_TRUE(journal.Has(
        "[ACHIEVMENTS]:</color> Achievement \"achievement_nobody_made\" has no games service id"));
}

TEST_F(Reports, TheBestScoreLabelShowsZeroOnAFreshDeviceAndTheStoredBestAfter) {
    auto& object = world.CreateObject("BestScore");
    // Switched off while it is assembled, so that the handler is not activated before it has its
    // label.
    object.SetActive(false);
    auto& label = world.CreateObject("Value", &object).AddComponent<platform::Text>();
    object.AddComponent<BestScoreHandler>().SetBestScoreValueText(&label);
    object.SetActive(true);
    EXPECT_EQ(label.GetText(), "0");
    // The label is refreshed on activation, so the object goes off and on again around the new
    // score. SetBestScore takes no argument: it works from the session score of 12, set just
    // before.
    object.SetActive(false);
    Statistics::SetSessionScore(12);
    Statistics::SetBestScore();
    object.SetActive(true);
    EXPECT_EQ(label.GetText(), "12");
}

TEST_F(Reports, TheMenuButtonsOpenTheServicesScreens) {
    std::vector<platform::GamesScreen> opened;
    std::string board;
    auto& handler = world.CreateObject("Account").AddComponent<AccountHandler>();
    // Called before Construct, when the handler has no games service yet; it must log the problem
    // and carry on.
    handler.ShowAchievments();
    EXPECT_TRUE(journal.Has("achievement screen cannot be shown"));
    // Stands in for the screens by noting what was asked for. board is overwritten on each call,
    // so at the end it holds the id passed for the leaderboard.
    service.SetScreenPresenter([&](platform::GamesScreen s, std::string_view id) {
        opened.push_back(s);
        board = id;
    });
    handler.Construct(&service, reporter.Achievements().BestScoreLeaderboard().id);
    handler.ShowAchievments();
    // The button passes no id itself; the handler supplies the one it got from Construct.
    handler.ShowLeaderboard();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], platform::GamesScreen::Leaderboard);
    EXPECT_EQ(board, "sporeguard.leaderboard.best_score");
}

struct OverlayListener {
    std::vector<std::string> texts;
    void On(OverlayNotificationInitEvent& e) { texts.push_back(e.NotificationText); }
};

// On success the sign-in object stays active and the help window stays closed. On a cancelled
// sign-in the two swap: the window opens and the object switches itself off. The overlay text
// appears in both cases.
TEST_F(EconomyTest, SignInAnnouncesItsStatusAndAFailureOpensTheHelpWindow) {
    struct Case {
        SignInStatus status;
        bool helpShown;
        bool objectActive;
        const char* text;
    };
    const Case cases[] = {
        {SignInStatus::Success, false, true, "LOCAL GAMES CONNECTING RESULT: << Success >>"},
        {SignInStatus::Canceled, true, false, "LOCAL GAMES CONNECTING RESULT: << Canceled >>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OverlayListener overlay;
        GlobalEventService::AddListener<OverlayNotificationInitEvent>(&overlay,
                                                                      &OverlayListener::On);
        // A games service whose sign-in answers with the case's status.
        struct Scripted : platform::IGamesService {
            SignInStatus status;
            platform::LocalGamesService inner;
            // Forwarded to the real local service, because the expected texts contain its display
            // name.
            std::string_view DisplayName() const override { return inner.DisplayName(); }
            void Configure(std::vector<platform::AchievementDescription>,
                           std::vector<platform::LeaderboardDescription>) override {}
            // Answers within the call, so the whole outcome is settled when the activation below
            // returns.
            void Authenticate(std::function<void(SignInStatus)> done) override { done(status); }
            bool IsAuthenticated() const override { return status == SignInStatus::Success; }
            void ReportProgress(std::string_view, double, Done) override {}
            void ReportScore(std::string_view, std::int64_t, Done) override {}
            std::vector<platform::AchievementState> Achievements() const override { return {}; }
            std::vector<platform::LeaderboardDescription> Leaderboards() const override {
                return {};
            }
            std::vector<platform::LeaderboardEntry> Scores(std::string_view) const override {
                return {};
            }
        } gamesService;
        gamesService.status = c.status;

        auto& help = world.CreateObject("AuthWindow");
        // Starts closed, so finding it active later proves that the component opened it.
        help.SetActive(false);
        auto& signIn = world.CreateObject("SignIn");
        // Adding the component to an active object could start the sign-in before it has its
        // service and window.
        signIn.SetActive(false);
        auto& component = signIn.AddComponent<GamesService>();
        component.Construct(&gamesService);
        component.SetAuthWindow(&help);
        // Activation starts the sign-in, so the status, the service and the window all have to be
        // set by now.
        signIn.SetActive(true);

        ASSERT_EQ(overlay.texts.size(), 1u);
        EXPECT_EQ(overlay.texts[0], c.text);
        EXPECT_EQ(help.ActiveSelf(), c.helpShown);
        EXPECT_EQ(signIn.ActiveSelf(), c.objectActive);
        // The listener lives for one pass of the loop and must be unregistered before it goes. If
        // the ASSERT above leaves early, the fixture's destructor clears it.
        GlobalEventService::RemoveListener<OverlayNotificationInitEvent>(&overlay,
                                                                         &OverlayListener::On);
    }
}

}  // namespace
}  // namespace sg::test
