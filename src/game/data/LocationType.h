// The places the game can be in; the two playable ones have a location asset.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

// Names the places the game can be in and converts between a value and its name. ToString holds
// the one table of names and LocationTypeFromName searches it, so a name written by one is read
// back by the other.
enum class LocationType : std::int32_t {
    MainMenu = 0,
    Shop = 1,
    Location01_Forest = 2,
    Location02_Swamp = 3,
};

inline std::string_view ToString(LocationType value) {
    switch (value) {
        case LocationType::MainMenu:
            return "MainMenu";
        case LocationType::Shop:
            return "Shop";
        case LocationType::Location01_Forest:
            return "Location01_Forest";
        case LocationType::Location02_Swamp:
            return "Location02_Swamp";
    }
    throw std::invalid_argument("unknown LocationType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

inline std::optional<LocationType> LocationTypeFromName(std::string_view name) {
    // Relies on the values running from 0 without a gap, since ToString throws on an unknown one;
    // a value added after Location02_Swamp is found only once this bound moves.
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(LocationType::Location02_Swamp); ++i)
        if (ToString(static_cast<LocationType>(i)) == name) return static_cast<LocationType>(i);
    return std::nullopt;
}

}  // namespace sg
