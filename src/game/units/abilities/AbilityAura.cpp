// Motes round the hero while an ability's glow shows.
#include "units/abilities/AbilityAura.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace sg {

void AbilityAura::Update() {
    const platform::SpriteRenderer* overlay = _overlay.Get();
    platform::ParticleSystem* motes = _motes.Get();
    if (!overlay || !motes) return;
    const bool shown = overlay->GetColor().a > SHOWN_ALPHA;
    if (shown && !motes->IsEmitting())
        motes->Play();
    else if (!shown && motes->IsEmitting())
        motes->Stop();
}

}  // namespace sg
