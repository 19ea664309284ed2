// Names of the save roots and nodes, as they appear in the cloud database's paths.
#include "services/ISavingData.h"

#include <stdexcept>
#include <string>

namespace sg {

// Translates the save enums to the names used as path segments and back. An enum value outside the
// switch throws, because no path can be built from it, while an unknown name is an ordinary
// outcome reported by returning false. The record parser compares against ToString's output, so
// record names are spelled in one place.
std::string_view ToString(ISavingData::SavingSource value) {
    switch (value) {
        case ISavingData::SavingSource::Users:
            return "Users";
    }
    throw std::invalid_argument("unknown SavingSource " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

// The match is exact and case-sensitive, and out keeps its earlier value when the name is unknown.
bool FromString(std::string_view name, ISavingData::SavingSource& out) {
    if (name == "Users") {
        out = ISavingData::SavingSource::Users;
        return true;
    }
    return false;
}

std::string_view ToString(ISavingData::SavingData value) {
    switch (value) {
        case ISavingData::SavingData::Heroes:
            return "Heroes";
        case ISavingData::SavingData::Items:
            return "Items";
        case ISavingData::SavingData::Resources:
            return "Resources";
        case ISavingData::SavingData::Inventory:
            return "Inventory";
        case ISavingData::SavingData::Statistics:
            return "Statistics";
    }
    throw std::invalid_argument("unknown SavingData " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

bool FromString(std::string_view name, ISavingData::SavingData& out) {
    // A new record has to be listed here as well as in ToString, or its name will not parse back.
    for (auto value : {ISavingData::SavingData::Heroes, ISavingData::SavingData::Items,
                       ISavingData::SavingData::Resources, ISavingData::SavingData::Inventory,
                       ISavingData::SavingData::Statistics}) {
        if (ToString(value) == name) {
            out = value;
            return true;
        }
    }
    return false;
}

}  // namespace sg
