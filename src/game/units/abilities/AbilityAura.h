// Motes of an ability's colour rising round the hero while the ability's glow shows.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class ParticleSystem;
class SpriteRenderer;
}  // namespace sg::platform

namespace sg {

/// Sits on the hero overlay of an ability (the glow that copies the hero's frames, see
/// ShaderEffect) and keeps a particle system of motes going while that overlay shows: it starts
/// them when the overlay fades in and lets them die out when it fades away, so the hero carries
/// the ability on himself and not only on the screen's tint.
class AbilityAura : public platform::Component {
public:
    /// The overlay picture to follow and the motes to run.
    void Set(platform::SpriteRenderer* overlay, platform::ParticleSystem* motes) {
        _overlay = overlay;
        _motes = motes;
    }
    /// How opaque the overlay must be for the motes to run.
    static constexpr float SHOWN_ALPHA = 0.05f;

protected:
    void Update() override;

private:
    platform::Ref<platform::SpriteRenderer> _overlay;
    platform::Ref<platform::ParticleSystem> _motes;
};

}  // namespace sg
