// The gold counter's refresh on every change of gold.
#include "services/ui/UIGoldBlock.h"

#include "data/IResourceStorageService.h"
#include "game_scene/TextAnimation.h"
#include "platform/ui/Text.h"

namespace sg {

// Counts the gold text up from zero whenever the block is shown or gold changes, subscribing in
// OnEnable and unsubscribing in OnDisable from the same service.
void UIGoldBlock::OnEnable() {
    if (!_resourceStorageService) return;
    Refresh();
    _resourceStorageService->GoldAmountChanged().Add(this, &UIGoldBlock::Refresh);
    // Remembered separately because Construct may swap the service while subscribed; OnDisable
    // must remove the handler from this one.
    _subscribedTo = _resourceStorageService;
}

void UIGoldBlock::OnDisable() {
    if (_subscribedTo) _subscribedTo->GoldAmountChanged().Remove(this, &UIGoldBlock::Refresh);
    _subscribedTo = nullptr;
}

void UIGoldBlock::Refresh() {
    auto* text = _goldValueText.Get();
    if (!text || !_resourceStorageService) return;
    _count.Kill();
    const float gold = _resourceStorageService->GetResourceAmount(ResourceType::Gold);
    _count = TextAnimation::IntNumberAnimation(*text, 0, gold, GOLD_COUNT_DURATION);
}

}  // namespace sg
