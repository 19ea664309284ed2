// Doubles for the economy tests: a save holding the gold record, a debug log journal and a
// world with the tween system, where the gold storage lives on its own object.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "data/ResourceAsset.h"
#include "data/ResourceStorageService.h"
#include "game/LogJournal.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/tween/TweenSystem.h"
#include "services/ISaveService.h"

namespace sg::test {

using EconomyJournal = LogJournal;

/// Only the resources record is real; the gold asset reads and changes it.
struct GoldSave : ISaveService {
    ResourcesData resources;
    Notification<> loaded;
    std::string id = "economy";

    Notification<>& OnDataLoadedFinishEvent() override { return loaded; }
    HeroesData LocalHeroesData() const override { return {}; }
    ResourcesData LocalResourcesData() const override { return resources; }
    ItemsData LocalItemsData() const override { return {}; }
    InventoryData LocalInventoryData() const override { return {}; }
    StatisticsData LocalStatisticsData() const override { return {}; }
    const std::string& PlayerID() override { return id; }
    const ISavingData& SaveData(const ISavingData& data) override { return data; }
};

class EconomyTest : public ::testing::Test {
protected:
    EconomyTest() {
        GlobalEventService::Clear();
        world.AddSystem<platform::TweenSystem>();
        world.CreateObject("Debug").AddComponent<DebugService>();
        world.Step();
        DebugService::Instance()->SetDebugMode(true);
    }
    ~EconomyTest() override { GlobalEventService::Clear(); }

    /// A gold asset holding `amount`, handed to a fresh storage service.
    ResourceStorageService& MakeStorage(float amount, bool withGold = true) {
        save.resources.resourcesSaveDatas->push_back({"Gold", amount});
        gold = std::make_shared<ResourceAsset>(
            ResourceAssetContent{"Gold", ResourceType::Gold, "hud/coin", "info", 50});
        gold->Construct(&save);
        auto& storage =
            world.CreateObject("ResourceStorageService").AddComponent<ResourceStorageService>();
        if (withGold) storage.SetResourceAssets({gold});
        return storage;
    }
    float StoredGold() const { return (*save.resources.resourcesSaveDatas)[0].amount; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.f / 60.f);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    EconomyJournal journal;
    platform::ScopedLogSink sink{journal};
    platform::World world;
    GoldSave save;
    std::shared_ptr<ResourceAsset> gold;
};

}  // namespace sg::test
