// One inventory slot and the row of them.
#include "items/InventorySlot.h"

#include "data/IGameContentService.h"
#include "data/ItemAsset.h"
#include "items/CardImageDragHandler.h"
#include "items/InventorySlots.h"
#include "items/ItemActivator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "services/Audio.h"
#include "services/ISaveService.h"
#include "services/ui/ItemCard.h"
#include "services/ui/ItemsContentBlock.h"

namespace sg {

// Keeps a row of slots in step with the saved inventory records. A drop or a button press ends in
// SetItem, which binds the slot's item button and raises the slot's notification; the row listens
// to it and writes the item names back to the records. Start runs the other way, from records to
// slots, with the listener detached. Records and slots are matched by index alone, so the order
// given to SetSlots decides which record belongs to which slot.
ItemActivator* InventorySlot::Activator() const {
    return Object().GetComponent<ItemActivator>();
}

// The item is read from the card being dragged, found through the handler on the dragged object.
// With nothing dragged, or an object without that handler, the slot keeps what it has.
void InventorySlot::OnDrop(platform::PointerEventData& e) {
    platform::SceneObject* dragged = e.pointerDrag.Get();
    const auto* handler = dragged ? dragged->GetComponent<CardImageDragHandler>() : nullptr;
    // Only a lifted card counts: a swipe of the card row that happens to end here is no drop.
    if (!handler || !handler->IsDrag()) return;
    if (const ItemCard* card = handler->ItemCard()) SetItem(card->CurrentItemAsset());
}

// Visibility is set from the current item here and again in SetItem, so views and item may arrive
// in either order.
void InventorySlot::SetViews(platform::SceneObject* itemViews) {
    _itemViews = itemViews;
    if (itemViews) itemViews->SetActive(_currentItemAsset != nullptr);
}

// The item is stored before the event is raised because InventorySlots::SlotOnChanged ignores its
// argument and reads CurrentItemAsset from the slots. Raising first would save the previous item's
// name.
void InventorySlot::SetItem(std::shared_ptr<ItemAsset> item) {
    ItemActivator* activator = Activator();
    if (!activator) return;
    _currentItemAsset = std::move(item);
    if (!_currentItemAsset) return;
    activator->SetItemAsset(_currentItemAsset);
    if (platform::SceneObject* views = _itemViews.Get()) views->SetActive(true);
    SlotOnChangedEvent.Raise(_currentItemAsset);
}

void InventorySlots::InjectFrom(platform::di::Container& container) {
    Construct(container.Resolve<ISaveService>(), container.Resolve<IGameContentService>());
}

void InventorySlots::SetSlots(const std::vector<InventorySlot*>& slots) {
    _inventorySlots.clear();
    for (InventorySlot* slot : slots) _inventorySlots.emplace_back(slot);
}

// A slot that is gone gives a null entry instead of being skipped, so positions still match the
// records; callers must check each pointer.
std::vector<InventorySlot*> InventorySlots::Slots() const {
    std::vector<InventorySlot*> out;
    for (const auto& ref : _inventorySlots) out.push_back(ref.Get());
    return out;
}

std::vector<InventorySaveData>* InventorySlots::InventoryData() const {
    return _saveService ? _saveService->LocalInventoryData().InventorySaveDatas.get() : nullptr;
}

// A game row never subscribes, so it never writes the records. The _listening flag keeps a second
// call from adding the handler twice, which matters because Start calls this directly.
void InventorySlots::OnEnable() {
    if (_isGameSlots || _listening) return;
    for (const auto& ref : _inventorySlots)
        if (InventorySlot* slot = ref.Get())
            slot->SlotOnChangedEvent.Add(this, &InventorySlots::SlotOnChanged);
    _listening = true;
}

void InventorySlots::OnDisable() {
    if (!_listening) return;
    for (const auto& ref : _inventorySlots)
        if (InventorySlot* slot = ref.Get())
            slot->SlotOnChangedEvent.Remove(this, &InventorySlots::SlotOnChanged);
    _listening = false;
}

void InventorySlots::Start() {
    const std::vector<InventorySaveData>* records = InventoryData();
    if (records && _gameContentService) {
        // Filling the row from the record is not a change of it: nothing is saved meanwhile.
        const bool wasListening = _listening;
        // SetItem raises the change event even while loading. Left attached, the handler would
        // save and play the clip once for each filled slot.
        OnDisable();
        // With 5 records and 3 slots, count is 3 and the last two records are not touched.
        const std::size_t count = std::min(records->size(), _inventorySlots.size());
        for (std::size_t i = 0; i < count; ++i) {
            InventorySlot* slot = _inventorySlots[i].Get();
            if (!slot) continue;
            for (const auto& item : _gameContentService->ItemAssets()) {
                if (item && item->TypeName() == (*records)[i].inventoryElement) {
                    slot->SetItem(item);
                    break;
                }
            }
        }
        // Listening resumes only if it was on before, so loading doesn't subscribe a row that was
        // not listening.
        if (wasListening) OnEnable();
    }
    // Hiding comes after filling, since it judges each slot by the item it now holds.
    if (!_isGameSlots) return;
    for (std::size_t i = 0; i < _inventorySlots.size(); ++i) {
        InventorySlot* slot = _inventorySlots[i].Get();
        // A slot switched off by an earlier pass is skipped here, so it can't hide the slot that
        // replaced it. With items A, B, A, slot 0 hides slot 2, slot 1 hides nothing, and slot 2
        // is passed over.
        if (!slot || !slot->Object().ActiveSelf()) continue;
        const auto& item = slot->CurrentItemAsset();
        if (!item || item->Amount() <= 0) {
            slot->Object().SetActive(false);
            continue;
        }
        for (std::size_t j = 0; j < _inventorySlots.size(); ++j) {
            InventorySlot* other = _inventorySlots[j].Get();
            // Items are compared by pointer: slots filled from the same content entry share one
            // asset object.
            if (j != i && other && other->CurrentItemAsset() == item)
                other->Object().SetActive(false);
        }
    }
}

// The handler's type is the slot notification's, which hands the item by value.
void InventorySlots::SlotOnChanged(
    std::shared_ptr<ItemAsset> /*item*/) {  // NOLINT(performance-unnecessary-value-param)
    std::vector<InventorySaveData>* records = InventoryData();
    if (!records) return;
    // The whole row is rewritten, not just the changed slot. An empty slot leaves its record as it
    // was, so a name that matched no content item survives the save.
    for (std::size_t i = 0; i < records->size() && i < _inventorySlots.size(); ++i) {
        InventorySlot* slot = _inventorySlots[i].Get();
        if (slot && slot->CurrentItemAsset())
            (*records)[i].inventoryElement = std::string(slot->CurrentItemAsset()->TypeName());
    }
    // _saveService can't be null here, because InventoryData returns null without it and the
    // method has already left.
    _saveService->SaveData(_saveService->LocalInventoryData());
    if (_changeClip)
        Audio::CreateAudioSourceObject(GetWorld(), "Inventory Slot Audio Clip", _changeClip,
                                       Audio::SetupMixer(GetWorld()).sound, false);
}

void InventoryItemPicker::SetItemsBlock(ItemsContentBlock* block) {
    _itemsBlock = block;
}

std::shared_ptr<ItemAsset> InventoryItemPicker::Picked() const {
    if (_picked) return _picked;
    // The reference is held as a plain Component, but SetItemsBlock accepts only an
    // ItemsContentBlock, so the static cast is valid; a null pointer stays null through it.
    const auto* block = static_cast<const ItemsContentBlock*>(_itemsBlock.Get());
    return block ? block->SelectedItem() : nullptr;
}

// True means that an item was picked and handed to the slot. The pick is not cleared, so the same
// item can be placed in several slots in turn.
bool InventoryItemPicker::Place(InventorySlot& slot) {
    std::shared_ptr<ItemAsset> picked = Picked();
    if (!picked) return false;
    slot.SetItem(std::move(picked));
    return true;
}

// Call this before the component is enabled: OnEnable subscribes to the button known at that
// moment.
void InventorySlotPickButton::Setup(InventorySlot* slot, InventoryItemPicker* picker,
                                    platform::Button* button) {
    _slot = slot;
    _picker = picker;
    _button = button;
}

void InventorySlotPickButton::OnEnable() {
    if (auto* button = static_cast<platform::Button*>(_button.Get()))
        button->onClick.Add(this, &InventorySlotPickButton::Press);
}

void InventorySlotPickButton::OnDisable() {
    if (auto* button = static_cast<platform::Button*>(_button.Get()))
        button->onClick.Remove(this, &InventorySlotPickButton::Press);
}

// Slot and picker are fetched at each press, and the press does nothing if either is gone.
void InventorySlotPickButton::Press() {
    InventorySlot* slot = _slot.Get();
    InventoryItemPicker* picker = _picker.Get();
    if (slot && picker) picker->Place(*slot);
}

}  // namespace sg
