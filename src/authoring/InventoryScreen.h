// The inventory screen's own parts: the lift-and-drag parts of an item card, and the row of
// inventory slots with the keyboard way of filling them.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/di/Container.h"
#include "platform/engine/SceneObject.h"

namespace sg {
class CardSettings;
class InventoryItemPicker;
class InventorySlots;
class ItemsContentBlock;
}  // namespace sg

namespace sg::authoring {

/// Gives an item card (its root and its view) what lifting needs: the hold ring over the card,
/// the lifted picture in a full-screen layer of its own (drawn over every scroll view, switched
/// off) and the drag handler, with `_delayToDrag` 2 and `liftClip` as it lifts. The card is
/// not draggable until its item block makes it so (the inventory's row cards).
void AddCardDragParts(platform::SceneObject& card, CardSettings& settings,
                      platform::AudioClipPtr liftClip);

struct InventorySlotRow {
    InventorySlots* slots = nullptr;
    InventoryItemPicker* picker = nullptr;
};

/// The row of INVENTORY_SLOT_COUNT slots, centred in `parent` (which it fills): each a framed
/// square that takes drops, shows its item's picture and amount, and is a button that puts the
/// item the block has selected into it (the keyboard and gamepad way). Every change is saved.
/// `dropClip` plays when a slot takes an item.
InventorySlotRow BuildInventorySlotRow(platform::SceneObject& parent, ItemsContentBlock* block,
                                       platform::AudioClipPtr dropClip);

/// Fits the inventory screen's item block (inventory variant) with its slots: the description
/// of the selected item shrinks to the top of the block's panel, a hint says how to fill a slot,
/// and the slot row takes the rest of the panel, between the selected item's card and the row
/// of held items' cards.
InventorySlotRow FitInventoryScreen(ItemsContentBlock& items, platform::di::Container& container,
                                    platform::AudioClipPtr dropClip);

}  // namespace sg::authoring
