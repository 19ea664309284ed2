// The games service's screens: what the player sees of achievements and best scores, the Close
// button, and one screen at a time.
#include <gtest/gtest.h>

#include <filesystem>

#include "authoring/GamesServiceScreens.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/games/LocalGamesService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/GamesServiceAchievements.h"
#include "services/GamesServiceReporter.h"

namespace sg::authoring {
namespace {

using platform::SceneObject;

// Joins a local games service, its reporter and the on-screen lists in a bare world, without
// starting the whole program. Each test reports results through the reporter or the service, asks
// the service to show a screen, and reads the built objects back by their path under the screen's
// root. The world moves only when a test steps it, so a screen that was closed or replaced is
// counted after a step. Expected texts are either written out in English or Russian or taken from
// the same localization package the screens use.
class GamesScreens : public ::testing::Test {
protected:
    GamesScreens() {
        auto catalogue = GamesServiceAchievements::Load(SG_CONTENT_DIR, nullptr);
        EXPECT_TRUE(catalogue.has_value());
        reporter = std::make_unique<GamesServiceReporter>(service, *catalogue);
        reporter->ConfigureService();
        localization.LoadDirectory(std::filesystem::path(SG_CONTENT_DIR) / "translations",
                                   {"English", "Russian", "Chinese", "Spanish"});
        localization.SetCurrentLanguage("English");
        InstallGamesServiceScreens(world, service, &localization);
    }
    // Looks at root objects only and matches them by name, so a screen must stay a root called
    // GamesServiceScreen to be counted. Zero, one or several may be found, which lets the tests
    // notice a screen left behind.
    std::vector<SceneObject*> Screens() const {
        std::vector<SceneObject*> out;
        for (SceneObject* root : world.Roots())
            if (root->Name() == "GamesServiceScreen") out.push_back(root);
        return out;
    }
    // A wrong path is reported as a failure with the path in it, and the empty string then lets
    // the test go on to its other checks.
    static std::string TextAt(SceneObject& root, std::string_view path) {
        SceneObject* found = root.Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? found->GetComponent<platform::Text>()->GetText() : std::string();
    }
    const std::string& BoardId() const {
        return reporter->Achievements().BestScoreLeaderboard().id;
    }

