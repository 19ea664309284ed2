// The save service on the embedded SQLite database: what a kill, a heroes save and a full load
// of a player cost. "CPU" is the main thread's own time (the disk work runs on the database's
// worker); "Time" is wall time, which for the load includes the disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/HeroAsset.h"
#include "data/OrdinaryEnemyData.h"
#include "data/ResourceAsset.h"
#include "platform/cloud/sqlite/SqliteCloudDatabase.h"
#include "platform/engine/Random.h"
#include "platform/storage/JsonCodec.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "services/SaveService.h"

namespace {

using namespace sg;

/// A late player with every hero and mob kind of the game, loaded once over a fresh file: every
/// hero owned, levelled and with a learned skill tree of three branches of four skills, so the
/// heroes record is as large as play makes it.
struct SavedPlayer {
    SavedPlayer() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sg-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        database = std::make_unique<platform::SqliteCloudDatabase>(dir, [](std::string_view) {});
        for (int i = 1; i <= 13; ++i) {
            HeroAssetContent content;
            content.playerType = static_cast<PlayerType>(i);
            // As the heroes' content files set it; a level beyond it would be damaged data.
            content.statsValues.maxLevel = 30;
            heroes.push_back(std::make_shared<HeroAsset>(content));
        }
        for (int i = 0; i <= 9; ++i) {
            EnemyDataContent content;
            content.mobType = static_cast<MobType>(i);
            mobs.push_back(std::make_shared<OrdinaryEnemyData>(content));
        }
        gold = std::make_shared<ResourceAsset>(ResourceAssetContent{"Gold"});
        save = std::make_unique<SaveService>(*database, preferences, random);
        save->SetHeroes(heroes);
        save->SetMobs(mobs);
        save->SetResources({gold});
        save->SetContentNames({"GreaterHealingPotion", "LesserHealingPotion", "EnergyPotion",
                               "Bomb", "PotionOfSpeed"},
                              {"Gold"}, {});
        save->StartupLoad();
        save->WaitForStartupLoad();
        for (auto& hero : *save->LocalHeroesData().heroesSaveDatas) {
            hero.isPurchased = true;
            hero.currentLevel = 25;
            hero.currentExpValue = 1234.5f;
            for (int b = 0; b < 3; ++b) {
                TreeSkillBranchData branch{b, true, {}};
                for (int k = 0; k < 4; ++k) branch.branchSkills.push_back({k, k % 2 == 0});
                hero.treeSkillData->treeSkillBranchDatas.push_back(branch);
            }
        }
        save->SaveData(save->LocalHeroesData());
        database->Flush();
        database->Pump();
        // The next loads read the full record back into the heroes.
        auto task = save->LoadData(ISavingData::SavingSource::Users);
        while (!task.IsCompleted()) {
            database->Flush();
            database->Pump();
        }
    }
    /// Lets the worker catch up outside the measured time, as the frames between kills would.
    void CatchUp(benchmark::State& state, std::int64_t every) {
        if (state.iterations() % every != 0) return;
        state.PauseTiming();
        database->Flush();
        database->Pump();
        state.ResumeTiming();
    }
    ~SavedPlayer() {
        save.reset();
        database.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path dir;
    platform::MemoryPreferenceStore preferences;
    platform::Random random{1};
    std::unique_ptr<platform::SqliteCloudDatabase> database;
    std::vector<std::shared_ptr<HeroAsset>> heroes;
    std::vector<std::shared_ptr<EnemyData>> mobs;
    std::shared_ptr<ResourceAsset> gold;
    std::unique_ptr<SaveService> save;
};

/// One kill as a frame sees it: the count changes, the statistics record is written, and the
/// frame's pump hands over whatever the worker has finished.
void BM_KillRewritesStatistics(benchmark::State& state) {
    SavedPlayer player;
    for (auto _ : state) {
        player.mobs[3]->AddStatistics(1);
        player.database->Pump();
        player.CatchUp(state, 64);
    }
    player.database->Flush();
}
BENCHMARK(BM_KillRewritesStatistics)->Unit(benchmark::kMicrosecond);

/// A kill as the hero counts it: the kill, its experience and its gold, three records written.
void BM_KillWithItsRewards(benchmark::State& state) {
    SavedPlayer player;
    for (auto _ : state) {
        player.mobs[3]->AddStatistics(1);
        player.heroes[0]->AddExperience(1);
        player.gold->AddAmount(1, false);
        player.database->Pump();
        player.CatchUp(state, 64);
    }
    player.database->Flush();
}
BENCHMARK(BM_KillWithItsRewards)->Unit(benchmark::kMicrosecond);

void BM_SaveFullHeroesRecord(benchmark::State& state) {
    SavedPlayer player;
    state.counters["bytes"] =
        static_cast<double>(platform::ToJson(player.save->LocalHeroesData()).size());
    for (auto _ : state) {
        player.save->SaveData(player.save->LocalHeroesData());
        player.database->Pump();
        player.CatchUp(state, 16);
    }
    player.database->Flush();
}
BENCHMARK(BM_SaveFullHeroesRecord)->Unit(benchmark::kMicrosecond);

/// A whole load, disk included: fetch, rebuild of the five records and their writes settled.
void BM_FullLoadOfAPlayer(benchmark::State& state) {
    SavedPlayer player;
    for (auto _ : state) {
        auto task = player.save->LoadData(ISavingData::SavingSource::Users);
        while (!task.IsCompleted()) {
            player.database->Flush();
            player.database->Pump();
        }
        player.database->Flush();
        player.database->Pump();
    }
}
BENCHMARK(BM_FullLoadOfAPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
