// What a new player starts with, and how stored hero and item records follow the content list.
//
// The content lists are given as the names of their enumeration values (PlayerType, ItemType,
// ResourceType, MobType), in content order, so the rules work before every kind of content asset
// exists and can be tested without them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/HeroesData.h"
#include "services/InventoryData.h"
#include "services/ItemsData.h"
#include "services/ResourcesData.h"
#include "services/StatisticsData.h"

namespace sg {

/// Names of the content's assets of each kind, in content order.
struct SaveContentNames {
    std::vector<std::string> heroes;
    std::vector<std::string> items;
    std::vector<std::string> resources;
    std::vector<std::string> mobs;
};

/// The five records of one player.
struct PlayerSaveRecords {
    HeroesData heroes;
    ResourcesData resources;
    ItemsData items;
    InventoryData inventory;
    StatisticsData statistics;
};

struct SaveDefaults {
    /// The current (and only owned) hero of a new player.
    static constexpr std::string_view DEFAULT_HERO_NAME = "Ashmo";
    static constexpr std::string_view GOLD_NAME = "Gold";
    static constexpr float NEW_PLAYER_GOLD = 50.0f;
    static constexpr std::int32_t NEW_PLAYER_ITEM_AMOUNT = 3;
    static constexpr std::array<std::string_view, 3> NEW_PLAYER_ITEMS = {"GreaterHealingPotion",
                                                                         "EnergyPotion", "Bomb"};
    static constexpr int INVENTORY_SLOT_COUNT = 3;

    /// One entry per hero, current hero Ashmo, owned only it; level 1, no experience.
    static HeroesData NewPlayerHeroesData(const std::vector<std::string>& heroes);
    /// Gold starts at 50, every other resource at 0.
    static ResourcesData NewPlayerResourcesData(const std::vector<std::string>& resources);
    /// Three each of the starter items, 0 of the rest.
    static ItemsData NewPlayerItemsData(const std::vector<std::string>& items);
    /// Three empty slots.
    static InventoryData NewPlayerInventoryData();
    /// No kills, one entry per ordinary mob.
    static StatisticsData NewPlayerStatisticsData(const std::vector<std::string>& mobs);
    static PlayerSaveRecords NewPlayerRecords(const SaveContentNames& content);

    /// A stored heroes record made to match the content: entries of heroes that no longer exist
    /// are removed; heroes without an entry get a new one (level 1, owned only when current,
    /// marked new) with their content position as index. A current hero that is not in the
    /// content any more is replaced by the default hero (or the first content hero when the
    /// default one is gone too), which is then owned.
    static void ReconcileHeroesData(HeroesData& data, const std::vector<std::string>& heroes);
    /// Same for items: removed when gone, new ones at amount 0 and marked new.
    static void ReconcileItemsData(ItemsData& data, const std::vector<std::string>& items);
};

}  // namespace sg
