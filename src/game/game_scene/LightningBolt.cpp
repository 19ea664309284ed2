// The lightning bolt of a storm.
#include "game_scene/LightningBolt.h"

#include <algorithm>

#include "game_scene/Weather.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"

namespace sg {

// Derives the bolt's opacity each frame from how far the storm's wash has faded, and moves the
// bolt once at the start of each lightning.
void LightningBolt::Update() {
    Weather* weather = _weather.Get();
    platform::SpriteRenderer* bolt = _bolt.Get();
    platform::SpriteRenderer* wash = weather ? weather->ThundercloudsLightingImage() : nullptr;
    if (!wash || !bolt) return;
    // A wash at half of LIGHTNING_VALUE gives 0.5; at the full value or darker it gives 0.
    const float clear =
        weather->IsStormActive()
            ? std::clamp(1.f - wash->GetColor().a / Weather::LIGHTNING_VALUE, 0.f, 1.f)
            : 0.f;
    // True only on the frame that crosses 0.05 upwards, so the bolt stays put while it is visible.
    if (clear > 0.05f && _last <= 0.05f) {
        platform::Transform& at = bolt->Object().GetTransform();
        platform::Vec3 p = at.LocalPosition();
        p.x = GetWorld().Rng().Range(-_reach, _reach);
        at.SetLocalPosition(p);
        bolt->SetFlipX(GetWorld().Rng().Range(0, 2) == 1);
    }
    _last = clear;
    platform::Color c = bolt->GetColor();
    c.a = clear;
    bolt->SetColor(c);
}

}  // namespace sg
