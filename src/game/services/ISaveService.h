// The player's saved state as the rest of the game sees it: five in-memory records and writes.
#pragma once

#include <optional>
#include <string>

#include "core/Notification.h"
#include "platform/cloud/CloudTask.h"
#include "platform/cloud/DataSnapshot.h"
#include "services/HeroesData.h"
#include "services/ISavingData.h"
#include "services/InventoryData.h"
#include "services/ItemsData.h"
#include "services/ResourcesData.h"
#include "services/StatisticsData.h"

namespace sg {

/// The records returned share their lists with the service: content assets find their entry in
/// them and change it in place, then ask for the record to be written (through their update
/// notification, which the service answers with SaveData).
///
/// SaveService is the implementation over the cloud database. Test doubles that only hold
/// records in memory may leave the loading operations alone: they then have no snapshot, answer
/// an invalid (never completing) load task that callers treat as "nothing to wait for", and an
/// erase that keeps everything.
class ISaveService {
public:
    virtual ~ISaveService() = default;

    /// Raised once when the start-up load has finished.
    virtual Notification<>& OnDataLoadedFinishEvent() = 0;

    [[nodiscard]] virtual HeroesData LocalHeroesData() const = 0;
    [[nodiscard]] virtual ResourcesData LocalResourcesData() const = 0;
    [[nodiscard]] virtual ItemsData LocalItemsData() const = 0;
    [[nodiscard]] virtual InventoryData LocalInventoryData() const = 0;
    [[nodiscard]] virtual StatisticsData LocalStatisticsData() const = 0;

    /// The player id; made on first use.
    [[nodiscard]] virtual const std::string& PlayerID() = 0;

    /// Writes the whole record to its node (source / player id / record); returns the record.
    virtual const ISavingData& SaveData(const ISavingData& savingData) = 0;

    /// The latest value of the player's node; absent until the first value has arrived.
    [[nodiscard]] virtual std::optional<platform::DataSnapshot> UserDataSnapshot() const {
        return std::nullopt;
    }
    /// Fetches source / player id once and rebuilds the five records from it; completes (on the
    /// main thread) with the fetched snapshot, or with the failure when the fetch failed.
    virtual platform::CloudTask<platform::DataSnapshot> LoadData(
        ISavingData::SavingSource savingSource) {
        return {};
    }
    /// Deletes the player's data and starts over with a new player id.
    virtual void EraseSave(ISavingData::SavingSource savingSource) {}
};

}  // namespace sg
