// The achievement and leaderboard screens, laid out on the 1920x1080 reference canvas.
#include "authoring/GamesServiceScreens.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/LocalizedText.h"
#include "platform/services/games/IGamesService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/ui/CloseOnEscape.h"

namespace sg::authoring {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

// Builds the achievement and leaderboard screens as object trees in the world and lets the games
// service open them. InstallGamesServiceScreens hands the service a presenter; when called, it
// removes an open screen by its root name and runs the matching builder. Both builders start with
// Frame, which makes the modal root, board, title and Close button, then hang their rows from the
// top of the board. The service is read while a screen is being built, so later unlocks or scores
// show when it is opened again. Texts with a translation go through Label and then Translated,
// while ids, ranks, scores and dates stay as given.
constexpr Color kBackdrop{0.06f, 0.04f, 0.05f, 0.7f};
constexpr Color kInk{0.23f, 0.14f, 0.07f, 1};
constexpr Color kInkSoft{0.42f, 0.29f, 0.17f, 1};
constexpr Color kEarned{0.55f, 0.33f, 0.02f, 1};
// Both screens give their root this name, and the presenter finds an open screen by it. Another
// root object with the same name would be destroyed as if it were a screen.
constexpr const char* kScreenName = "GamesServiceScreen";

// The board picture is 1200x800 with its title ribbon 12-102 px from the top, drawn 1.2 times;
// the rows go on the parchment between the ribbon and the Close button.
constexpr Vec2 kBoard{1440, 960};
// Measured down from the top of the board: the ribbon spans 12-102 px of the picture, so
// 14.4-122.4 once drawn 1.2 times, with its middle near 68.
constexpr float kRibbonMiddle = -68;
// The first row starts below the ribbon's lower edge at 122.4, leaving about 18 px between them.
constexpr float kRowsTop = -140;

// Both anchors are the same point, so the size delta is the object's full size and the position
// runs from that point of the parent to the object's pivot. With the default pivot, positions are
// those of the centre; the rows pass {0.5, 1} so that theirs are of the top edge.
platform::RectTransform& Place(SceneObject& object, Vec2 anchor, Vec2 size, Vec2 position,
                               Vec2 pivot = {0.5f, 0.5f}) {
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

/// A label that shrinks to its box (down to `minSize`) rather than run out of it: the longest
/// translations must stay on their card.
platform::Text& Label(SceneObject& parent, const char* name, const std::string& text, int size,
                      Color color, Vec2 anchor, Vec2 boxSize, Vec2 position,
                      platform::TextAnchor alignment = platform::TextAnchor::MiddleLeft,
                      int minSize = 0) {
    auto& object = parent.GetWorld().CreateObject(name, &parent);
    Place(object, anchor, boxSize, position);
    auto& label = object.AddComponent<platform::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    // Text takes no taps, so a tap on the Close label reaches the button picture under it.
    label.SetRaycastTarget(false);
    // With `minSize` left at 0 the text keeps its fixed size, as the rank, score and date of a
    // leaderboard row do.
    if (minSize > 0) label.SetBestFit(true, minSize, size);
    return label;
}

/// `label` shows `translationName` in the current language, then `suffix` as it is, and follows
/// a change of language while the screen is up.
platform::Text& Translated(platform::Text& label, platform::LocalizationPackage* localization,
                           std::string translationName, std::string suffix = {}) {
    // The component sits on the label's own object. The package and the suffix are given before
    // the translation name, so both are in place when the name arrives.
    auto& words = label.Object().AddComponent<platform::LocalizedText>();
    words.Construct(localization);
    words.SetSuffix(std::move(suffix));
    words.SetTranslationName(std::move(translationName));
    return label;
}

// `blocksTaps` is true for the board and the Close button, and false for rows, icons and bars,
// which are decoration.
platform::UiImage& Picture(SceneObject& object, const char* sprite, bool blocksTaps) {
    auto& image = object.AddComponent<platform::UiImage>();
    image.SetSpriteName(sprite);
    image.SetRaycastTarget(blocksTaps);
    return image;
}

// Anchored to the middle of the parent's left edge, so `position.x` is the distance from that edge
// to the icon's centre. The aspect is preserved because the pictures need not match the box given.
SceneObject& Icon(SceneObject& parent, const char* sprite, Vec2 size, Vec2 position) {
    auto& icon = parent.GetWorld().CreateObject("Icon", &parent);
    Place(icon, {0, 0.5f}, size, position);
    Picture(icon, sprite, false).SetPreserveAspect(true);
    return icon;
}

/// A wooden progress bar whose fill shows `amount` (0-1) from the left.
void ProgressBar(SceneObject& parent, float amount, Vec2 size, Vec2 position) {
    auto& bar = parent.GetWorld().CreateObject("Progress", &parent);
    Place(bar, {1, 0}, size, position);
    Picture(bar, "ui/loading_bar_frame", false);
    auto& fillObject = bar.GetWorld().CreateObject("Fill", &bar);
    auto& rect = fillObject.AddComponent<platform::RectTransform>();
    rect.Stretch();
    // Set on a stretched rect, the negative delta is an inset that keeps the fill inside the
    // wooden frame: a 160x20 bar leaves 150x12 for it.
    rect.SetSizeDelta({-10, -8});
    auto& fill = Picture(fillObject, "ui/loading_bar_fill", false);
    fill.SetType(platform::ImageType::Filled);
    fill.SetFillMethod(platform::FillMethod::Horizontal);
    fill.SetFillOrigin(platform::FillOrigin::Left);
    fill.SetFillAmount(amount);
}

/// The frame both screens share: a dimmed backdrop, the wooden board with the title on its
/// ribbon, and the green Close button (Escape closes it too). Returns the board, where the
/// screen puts its rows.
/// The title is `titleTranslationName` in the current language or, when that is empty,
/// `plainTitle` as it is.
SceneObject& Frame(platform::World& world, const std::string& titleTranslationName,
                   const std::string& plainTitle, platform::LocalizationPackage* localization,
                   SceneObject*& rootOut) {
    auto& root = world.CreateObject(kScreenName);
    root.AddComponent<platform::Canvas>().SetSortOrder(kGamesServiceScreenSortOrder);
    root.AddComponent<platform::RectTransform>();
    // The backdrop has no sprite, just the dim colour, and takes taps so that they don't reach
    // what lies behind the screen.
    auto& backdrop = root.AddComponent<platform::UiImage>();
    backdrop.SetColor(kBackdrop);
    backdrop.SetRaycastTarget(true);
    root.AddComponent<CloseOnEscape>();
    root.AddComponent<platform::ModalScope>();
    // The root goes out separately because the function returns the board: callers put rows on the
    // board but return the root, which is the object to destroy.
    rootOut = &root;

    auto& panel = world.CreateObject("Panel", &root);
    Place(panel, {0.5f, 0.5f}, kBoard, {0, 0});
    Picture(panel, "hud/games_panel", true);
    auto& title = Label(panel, "Title", plainTitle, 54, Color::White(), {0.5f, 1}, {820, 90},
                        {0, kRibbonMiddle}, platform::TextAnchor::MiddleCenter, 30);
    title.SetBold(true);
    // Without a translation name no LocalizedText is attached, and the label keeps `plainTitle` in
    // every language.
    if (!titleTranslationName.empty()) Translated(title, localization, titleTranslationName);

    auto& close = world.CreateObject("Close", &panel);
    // The centre is 118 px above the bottom of the board, so the button covers 68-168 px from
    // there. Rows have to end above it.
    Place(close, {0.5f, 0}, {330, 100}, {0, 118});
    Picture(close, "hud/button_wide", true);
    Translated(Label(close, "Label", "", 40, Color::White(), {0.5f, 0.5f}, {300, 80}, {0, 5},
                     platform::TextAnchor::MiddleCenter, 24),
               localization, "GAMES.CLOSE")
        .SetBold(true);
    auto& button = close.AddComponent<platform::Button>();
    // The handler holds a Ref instead of a bare pointer because the screen may already be gone
    // when it runs; Get then gives null and the click does nothing.
    platform::Ref<SceneObject> screen = &root;
    button.onClick.Add(&root, &root, [screen] {
        if (SceneObject* live = screen.Get()) live->GetWorld().Destroy(live);
    });
    return panel;
}

// The first ten characters of a timestamp are its date when it starts as YYYY-MM-DD. A shorter
// text comes back whole and an empty one stays empty.
std::string DateOf(const std::string& utc) {
    return utc.substr(0, std::min<std::size_t>(10, utc.size()));
}

}  // namespace

SceneObject& BuildAchievementsScreen(platform::World& world,
                                     const platform::IGamesService& gamesService,
                                     platform::LocalizationPackage* localization) {
    SceneObject* root = nullptr;
    SceneObject& panel = Frame(world, "GAMES.ACHIEVEMENTS.TITLE", "", localization, root);
    const auto achievements = gamesService.Achievements();
    // Half the count, rounded up, so the left column takes the extra card of an odd list: 20 cards
    // give 10 rows, 3 cards give 2. An empty list leaves just the frame.
    const int rows = std::max(1, static_cast<int>((achievements.size() + 1) / 2));
    constexpr Vec2 cell{640, 62};
    // Ten rows end 140 + 9 * 65 + 62 = 787 px below the top of the 960 px board, just above the
    // Close button, which begins at 792. An eleventh row would cover it.
    constexpr float pitch = 65;
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        const platform::AchievementState& a = achievements[i];
        // Cards fill the left column from top to bottom before the right one: with 10 rows, index
        // 13 lands in column 1, row 3.
        const int column = static_cast<int>(i) / rows;
        const int row = static_cast<int>(i) % rows;
        auto& line = world.CreateObject(a.description.id, &panel);
        // The column centres are 640 / 2 + 8 = 328 px left and right of the middle, which leaves a
        // 16 px gap between the two cards.
        Place(line, {0.5f, 1}, cell,
              {(column == 0 ? -1.f : 1.f) * (cell.x / 2 + 8), kRowsTop - row * pitch}, {0.5f, 1});
        Picture(line, a.unlocked ? "hud/games_row_gold" : "hud/games_row", false);
        Icon(line, a.unlocked ? "hud/trophy" : "menu/lock", {50, 50}, {38, 1});
        // Name and description share the span from 72 to 452 px of the card, between the icon,
        // which ends at 63, and the status box, which starts at 455. The name takes the upper half
        // and the description the lower.
        Translated(Label(line, "Name", "", 24, kInk, {0, 1}, {380, 28}, {262, -18},
                         platform::TextAnchor::MiddleLeft, 16),
                   localization, a.description.name)
            .SetBold(true);
        Translated(Label(line, "Description", "", 17, kInkSoft, {0, 0}, {380, 26}, {262, 17},
                         platform::TextAnchor::MiddleLeft, 12),
                   localization, a.description.description);
        if (a.unlocked) {
            // The suffix begins with a line break, so the date goes under the translated word; the
            // box is 52 px high to hold both lines.
            Translated(Label(line, "Status", "", 18, kEarned, {1, 0.5f}, {170, 52}, {-100, 0},
                             platform::TextAnchor::MiddleCenter, 12),
                       localization, "GAMES.UNLOCKED", "\n" + DateOf(a.unlockedAt))
                .SetBold(true);
        } else {
            // Clamped so that a value outside 0-100 can neither print oddly nor overfill the bar.
            // The text is rounded down while the bar is not: 99.6 is written from 99 but fills
            // 0.996, so a locked card doesn't claim 100 early.
            const double progress = std::clamp(a.progress, 0.0, 100.0);
            Translated(Label(line, "Status", "", 16, kInkSoft, {1, 0.5f}, {170, 24}, {-100, 13},
                             platform::TextAnchor::MiddleCenter, 11),
                       localization, "GAMES.LOCKED", fmt::format(" {} %", std::floor(progress)))
                .SetBold(true);
            ProgressBar(line, static_cast<float>(progress / 100), {160, 20}, {-100, 17});
        }
    }
    return *root;
}

