// Save records of the inventory node: the item placed in each inventory slot.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/storage/JsonCodec.h"
#include "services/ISavingData.h"

namespace sg {

struct InventorySaveData {
    /// The text an empty slot holds.
    static constexpr const char* EMPTY_SLOT = "null";

    /// Name of the item content asset in the slot, or "null" for an empty slot.
    std::string inventoryElement;

    static constexpr auto JsonMembers() {
        return std::tuple{
            platform::Member{"inventoryElement", &InventorySaveData::inventoryElement}};
    }
};

struct InventoryData final : ISavingData {
    /// One entry per slot, in slot order.
    std::shared_ptr<std::vector<InventorySaveData>> InventorySaveDatas =
        std::make_shared<std::vector<InventorySaveData>>();

    [[nodiscard]] SavingData GetSavingData() const override { return SavingData::Inventory; }
    [[nodiscard]] SavingSource GetSavingSource() const override { return SavingSource::Users; }

    static constexpr auto JsonMembers() {
        return std::tuple{
            platform::Member{"InventorySaveDatas", &InventoryData::InventorySaveDatas}};
    }
};

}  // namespace sg
