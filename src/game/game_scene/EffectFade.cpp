// Sprite effect swell and fade.
#include "game_scene/EffectFade.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"

namespace sg {

// Replays a swell and fade from an elapsed-time counter: activation zeroes it, each update adds
// the frame time, and Apply turns the resulting progress into scale and opacity. A duration of
// zero or less counts as finished, which also avoids dividing by zero.
float EffectFade::Progress() const {
    return _duration > 0 ? std::clamp(_elapsed / _duration, 0.f, 1.f) : 1.f;
}

void EffectFade::OnEnable() {
    _elapsed = 0;
    _baseScale = GetTransform().LocalScale().x;
    Apply();
}

void EffectFade::Update() {
    _elapsed += GetWorld().GetTime().deltaTime;
    Apply();
}

// Only the scale is eased; opacity falls evenly. With the default values, 0.125 s gives progress
// 0.25, eased 0.4375, scale factor 0.8625 and alpha 0.75.
void EffectFade::Apply() {
    const float t = platform::Evaluate(platform::Ease::QuadOut, Progress());
    const float s = _baseScale * (_startScale + (_endScale - _startScale) * t);
    GetTransform().SetLocalScale({s, s, 1});
    for (auto* sprite : Object().GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        platform::Color c = sprite->GetColor();
        c.a = 1 - Progress();
        sprite->SetColor(c);
    }
}

}  // namespace sg
