// A small content set (two heroes, three items, gold, two mob kinds) and a save service over a
// database the test chooses, with the log lines of the game and of the storage kept apart.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "data/HeroAsset.h"
#include "data/ItemAsset.h"
#include "data/OrdinaryEnemyData.h"
#include "data/ResourceAsset.h"
#include "platform/cloud/IRowStore.h"
#include "platform/cloud/MemoryRowStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/StorageErrorSink.h"
#include "services/SaveService.h"

namespace sg::test {

inline std::shared_ptr<HeroAsset> MakeHero(PlayerType type) {
    HeroAssetContent content;
    content.playerType = type;
    content.statsValues = StatsValues(100.0f, 20);
    return std::make_shared<HeroAsset>(content);
}

inline std::shared_ptr<ItemAsset> MakeItem(ItemType type) {
    ItemAssetContent content;
    content.itemType = type;
    content.itemName = std::string(ToString(type));
    return std::make_shared<ItemAsset>(content);
}

inline std::shared_ptr<OrdinaryEnemyData> MakeMob(MobType type) {
    EnemyDataContent content;
    content.mobType = type;
    return std::make_shared<OrdinaryEnemyData>(content);
}

/// The content assets live across "restarts" like those of a process would be re-read: each
/// session makes them anew (MakeContent) so nothing carries over in memory.
struct SaveContent {
    std::vector<std::shared_ptr<HeroAsset>> heroes{MakeHero(PlayerType::Ashmo),
                                                   MakeHero(PlayerType::Mushembo)};
    std::vector<std::shared_ptr<ItemAsset>> items{MakeItem(ItemType::GreaterHealingPotion),
                                                  MakeItem(ItemType::PotionOfSpeed),
                                                  MakeItem(ItemType::Bomb)};
    std::vector<std::shared_ptr<ResourceAsset>> resources{
        std::make_shared<ResourceAsset>(ResourceAssetContent{"Gold"})};
    std::vector<std::shared_ptr<EnemyData>> mobs{MakeMob(MobType::YellowButterfly),
                                                 MakeMob(MobType::Snail)};

    void GiveTo(SaveService& save) const {
        save.SetHeroes(heroes);
        save.SetItems(items);
        save.SetResources(resources);
        save.SetMobs(mobs);
    }
};

/// Rows in memory on a disk that can be made full: while it is, every write fails as SQLite's
/// does ("database or disk is full") and nothing changes.
class FillableRows final : public platform::IRowStore {
public:
    void Begin(bool forWriting) override {
        if (forWriting && full) throw platform::RowStoreError("database or disk is full");
        _rows.Begin(forWriting);
    }
    void Commit() override { _rows.Commit(); }
    void Rollback() noexcept override { _rows.Rollback(); }
    std::optional<std::string> Get(const std::string& path) override { return _rows.Get(path); }
    void ForEachBelow(const std::string& path, const RowVisitor& visit) override {
        _rows.ForEachBelow(path, visit);
    }
    void Put(const std::string& path, std::string_view json) override { _rows.Put(path, json); }
    void Erase(const std::string& path) override { _rows.Erase(path); }
    void EraseBelow(const std::string& path) override { _rows.EraseBelow(path); }
    void PutAside(const std::string& path, std::string_view json,
                  const std::string& reason) override {
        _rows.PutAside(path, json, reason);
    }
    std::string AsideLocation() const override { return "memory"; }
    bool full = false;

private:
    platform::MemoryRowStore _rows;
};

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalEventService::Clear();
        world.CreateObject("debug").AddComponent<DebugService>().SetDebugMode(true);
    }
    void TearDown() override { GlobalEventService::Clear(); }

    /// The lines the save wrote about damaged or lost data.
    std::vector<std::string> ProblemLines() const {
        std::vector<std::string> lines;
        for (const auto& line : sink.Lines())
            if (line.level == platform::LogLevel::Error && line.text.starts_with("save: "))
                lines.push_back(line.text);
        return lines;
    }

    platform::World world;
    platform::MemoryLogSink sink;
    platform::ScopedLogSink scoped{sink};
    platform::MemoryPreferenceStore preferences;
    platform::Random random{5};
    std::vector<std::string> storageReports;
    platform::StorageErrorSink storageSink = [this](std::string_view line) {
        storageReports.emplace_back(line);
    };
};

}  // namespace sg::test
