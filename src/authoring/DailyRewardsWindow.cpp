// The daily-rewards window's layout, cell template and texts.
#include "authoring/DailyRewardsWindow.h"

#include "authoring/UiParts.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/LocalizedText.h"
#include "platform/services/daily_rewards/DailyRewards.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShapeLayout.h"
#include "services/ui/DailyRewardReadyNotificationHandler.h"
#include "services/ui/DailyRewardUI.h"
#include "services/ui/DailyRewardsInterface.h"

namespace sg::authoring {

using namespace parts;

namespace {

// Dims behind the window and again behind the reward panel. Where the two overlap, the screen is
// covered by 1 - 0.4 * 0.4 = 0.84.
constexpr Color kBackdrop{0.04f, 0.03f, 0.06f, 0.6f};
constexpr Color kInk{0.25f, 0.14f, 0.08f, 1};
constexpr Color kCream{1, 0.97f, 0.88f, 1};
constexpr Color kClaim{1.0f, 0.86f, 0.42f, 1};       // the claimable day and the claimed ones
constexpr Color kUnclaimed{0.78f, 0.74f, 0.68f, 1};  // days still to come
// The ladder's size in both orientations is worked out from this and the gap, but the cell's own
// parts have fixed offsets and need checking by hand if it changes.
constexpr Vec2 kCellSize{300, 215};
constexpr float kCellGap = 24;
// 2 * 215 + 24 = 454, with one gap between the two rows.
constexpr float kLadderHeight = 2 * kCellSize.y + kCellGap;  // two rows show; more scroll
// Four columns need 4 * 300 + 3 * 24 = 1272, which fits the 1500 wide landscape panel.
constexpr int kColumns = 4;

// The picture is made a raycast target so that taps land on the button. Size comes before
// position, as in Box; both are Vec2, so swapping them still compiles.
platform::Button& MakeButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 size,
                             Vec2 position, const char* sprite) {
    auto& object = Box(parent, name, anchor, size, position);
    Picture(object, sprite, Color::White(), true);
    return object.AddComponent<platform::Button>();
}

// Called once Words has given the label its text. The package is handed over before the name that
// is to be looked up in it.
void Translated(SceneObject& label, platform::LocalizationPackage* localization,
                const char* translationName) {
    auto& text = label.AddComponent<platform::LocalizedText>();
    text.Construct(localization);
    text.SetTranslationName(translationName);
}

// The label fills the whole button, so a long translation has the button's width to itself. Small
// buttons pass their own font size.
platform::Button& WideButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 size,
                             Vec2 position, platform::LocalizationPackage* localization,
                             const char* translationName, int fontSize = 44) {
    auto& button = MakeButton(parent, name, anchor, size, position, "hud/button_wide");
    auto& label = Fill(button.Object(), "Label");
    Words(label, fontSize, kCream, platform::TextAnchor::MiddleCenter, true);
    Translated(label, localization, translationName);
    return button;
}

// Parts are made from back to front: the glow lies behind the background, and the texts, picture
// and tick come over both. The cell component is added last because it takes pointers to the
// finished parts.
platform::ObjectTemplate CellTemplate() {
    return platform::ObjectTemplate("DailyRewardCell", [](SceneObject& root) {
        root.AddComponent<platform::RectTransform>();
        // Reaches 20 past the cell on each side. With a gap of 24, the glows of two neighbours
        // would overlap by 16.
        auto& glow = Box(root, "Glow", {0.5f, 0.5f}, {kCellSize.x + 40, kCellSize.y + 40});
        Picture(glow, "daily/glow");
        auto& background = Fill(root, "Background");
        auto& backgroundImage = Picture(background, "daily/cell");
        auto& day = Box(root, "Day", {0.5f, 1}, {260, 48}, {0, -30});
        auto& dayText = Words(day, 34, kInk, platform::TextAnchor::MiddleCenter, true);
        auto& picture = Box(root, "Reward", {0.5f, 0.5f}, {104, 104}, {0, -6});
        auto& image = Picture(picture, "");
        image.SetPreserveAspect(true);
        auto& amount = Box(root, "Amount", {0.5f, 0}, {270, 44}, {0, 36});
        auto& amountText = Words(amount, 32, kInk, platform::TextAnchor::MiddleCenter, true);
        auto& tick = Box(root, "Claimed", {1, 1}, {70, 70}, {-30, -30});
        Picture(tick, "daily/tick");
        auto& cell = root.AddComponent<DailyRewardUI>();
        // The parts are children of the same root as the component, so these pointers last as long
        // as the cell does.
        cell.SetParts(&dayText, &amountText, &backgroundImage, &image, &tick, &glow);
        cell.SetLook(true, kClaim, kUnclaimed, "DAILY_REWARD.DAY");
    });
}

