// The lightning bolt of a storm: shows while the thunderclouds wash is clear.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class SpriteRenderer;
}

namespace sg {

class Weather;

/// The storm keeps the thunderclouds wash dark; a lightning is the moment it clears (the
/// weather tweens it to nothing and back). The bolt shows while the wash is clear, as clear as
/// the wash is, and each lightning strikes somewhere else: at a random height-independent place
/// within `reach` units left or right of the middle, mirrored half the time.
class LightningBolt : public platform::Component {
public:
    void Set(Weather* weather, platform::SpriteRenderer* bolt, float reach) {
        _weather = weather;
        _bolt = bolt;
        _reach = reach;
    }

protected:
    // Tweens advance after the frame's updates, so the bolt follows the wash one frame late.
    void Update() override;

private:
    platform::Ref<Weather> _weather;
    platform::Ref<platform::SpriteRenderer> _bolt;
    float _reach = 0;
    float _last = 0;
};

}  // namespace sg
