// The player's saved state as the rest of the game sees it: five in-memory records and writes.
#pragma once

#include <string>

#include "core/Notification.h"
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
/// Reading the player's node back from the cloud database (UserDataSnapshot, LoadData,
/// SavingSourceExists) and EraseSave join this interface together with the cloud database.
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
};

}  // namespace sg