/// A phone held upright: a panel as wide as the screen and taller, three days a row so the
/// whole week shows without scrolling, the time and the button under them.
struct WindowParts {
    // Filled by position at the call, and all seven have the same type, so a changed order
    // compiles and moves the wrong parts.
    SceneObject *panel, *title, *ladder, *time, *claim, *close, *rewardBox;
};
// Only the portrait numbers are written here; the landscape ones are read back from the rectangles
// as they were built. The parts must therefore have their final landscape size and position before
// this is called.
void LayOutForPortrait(SceneObject& root, const WindowParts& parts,
                       platform::GridLayoutGroup& grid) {
    using Place = platform::ShapeLayout::Placement;
    auto& layout = root.AddComponent<platform::ShapeLayout>();
    auto place = [&layout](SceneObject& object, Place portrait) {
        auto& rect = *object.GetComponent<platform::RectTransform>();
        // Place::Of takes the rectangle as it stands now for landscape, so a landscape change
        // belongs in the builder below, not here.
        layout.AddInside(rect, Place::Of(rect), portrait);
    };
    constexpr int kPortraitColumns = 3;
    // Three rows make 3 * 215 + 2 * 24 = 693, and seven days fill them as 3 + 3 + 1. The width is
    // 3 * 300 + 2 * 24 = 948, inside the 1050 panel.
    constexpr float kPortraitLadderHeight = 3 * kCellSize.y + 2 * kCellGap;
    const Vec2 middle{0.5f, 0.5f}, bottom{0.5f, 0}, top{0.5f, 1};
    place(*parts.panel, Place::At(middle, middle, {0, 0}, {1050, 1320}));
    place(*parts.title, Place::At(top, middle, {0, -130}, {820, 100}));  // the ribbon grows too
    place(*parts.ladder,
          Place::At(middle, middle, {0, 90},
                    {kPortraitColumns * kCellSize.x + (kPortraitColumns - 1) * kCellGap,
                     kPortraitLadderHeight}));
    // Little room is left here: the ladder ends 256.5 below the panel's middle, the time runs from
    // 378 to 442 below it, and the claim button starts at 460.
    place(*parts.time, Place::At(bottom, middle, {0, 250}, {900, 64}));
    place(*parts.claim, Place::At(bottom, middle, {0, 140}, {480, 120}));
    // Claim and Close share one place here, as they do in landscape, so a change to one has to be
    // made to the other.
    place(*parts.close, Place::At(bottom, middle, {0, 140}, {480, 120}));
    place(*parts.rewardBox, Place::At(middle, middle, {0, 0}, {900, 640}));
    // The grid's column count has to change together with the ladder's width above, or four
    // columns would be squeezed into room for three.
    layout.AddGrid(grid, platform::GridConstraint::FixedColumnCount, kColumns,
                   platform::GridConstraint::FixedColumnCount, kPortraitColumns);
}

}  // namespace