SceneObject& BuildLeaderboardScreen(platform::World& world,
                                    const platform::IGamesService& gamesService,
                                    std::string_view leaderboardId,
                                    platform::LocalizationPackage* localization) {
    // A board the service does not list is titled by its id.
    std::string title;
    // `board.name` is a translation name, not a finished title. When no id matches, `title` stays
    // empty and Frame falls back to the id.
    for (const auto& board : gamesService.Leaderboards())
        if (board.id == leaderboardId) title = board.name;
    SceneObject* root = nullptr;
    SceneObject& panel = Frame(world, title, std::string(leaderboardId), localization, root);
    const auto scores = gamesService.Scores(leaderboardId);
    if (scores.empty()) {
        auto& invitation = world.CreateObject("EmptyCard", &panel);
        Place(invitation, {0.5f, 0.5f}, {1000, 180}, {0, 30});
        Picture(invitation, "hud/games_row", false);
        Icon(invitation, "hud/podium", {120, 120}, {90, 0});
        // The text hangs from the board, not the card, and is shifted 70 px right to clear the
        // podium: its box starts 310 px left of the middle, where the icon ends at 350.
        Translated(Label(panel, "Empty", "", 36, kInk, {0.5f, 0.5f}, {760, 150}, {70, 30},
                         platform::TextAnchor::MiddleCenter, 20),
                   localization, "GAMES.NO_SCORES")
            .SetWrap(true);
        return *root;
    }
    // Up to ten lines fit between the ribbon and the Close button.
    constexpr Vec2 cell{1000, 60};
    constexpr float pitch = 66;
    // Nothing is sorted here: the rank is the position in the list the service returns, and the
    // first entry gets the gold card and trophy. Entries after the tenth are left out.
    const std::size_t shown = std::min<std::size_t>(scores.size(), 10);
    for (std::size_t i = 0; i < shown; ++i) {
        auto& line = world.CreateObject(fmt::format("Score{}", i + 1), &panel);
        Place(line, {0.5f, 1}, cell, {0, kRowsTop - static_cast<float>(i) * pitch}, {0.5f, 1});
        Picture(line, i == 0 ? "hud/games_row_gold" : "hud/games_row", false);
        if (i == 0) Icon(line, "hud/trophy", {52, 52}, {40, 1});
        Label(line, "Rank", fmt::format("{}.", i + 1), 30, kInk, {0, 0.5f}, {90, 56}, {120, 0})
            .SetBold(true);
        Label(line, "Score", fmt::format("{}", scores[i].score), 34, i == 0 ? kEarned : kInk,
              {0.5f, 0.5f}, {300, 56}, {-60, 0}, platform::TextAnchor::MiddleCenter)
            .SetBold(true);
        Label(line, "Date", DateOf(scores[i].date), 26, kInkSoft, {1, 0.5f}, {260, 56}, {-160, 0},
              platform::TextAnchor::MiddleRight);
    }
    return *root;
}

// The presenter keeps a reference to the world and plain pointers to the service and the package;
// it owns none of them.
void InstallGamesServiceScreens(platform::World& world, platform::IGamesService& gamesService,
                                platform::LocalizationPackage* localization) {
    platform::IGamesService* service = &gamesService;
    gamesService.SetScreenPresenter(
        [&world, service, localization](platform::GamesScreen screen, std::string_view id) {
            // Both screens share one name, so opening either replaces the other. Destroying inside
            // the loop relies on the removal being put off to the end of the frame, which leaves
            // the list of roots intact while it is walked.
            for (SceneObject* open : world.Roots())
                if (open->Name() == kScreenName) {
                    // Destroyed at the end of the frame; hidden now so it takes no tap meanwhile.
                    open->SetActive(false);
                    world.Destroy(open);
                }
            // Any value other than Achievements opens a leaderboard, and `id` matters just for
            // that case.
            if (screen == platform::GamesScreen::Achievements)
                BuildAchievementsScreen(world, *service, localization);
            else
                BuildLeaderboardScreen(world, *service, id, localization);
        });
}

}  // namespace sg::authoring
