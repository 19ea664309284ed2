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
    /// The audio service's StartBGMusic; may be empty (no music, as in tests).
    using StartMusic = std::function<void(LocationType)>;

    explicit LocationBehavior(std::shared_ptr<const sg::LocationData> locationSettings,
                              StartMusic startMusic = {});

    const sg::LocationData& LocationData() const override { return *_locationSettings; }
    void Enter() override;
    void Exit() override;
    void Update() override;

private:
    std::shared_ptr<const sg::LocationData> _locationSettings;
    StartMusic _startMusic;
};

}  // namespace sg
