// One inventory slot: the item the player put there, shown through the item button on its object.
#pragma once

#include <memory>

#include "core/Notification.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/EventHandlers.h"

namespace sg {

class ItemAsset;
class ItemActivator;

/// A lifted card dropped on the slot (the dragged object carries a card drag handler that has
/// lifted its picture) puts the card's item in it. SetItem binds the slot's item button to the item
/// (picture, amount, ready) and raises SlotOnChangedEvent; a slot whose object has no item button
/// takes nothing. Slots are only ever filled, never emptied, by the player.
class InventorySlot : public platform::Component, public platform::IDropHandler {
public:
    using SlotChangedEvent = Notification<std::shared_ptr<ItemAsset>>;

    SlotChangedEvent SlotOnChangedEvent;

    /// Template set-up: the item's picture and amount, shown only while the slot holds an item.
    void SetViews(platform::SceneObject* itemViews);
    void SetItem(std::shared_ptr<ItemAsset> item);
    const std::shared_ptr<ItemAsset>& CurrentItemAsset() const { return _currentItemAsset; }
    ItemActivator* Activator() const;

    void OnDrop(platform::PointerEventData& e) override;

private:
    std::shared_ptr<ItemAsset> _currentItemAsset;
    platform::Ref<platform::SceneObject> _itemViews;
};

}  // namespace sg
