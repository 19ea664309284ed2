// Cloud database costs: saving a full Heroes record, loading a whole player, and what a save
// costs the frame on the main thread (the goal: a kill well under 0.2 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/cloud/DatabaseReference.h"
#include "platform/cloud/sqlite/SqliteCloudDatabase.h"

namespace {

using namespace sg::platform;
using Clock = std::chrono::steady_clock;

// A Heroes record the size a veteran player's is: thirteen heroes with full skill trees.
std::string HeroesRecord() {
    std::string json = R"({"currentHero":{"currentPlayerType":"Ashmo"},"heroesSaveDatas":[)";
    for (int h = 0; h < 13; ++h) {
        if (h) json += ',';
        json += R"({"index":)" + std::to_string(h) + R"(,"playerType":"Hero)" + std::to_string(h) +
                R"(","isPurchased":true,"currentLevel":17,"currentExpValue":123.45,)"
                R"("treeSkillData":{"treeSkillBranchDatas":[)";
        for (int b = 0; b < 4; ++b) {
            if (b) json += ',';
            json += R"({"branchIndex":)" + std::to_string(b) +
                    R"(,"branchLearned":true,"branchSkills":[)";
            for (int s = 0; s < 8; ++s) {
                if (s) json += ',';
                json += R"({"branchSkillIndex":)" + std::to_string(s) +
                        R"(,"isBranchSkillUsed":false})";
            }
            json += "]}";
        }
        json += R"(]},"IsNew":false})";
    }
    return json + "]}";
}

const std::string STATISTICS =
    R"({"TotalMobKillAmountSaveData":{"TotalMobKill":4211},"MobKillStatisticsSaveDatas":[)"
    R"({"MobType":"YellowButterfly","DeathsAmount":812},{"MobType":"GreenButterfly","DeathsAmount":640},)"
    R"({"MobType":"Centipedes","DeathsAmount":533},{"MobType":"GreenMosquito","DeathsAmount":402},)"
    R"({"MobType":"Snail","DeathsAmount":388},{"MobType":"GraySpider","DeathsAmount":301},)"
    R"({"MobType":"SwampMonster","DeathsAmount":95},{"MobType":"FireFly","DeathsAmount":410},)"
    R"({"MobType":"Wisp","DeathsAmount":377},{"MobType":"GreenSpider","DeathsAmount":253}]})";

// A data directory with a player holding all five records, removed afterwards.
class Player {
public:
    Player() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sg-bench-XXXXXX").string();
        _dir = mkdtemp(pattern.data());
        _db = std::make_unique<SqliteCloudDatabase>(_dir);
        const DatabaseReference player = Ref();
        player.Child("Heroes").SetRawJsonValueAsync(HeroesRecord());
        player.Child("Items").SetRawJsonValueAsync(
            R"({"itemsSaveDatas":[{"itemName":"Bomb","amount":3,"isNew":false},)"
            R"({"itemName":"EnergyPotion","amount":3,"isNew":false}]})");
        player.Child("Resources")
            .SetRawJsonValueAsync(
                R"({"resourcesSaveDatas":[{"resourceType":"Gold","amount":50.0}]})");
        player.Child("Inventory")
            .SetRawJsonValueAsync(
                R"({"InventorySaveDatas":[{"inventoryElement":"null"},{"inventoryElement":"null"},)"
                R"({"inventoryElement":"null"}]})");
        player.Child("Statistics").SetRawJsonValueAsync(STATISTICS);
        _db->Flush();
        _db->Pump();
    }
    ~Player() {
        _db.reset();
        std::filesystem::remove_all(_dir);
    }
    ICloudDatabase& Db() { return *_db; }
    DatabaseReference Ref() { return _db->Root().Child("Users").Child("4_123456"); }

private:
    std::filesystem::path _dir;
    std::unique_ptr<SqliteCloudDatabase> _db;
};

// Start to completion of a full Heroes save, disk work included.
void BM_SaveHeroesRecord(benchmark::State& state) {
    Player player;
    const DatabaseReference heroes = player.Ref().Child("Heroes");
    const std::string record = HeroesRecord();
    for (auto _ : state) {
        CloudWriteTask task = heroes.SetRawJsonValueAsync(record);
        player.Db().Flush();
        player.Db().Pump();
        benchmark::DoNotOptimize(task.IsCompleted());
    }
    state.counters["record_bytes"] = static_cast<double>(record.size());
}
BENCHMARK(BM_SaveHeroesRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Start to completion of a load of the whole player (five records), with every record's raw JSON
// taken out as the save service does.
void BM_LoadPlayer(benchmark::State& state) {
    Player player;
    const DatabaseReference ref = player.Ref();
    for (auto _ : state) {
        CloudTask<DataSnapshot> task = ref.GetValueAsync();
        player.Db().Flush();
        player.Db().Pump();
        std::size_t bytes = 0;
        for (const char* record : {"Heroes", "Items", "Resources", "Inventory", "Statistics"})
            bytes += task.Result().Child(record).GetRawJsonValue().size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_LoadPlayer)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What one save costs the main thread: starting the write, and later the Pump that delivers its
// completion and the change listener's new snapshot of the player (the save service keeps the
// latest one, so the previous snapshot is released here too). The disk work in between runs on
// the worker and is not counted.
void MainThreadCost(benchmark::State& state, const char* record, const std::string& json) {
    Player player;
    DataSnapshot latest;
    player.Ref().AddValueListener([&](const ValueChange& change) { latest = change.snapshot; });
    player.Db().Flush();
    player.Db().Pump();
    const DatabaseReference node = player.Ref().Child(record);
    for (auto _ : state) {
        std::string text = json;  // the caller builds its text anyway; not counted
        const auto start = Clock::now();
        CloudWriteTask task = node.SetRawJsonValueAsync(std::move(text));
        const auto started = Clock::now();
        player.Db().Flush();
        const auto pumpStart = Clock::now();
        player.Db().Pump();
        const auto end = Clock::now();
        benchmark::DoNotOptimize(task.IsCompleted());
        state.SetIterationTime(
            std::chrono::duration<double>((started - start) + (end - pumpStart)).count());
    }
}

void BM_MainThreadCostOfAKill(benchmark::State& state) {
    MainThreadCost(state, "Statistics", STATISTICS);
}
BENCHMARK(BM_MainThreadCostOfAKill)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_MainThreadCostOfAHeroesSave(benchmark::State& state) {
    MainThreadCost(state, "Heroes", HeroesRecord());
}
BENCHMARK(BM_MainThreadCostOfAHeroesSave)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
