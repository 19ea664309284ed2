// The score counter, the lose window, the floating notices, the cards, the overlay notices and
// the text utilities.
#include "HudFixture.h"

#include "core/GameSceneEvents.h"
#include "core/GlobalEvents.h"
#include "game_scene/FillImageHandler.h"
#include "game_scene/GameNotification.h"
#include "game_scene/GameNotifications.h"
#include "game_scene/GamePlayNotification.h"
#include "game_scene/LoseWindow.h"
#include "game_scene/OverlayCanvas.h"
#include "game_scene/OverlayNotification.h"
#include "game_scene/OverlayNotifications.h"
#include "game_scene/OverlayScreens.h"
#include "game_scene/ScoreBar.h"
#include "game_scene/TextAnimation.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/Statistics.h"

namespace sg::test {
namespace {

using platform::ObjectTemplate;
using platform::SceneObject;
using platform::Text;

// Counts game over events. It is registered by address, so the bus must be cleared before a local
// Counter could be called after its scope has ended.
struct Counter {
    int count = 0;
    void Hit(GameOverEvent&) { ++count; }
};

// The counted value and the shown text are separate: the value jumps with each kill while the text
// rolls after it.
TEST_F(HudFixture, ScoreCountsHeroKillsWithAQuarterSecondRoll) {
    auto& hero = world.CreateObject("Hero");
    auto& bomb = world.CreateObject("Bomb");
    auto& object = world.CreateObject("ScoreBar");
    auto* text = &world.CreateObject("Text", &object).AddComponent<Text>();
    auto& bar = object.AddComponent<ScoreBar>();
    // The bar compares each killer with this object, so it has to be given before the first kill.
    bar.Construct(&hero);
    bar.SetScoreBarText(text);
    Frames(1);
    EXPECT_EQ(text->GetText(), "0");

    auto kill = [](SceneObject& killer) {
        GameSceneEvents::EnemyKilledEvent.EnemyKillerObject = &killer;
        GlobalEventService::Broadcast(GameSceneEvents::EnemyKilledEvent);
    };
    for (int i = 0; i < 3; ++i) kill(hero);
    EXPECT_EQ(bar.NewScoreBarValue(), 3);
    // The three kills come without a frame between them. Each starts a new roll from the value
    // before it, so the last one, from 2 to 3, still shows its start.
    EXPECT_EQ(text->GetText(), "2") << "rolls from the previous value";
    // 16 frames at 60 per second are about 0.27 s, just past the quarter second of the roll.
    Frames(16);
    EXPECT_EQ(text->GetText(), "3");
    kill(bomb);
    Frames(16);
    EXPECT_EQ(text->GetText(), "3") << "a bomb kill does not count";
    object.SetActive(false);
    kill(hero);
    EXPECT_EQ(bar.NewScoreBarValue(), 3) << "not while inactive";
}

// The three cases are a better score, an equal one and a lower one. With 10 against 10 the best
// stays 10 and the marker stays off, so a tie is not a new best.
TEST_F(HudFixture, LoseWindowShowsTheBestScoreAndMarksOnlyABetterOne) {
    struct Case {
        int score, best, shownBest;
        bool marker;
    };
    for (const Case& c :
         {Case{12, 10, 12, true}, Case{10, 10, 10, false}, Case{3, 10, 10, false}}) {
        // The Counter of the previous round is gone but was registered by address, so its listener
        // has to be removed before anything is raised again.
        GlobalEventService::Clear();
        platform::MemoryPreferenceStore prefs;
        Statistics statistics(prefs);
        prefs.SetInt("STATISTICS.SESSION_SCORE", c.score);
        prefs.SetInt("STATISTICS.BEST_SCORE", c.best);
        Counter gameOver;
        GlobalEventService::AddListener<GameOverEvent>(&gameOver, &Counter::Hit);
        auto& object = world.CreateObject("LoseWindow");
        // Kept inactive while the texts are wired up, because the window compares and shows the
        // scores as it is activated.
        object.SetActive(false);
        auto* text = &world.CreateObject("Best", &object).AddComponent<Text>();
        auto& marker = world.CreateObject("NewBest", &object);
        auto& window = object.AddComponent<LoseWindow>();
        window.SetBestScoreText(text);
        window.SetNewBestScoreObject(&marker);
        object.SetActive(true);
        EXPECT_EQ(text->GetText(), std::to_string(c.shownBest)) << c.score;
        EXPECT_EQ(prefs.GetInt("STATISTICS.BEST_SCORE"), c.shownBest) << c.score;
        EXPECT_EQ(marker.ActiveSelf(), c.marker) << c.score;
        // Activation alone must not raise the event; it comes with the first frame after it.
        EXPECT_EQ(gameOver.count, 0);
        Frames(1);
        EXPECT_EQ(gameOver.count, 1) << "raised on its first frame";
        // Removed, with a frame to carry it out, while this round's preferences and statistics
        // still exist.
        world.Destroy(&object);
        Frames(1);
    }
}

TEST_F(HudFixture, LevelUpAndNewLocationNoticesAboveTheHero) {
    auto& place = world.CreateObject("HeroTop");
    place.GetTransform().SetLocalPosition({0, 2, 0});
    auto& notices = world.CreateObject("Notices").AddComponent<GameNotifications>();
    notices.SetHeroTopNotificationPlace(&place);
    platform::FloatingNumberTemplate level;
    // The shown text is left text, number, right text. With no decimals, level 4 becomes "Level
    // 4!".
    level.leftText = "Level ";
    level.rightText = "!";
    level.digits = 0;
    platform::FloatingNumberTemplate location;
    location.leftText = "New: ";
    notices.SetTemplates(level, location);

    GameSceneEvents::HeroLevelUpEvent.LevelValue = 4;
    GlobalEventService::Broadcast(GameSceneEvents::HeroLevelUpEvent);
    ASSERT_EQ(FlyingTexts().size(), 1u);
    EXPECT_EQ(FlyingTexts()[0], "Level 4!");
    // The place is at height 2, and the text appears about 0.4 above it.
    EXPECT_NEAR(Flying()[0]->WorldPosition().y, 2.4f, 0.1f) << "above the hero";

    world.Destroy(&notices.Object());
    Frames(1);
    GlobalEventService::Broadcast(GameSceneEvents::HeroLevelUpEvent);
    // The one text is the earlier notice, still in flight. A listener left on the bus would have
    // made it two.
    EXPECT_EQ(FlyingTexts().size(), 1u) << "no listener after destruction";
}

TEST_F(HudFixture, CardsPlayTheirMotionThenRemoveThemselves) {
    auto& card = world.CreateObject("Card");
    // The start position and the time slowing are set while the card is inactive, since activation
    // is what starts the motion.
    card.SetActive(false);
    auto* rect = &card.AddComponent<platform::RectTransform>();
    rect->SetAnchoredPosition({-800, 0});
    card.AddComponent<GameNotification>().SetActiveTimeSlow(true);
    card.SetActive(true);
    EXPECT_EQ(world.TimeScale(), 0.5f);
    world.RunFor(0.45f);  // nearly 0.25 s of game time at half speed
    // RunFor counts real seconds. 0.45 s at half speed is 0.225 s of game time, so the card has
    // nearly arrived from -800 and time is still slowed.
    EXPECT_EQ(world.TimeScale(), 0.5f);
    EXPECT_NEAR(rect->AnchoredPosition().x, 0, 20);
    // Now 0.55 s real and 0.275 s game time have passed. The card is in place and must give normal
    // speed back, or the whole game would stay slow.
    world.RunFor(0.1f);
    EXPECT_EQ(world.TimeScale(), 1.f);
    world.RunFor(0.6f);
    EXPECT_EQ(world.FindObject("Card"), nullptr);

    auto& play = world.CreateObject("PlayCard");
    auto* playRect = &play.AddComponent<platform::RectTransform>();
    auto* up = &world.CreateObject("Up", &play).AddComponent<Text>();
    auto& notice = play.AddComponent<GamePlayNotification>();
    // Texts a card does not have may be null; setting their content is then skipped.
    notice.SetTexts(up, nullptr, nullptr);
    notice.SetText("TITLE.UP", "TITLE.DOWN", "7");
    EXPECT_EQ(up->GetText(), "TITLE.UP") << "no localisation: the name itself";
    world.RunFor(1.15f);
    EXPECT_NEAR(play.GetTransform().LocalScale().x, 1, 0.01f);
    // About 2.05 s in all: the card has grown to full size and has not begun to leave.
    world.RunFor(0.9f);
    EXPECT_EQ(playRect->AnchoredPosition().y, 0.f) << "still waiting";
    world.RunFor(0.6f);
    EXPECT_EQ(world.FindObject("PlayCard"), nullptr);
}

TEST_F(HudFixture, OverlayNoticesFadeAndGoWhileTheirContainerStays) {
    auto& overlay = world.CreateObject("Overlay");
    overlay.AddComponent<platform::Canvas>();
    auto& canvas = overlay.AddComponent<OverlayCanvas>();
    // The instance is set as the component is added, so it can be used without waiting for a
    // frame.
    EXPECT_EQ(OverlayCanvas::Instance(), &canvas);
    EXPECT_TRUE(overlay.KeepAlive());
    auto& second = world.CreateObject("Overlay2");
    second.AddComponent<OverlayCanvas>();
    Frames(1);
    EXPECT_EQ(world.FindObject("Overlay2"), nullptr) << "a second overlay removes itself";

    auto& container = world.CreateObject("Notifications", &overlay);
    container.AddComponent<OverlayNotifications>();
    auto& notice = GlobalEvents::OverlayNotificationInitEvent;
    // The text sits on the root of the notice, which is why the checks below can read it straight
    // from the container's child.
    notice.NotificationTemplate = ObjectTemplate("Notice", [](SceneObject& root) {
        auto& n = root.AddComponent<OverlayNotification>();
        n.SetText(&root.AddComponent<Text>());
    });
    notice.NotificationText = "Signed in";
    GlobalEventService::Broadcast(notice);
    ASSERT_EQ(container.GetTransform().ChildCount(), 1);
    auto* text = container.GetTransform().GetChild(0)->GetComponent<Text>();
    EXPECT_EQ(text->GetText(), "Signed in");
    world.RunFor(2.5f);
    // Partway through the fade the alpha has to lie strictly between the ends, which rules out a
    // notice that just vanishes at the end.
    EXPECT_GT(text->GetColor().a, 0.f);
    EXPECT_LT(text->GetColor().a, 1.f);
    world.RunFor(2.6f);
    EXPECT_EQ(container.GetTransform().ChildCount(), 0);
    EXPECT_NE(world.FindObject("Notifications"), nullptr) << "the container stays for the next";
    GlobalEventService::Broadcast(notice);
    EXPECT_EQ(container.GetTransform().ChildCount(), 1);

    // A second banner raised meanwhile waits for the first to fade out, then shows its text.
    notice.NotificationText = "Database ready";
    // The event object is shared and its text has been replaced, while the banner on show was made
    // from the old text. The new one must wait its turn and not overwrite it.
    GlobalEventService::Broadcast(notice);
    EXPECT_EQ(container.GetTransform().ChildCount(), 1) << "never two banners over each other";
    // No time has passed since the first banner was raised, so one full fade and a little more
    // removes it and brings up the one waiting.
    world.RunFor(OverlayNotification::FADE_DURATION + 0.2f);
    ASSERT_EQ(container.GetTransform().ChildCount(), 1);
    EXPECT_EQ(container.GetTransform().GetChild(0)->GetComponent<Text>()->GetText(),
              "Database ready");
}

TEST_F(HudFixture, CountingAndTypingTextsRunOnRealTime) {
    auto& object = world.CreateObject("Label");
    auto* text = &object.AddComponent<Text>();
    // With a time scale of 0 no game time passes at all, so any progress below can only come from
    // real time.
    world.SetTimeScale(0);
    TextAnimation::IntNumberAnimation(*text, 10, 20, 1);
    EXPECT_EQ(text->GetText(), "10");
    world.RunFor(1.05f);
    EXPECT_EQ(text->GetText(), "20") << "a paused game does not hold it up";

    // 1.255f is held as slightly less than 1.255, so at two decimals it is nearer 1.25 than 1.26.
    TextAnimation::FloatNumberAnimation(*text, 0, 1.255f, 0.5f);
    world.RunFor(0.55f);
    EXPECT_EQ(text->GetText(), "1.25") << "rounded half to even";
    // The last argument is the number of decimals. 2.5 is an exact tie and goes to the even 2, not
    // up to 3.
    TextAnimation::FloatNumberAnimation(*text, 0, 2.5f, 0.5f, 0);
    world.RunFor(0.55f);
    EXPECT_EQ(text->GetText(), "2");

    const std::string rich = "Hi <color=red>you</color>!";
    // Tags take no part in the count: "Hi ", "you" and "!" make 3 + 3 + 1 = 7.
    EXPECT_EQ(TextAnimation::VisibleLength(rich), 7);
    // A tag directly after the last counted character is taken whole, so rich text is never cut
    // inside a tag.
    EXPECT_EQ(TextAnimation::TypedPrefix(rich, 3), "Hi <color=red>");
    EXPECT_EQ(TextAnimation::TypedPrefix(rich, 4), "Hi <color=red>y");
    // The ñ takes more than one byte in UTF-8, so counting bytes would split it.
    EXPECT_EQ(TextAnimation::TypedPrefix("añb", 2), "añ") << "whole characters";
    TextAnimation::StringAnimation(*text, rich, 1);
    EXPECT_EQ(text->GetText(), "");
    world.RunFor(0.55f);
    // 7 visible characters in 1 s give 3.85 after 0.55 s, which is cut to 3 whole ones.
    EXPECT_EQ(text->GetText(), "Hi <color=red>");
    world.RunFor(0.5f);
    EXPECT_EQ(text->GetText(), rich);
}

// Clearing and resetting both leave the image full and differ only in whether its object is on.
TEST_F(HudFixture, FillImagesSwitchOnFullAndOffFull) {
    auto& object = world.CreateObject("Ring");
    auto& image = object.AddComponent<platform::UiImage>();
    image.SetFillAmount(0.3f);
    FillImageHandler::ClearAndDisableFillImage(image);
    EXPECT_EQ(image.FillAmount(), 1.f);
    EXPECT_FALSE(object.ActiveSelf());
    image.SetFillAmount(0.3f);
    // This call switches the object only; the fill of 0.3 has to survive it.
    FillImageHandler::SetActiveFillImageObject(image, true);
    EXPECT_EQ(image.FillAmount(), 0.3f);
    FillImageHandler::ResetAndEnableFillImage(image);
    EXPECT_EQ(image.FillAmount(), 1.f);
    EXPECT_TRUE(object.ActiveSelf());
}

}  // namespace
}  // namespace sg::test
