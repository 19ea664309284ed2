// The menu's statistics panel and the player id label.
#include "services/ui/StatisticsBlock.h"

#include <fmt/format.h>

#include "data/IGameContentService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/ISaveService.h"

namespace sg {

// Fills menu labels from services that may be missing: one block lists kill counts by mob kind,
// another component shows the player id. StatisticsBlock::Refresh pulls the data, makes a row from
// the template for each kind that qualifies and hands it to StatisticPanel::Set. Template, content
// and total label must be set before the block is activated, because activation runs Refresh.
void StatisticPanel::SetParts(const Parts& parts) {
    _iconImage = parts.iconImage;
    _valueText = parts.valueText;
    _nameText = parts.nameText;
}

void StatisticPanel::Set(const std::string& sprite, std::int32_t kills, const std::string& name) {
    if (auto* icon = _iconImage.Get()) icon->SetSpriteName(sprite);
    if (auto* value = _valueText.Get()) value->SetText(fmt::format("{}", kills));
    if (auto* label = _nameText.Get()) label->SetText(name);
}

void StatisticsBlock::Construct(IGameContentService* gameContentService, ISaveService* saveService,
                                platform::LocalizationPackage* localization) {
    _gameContentService = gameContentService;
    _saveService = saveService;
    _localization = localization;
}

// TryResolve lets the block work without a service: Refresh tests each pointer before using it.
void StatisticsBlock::InjectFrom(platform::di::Container& container) {
    Construct(container.TryResolve<IGameContentService>(), container.TryResolve<ISaveService>(),
              container.TryResolve<platform::LocalizationPackage>());
}

void StatisticsBlock::SetContent(platform::SceneObject* content) {
    _content = content;
}

void StatisticsBlock::SetTotalMobKillAmountText(platform::Text* text) {
    _totalMobKillAmountText = text;
}

void StatisticsBlock::Refresh() {
    platform::SceneObject* content = _content.Get();
    // Without a content object the total label is left untouched as well.
    if (!content) return;
    platform::World& world = GetWorld();
    for (auto* child : content->GetTransform().Children()) {
        // Gone at the end of the frame; off at once, so the new rows lay out alone.
        child->SetActive(false);
        world.Destroy(child);
    }
    if (_gameContentService)
        for (const auto& mob : _gameContentService->MobsAssets()) {
            const std::int32_t kills = mob->DeathAmountsFromPlayer();
            // A count of 0 or less is skipped before anything is instantiated, so no empty row
            // appears.
            if (kills <= 0) continue;
            auto& row = world.Instantiate(_statisticPanelTemplate, content);
            if (auto* panel = row.GetComponent<StatisticPanel>())
                panel->Set(mob->MainSprite(), kills,
                           _localization ? _localization->GetText(mob->LocalTranslationName())
                                         : mob->LocalTranslationName());
        }
    if (auto* total = _totalMobKillAmountText.Get()) {
        // The total is read from the save record rather than summed from the rows, so the two can
        // differ; without a service or a record it shows 0.
        std::int32_t kills = 0;
        if (_saveService)
            if (const auto& record = _saveService->LocalStatisticsData().TotalMobKillAmountSaveData)
                kills = record->TotalMobKill;
        total->SetText(fmt::format("{}", kills));
    }
}

void PlayerIDViewer::InjectFrom(platform::di::Container& container) {
    Construct(container.TryResolve<ISaveService>());
}

void PlayerIDViewer::OnEnable() {
    auto* label = Object().GetComponent<platform::Text>();
    // The label keeps its present text when there is no save service.
    if (label && _saveService) label->SetText("PLAYER ID: " + _saveService->PlayerID());
}

}  // namespace sg
