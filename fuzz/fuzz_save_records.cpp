// Fuzz target: arbitrary bytes as a stored save record. The first byte picks the record (heroes,
// items, resources, inventory, statistics, or the whole player node holding all five); the rest
// is the text the database would hand the save. Each reader must take it without crashing or
// hanging, and whatever the save keeps must write back as a record the database accepts and that
// reads again exactly, with no complaint.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/NodeJson.h"
#include "platform/storage/JsonCodec.h"
#include "services/HeroesData.h"
#include "services/InventoryData.h"
#include "services/ItemsData.h"
#include "services/ResourcesData.h"
#include "services/SaveDefaults.h"
#include "services/SaveRanges.h"
#include "services/StatisticsData.h"

using namespace sg;
using Json = nlohmann::ordered_json;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// A small content, so reconciliation adds and drops entries as it does in the game.
const std::vector<std::string> HEROES{"Ashmo", "Mushembo", "Mushriple"};
const std::vector<std::string> ITEMS{"GreaterHealingPotion", "Bomb", "EnergyPotion"};

std::int32_t MaxLevel(std::string_view hero) {
    return hero == "Ashmo" ? 30 : hero == "Mushembo" ? 20 : 0;
}

// What the save does after a successful read, record by record.
void Settle(HeroesData& r) {
    SaveRanges::Check(r, MaxLevel);
    SaveDefaults::ReconcileHeroesData(r, HEROES);
}
void Settle(ItemsData& r) {
    SaveRanges::Check(r);
    SaveDefaults::ReconcileItemsData(r, ITEMS);
}
void Settle(ResourcesData& r) {
    SaveRanges::Check(r);
}
void Settle(InventoryData& r) {
    SaveRanges::Check(r);
}
void Settle(StatisticsData& r) {
    SaveRanges::Check(r);
}

std::size_t RangeProblems(HeroesData& r) {
    return SaveRanges::Check(r, MaxLevel).size();
}
template <class Record>
std::size_t RangeProblems(Record& r) {
    return SaveRanges::Check(r).size();
}

template <class Record>
void ReadRecord(const Json& stored) {
    Record record;
    std::string error;
    std::vector<std::string> warnings;
    if (!sg::platform::FromJsonValue(stored, record, &error, &warnings)) {
        Check(!error.empty());
        return;
    }
    Settle(record);

    // The record the save writes back: the database must take it, and it must read back the same,
    // clean, so the next start finds nothing to complain about.
    const std::string written = sg::platform::ToJson(record);
    Check(sg::platform::NodeJson::Problem(written).empty());
    Record again;
    warnings.clear();
    Check(sg::platform::FromJson(written, again, &error, &warnings));
    Check(warnings.empty());
    Check(RangeProblems(again) == 0);
    Check(sg::platform::ToJson(again) == written);
}

void ReadAs(std::uint8_t kind, const Json& stored) {
    switch (kind) {
        case 0:
            return ReadRecord<HeroesData>(stored);
        case 1:
            return ReadRecord<ItemsData>(stored);
        case 2:
            return ReadRecord<ResourcesData>(stored);
        case 3:
            return ReadRecord<InventoryData>(stored);
        case 4:
            return ReadRecord<StatisticsData>(stored);
        default:
            break;
    }
    // The whole player node, as one load reads it: each child by its own reader.
    if (!stored.is_object()) return;
    const char* names[] = {"Heroes", "Items", "Resources", "Inventory", "Statistics"};
    for (std::uint8_t i = 0; i < 5; ++i)
        if (const auto it = stored.find(names[i]); it != stored.end()) ReadAs(i, *it);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t kind = data[0] % 6;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    // The database parses the stored text before the save sees it; what it refuses never
    // reaches a reader (it is kept aside instead).
    const sg::platform::NodeJson::Parsed parsed = sg::platform::NodeJson::Parse(text);
    if (parsed.value) ReadAs(kind, *parsed.value);

    // The codec's own text reader, which tools and older paths use, must hold up too.
    if (kind < 5) {
        HeroesData heroes;
        ItemsData items;
        ResourcesData resources;
        InventoryData inventory;
        StatisticsData statistics;
        switch (kind) {
            case 0:
                (void)sg::platform::FromJson(text, heroes);
                break;
            case 1:
                (void)sg::platform::FromJson(text, items);
                break;
            case 2:
                (void)sg::platform::FromJson(text, resources);
                break;
            case 3:
                (void)sg::platform::FromJson(text, inventory);
                break;
            default:
                (void)sg::platform::FromJson(text, statistics);
                break;
        }
    }
    return 0;
}