// Works from the outside in: canvas and package, then the window with its ladder, buttons, reward
// panel and debug tools, then the portrait layout, and last the interface component that is given
// pointers to all of them. The window is hidden only at the end.
DailyRewardsInterface& BuildDailyRewardsWindow(SceneObject& sceneRoot,
                                               const DailyRewardsWindowSettings& settings) {
    auto* localization = settings.localization;
    // This root stays active while the window below it is hidden, so the package and the interface
    // on it can still bring the window up.
    auto& root = sceneRoot.GetWorld().CreateObject("DailyRewards", &sceneRoot);
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.SetSortOrder(kDailyRewardsSortOrder);
    canvas.SetTurnsWithScreen(true);
    root.AddComponent<platform::RectTransform>();

    auto& package = root.AddComponent<platform::DailyRewards>();
    std::string error;
    // A failed load gives no ladder and fills `error`; building goes on so that the menu still
    // gets its window.
    std::optional<platform::DailyRewardsLadder> ladder = platform::DailyRewardsLadder::Load(
        settings.contentDirectory / "daily_rewards.json", &error);
    if (!ladder) platform::PlatformLog::Error("daily rewards: " + error);
    // Without a preference store the package is not set up at all. With one but no ladder, it is
    // set up with an empty ladder.
    if (settings.preferences)
        package.Setup(*settings.preferences,
                      ladder ? std::move(*ladder) : platform::DailyRewardsLadder{}, settings.clock);

    auto& window = Fill(root, "DailyRewardsWindow");
    window.AddComponent<platform::ModalScope>();
    // Covers the whole canvas and takes the taps that miss the panel, so they do not reach the
    // menu beneath.
    Picture(window, "", kBackdrop, true);
    auto& panel = Box(window, "Panel", {0.5f, 0.5f}, {1500, 880});
    Picture(panel, "daily/window_panel", Color::White(), true);
    auto& title = Box(panel, "Title", {0.5f, 1}, {1100, 100}, {0, -95});
    Words(title, 60, kCream, platform::TextAnchor::MiddleCenter, true);
    Translated(title, localization, "DAILY_REWARD.TITLE");
    auto& cross =
        MakeButton(panel, "CloseWindow", {1, 1}, {110, 110}, {-40, -40}, "daily/button_close");
    // Set here rather than where the scope is added, because the cross has to exist first.
    window.GetComponent<platform::ModalScope>()->SetBackButton(&cross);

    // The ladder: a scroll view round a grid, four days a row.
    auto& view = Box(panel, "Ladder", {0.5f, 0.5f},
                     {kColumns * kCellSize.x + (kColumns - 1) * kCellGap, kLadderHeight}, {0, 30});
    // Clips the rows that lie outside the view; without it, further days would be drawn over the
    // time and the buttons.
    view.AddComponent<platform::RectMask>();
    auto& content = view.GetWorld().CreateObject("Days", &view);
    auto& contentRect = content.AddComponent<platform::RectTransform>();
    // Stretched to the view's width and hung from its top edge, so added rows grow downwards and
    // the first day stays at the top.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    // Zero width means exactly as wide as the view. The height is only a start, since the grid
    // fits it to its rows.
    contentRect.SetSizeDelta({0, kLadderHeight});
    auto& grid = content.AddComponent<platform::GridLayoutGroup>();
    grid.SetCellSize(kCellSize);
    grid.SetSpacing({kCellGap, kCellGap});
    grid.SetConstraint(platform::GridConstraint::FixedColumnCount);
    grid.SetConstraintCount(kColumns);
    grid.SetChildAlignment(platform::TextAnchor::UpperCenter);
    // Fits the height alone; the width has to keep following the view. Nine days would make three
    // rows, 693 high, leaving 693 - 454 = 239 to scroll in landscape.
    grid.SetFitToContent(false, true);
    auto& scroll = view.AddComponent<platform::ScrollRect>();
    scroll.SetContent(&contentRect);
    scroll.SetViewport(view.GetComponent<platform::RectTransform>());
    scroll.SetHorizontal(false);

    auto& time = Box(panel, "TimeDue", {0.5f, 0}, {1200, 64}, {0, 192});
    auto& timeText = Words(time, 40, kInk, platform::TextAnchor::MiddleCenter, true);
    // Lies in the same place as Close, the next button, so the two are meant to take turns.
    auto& claim = WideButton(panel, "Claim", {0.5f, 0}, {440, 110}, {0, 100}, localization,
                             "DAILY_REWARD.CLAIM");
    auto& close = WideButton(panel, "Close", {0.5f, 0}, {440, 110}, {0, 100}, localization,
                             "DAILY_REWARD.CLOSE");

    // The reward-received panel, over the ladder.
    auto& reward = Fill(window, "RewardPanel");
    Picture(reward, "", kBackdrop, true);
    auto& rewardBox = Box(reward, "Box", {0.5f, 0.5f}, {760, 560});
    Picture(rewardBox, "daily/reward_panel", Color::White(), true);
    auto& rewardPicture = Box(rewardBox, "Picture", {0.5f, 0.5f}, {220, 220}, {0, 90});
    auto& rewardImage = Picture(rewardPicture, "");
    rewardImage.SetPreserveAspect(true);
    auto& rewardLine = Box(rewardBox, "RewardText", {0.5f, 0.5f}, {640, 90}, {0, -70});
    auto& rewardText = Words(rewardLine, 48, kInk, platform::TextAnchor::MiddleCenter, true);
    auto& rewardOk = WideButton(rewardBox, "Ok", {0.5f, 0}, {360, 110}, {0, 90}, localization,
                                "DAILY_REWARD.OK");
    reward.SetActive(false);

    // Development tools: move the clock, start the ladder over, reload the scene.
    auto& debug = Box(panel, "DebugPanel", {0, 0}, {560, 80}, {330, -50});
    // The four buttons stand 140 apart, which leaves gaps of 10; the last one ends at 485 + 65 =
    // 550 of the panel's 560.
    const Vec2 small{130, 70};
    auto& day = WideButton(debug, "AdvanceDay", {0, 0.5f}, small, {65, 0}, localization,
                           "DAILY_REWARD.DEBUG.DAY", 26);
    auto& hour = WideButton(debug, "AdvanceHour", {0, 0.5f}, small, {205, 0}, localization,
                            "DAILY_REWARD.DEBUG.HOUR", 26);
    auto& reset = WideButton(debug, "Reset", {0, 0.5f}, small, {345, 0}, localization,
                             "DAILY_REWARD.DEBUG.RESET", 26);
    auto& reload = WideButton(debug, "Reload", {0, 0.5f}, small, {485, 0}, localization,
                              "DAILY_REWARD.DEBUG.RELOAD", 26);

    // Runs after every part has its landscape place, because those places are read here. The cross
    // and the debug panel are left out: they are anchored to the panel's corners and follow them
    // when it changes size.
    LayOutForPortrait(
        root, {&panel, &title, &view, &time, &claim.Object(), &close.Object(), &rewardBox}, grid);

    auto& interface = root.AddComponent<DailyRewardsInterface>();
    interface.Construct(settings.gold);
    interface.SetServices(settings.preferences, localization);
    // Day cells are not built here: the interface gets the template, the grid object to hold them
    // and the scroll view.
    interface.SetWindow(&window, CellTemplate(), &content, &scroll);
    interface.SetButtons(&claim, &close, &cross);
    interface.SetRewardPanel(&reward, &rewardText, &rewardOk, &rewardImage);
    interface.SetTimeText(&timeText);
    interface.SetDebugPanel(&debug, &day, &hour, &reset, &reload);
    interface.SetTranslationNames("DAILY_REWARD.YOU_GOT", "DAILY_REWARD.TIME_DUE_TEXT",
                                  "DAILY_REWARD.YOU_CAN_CLAIM");
    window.SetActive(false);  // shown by Open, or by the package when a day is claimable
    return interface;
}

// The handler sits on the button and not on the mark, which starts inactive and so could not
// switch itself on. It is given the window by pointer, so the window should live as long as the
// button.
void AddDailyRewardMark(SceneObject& button, DailyRewardsInterface& window) {
    auto& mark = Box(button, "DailyRewardMark", {1, 1}, {64, 64}, {-10, -10});
    Picture(mark, "daily/mark");
    mark.SetActive(false);
    button.AddComponent<DailyRewardReadyNotificationHandler>().SetParts(&window, &mark);
}

}  // namespace sg::authoring
