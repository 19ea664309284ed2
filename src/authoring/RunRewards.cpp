// The end-of-run summary card and the best-score report of a lost run.
#include "authoring/RunRewards.h"

#include <string>
#include <utility>

#include "authoring/RunHud.h"
#include "data/IResourceStorageService.h"
#include "data/ResourceStorageService.h"
#include "platform/di/Container.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "services/GamesServiceReporter.h"
#include "services/ReceivedResourcesStats.h"
#include "services/ResourceStats.h"

namespace sg::authoring {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

constexpr Vec2 kCardSize{400, 340};
constexpr Vec2 kRowSize{370, 96};
constexpr Color kCardColor{0.22f, 0.12f, 0.06f, 0.92f};
constexpr Color kValueColor{1, 0.97f, 0.88f, 1};
/// The player has just seen the stone land and the window fade in; then the card follows.
constexpr float kShowDelay = 1.0f;
constexpr float kShowDuration = 0.5f;
constexpr float kFillDuration = 1.0f;

/// Keeps the card as transparent as the lose window until that window shows, then fades it in
/// with the window (see BuildRunSummary).
class RunSummaryFade : public platform::Component {
public:
    void SetGroup(platform::CanvasGroup* group) { _group = group; }

protected:
    void Update() override {
        platform::CanvasGroup* group = _group.Get();
        if (!group) return;
        const RunWindows* windows = RunWindows::Instance();
        if (!windows || !windows->IsLoseShown()) {
            group->SetAlpha(0);
            return;
        }
        if (group->Alpha() < 1)
            group->SetAlpha(group->Alpha() +
                            GetWorld().GetTime().unscaledDeltaTime / RunWindows::LOSE_FADE_IN);
    }

private:
    platform::Ref<platform::CanvasGroup> _group;
};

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
/// it the counted value and, on the right, the bonus of its multiplier.
platform::ObjectTemplate RowTemplate() {
    return platform::ObjectTemplate("ResourceStats", [](SceneObject& root) {
        root.AddComponent<platform::RectTransform>().SetSizeDelta(kRowSize);
        auto& name =
            Label(root, "Name", {kRowSize.x, 40}, {0, 26}, 34, platform::TextAnchor::MiddleLeft);
        auto& value =
            Label(root, "Value", {220, 52}, {-75, -20}, 46, platform::TextAnchor::MiddleLeft);
        value.SetColor(kValueColor);
        value.SetText("0");
        auto& bonus =
            Label(root, "Multiplier", {150, 52}, {110, -20}, 30, platform::TextAnchor::MiddleRight);
        bonus.SetRichText(true);
        auto& row = root.AddComponent<ResourceStats>();
        row.SetTexts(&name, &value, &bonus);
        row.SetValueFillAnimationDuration(kFillDuration);
    });
}

ResourceStorageService* GoldStorage(platform::di::Container& container) {
    if (container.HasBinding<IResourceStorageService>())
        if (auto* storage =
                dynamic_cast<ResourceStorageService*>(container.Resolve<IResourceStorageService>()))
            return storage;
    return ResourceStorageService::Instance();
}

}  // namespace

ReceivedResourcesStats& BuildRunSummary(SceneObject& parent, platform::di::Container& container,
                                        platform::LocalizationPackage* localization) {
    platform::World& world = parent.GetWorld();
    auto& canvas = world.CreateObject("RunSummary", &parent);
    canvas.AddComponent<platform::Canvas>().SetSortOrder(kRunSummarySortOrder);
    canvas.AddComponent<platform::RectTransform>();

    // Built inactive: the summary reads its settings and clears its rows when it wakes.
    auto& card = world.CreateObject("ReceivedResourcesStats", &canvas);
    card.SetActive(false);
    Place(card, kCardSize, {kRunSummaryX, kRunSummaryShownY});
    auto& background = card.AddComponent<platform::UiImage>();
    background.SetColor(kCardColor);
    background.SetRaycastTarget(false);
    auto& group = card.AddComponent<platform::CanvasGroup>();
    group.SetAlpha(0);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    card.AddComponent<RunSummaryFade>().SetGroup(&group);

    auto& title = Label(card, "Title", {kCardSize.x - 30, 60}, {0, kCardSize.y / 2 - 42}, 42,
                        platform::TextAnchor::MiddleCenter);
    title.SetColor(Color::White());
    title.SetText(localization ? localization->GetText("HUD.RUN_SUMMARY") : "HUD.RUN_SUMMARY");

    auto& rows = world.CreateObject("Rows", &card);
    Place(rows, {kRowSize.x, kCardSize.y - 90}, {0, -35});
    auto& layout = rows.AddComponent<platform::VerticalLayoutGroup>();
    layout.SetSpacing(14);
    layout.SetChildAlignment(platform::TextAnchor::UpperCenter);

    auto& summary = card.AddComponent<ReceivedResourcesStats>();
    summary.Construct(GoldStorage(container), localization);
    ReceivedResourcesStats::Settings settings;
    settings.hidePosition = {kRunSummaryX, ReceivedResourcesStats::DEFAULT_HIDE_POSITION.y, 0};
    settings.showPosition = {kRunSummaryX, kRunSummaryShownY, 0};
    settings.showDuration = kShowDuration;
    settings.showDelay = kShowDelay;
    settings.resourceGoldTranslationName = "HUD.GOLD";
    settings.resourceExperienceTranslationName = "HUD.EXPERIENCE";
    settings.resourceStatsTemplate = RowTemplate();
    summary.SetSettings(std::move(settings));
    summary.SetResourcesContent(&rows);
    card.SetActive(true);
    return summary;
}

std::function<void(std::int32_t, std::function<void(bool)>)> BestScoreReport(
    const SceneContext& context) {
    if (!context.services || !context.services->HasBinding<GamesServiceReporter>()) return {};
    GamesServiceReporter* reporter = context.services->Resolve<GamesServiceReporter>();
    if (!reporter) return {};
    return [reporter](std::int32_t score, std::function<void(bool)> done) {
        reporter->ReportBestScore(score, std::move(done));
    };
}

}  // namespace sg::authoring
