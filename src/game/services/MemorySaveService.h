// The save service over an in-memory cloud database whose outcomes arrive at once: for tests,
// tools and runs that must not touch the disk.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cloud/MemoryCloudDatabase.h"
#include "services/SaveService.h"

namespace sg {

namespace detail {
/// Holds the database in a base that is made before and destroyed after the service.
struct MemorySaveDatabase {
    platform::MemoryCloudDatabase memoryDatabase;
};
}  // namespace detail

/// Exactly the SaveService rules (it is one), with the database in memory and every operation
/// settled before the call returns: StartupLoad, LoadData and EraseSave deliver their outcomes at
/// once, so callers may read the records right after them. Also lets tests see and plant the
/// stored node texts and count the writes of each node.
class MemorySaveService final : private detail::MemorySaveDatabase, public SaveService {
public:
    MemorySaveService(platform::IPreferenceStore& preferences, platform::Random& random)
        : SaveService(memoryDatabase, preferences, random) {}

    /// The start-up load, finished when it returns.
    void StartupLoad() {
        SaveService::StartupLoad();
        WaitForStartupLoad();
    }
    platform::CloudTask<platform::DataSnapshot> LoadData(
        ISavingData::SavingSource savingSource) override {
        auto task = SaveService::LoadData(savingSource);
        Settle();
        return task;
    }
    /// Whether the player's node exists under `savingSource`.
    [[nodiscard]] bool SavingSourceExists(ISavingData::SavingSource savingSource) {
        auto task = SaveService::SavingSourceExists(savingSource);
        Settle();
        return task.IsCompleted() && !task.IsFaulted() && task.Result();
    }
    void EraseSave(ISavingData::SavingSource savingSource) override {
        SaveService::EraseSave(savingSource);
        Settle();
    }
    const ISavingData& SaveData(const ISavingData& savingData) override {
        ++_writeCounts[NodePath(savingData.GetSavingSource(), savingData.GetSavingData())];
        return SaveService::SaveData(savingData);
    }

    /// The JSON text stored at `path` (a node written whole), if any.
    [[nodiscard]] std::optional<std::string> NodeJson(std::string_view path) {
        memoryDatabase.Flush();  // writes started together are stored together, on demand
        return memoryDatabase.StoredRows().Get(std::string(path));
    }
    /// Stores text at `path` as it is, as a save written by an earlier session (or damaged by
    /// one) would be.
    void SetNodeJson(const std::string& path, const std::string& json) {
        memoryDatabase.Flush();
        memoryDatabase.StoredRows().Put(path, json);
    }
    /// How many times each node was written, for checking that a change reached its record.
    [[nodiscard]] int WriteCount(std::string_view path) const {
        const auto it = _writeCounts.find(path);
        return it == _writeCounts.end() ? 0 : it->second;
    }
    [[nodiscard]] platform::MemoryCloudDatabase& MemoryDatabase() { return memoryDatabase; }

private:
    void Settle() {
        for (int round = 0; round < 16; ++round) memoryDatabase.Pump();
    }

    std::map<std::string, int, std::less<>> _writeCounts;
};

}  // namespace sg
