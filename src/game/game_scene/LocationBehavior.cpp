// Entering and leaving a location.
#include "game_scene/LocationBehavior.h"

#include <stdexcept>
#include <string>

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "data/LocationData.h"
#include "platform/log/PlatformLog.h"

namespace sg {

// Runs one location's entry and exit over shared, read-only location data. Entering puts this
// object into the shared LocationChangedEvent, broadcasts it and then calls the optional music
// callback with the location's type. The data pointer is checked once at construction, so the
// other methods dereference it freely.
LocationBehavior::LocationBehavior(std::shared_ptr<const sg::LocationData> locationSettings,
                                   StartMusic startMusic)
    : _locationSettings(std::move(locationSettings)), _startMusic(std::move(startMusic)) {
    // Tests the member, because the parameter has already been moved from and is empty by now.
    if (!_locationSettings) throw std::invalid_argument("a location needs its location data");
}

void LocationBehavior::Enter() {
    // The event object is shared, so it has to name this location before it is broadcast.
    GameSceneEvents::LocationChangedEvent.LocationBehaviour = this;
    GlobalEventService::Broadcast(GameSceneEvents::LocationChangedEvent);
    if (_startMusic) _startMusic(_locationSettings->LocationType());
    platform::PlatformLog::Info(
        "Enter " + std::string(ToString(_locationSettings->LocationType())) + " Location");
}

void LocationBehavior::Exit() {
    platform::PlatformLog::Info("Exit " + std::string(ToString(_locationSettings->LocationType())) +
                                " Location");
}

void LocationBehavior::Update() {
    platform::PlatformLog::Info(
        "Update " + std::string(ToString(_locationSettings->LocationType())) + " Location");
}

}  // namespace sg
