// The end-of-run summary card and the best-score report of a lost run.
#include "authoring/RunRewards.h"

#include <algorithm>
#include <string>
#include <utility>

#include "authoring/RunHud.h"
#include "data/IResourceStorageService.h"
#include "data/ResourceStorageService.h"
#include "game_scene/GameSceneWindows.h"
#include "game_scene/RunRecord.h"
#include "game_scene/RunSummaryFade.h"
#include "platform/di/Container.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/GamesServiceReporter.h"
#include "services/ReceivedResourcesStats.h"
#include "services/ResourceStats.h"

namespace sg::authoring {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

// The card is built from nested centred rectangles: this outer size belongs to the rim and to the
// row strip, and the plaque is cut from it.
constexpr Vec2 kCardSize{880, 150};
constexpr Vec2 kRowSize{400, 130};
// Taken off every side of the plaque: 880 by 150 less 2 * 5 each way gives 870 by 140, so the rim
// image behind it shows as a border five units wide.
constexpr float kRim = 5;
constexpr Color kCardColor{0.22f, 0.12f, 0.06f, 0.94f};
constexpr Color kRimColor{0.55f, 0.33f, 0.14f, 1};
constexpr Color kValueColor{1, 0.97f, 0.88f, 1};

// Both anchors sit on the parent's centre, so the size delta is the real size and the position is
// an offset from that centre, whatever size the parent has.
platform::RectTransform& Place(SceneObject& object, Vec2 size, Vec2 position) {
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

platform::Text& Label(SceneObject& parent, const char* name, Vec2 size, Vec2 position, int fontSize,
                      platform::TextAnchor alignment) {
    auto& object = parent.GetWorld().CreateObject(name, &parent);
    Place(object, size, position);
    auto& text = object.AddComponent<platform::Text>();
    text.SetFontSize(fontSize);
    text.SetBold(true);
    text.SetAlignment(alignment);
    text.SetRaycastTarget(false);
    return text;
}

/// One row: the kind's name on its own line (translated names differ a lot in length), under
/// it the counted value and, on its right, the bonus of its multiplier.
platform::ObjectTemplate RowTemplate() {
    // Runs for each row made from the template, so every row gets its own three texts. Offsets are
    // from the row's centre: the name spans y 14 to 58 and the value y -54 to 10, both inside the
    // row's half height of 65.
    return platform::ObjectTemplate("ResourceStats", [](SceneObject& root) {
        root.AddComponent<platform::RectTransform>().SetSizeDelta(kRowSize);
        auto& name =
            Label(root, "Name", {kRowSize.x, 44}, {0, 36}, 34, platform::TextAnchor::MiddleCenter);
        // Right-aligned with its right edge at x = -50 + 105 = 55, while the bonus is left-aligned
        // from x = 125 - 75 = 50. The two therefore meet at a fixed place however many digits the
        // value has.
        auto& value =
            Label(root, "Value", {210, 64}, {-50, -22}, 54, platform::TextAnchor::MiddleRight);
        value.SetColor(kValueColor);
        value.SetText("0");
        auto& bonus =
            Label(root, "Multiplier", {150, 52}, {125, -22}, 30, platform::TextAnchor::MiddleLeft);
        bonus.SetRichText(true);
        auto& row = root.AddComponent<ResourceStats>();
        row.SetTexts(&name, &value, &bonus);
        // The same constant feeds kRunSummarySettleSeconds (1 + 0.5 + 4 * 1 = 5.5), so a changed
        // count-up time has to be changed there, not here.
        row.SetValueFillAnimationDuration(kRunSummaryFillDuration);
    });
}

// The cast gives null both when nothing is resolved and when the bound service is another
// implementation of the interface. BuildRunSummary passes that null on to the summary.
ResourceStorageService* GoldStorage(platform::di::Container& container) {
    return dynamic_cast<ResourceStorageService*>(container.Resolve<IResourceStorageService>());
}

}  // namespace

ReceivedResourcesStats& BuildRunSummary(SceneObject& parent, platform::di::Container& container,
                                        platform::LocalizationPackage* localization) {
    platform::World& world = parent.GetWorld();
    auto& canvas = world.CreateObject("RunSummary", &parent);
    auto& summaryCanvas = canvas.AddComponent<platform::Canvas>();
    summaryCanvas.SetSortOrder(kRunSummarySortOrder);
    // It slides into the lose window, which turns with the screen.
    summaryCanvas.SetTurnsWithScreen(true);
    canvas.AddComponent<platform::RectTransform>();

    // Built inactive: the summary reads its settings and clears its rows when it wakes.
    auto& card = world.CreateObject("ReceivedResourcesStats", &canvas);
    card.SetActive(false);
    Place(card, kCardSize, {kRunSummaryX, kRunSummaryHiddenY});
    auto& rim = card.AddComponent<platform::UiImage>();
    rim.SetColor(kRimColor);
    // Rim, plaque and the group below all let pointer events through, because this canvas sorts
    // above the window whose buttons must stay clickable.
    rim.SetRaycastTarget(false);
    auto& plaque = world.CreateObject("Plaque", &card);
    Place(plaque, kCardSize - Vec2{2 * kRim, 2 * kRim}, {});
    auto& background = plaque.AddComponent<platform::UiImage>();
    background.SetColor(kCardColor);
    background.SetRaycastTarget(false);
    auto& group = card.AddComponent<platform::CanvasGroup>();
    group.SetAlpha(0);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    // The fade gets the same two heights as the summary's settings below, -182 hidden and -112
    // shown. The pairs must stay equal, or the transparency would no longer match the movement.
    card.AddComponent<RunSummaryFade>().Set(&group, kRunSummaryHiddenY, kRunSummaryShownY);

    // Created after the plaque, so as the later sibling it is drawn on top of it.
    auto& rows = world.CreateObject("Rows", &card);
    Place(rows, kCardSize, {});
    auto& layout = rows.AddComponent<platform::HorizontalLayoutGroup>();
    // Two rows fit the card: 400 + 40 + 400 = 840 of its 880 units, which leaves 20 at each end.
    layout.SetSpacing(40);
    layout.SetChildAlignment(platform::TextAnchor::MiddleCenter);

    auto& summary = card.AddComponent<ReceivedResourcesStats>();
    summary.Construct(GoldStorage(container), localization);
    ReceivedResourcesStats::Settings settings;
    settings.hidePosition = {kRunSummaryX, kRunSummaryHiddenY, 0};
    settings.showPosition = {kRunSummaryX, kRunSummaryShownY, 0};
    settings.showDuration = kRunSummaryShowDuration;
    settings.showDelay = kRunSummaryShowDelay;
    settings.resourceGoldTranslationName = "HUD.GOLD";
    settings.resourceExperienceTranslationName = "HUD.EXPERIENCE";
    settings.resourceStatsTemplate = RowTemplate();
    summary.SetSettings(std::move(settings));
    summary.SetResourcesContent(&rows);
    // Has to follow Construct, SetSettings and SetResourcesContent: waking the card earlier would
    // let the summary read settings that are not there yet.
    card.SetActive(true);
    return summary;
}

}  // namespace sg::authoring
