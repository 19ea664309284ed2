// One playable location at run time: entering it announces it and starts its music.
#pragma once

#include <functional>
#include <memory>

#include "data/LocationType.h"
#include "game_scene/ILocationBehaviour.h"

namespace sg {

/// Enter raises LocationChangedEvent with this behaviour, starts the location's background
/// music and writes "Enter <type> Location" to the platform log; Exit and Update only log.
class LocationBehavior : public ILocationBehaviour {
public:
    /// The music is the sound service's (Audio.StartBGMusic); without one there is none.
    explicit LocationBehavior(std::shared_ptr<const sg::LocationData> locationSettings);

    const sg::LocationData& LocationData() const override { return *_locationSettings; }
    void Enter() override;
    void Exit() override;
    void Update() override;

private:
    std::shared_ptr<const sg::LocationData> _locationSettings;
};

}  // namespace sg
