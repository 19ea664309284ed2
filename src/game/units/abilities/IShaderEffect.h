// What an ability needs of the overlay it lays over the hero's picture while it is active.
#pragma once

namespace sg::platform {
struct Material;
}

namespace sg {

/// Implemented by the hero overlay component of the game scene's effects. An ability copies
/// its overlay template under the hero's picture on its first frame, plays the end animation at
/// once (so the overlay starts hidden), and plays start and end as its active phase begins and
/// ends. The overlay's material is the one the full-screen filter uses while the ability runs.
class IShaderEffect {
public:
    virtual ~IShaderEffect() = default;
    virtual void PlayStartAnimation() = 0;
    virtual void PlayEndAnimation() = 0;
    virtual const platform::Material* OverlayFilterMaterial() const = 0;
};

}  // namespace sg
