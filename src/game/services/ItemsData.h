// Save records of the items node: how many of each consumable item the player holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/storage/JsonCodec.h"
#include "services/ISavingData.h"

namespace sg {

struct ItemsSaveData {
    ItemsSaveData() = default;
    explicit ItemsSaveData(std::string name) : itemName(std::move(name)) {}

    /// Name of the item's ItemType: the key.
    std::string itemName;
    std::int32_t amount = 0;
    bool isNew = false;

    static constexpr auto JsonMembers() {
        using R = ItemsSaveData;
        return std::tuple{platform::Member{"itemName", &R::itemName},
                          platform::Member{"amount", &R::amount},
                          platform::Member{"isNew", &R::isNew}};
    }
};

struct ItemsData final : ISavingData {
    std::shared_ptr<std::vector<ItemsSaveData>> itemsSaveDatas =
        std::make_shared<std::vector<ItemsSaveData>>();

    [[nodiscard]] SavingData GetSavingData() const override { return SavingData::Items; }
    [[nodiscard]] SavingSource GetSavingSource() const override { return SavingSource::Users; }

    static constexpr auto JsonMembers() {
        return std::tuple{platform::Member{"itemsSaveDatas", &ItemsData::itemsSaveDatas}};
    }
};

}  // namespace sg
