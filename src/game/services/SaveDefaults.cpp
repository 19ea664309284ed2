// New-player records and the reconciliation of stored records with the content lists.
#include "services/SaveDefaults.h"

#include <algorithm>

namespace sg {

namespace {

// Builds the records of a new player from lists of content names, and fits stored hero and item
// records to those lists. The functions keep no state: the NewPlayer ones return fresh records,
// while the Reconcile ones change the given record in place. Names are compared exactly, and both
// paths make hero entries through NewHeroEntry. The nested lists and the current hero are
// dereferenced untested, so a record passed in must hold them.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Ownership follows from being the current hero. Each entry gets a TreeSkillData of its own, since
// entries pointing at the same one would share their skills.
HeroesSaveData NewHeroEntry(std::int32_t index, const std::string& name, bool isCurrent,
                            bool isNew) {
    HeroesSaveData entry;
    entry.index = index;
    entry.playerType = name;
    entry.isPurchased = isCurrent;
    entry.currentLevel = 1;
    entry.currentExpValue = 0.0f;
    entry.treeSkillData = std::make_shared<TreeSkillData>();
    entry.IsNew = isNew;
    return entry;
}

}  // namespace

// The names Ashmo and B give Ashmo index 0, owned, and B index 1, not owned. No entry is marked
// new, unlike those added by ReconcileHeroesData.
HeroesData SaveDefaults::NewPlayerHeroesData(const std::vector<std::string>& heroes) {
    HeroesData data;
    data.currentHero->currentPlayerType = std::string(DEFAULT_HERO_NAME);
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        data.heroesSaveDatas->push_back(NewHeroEntry(static_cast<std::int32_t>(i), heroes[i],
                                                     heroes[i] == DEFAULT_HERO_NAME, false));
    }
    return data;
}

ResourcesData SaveDefaults::NewPlayerResourcesData(const std::vector<std::string>& resources) {
    ResourcesData data;
    for (const auto& name : resources) {
        data.resourcesSaveDatas->push_back(
            ResourcesSaveData{name, name == GOLD_NAME ? NEW_PLAYER_GOLD : 0.0f});
    }
    return data;
}

// Walks the content, not the starter list, so a starter item that the content lacks gets no entry.
ItemsData SaveDefaults::NewPlayerItemsData(const std::vector<std::string>& items) {
    ItemsData data;
    for (const auto& name : items) {
        ItemsSaveData entry(name);
        const bool starter = std::find(NEW_PLAYER_ITEMS.begin(), NEW_PLAYER_ITEMS.end(), name) !=
                             NEW_PLAYER_ITEMS.end();
        entry.amount = starter ? NEW_PLAYER_ITEM_AMOUNT : 0;
        data.itemsSaveDatas->push_back(std::move(entry));
    }
    return data;
}

InventoryData SaveDefaults::NewPlayerInventoryData() {
    InventoryData data;
    // Replaces whatever the list holds by default, so the slot count is exact.
    data.InventorySaveDatas->assign(INVENTORY_SLOT_COUNT,
                                    InventorySaveData{InventorySaveData::EMPTY_SLOT});
    return data;
}

StatisticsData SaveDefaults::NewPlayerStatisticsData(const std::vector<std::string>& mobs) {
    StatisticsData data;
    for (const auto& name : mobs) data.MobKillStatisticsSaveDatas->push_back({name, 0});
    return data;
}

PlayerSaveRecords SaveDefaults::NewPlayerRecords(const SaveContentNames& content) {
    return PlayerSaveRecords{NewPlayerHeroesData(content.heroes),
                             NewPlayerResourcesData(content.resources),
                             NewPlayerItemsData(content.items), NewPlayerInventoryData(),
                             NewPlayerStatisticsData(content.mobs)};
}

// Works in a fixed order: drop entries, settle the current hero, add missing entries, then grant
// ownership. With content Ashmo, B and stored entries Old (current), B, it drops Old, makes Ashmo
// current and appends Ashmo with index 0, owned and marked new. Entries that stay keep their
// stored order and index.
void SaveDefaults::ReconcileHeroesData(HeroesData& data, const std::vector<std::string>& heroes) {
    auto& entries = *data.heroesSaveDatas;
    std::erase_if(entries,
                  [&](const HeroesSaveData& e) { return !Contains(heroes, e.playerType); });
    // A current hero that left the content (or a record without one) would leave the game scene
    // without a hero: the player goes back to the default hero, which every player owns.
    const bool currentLost = !Contains(heroes, data.currentHero->currentPlayerType);
    // An empty content list offers no hero to fall back on, and front() needs at least one.
    if (currentLost && !heroes.empty()) {
        data.currentHero->currentPlayerType = Contains(heroes, std::string(DEFAULT_HERO_NAME))
                                                  ? std::string(DEFAULT_HERO_NAME)
                                                  : heroes.front();
    }
    // Taken after the fallback is settled, so that a new entry made below for the fallback hero
    // comes out owned.
    const std::string& current = data.currentHero->currentPlayerType;
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        const bool present = std::any_of(entries.begin(), entries.end(),
                                         [&](const auto& e) { return e.playerType == heroes[i]; });
        if (!present) {
            entries.push_back(
                NewHeroEntry(static_cast<std::int32_t>(i), heroes[i], heroes[i] == current, true));
        }
    }
    // Covers a fallback hero that already had an entry, perhaps not purchased: the loop above adds
    // only missing entries and leaves that one alone. When the current hero was not lost, stored
    // ownership stays as it is.
    if (currentLost) {
        for (auto& entry : entries) {
            if (entry.playerType == current) {
                entry.isPurchased = true;
                break;
            }
        }
    }
}

// Entries that stay keep their amount and order, and missing ones are appended in content order.
// The starter amounts of a new player are not handed out here, even for a starter item.
void SaveDefaults::ReconcileItemsData(ItemsData& data, const std::vector<std::string>& items) {
    auto& entries = *data.itemsSaveDatas;
    std::erase_if(entries, [&](const ItemsSaveData& e) { return !Contains(items, e.itemName); });
    for (const auto& name : items) {
        const bool present = std::any_of(entries.begin(), entries.end(),
                                         [&](const auto& e) { return e.itemName == name; });
        if (!present) {
            ItemsSaveData entry(name);
            entry.isNew = true;
            entries.push_back(std::move(entry));
        }
    }
}

}  // namespace sg
