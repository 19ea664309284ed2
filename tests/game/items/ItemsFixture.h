// Doubles for the item tests: a save holding item and gold records, and a log journal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/DebugService.h"
#include "game/LogJournal.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "services/ISaveService.h"

namespace sg::test {

using ItemsJournal = LogJournal;

/// The records content assets read and change; SaveData counts the writes per record.
struct ItemsSave : ISaveService {
    ItemsData items;
    ResourcesData resources;
    Notification<> loaded;
    std::string id = "test";
    int itemWrites = 0;
    int resourceWrites = 0;

    void AddItem(std::string name, int amount, bool isNew = false) {
        ItemsSaveData record(std::move(name));
        record.amount = amount;
        record.isNew = isNew;
        items.itemsSaveDatas->push_back(record);
    }
    void AddResource(std::string type, float amount) {
        resources.resourcesSaveDatas->push_back({std::move(type), amount});
    }

    Notification<>& OnDataLoadedFinishEvent() override { return loaded; }
    HeroesData LocalHeroesData() const override { return {}; }
    ResourcesData LocalResourcesData() const override { return resources; }
    ItemsData LocalItemsData() const override { return items; }
    InventoryData LocalInventoryData() const override { return {}; }
    StatisticsData LocalStatisticsData() const override { return {}; }
    const std::string& PlayerID() override { return id; }
    const ISavingData& SaveData(const ISavingData& data) override {
        if (data.GetSavingData() == ISavingData::SavingData::Items) ++itemWrites;
        if (data.GetSavingData() == ISavingData::SavingData::Resources) ++resourceWrites;
        return data;
    }
};

/// A world whose log channel is in debug mode, so the game's log lines reach the journal.
struct DebugWorld {
    ItemsJournal journal;
    platform::ScopedLogSink sink{journal};
    platform::World world;
    DebugService* debug = nullptr;

    DebugWorld() {
        debug = &world.CreateObject("Debug").AddComponent<DebugService>();
        world.Step();
        debug->SetDebugMode(true);
    }
};

}  // namespace sg::test
