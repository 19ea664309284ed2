// The save service on the embedded SQLite database and on the CouchDB server backend (against the
// test server on loopback): what a kill, a heroes save and a full load of a player cost, and how
// fast the server backend sends. "CPU" is the main thread's own time (the disk and network work
// runs on the database's threads); "Time" is wall time, which for the load includes the disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchCouchServer.h"
#include "data/HeroAsset.h"
#include "data/OrdinaryEnemyData.h"
#include "data/ResourceAsset.h"
#include "platform/cloud/couch/CouchCloudDatabase.h"
#include "platform/cloud/sqlite/SqliteCloudDatabase.h"
#include "platform/engine/Random.h"
#include "platform/storage/JsonCodec.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "services/SaveMergeRules.h"
#include "services/SaveService.h"

namespace {

using namespace sg;

/// A late player with every hero and mob kind of the game, loaded once over a fresh file: every
/// hero owned, levelled and with a learned skill tree of three branches of four skills, so the
/// heroes record is as large as play makes it.
/// The test server, started once when a benchmark of the server backend first needs it.
bench::BenchCouchServer& Server() {
    static bench::BenchCouchServer server;
    return server;
}

std::filesystem::path ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sg-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

std::unique_ptr<platform::CouchCloudDatabase> OpenCouch(const std::filesystem::path& dir,
                                                        const std::string& url) {
    platform::CouchCloudDatabase::Settings settings;
    settings.serverUrl = url;
    settings.dataDirectory = dir;
    settings.merge = SaveMergeRules();
    settings.retryDelay = std::chrono::milliseconds(50);
    return std::make_unique<platform::CouchCloudDatabase>(std::move(settings),
                                                          [](std::string_view) {});
}

struct SavedPlayer {
    explicit SavedPlayer(bool onServer = false) {
        dir = ScratchDirectory();
        if (onServer) {
            Server().MakePlayer(dir);
            database = OpenCouch(dir, Server().Url());
        } else {
            database =
                std::make_unique<platform::SqliteCloudDatabase>(dir, [](std::string_view) {});
        }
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
    std::unique_ptr<platform::NodeDatabase> database;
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
/// Arg 1: on the server backend (journal in the same SQLite file, sending on its own thread).
void BM_KillWithItsRewards(benchmark::State& state) {
    if (state.range(0) == 1 && !Server().Running()) {
        state.SkipWithError("the test server is not installed (scripts/setup)");
        return;
    }
    SavedPlayer player(state.range(0) == 1);
    for (auto _ : state) {
        player.mobs[3]->AddStatistics(1);
        player.heroes[0]->AddExperience(1);
        player.gold->AddAmount(1, false);
        player.database->Pump();
        player.CatchUp(state, 64);
    }
    player.database->Flush();
}
BENCHMARK(BM_KillWithItsRewards)->Arg(0)->Unit(benchmark::kMicrosecond);
// A fixed count: the worker's share (row and journal) is paused out, and would make the
// framework's own search for a count take minutes.
BENCHMARK(BM_KillWithItsRewards)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

/// Writes the server has taken per second, sustained: kill-sized records of five nodes written
/// as fast as the main thread can, until the server holds the last of them.
void BM_ServerWritesPerSecond(benchmark::State& state) {
    if (!Server().Running()) {
        state.SkipWithError("the test server is not installed (scripts/setup)");
        return;
    }
    const std::filesystem::path dir = ScratchDirectory();
    Server().MakePlayer(dir);
    auto db = OpenCouch(dir, Server().Url());
    std::int64_t written = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 2000; ++i, ++written) {
            db->Root()
                .Child("Users/1_234567/N" + std::to_string(i % 5))
                .SetRawJsonValueAsync(R"({"TotalMobKill":)" + std::to_string(written) + "}");
            db->Pump();
        }
        db->WaitUntilSynced(std::chrono::seconds(60));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(written);
    db.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ServerWritesPerSecond)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

/// 1,000 kills played without the server (statistics, gold and heroes of each in the journal),
/// then a launch with the server back: the time until the server has all of them.
void BM_SendJournalOf1000Writes(benchmark::State& state) {
    if (!Server().Running()) {
        state.SkipWithError("the test server is not installed (scripts/setup)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path dir = ScratchDirectory();
        Server().MakePlayer(dir);
        {
            auto offline = OpenCouch(dir, "http://127.0.0.1:9");
            const char* records[] = {"Statistics", "Resources", "Heroes"};
            for (int i = 0; i < 1000; ++i)
                offline->Root()
                    .Child(std::string("Users/1_234567/") + records[i % 3])
                    .SetRawJsonValueAsync(R"({"amount":)" + std::to_string(i) + "}");
            offline->Flush();
        }
        const auto start = std::chrono::steady_clock::now();
        auto online = OpenCouch(dir, Server().Url());
        online->WaitUntilSynced(std::chrono::seconds(60));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        online.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SendJournalOf1000Writes)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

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
