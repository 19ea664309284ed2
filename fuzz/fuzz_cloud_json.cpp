// Fuzz target: arbitrary bytes as the stored JSON of a node, read, assembled, split and replaced
// by the node store. Must never crash, hang or break the store's own rules.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/DataSnapshot.h"
#include "platform/cloud/MemoryRowStore.h"
#include "platform/cloud/NodeJson.h"
#include "platform/cloud/NodeStore.h"

using namespace sg::platform;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

NodePath P(std::string_view text) {
    return *NodePath::Parse(text);
}

// Walks a snapshot the way the save service does: children, members, raw text.
void Walk(const DataSnapshot& snapshot, int budget) {
    Check(NodeJson::Problem(snapshot.GetRawJsonValue()).empty());
    if (budget <= 0) return;
    for (const DataSnapshot& child : snapshot.Children()) {
        Check(child.Exists());
        Walk(child, budget - 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The checking and the building reader agree, and what they accept writes back acceptably.
    const NodeJson::Parsed parsed = NodeJson::Parse(text);
    Check(parsed.value.has_value() == NodeJson::Problem(text).empty());
    if (parsed.value) Check(NodeJson::Problem(parsed.value->dump()).empty());

    // The bytes as one record among others.
    {
        MemoryRowStore rows;
        rows.Put("Users/p/Heroes", text);
        rows.Put("Users/p/Items", R"({"itemsSaveDatas":[{"itemName":"Bomb","amount":3}]})");
        NodeStore store(rows);
        for (const char* path : {"Users/p", "Users/p/Heroes", "Users/p/Heroes/currentHero",
                                 "Users/p/Heroes/heroesSaveDatas/0", ""}) {
            NodeStore::ReadResult read = store.Read(P(path));
            Check(read.error.has_value() == !parsed.value.has_value());
            if (read.value) Walk(DataSnapshot(P(path), std::move(read.value)), 3);
        }
        std::vector<std::string> reports;
        store.Set(P("Users/p/Heroes/heroesSaveDatas/0/currentLevel"), "2", reports);
        if (!parsed.value) {
            // Never overwritten: the exact bytes are kept aside, with one report.
            Check(rows.Aside().size() == 1 && rows.Aside()[0].json == text);
            Check(reports.size() == 1);
        }
        NodeStore::ReadResult after = store.Read(P("Users/p"));
        Check(!after.error.has_value());
        store.Remove(P("Users/p/Heroes/heroesSaveDatas"), reports);
        Check(!store.Read(P("")).error.has_value());
    }

    // The bytes as a whole player above the records, split by a write of one record.
    {
        MemoryRowStore rows;
        rows.Put("Users/p", text);
        NodeStore store(rows);
        std::vector<std::string> reports;
        (void)store.Read(P("Users/p/Heroes/heroesSaveDatas/0"));
        store.Set(P("Users/p/Statistics"), R"({"TotalMobKillAmountSaveData":{"TotalMobKill":1}})",
                  reports);
        NodeStore::ReadResult whole = store.Read(P("Users"));
        Check(!whole.error.has_value());
        if (whole.value) Walk(DataSnapshot(P("Users"), std::move(whole.value)), 4);
    }

    // The bytes as a path.
    if (auto path = NodePath::Parse(text)) Check(path->ToString() == text);
    return 0;
}
