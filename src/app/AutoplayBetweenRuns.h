// What the autoplay bot does between runs, as a player at the menus would: learn a talent the
// hero has earned and fill the inventory slots with what it holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sg::platform {
class World;
}

namespace sg {
class HeroAsset;
class IGameContentService;
class IResourceStorageService;
class ISaveService;
}  // namespace sg

namespace sg::app {

/// Opens the hero's tree (made by the scene's skill-tree factory, outside every canvas), lets
/// it fill, and buys the cheapest talent that can be learnt now (its branch full and not yet
/// learnt) and that the gold covers: the talent is pressed, then its learn button confirmed
/// with Enter, so the price and the save go the player's way. The tree is removed again.
/// Returns whether a talent was bought; nothing happens without a factory in the scene.
bool BuyCheapestTalent(platform::World& world, HeroAsset& hero);

/// Puts the items held (amount above 0) into the slots, each item once, in the content's
/// order, leaving the rest of the slots as they are, and saves the inventory record when it
/// changed. Returns the slot names in slot order ("null" for an empty slot).
std::vector<std::string> SetSlotsFromHoldings(ISaveService& save,
                                              const IGameContentService& content);

/// The inventory record's names in slot order.
std::vector<std::string> SlotNames(const ISaveService& save);

/// How many talents the hero's saved tree record marks taken.
std::int32_t LearntTalents(const HeroAsset& hero);

}  // namespace sg::app
