// The achievement and leaderboard screens, laid out on the 1920x1080 reference canvas.
#include "authoring/GamesServiceScreens.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "authoring/Texts.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/games/IGamesService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/ui/CloseOnEscape.h"

namespace sg::authoring {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

constexpr Color kBackdrop{0.02f, 0.05f, 0.03f, 0.75f};
constexpr Color kPanel{0.16f, 0.22f, 0.14f, 0.97f};
constexpr Color kCell{0.24f, 0.31f, 0.2f, 1};
constexpr Color kCellUnlocked{0.36f, 0.45f, 0.18f, 1};
constexpr Color kTitle{1, 0.92f, 0.6f, 1};
constexpr Color kBody{0.92f, 0.95f, 0.88f, 1};
constexpr Color kDim{0.7f, 0.75f, 0.66f, 1};
constexpr Color kGold{1, 0.84f, 0.2f, 1};
constexpr const char* kScreenName = "GamesServiceScreen";

platform::RectTransform& Place(SceneObject& object, Vec2 anchor, Vec2 size, Vec2 position,
                               Vec2 pivot = {0.5f, 0.5f}) {
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

platform::Text& Label(SceneObject& parent, const char* name, const std::string& text, int size,
                      Color color, Vec2 anchor, Vec2 boxSize, Vec2 position,
                      platform::TextAnchor alignment = platform::TextAnchor::MiddleLeft) {
    auto& object = parent.GetWorld().CreateObject(name, &parent);
    Place(object, anchor, boxSize, position);
    auto& label = object.AddComponent<platform::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

platform::UiImage& Panel(SceneObject& object, Color color, bool blocksTaps) {
    auto& image = object.AddComponent<platform::UiImage>();
    image.SetColor(color);
    image.SetRaycastTarget(blocksTaps);
    return image;
}

/// The frame both screens share: backdrop, panel, title and the Close button (Escape closes
/// it too). Returns the
/// panel, where the screen puts its lines.
SceneObject& Frame(platform::World& world, const std::string& title,
                   platform::LocalizationPackage* localization, SceneObject*& rootOut) {
    auto& root = world.CreateObject(kScreenName);
    root.AddComponent<platform::Canvas>().SetSortOrder(kGamesServiceScreenSortOrder);
    root.AddComponent<platform::RectTransform>();
    Panel(root, kBackdrop, true);
    root.AddComponent<CloseOnEscape>();
    rootOut = &root;

    auto& panel = world.CreateObject("Panel", &root);
    Place(panel, {0.5f, 0.5f}, {1480, 980}, {0, 0});
    Panel(panel, kPanel, true);
    Label(panel, "Title", title, 52, kTitle, {0.5f, 1}, {1200, 80}, {0, -60},
          platform::TextAnchor::MiddleCenter)
        .SetBold(true);

    auto& close = world.CreateObject("Close", &panel);
    Place(close, {0.5f, 0}, {320, 76}, {0, 60});
    Panel(close, kGold, true);
    Label(close, "Label", Translate(localization, "GAMES.CLOSE"), 32, kPanel, {0.5f, 0.5f},
          {320, 76}, {0, 0}, platform::TextAnchor::MiddleCenter)
        .SetBold(true);
    auto& button = close.AddComponent<platform::Button>();
    platform::Ref<SceneObject> screen = &root;
    button.onClick.Add(&root, &root, [screen] {
        if (SceneObject* live = screen.Get()) live->GetWorld().Destroy(live);
    });
    return panel;
}

std::string DateOf(const std::string& utc) {
    return utc.substr(0, std::min<std::size_t>(10, utc.size()));
}

}  // namespace

SceneObject& BuildAchievementsScreen(platform::World& world,
                                     const platform::IGamesService& gamesService,
                                     platform::LocalizationPackage* localization) {
    SceneObject* root = nullptr;
    SceneObject& panel =
        Frame(world, Translate(localization, "GAMES.ACHIEVEMENTS.TITLE"), localization, root);
    const auto achievements = gamesService.Achievements();
    const int rows = static_cast<int>((achievements.size() + 1) / 2);
    constexpr Vec2 cell{690, 68};
    constexpr float top = -130, gap = 6;
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        const platform::AchievementState& a = achievements[i];
        const int column = static_cast<int>(i) / std::max(rows, 1);
        const int row = static_cast<int>(i) % std::max(rows, 1);
        auto& line = world.CreateObject(a.description.id, &panel);
        Place(line, {0.5f, 1}, cell,
              {(column == 0 ? -1.f : 1.f) * (cell.x / 2 + 10), top - row * (cell.y + gap)},
              {0.5f, 1});
        Panel(line, a.unlocked ? kCellUnlocked : kCell, false);
        Label(line, "Name", Translate(localization, a.description.name), 26,
              a.unlocked ? kTitle : kBody, {0, 1}, {470, 34}, {250, -20})
            .SetBold(true);
        Label(line, "Description", Translate(localization, a.description.description), 19, kDim,
              {0, 0}, {470, 30}, {250, 18});
        const std::string status =
            a.unlocked ? fmt::format("{}\n{}", Translate(localization, "GAMES.UNLOCKED"),
                                     DateOf(a.unlockedAt))
                       : fmt::format("{}\n{} %", Translate(localization, "GAMES.LOCKED"),
                                     std::floor(a.progress));
        Label(line, "Status", status, 20, a.unlocked ? kGold : kDim, {1, 0.5f}, {190, 60},
              {-100, 0}, platform::TextAnchor::MiddleRight);
    }
    return *root;
}

SceneObject& BuildLeaderboardScreen(platform::World& world,
                                    const platform::IGamesService& gamesService,
                                    std::string_view leaderboardId,
                                    platform::LocalizationPackage* localization) {
    std::string title(leaderboardId);
    for (const auto& board : gamesService.Leaderboards())
        if (board.id == leaderboardId) title = Translate(localization, board.name);
    SceneObject* root = nullptr;
    SceneObject& panel = Frame(world, title, localization, root);
    const auto scores = gamesService.Scores(leaderboardId);
    if (scores.empty()) {
        Label(panel, "Empty", Translate(localization, "GAMES.NO_SCORES"), 32, kDim, {0.5f, 0.5f},
              {1200, 80}, {0, 0}, platform::TextAnchor::MiddleCenter);
        return *root;
    }
    constexpr Vec2 cell{1000, 64};
    for (std::size_t i = 0; i < scores.size(); ++i) {
        auto& line = world.CreateObject(fmt::format("Score{}", i + 1), &panel);
        Place(line, {0.5f, 1}, cell, {0, -140 - static_cast<float>(i) * (cell.y + 8)}, {0.5f, 1});
        Panel(line, i == 0 ? kCellUnlocked : kCell, false);
        Label(line, "Rank", fmt::format("{}.", i + 1), 30, kTitle, {0, 0.5f}, {90, 60}, {70, 0})
            .SetBold(true);
        Label(line, "Score", fmt::format("{}", scores[i].score), 34, i == 0 ? kGold : kBody,
              {0.5f, 0.5f}, {300, 60}, {-120, 0}, platform::TextAnchor::MiddleCenter)
            .SetBold(true);
        Label(line, "Date", DateOf(scores[i].date), 26, kDim, {1, 0.5f}, {300, 60}, {-170, 0},
              platform::TextAnchor::MiddleRight);
    }
    return *root;
}

void InstallGamesServiceScreens(platform::World& world, platform::IGamesService& gamesService,
                                platform::LocalizationPackage* localization) {
    platform::IGamesService* service = &gamesService;
    gamesService.SetScreenPresenter(
        [&world, service, localization](platform::GamesScreen screen, std::string_view id) {
            for (SceneObject* open : world.Roots())
                if (open->Name() == kScreenName) {
                    // Destroyed at the end of the frame; hidden now so it takes no tap meanwhile.
                    open->SetActive(false);
                    world.Destroy(open);
                }
            if (screen == platform::GamesScreen::Achievements)
                BuildAchievementsScreen(world, *service, localization);
            else
                BuildLeaderboardScreen(world, *service, id, localization);
        });
}

}  // namespace sg::authoring
