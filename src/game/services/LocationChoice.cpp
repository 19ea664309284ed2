// Where the next run takes place.
#include "services/LocationChoice.h"

#include <string>

#include "platform/storage/IPreferenceStore.h"
#include "services/Statistics.h"
#include "units/enemy/MobType.h"

namespace sg {

// The swamp's gate is worked out from the kill statistics on each call and stored nowhere here:
// with 0 recorded forest boss kills it is closed, with 1 it is open.
bool LocationChoice::IsOpen(LocationType location) {
    switch (location) {
        case LocationType::Location01_Forest:
            return true;
        case LocationType::Location02_Swamp:
            return Statistics::GetMobKillAmount(MobType::ForestBoss) > 0;
        case LocationType::MainMenu:
        case LocationType::Shop:
            return false;
    }
    return false;
}

LocationType LocationChoice::Chosen(const platform::IPreferenceStore* preferences) {
    if (!preferences) return LocationType::Location01_Forest;
    const std::string name = preferences->GetString(CHOSEN_LOCATION_PREFS, "");
    // Openness is checked again on reading, so a stored swamp whose kill record is gone falls
    // through to the forest.
    for (LocationType type : {LocationType::Location01_Forest, LocationType::Location02_Swamp})
        if (name == ToString(type) && IsOpen(type)) return type;
    return LocationType::Location01_Forest;
}

void LocationChoice::Choose(platform::IPreferenceStore* preferences, LocationType location) {
    // A closed location or a null store leaves the earlier choice in place, and the caller is not
    // told.
    if (preferences && IsOpen(location))
        preferences->SetString(CHOSEN_LOCATION_PREFS, ToString(location));
}

}  // namespace sg
