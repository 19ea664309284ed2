// Spinner: turns its UI object round and round, the "busy" wheel of a loading overlay or of a
// card still waiting for its picture.
//
// It turns the object's local Euler z angle (degrees, counter-clockwise) by DegreesPerSecond
// every frame; images draw themselves rotated by that angle about their centre (UiImage). It
// counts real time, so it keeps turning over a game frozen at time scale 0, which is when a
// loading overlay shows. Switching the component off stops the turn where it is; whoever shows
// the final picture resets the angle (CardSettings does).
#pragma once

#include "platform/engine/Component.h"

namespace sg::platform {

class Spinner : public Component {
public:
    float DegreesPerSecond() const { return _degreesPerSecond; }
    /// Negative turns clockwise.
    void SetDegreesPerSecond(float degrees) { _degreesPerSecond = degrees; }

protected:
    void Update() override;

private:
    float _degreesPerSecond = 300;
};

}  // namespace sg::platform
