// Writes the seed corpus of fuzz_save_records: real save records as the game makes them (a new
// player, and one who has played: levels, experience, a learned skill-tree branch, gold, kills,
// items in the inventory), each file the record's kind byte followed by its JSON.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/JsonCodec.h"
#include "services/SaveDefaults.h"

using namespace sg;

namespace {

// The kind goes out as one raw byte, not as a digit: kind 3 is the byte 0x03, which
// fuzz_save_records reads back as data[0] % 6. Binary mode keeps that byte and the JSON after it
// unchanged on every platform.
void Write(const std::filesystem::path& dir, const std::string& name, char kind,
           const std::string& json) {
    std::ofstream(dir / name, std::ios::binary) << kind << json;
}

void WriteAll(const std::filesystem::path& dir, const std::string& who,
              const PlayerSaveRecords& r) {
    Write(dir, who + "_heroes", 0, platform::ToJson(r.heroes));
    Write(dir, who + "_items", 1, platform::ToJson(r.items));
    Write(dir, who + "_resources", 2, platform::ToJson(r.resources));
    Write(dir, who + "_inventory", 3, platform::ToJson(r.inventory));
    Write(dir, who + "_statistics", 4, platform::ToJson(r.statistics));
    // Kind 5 is the whole player node. Its keys must be spelled as ReadAs in fuzz_save_records
    // looks them up, since a child under another name is passed over there.
    nlohmann::ordered_json node;
    node["Heroes"] = platform::ToJsonValue(r.heroes);
    node["Items"] = platform::ToJsonValue(r.items);
    node["Resources"] = platform::ToJsonValue(r.resources);
    node["Inventory"] = platform::ToJsonValue(r.inventory);
    node["Statistics"] = platform::ToJsonValue(r.statistics);
    Write(dir, who + "_player", 5, node.dump());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_save_seeds <corpus directory>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // A directory that already exists is no error here, so the seeds can be written again over the
    // old ones.
    std::filesystem::create_directories(dir);
    // The hero and item names match HEROES and ITEMS in fuzz_save_records, so its reconciliation
    // finds entries it knows in these seeds.
    const SaveContentNames content{{"Ashmo", "Mushembo", "Mushriple"},
                                   {"GreaterHealingPotion", "Bomb", "EnergyPotion"},
                                   {"Gold"},
                                   {"YellowButterfly", "Snail", "GraySpider"}};
    PlayerSaveRecords fresh = SaveDefaults::NewPlayerRecords(content);
    WriteAll(dir, "new", fresh);

    PlayerSaveRecords played = SaveDefaults::NewPlayerRecords(content);
    // A reference into the record, so the edits below land in what WriteAll writes.
    auto& heroes = *played.heroes.heroesSaveDatas;
    heroes[1].isPurchased = true;
    // Level 7 is within the limits of 30 and 20 that fuzz_save_records gives Ashmo and Mushembo.
    heroes[1].currentLevel = 7;
    heroes[1].currentExpValue = 12.5f;
    heroes[1].IsNew = true;
    heroes[1].treeSkillData->treeSkillBranchDatas.push_back({1, true, {{0, true}, {1, false}}});
    played.heroes.currentHero->currentPlayerType = "Mushembo";
    (*played.items.itemsSaveDatas)[1].amount = 11;
    (*played.resources.resourcesSaveDatas)[0].amount = 1234.75f;
    (*played.inventory.InventorySaveDatas)[0].inventoryElement = "Bomb";
    played.statistics.TotalMobKillAmountSaveData->TotalMobKill = 321;
    (*played.statistics.MobKillStatisticsSaveDatas)[1].DeathsAmount = 300;
    WriteAll(dir, "played", played);
    return 0;
}
