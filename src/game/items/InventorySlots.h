// The row of inventory slots: filled from the saved inventory record, saved on every change.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/InventoryData.h"

namespace sg::platform {
class Button;
}

namespace sg {

class IGameContentService;
class ISaveService;
class InventorySlot;
class ItemAsset;
class ItemsContentBlock;

/// On the first frame slot i takes the first content item whose name (its ItemType name, the
/// name of its content file) is record i's inventoryElement; a record naming nothing ("null",
/// an item no longer in the content) leaves its slot empty, and records beyond the row's slots
/// are kept but not shown.
///
/// Game scene (`_isGameSlots`): the slots are the run's item buttons; afterwards every slot
/// without an item, or whose item has run out, is switched off, and so is every later slot
/// holding an item an earlier shown slot holds, so each item shows once, in its first slot.
///
/// Inventory screen: every change of a slot (a drop, a pick) writes each occupied slot's item
/// name into its record and saves the inventory record.
class InventorySlots : public platform::Component, public platform::di::IInjectable {
public:
    void Construct(ISaveService* saveService, IGameContentService* gameContentService) {
        _saveService = saveService;
        _gameContentService = gameContentService;
    }
    void InjectFrom(platform::di::Container& container) override;

    /// Template set-up.
    void SetIsGameSlots(bool value) { _isGameSlots = value; }
    void SetSlots(const std::vector<InventorySlot*>& slots);
    /// Played when the player changes a slot (not when the row is filled from the record).
    void SetChangeClip(platform::AudioClipPtr clip) { _changeClip = std::move(clip); }

    bool IsGameSlots() const { return _isGameSlots; }
    std::vector<InventorySlot*> Slots() const;
    /// The save service's records, one per slot in slot order (empty without a save service).
    std::vector<InventorySaveData>* InventoryData() const;

    void SlotOnChanged(std::shared_ptr<ItemAsset> item);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    bool _isGameSlots = false;
    std::vector<platform::Ref<InventorySlot>> _inventorySlots;
    ISaveService* _saveService = nullptr;
    IGameContentService* _gameContentService = nullptr;
    bool _listening = false;
    platform::AudioClipPtr _changeClip;
};

/// The way to fill a slot without holding and dragging (keyboard, gamepad, a quick tap): pick a
/// card, then press a slot (Place, from the slot's button), which puts the picked item there
/// exactly as a drop would. The pick is the item the screen's item block has selected (a card
/// is picked by selecting it, with a tap or Enter), unless one was picked explicitly (Pick).
class InventoryItemPicker : public platform::Component {
public:
    void Pick(std::shared_ptr<ItemAsset> item) { _picked = std::move(item); }
    void SetItemsBlock(ItemsContentBlock* block);
    std::shared_ptr<ItemAsset> Picked() const;
    /// Puts the picked item in `slot`; false (nothing changes) with nothing picked.
    bool Place(InventorySlot& slot);

private:
    std::shared_ptr<ItemAsset> _picked;
    platform::Ref<platform::Component> _itemsBlock;
};

/// The press of one slot on the inventory screen: the picker puts its item there.
class InventorySlotPickButton : public platform::Component {
public:
    void Setup(InventorySlot* slot, InventoryItemPicker* picker, platform::Button* button);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Press();

    platform::Ref<InventorySlot> _slot;
    platform::Ref<InventoryItemPicker> _picker;
    platform::Ref<platform::Component> _button;
};

}  // namespace sg