    platform::MemoryLogSink log;
    // Built from the log above it, so the log has to be declared first; members are destroyed in
    // reverse order, and the sink goes before the log.
    platform::ScopedLogSink sink{log};
    // Outlives the screens, as the project's package outlives every scene.
    platform::LocalizationPackage localization;
    platform::World world;
    platform::LocalGamesService service;
    // Declared last so that it is destroyed first: it was built on the service above. It is a
    // pointer because the catalogue has to be loaded in the constructor body before it can be
    // made.
    std::unique_ptr<GamesServiceReporter> reporter;
};

TEST_F(GamesScreens, AchievementsShowTheirTextsAndWhetherTheyAreUnlocked) {
    reporter->ReportAchievement("achievement_amanita");
    service.ReportProgress("sporeguard.achievement.the_alchemist", 40);
    ASSERT_TRUE(service.ShowAchievementsUI());
    ASSERT_EQ(Screens().size(), 1u);
    SceneObject& screen = *Screens()[0];
    EXPECT_EQ(TextAt(screen, "Panel/Title"), "Achievements");

    const std::string amanita = "Panel/sporeguard.achievement.amanita/";
    EXPECT_EQ(TextAt(screen, amanita + "Name"), "Amanita");
    EXPECT_EQ(TextAt(screen, amanita + "Description"), "Defeat 50 mobs in total.");
    // Relies on amanita standing at index 10 of the service's list, so a reordered catalogue needs
    // a new index here. The card shows only the first ten characters of the stored time.
    const std::string date = service.Achievements()[10].unlockedAt.substr(0, 10);
    EXPECT_EQ(TextAt(screen, amanita + "Status"), "Unlocked\n" + date);

    const std::string alchemist = "Panel/sporeguard.achievement.the_alchemist/";
    EXPECT_EQ(TextAt(screen, alchemist + "Name"), "The Alchemist");
    EXPECT_EQ(TextAt(screen, alchemist + "Status"), "Locked 40 %");
    auto* bar = screen.Find(alchemist + "Progress/Fill")->GetComponent<platform::UiImage>();
    // The reported 40 is a percentage, while the bar's fill is a fraction: 40 / 100 = 0.4.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.4f) << "the bar shows the progress reached";
    EXPECT_EQ(screen.Find(amanita + "Progress"), nullptr) << "an unlocked card has no bar";
    EXPECT_EQ(screen.Find("Panel")->GetTransform().ChildCount(), 2 + 20) << "title, close, 20";

    localization.SetCurrentLanguage("Russian");
    ASSERT_TRUE(service.ShowAchievementsUI());
    // Gives the replaced screen a frame to leave the roots; the new one is then the only one
    // counted.
    world.Step();
    ASSERT_EQ(Screens().size(), 1u) << "the open screen is replaced";
    EXPECT_EQ(TextAt(*Screens()[0], amanita + "Name"), "Мухомор");
}

TEST_F(GamesScreens, TheLeaderboardListsBestScoresWithDatesOrInvitesAFirstRun) {
    ASSERT_TRUE(service.ShowLeaderboardUI(BoardId()));
    EXPECT_EQ(TextAt(*Screens()[0], "Panel/Title"), "Best score");
    EXPECT_EQ(TextAt(*Screens()[0], "Panel/Empty"), "No scores yet: finish a run to set one.");

    // The lower score is reported first, so finding 30 in row 1 shows that rows follow the score
    // and not the order of reporting.
    reporter->ReportBestScore(12);
    reporter->ReportBestScore(30);
    ASSERT_TRUE(service.ShowLeaderboardUI(BoardId()));
    world.Step();
    ASSERT_EQ(Screens().size(), 1u);
    SceneObject& screen = *Screens()[0];
    EXPECT_EQ(TextAt(screen, "Panel/Score1/Rank"), "1.");
    EXPECT_EQ(TextAt(screen, "Panel/Score1/Score"), "30");
    EXPECT_EQ(TextAt(screen, "Panel/Score2/Score"), "12");
    // Rows are numbered from 1 and the service's list from 0, so Score2 matches index 1.
    EXPECT_EQ(TextAt(screen, "Panel/Score2/Date"), service.Scores(BoardId())[1].date.substr(0, 10));
    EXPECT_EQ(screen.Find("Panel/Empty"), nullptr);
}

TEST_F(GamesScreens, AnOpenScreenSpeaksTheLanguageChosenWhileItIsUp) {
    reporter->ReportAchievement("achievement_amanita");
    service.ReportProgress("sporeguard.achievement.the_alchemist", 40);
    const std::string amanita = "Panel/sporeguard.achievement.amanita/";
    const std::string alchemist = "Panel/sporeguard.achievement.the_alchemist/";
    const std::string date = service.Achievements()[10].unlockedAt.substr(0, 10);

    ASSERT_TRUE(service.ShowAchievementsUI());
    // This reference is kept over the language change and no screen is shown again, so the checks
    // below prove that the texts of the same objects were rewritten in place.
    SceneObject& achievements = *Screens()[0];
    localization.SetCurrentLanguage("Spanish");
    EXPECT_EQ(TextAt(achievements, "Panel/Title"),
              localization.GetText("GAMES.ACHIEVEMENTS.TITLE"));
    EXPECT_EQ(TextAt(achievements, "Panel/Close/Label"), localization.GetText("GAMES.CLOSE"));
    EXPECT_EQ(TextAt(achievements, amanita + "Description"),
              localization.GetText("ACHIEVEMENT.AMANITA.INFO"));
    EXPECT_EQ(TextAt(achievements, amanita + "Status"),
              localization.GetText("GAMES.UNLOCKED") + "\n" + date)
        << "the date stays below the translated word";
    EXPECT_EQ(TextAt(achievements, alchemist + "Status"),
              localization.GetText("GAMES.LOCKED") + " 40 %");
    // The other expectations come from the package itself and would also hold if it still answered
    // in English; this one proves that the words really changed.
    EXPECT_NE(TextAt(achievements, "Panel/Close/Label"), "Close");

    ASSERT_TRUE(service.ShowLeaderboardUI(BoardId()));
    world.Step();
    // The achievements screen has been replaced by now, so its reference above must not be used
    // from here on.
    SceneObject& board = *Screens()[0];
    localization.SetCurrentLanguage("Chinese");
    EXPECT_EQ(
        TextAt(board, "Panel/Title"),
        localization.GetText(reporter->Achievements().BestScoreLeaderboard().nameTranslationName));
    EXPECT_EQ(TextAt(board, "Panel/Empty"), localization.GetText("GAMES.NO_SCORES"));
}

TEST_F(GamesScreens, CloseOrEscapeTakesTheScreenAway) {
    service.ShowAchievementsUI();
    auto* close = Screens()[0]->Find("Panel/Close")->GetComponent<platform::Button>();
    // Raises the click event directly, so the button's place on the screen and the input system
    // play no part in this half of the test.
    close->onClick.Raise();
    world.Step();
    EXPECT_TRUE(Screens().empty());

    auto& input = world.System<platform::InputSystem>();
    for (const bool achievements : {true, false}) {
        if (achievements)
            service.ShowAchievementsUI();
        else
            service.ShowLeaderboardUI(BoardId());
        world.Step();
        ASSERT_EQ(Screens().size(), 1u);
        input.PressKey(platform::Key::Escape);
        // The first step lets the key be handled and the second leaves time for the closed screen
        // to be removed before the roots are counted.
        world.Step();
        world.Step();
        EXPECT_TRUE(Screens().empty()) << (achievements ? "achievements" : "best scores");
    }
}

}  // namespace
}  // namespace sg::authoring
