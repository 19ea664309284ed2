// The interface of the five top-level save records: which root and which node each is saved to.
#pragma once

#include <cstdint>
#include <string_view>

namespace sg {

class ISavingData {
public:
    /// Root of the player's saved nodes; the node name is the value's name.
    enum class SavingSource : std::int32_t { Users = 0 };
    /// Node of one record below the player's node; the node name is the value's name.
    enum class SavingData : std::int32_t {
        Heroes = 0,
        Items = 1,
        Resources = 2,
        Inventory = 3,
        Statistics = 4
    };

    virtual ~ISavingData() = default;
    [[nodiscard]] virtual SavingData GetSavingData() const = 0;
    [[nodiscard]] virtual SavingSource GetSavingSource() const = 0;

protected:
    ISavingData() = default;
    ISavingData(const ISavingData&) = default;
    ISavingData& operator=(const ISavingData&) = default;
};

std::string_view ToString(ISavingData::SavingSource value);
bool FromString(std::string_view name, ISavingData::SavingSource& out);
std::string_view ToString(ISavingData::SavingData value);
bool FromString(std::string_view name, ISavingData::SavingData& out);

}  // namespace sg
