// The game scene's windows, the Escape key and the run record.
#include "authoring/RunHud.h"

#include "authoring/MenuKit.h"
#include "game_scene/GameSceneButtons.h"
#include "services/ui/SoundSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "authoring/HudTemplates.h"
#include "authoring/Texts.h"
#include "core/GlobalEventService.h"
#include "game_scene/BossSpawner.h"
#include "game_scene/GameState.h"
#include "game_scene/ScoreBar.h"
#include "game_scene/Tombstone.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/AccountHandler.h"
#include "services/SceneType.h"
#include "units/hero/HeroState.h"
#include "units/hero/IHero.h"

namespace sg::authoring {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

/// Above the game canvas (hearts and attack zones), so the pause button and the windows take
/// the taps that land on them, and above the floating texts and the announcements, so no
/// level-up or boss banner is drawn over the pause or lose window; below the overlay.
constexpr int kRunHudSortOrder = 45;

/// Texts on the parchment of the windows.
constexpr Color kInk{0.36f, 0.18f, 0.08f, 1};
constexpr Color kInkSoft{0.5f, 0.3f, 0.15f, 1};
// Sets the new-best marker apart from the other score lines, which BuildRunWindows colours with
// kInk.
constexpr Color kNewBest{0.9f, 0.35f, 0.1f, 1};

// Both anchors are the same point of the parent, so the size is fixed and does not follow the
// parent. The position is measured from that point, with y pointing up: {0.5, 0.5} is the centre
// and {1, 1} the top right corner. It adds the RectTransform itself, so call it once per object
// and not together with Stretch.
platform::RectTransform& Place(SceneObject& object, Vec2 anchor, Vec2 size, Vec2 position = {}) {
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

SceneObject& Child(SceneObject& parent, const char* name) {
    return parent.GetWorld().CreateObject(name, &parent);
}

platform::Text& Label(SceneObject& parent, const char* name, Vec2 size, Vec2 position, int fontSize,
                      Color color, std::string text) {
    auto& object = Child(parent, name);
    Place(object, {0.5f, 0.5f}, size, position);
    auto& label = object.AddComponent<platform::Text>();
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetBold(true);
    label.SetAlignment(platform::TextAnchor::MiddleCenter);
    // Labels let taps through, so a caption lying on a button does not take the tap from the
    // button's picture.
    label.SetRaycastTarget(false);
    label.SetText(std::move(text));
    return label;
}

platform::UiImage& Picture(SceneObject& object, const char* sprite, bool takesTaps) {
    auto& image = object.AddComponent<platform::UiImage>();
    image.SetSpriteName(sprite);
    // Pass true for pictures that must catch taps, such as a button's face or a window's panel,
    // and false for decoration.
    image.SetRaycastTarget(takesTaps);
    return image;
}

/// A label that shows a translation name and follows the language.
platform::Text& Words(SceneObject& parent, const char* name, Vec2 size, Vec2 position, int fontSize,
                      Color color, platform::LocalizationPackage* localization,
                      std::string translationName) {
    return FollowLanguage(Label(parent, name, size, position, fontSize, color, ""), localization,
                          std::move(translationName));
}

/// A wide button with a caption.
platform::Button& WideButton(SceneObject& parent, const char* name, Vec2 position,
                             platform::LocalizationPackage* localization, std::string caption) {
    auto& object = Child(parent, name);
    Place(object, {0.5f, 0.5f}, {460, 130}, position);
    Picture(object, "hud/button_wide", true);
    auto& button = object.AddComponent<platform::Button>();
    Words(object, "Caption", {440, 110}, {0, 6}, 52, Color::White(), localization,
          std::move(caption));
    return button;
}

/// A round picture button with its caption underneath, small enough to sit beside a wide one.
platform::Button& BadgeButton(SceneObject& parent, const char* name, Vec2 position,
                              const char* sprite, platform::LocalizationPackage* localization,
                              std::string caption) {
    auto& object = Child(parent, name);
    Place(object, {0.5f, 0.5f}, {196, 150}, position);
    // The whole cell takes the tap, the caption included: a finger aims at the word too.
    auto& hit = object.AddComponent<platform::UiImage>();
    hit.SetColor({1, 1, 1, 0});
    hit.SetRaycastTarget(true);
    auto& button = object.AddComponent<platform::Button>();
    auto& icon = Child(object, "Icon");
    Place(icon, {0.5f, 0.5f}, {100, 100}, {0, 22});
    Picture(icon, sprite, false).SetPreserveAspect(true);
    Words(object, "Caption", {196, 40}, {0, -52}, 25, kInk, localization, std::move(caption))
        .SetBestFit(true, 16, 25);
    return button;
}

/// A dimmed full-screen backdrop that also swallows the taps meant for the game behind it.
void Dim(SceneObject& window, float alpha) {
    // Both windows call this before they add their panel, so the backdrop is the earlier child and
    // lies behind it.
    auto& dim = Child(window, "Dim");
    dim.AddComponent<platform::RectTransform>().Stretch();
    auto& image = dim.AddComponent<platform::UiImage>();
    image.SetColor({0.05f, 0.03f, 0.08f, alpha});
    image.SetRaycastTarget(true);
}

}  // namespace

// --- building -----------------------------------------------------------------------------------

GameSceneWindows& BuildGameSceneWindows(SceneObject& root, IHero* hero,
                                        platform::IPreferenceStore* preferences,
                                        platform::LocalizationPackage* localization,
                                        platform::IGamesService* gamesService,
                                        std::string leaderboardId,
                                        DialogueWindow* tutorialDialogue) {
    platform::World& world = root.GetWorld();
    auto& hud = world.CreateObject("RunHud", &root);
    auto& hudCanvas = hud.AddComponent<platform::Canvas>();
    hudCanvas.SetSortOrder(kRunHudSortOrder);
    hudCanvas.SetTurnsWithScreen(true);
    hud.AddComponent<platform::RectTransform>();
    GameSceneWindows::Parts parts;
    ScoreBar& score = BuildScoreBar(hud);
    if (hero) score.Construct(hero);
    BuildBossHealthBar(hud, localization);

    auto& pause = Child(hud, "PauseButton");
    Place(pause, {1, 1}, {130, 130}, {-90, -85});
    Picture(pause, "ui/pause_button", true).SetPreserveAspect(true);
    parts.pauseButton = &pause.AddComponent<platform::Button>();
    // On a portrait screen the insects come in over both top corners, so the pause button joins
    // the other buttons in the meadow below the hero, between the items and the abilities, and
    // the boss's bar goes under the hearts (which move under the score there).
    {
        using Place = platform::ShapeLayout::Placement;
        auto& layout = hud.AddComponent<platform::ShapeLayout>();
        layout.Add(*pause.GetComponent<platform::RectTransform>(),
                   Place::At({1, 1}, {0.5f, 0.5f}, {-90, -85}, {130, 130}),
                   Place::At({0.5f, 0}, {0.5f, 0}, {5, 155}, {130, 130}));
        if (SceneObject* bossPanel = hud.Find("BossHealthBar/Panel"))
            if (auto* rect = bossPanel->GetComponent<platform::RectTransform>())
                layout.Add(*rect, Place::Of(*rect),
                           Place::At({0.5f, 1}, {0.5f, 0.5f}, {0, -335}, rect->SizeDelta()));
    }

    auto& pauseWindow = Child(hud, "PauseWindow");
    pauseWindow.AddComponent<platform::ModalScope>();
    pauseWindow.AddComponent<platform::RectTransform>().Stretch();
    Dim(pauseWindow, 0.6f);
    auto& pausePanel = Child(pauseWindow, "Panel");
    Place(pausePanel, {0.5f, 0.5f}, {1040, 860});
    Picture(pausePanel, "hud/lose_window", true);
    Words(pausePanel, "Title", {700, 96}, {0, 228}, 60, Color::White(), localization, "HUD.PAUSE");
    parts.resumeButton =
        &WideButton(pausePanel, "ResumeButton", {0, 110}, localization, "HUD.RESUME");
    auto& buttons = hud.AddComponent<GameSceneButtons>();
    menu::PlateButton(pausePanel, "RestartButton", {0.5f, 0.5f}, {-225, -30}, {400, 110},
                      localization, "HUD.RESTART")
        .onClick.Add(&buttons, &GameSceneButtons::RestartButton);
    menu::PlateButton(pausePanel, "PauseMenuButton", {0.5f, 0.5f}, {225, -30}, {400, 110},
                      localization, "HUD.MAIN_MENU")
        .onClick.Add(&buttons, &GameSceneButtons::BackToMenuButton);
    // The settings of the run: sound, music and language, without leaving it.
    SoundSettings::Parts settings;
    auto volume = [&](const char* name, const char* icon, float x) {
        auto& iconRect = menu::Rect(pausePanel, std::string(name) + "Icon", {0.5f, 0.5f},
                                    {x - 200, -160}, {70, 70});
        menu::Picture(iconRect.Object(), std::string("menu/") + icon).SetColor(kInk);
        return &menu::VolumeSlider(pausePanel, name, {0.5f, 0.5f}, {x + 40, -160}, 330);
    };
    settings.soundSlider = volume("SoundSlider", "icon_sound", -235);
    settings.musicSlider = volume("MusicSlider", "icon_music", 235);
    struct Language {
        const char* name;
        const char* caption;
        float x;
        platform::Button** button;
    };
    for (const Language language :
         {Language{"EnglishButton", "English", -345, &settings.enLanguageButton},
          Language{"RussianButton", "Русский", -115, &settings.ruLanguageButton},
          Language{"ChineseButton", "中文", 115, &settings.zhLanguageButton},
          Language{"SpanishButton", "Español", 345, &settings.esLanguageButton}}) {
        auto& rect =
            menu::Rect(pausePanel, language.name, {0.5f, 0.5f}, {language.x, -275}, {210, 84});
        menu::Picture(rect.Object(), "menu/button_wood", true);
        *language.button = &rect.Object().AddComponent<platform::Button>();
        auto& caption = menu::Fill(rect.Object(), "Caption", 14);
        menu::Label(caption.Object(), language.caption, 34, kInk, true);
    }
    pausePanel.AddComponent<SoundSettings>().SetParts(settings);
    pauseWindow.SetActive(false);
    parts.pauseWindow = &pauseWindow;

    // The panel picture is 900x700 with its title ribbon 163 px from the top; drawn 1.2 times.
    auto& loseWindow = Child(hud, "LoseWindow");
    loseWindow.AddComponent<platform::ModalScope>();
    loseWindow.SetActive(false);
    loseWindow.AddComponent<platform::RectTransform>().Stretch();
    parts.loseGroup = &loseWindow.AddComponent<platform::CanvasGroup>();
    Dim(loseWindow, 0.55f);
    auto& panel = Child(loseWindow, "Panel");
    Place(panel, {0.5f, 0.5f}, {1080, 840});
    Picture(panel, "hud/lose_window", true);
    Words(panel, "Title", {780, 100}, {0, 224}, 60, Color::White(), localization, "HUD.LOSE_TITLE");
    parts.scoreText = &Label(panel, "Score", {800, 84}, {0, 126}, 72, kInk, "");
    // The best-score row and its new-best marker, 30 px lower than their builder puts them.
    auto& scores = Child(panel, "Scores");
    Place(scores, {0.5f, 0.5f}, {900, 320}, {0, -30});
    Words(panel, "BestCaption", {260, 80}, {-260, 10}, 46, kInkSoft, localization,
          "HUD.BEST_SCORE");
    // The gold and experience of the run are the run summary's (RunRewards), which slides into
    // the space between the best score and "play again".
    parts.playAgainButton =
        &WideButton(panel, "PlayAgainButton", {0, -255}, localization, "HUD.PLAY_AGAIN");
    parts.achievementsButton = &BadgeButton(panel, "AchievementsButton", {-352, -262}, "hud/trophy",
                                            localization, "HUD.ACHIEVEMENTS");
    parts.bestScoresButton = &BadgeButton(panel, "BestScoresButton", {352, -262}, "hud/podium",
                                          localization, "HUD.BEST_SCORES");
    // Under the panel: back to the main menu, to the shop or another location.
    menu::PlateButton(loseWindow, "LoseMenuButton", {0.5f, 0.5f}, {0, -475}, {420, 110},
                      localization, "HUD.MAIN_MENU")
        .onClick.Add(&buttons, &GameSceneButtons::BackToMenuButton);
    parts.account = &panel.AddComponent<AccountHandler>();
    parts.account->Construct(gamesService, std::move(leaderboardId));
    BuildLoseWindowScore(scores, localization);
    for (SceneObject* row : scores.GetTransform().Children())
        for (SceneObject* line : row->GetTransform().Children())
            if (auto* text = line->GetComponent<platform::Text>()) {
                const bool marker = row->Name() == "NewBestScore";
                text->SetColor(marker ? kNewBest : kInk);
                if (marker) FollowLanguage(*text, localization, "HUD.NEW_BEST");
            }
    // The new-best marker stands beside the best score, clear of the score above it.
    if (SceneObject* marker = scores.Find("NewBestScore"))
        if (auto* rect = marker->GetComponent<platform::RectTransform>()) {
            rect->SetAnchoredPosition({290, 40});
            rect->SetSizeDelta({380, 70});
        }
    // A run without a kill has no summary to slide in: a line fills its place.
    parts.noRewardsText = &Words(panel, "NoRewards", {860, 120}, {0, -120}, 36, kInkSoft,
                                 localization, "HUD.NO_REWARDS");
    parts.noRewardsText->SetWrap(true);
    parts.noRewardsText->SetBestFit(true, 24, 36);
    parts.noRewardsText->Object().SetActive(false);
    parts.loseWindow = &loseWindow;
    parts.tutorialDialogue = tutorialDialogue;

    auto& windows = hud.AddComponent<GameSceneWindows>();
    windows.Construct(parts, preferences, localization);
    return windows;
}

}  // namespace sg::authoring
