// Entering and leaving a location.
#include "game_scene/LocationBehavior.h"

#include <stdexcept>
#include <string>

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "data/LocationData.h"
#include "platform/log/PlatformLog.h"
#include "services/Audio.h"

namespace sg {

// Turns location data into a behaviour that announces itself to the game when entered. The data is
// checked once here, so the other methods use it without a null test.
LocationBehavior::LocationBehavior(std::shared_ptr<const sg::LocationData> locationSettings)
    : _locationSettings(std::move(locationSettings)) {
    if (!_locationSettings) throw std::invalid_argument("a location needs its location data");
}

void LocationBehavior::Enter() {
    // The event is one shared object, so its field must be filled before the broadcast. Listeners
    // get a pointer to this behaviour and run before the music is started.
    GameSceneEvents::LocationChangedEvent.LocationBehaviour = this;
    GlobalEventService::Broadcast(GameSceneEvents::LocationChangedEvent);
    if (Audio* audio = Audio::Instance()) audio->StartBGMusic(_locationSettings->LocationType());
    platform::PlatformLog::Info(
        "Enter " + std::string(ToString(_locationSettings->LocationType())) + " Location");
}

// Stops no music and raises no event; the next Enter does the announcing.
void LocationBehavior::Exit() {
    platform::PlatformLog::Info("Exit " + std::string(ToString(_locationSettings->LocationType())) +
                                " Location");
}

void LocationBehavior::Update() {
    platform::PlatformLog::Info(
        "Update " + std::string(ToString(_locationSettings->LocationType())) + " Location");
}

}  // namespace sg
