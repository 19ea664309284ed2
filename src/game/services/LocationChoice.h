// Where the next run takes place: the main menu's location choice, kept in the preference store.
#pragma once

#include <string_view>

#include "data/LocationType.h"

namespace sg::platform {
class IPreferenceStore;
}

namespace sg {

/// The forest is always open; the swamp opens once the player has beaten the forest boss (its
/// kill record in the statistics). The choice is kept under CHOSEN_LOCATION_PREFS by name, so a
/// later launch starts where the player last went; a stored swamp that is not open (or a name
/// that is no location) reads as the forest.
class LocationChoice {
public:
    static constexpr std::string_view CHOSEN_LOCATION_PREFS = "LOCATION.CHOSEN_LOCATION";

    static bool IsOpen(LocationType location);
    static LocationType Chosen(const platform::IPreferenceStore* preferences);
    static void Choose(platform::IPreferenceStore* preferences, LocationType location);
};

}  // namespace sg
