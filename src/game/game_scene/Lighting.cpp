// Day and night light, and the explosion flash.
#include "game_scene/Lighting.h"

#include <string>

#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace sg {

// Fades the scene between light levels and plays a brief flash. SetLight tweens one stored level,
// and ApplyLight passes each step to the darkening picture and the global shader value, so the two
// stay in step. The flash runs as a separate routine on its own picture and leaves that level
// alone.
void Lighting::Awake() {
    s_instance = this;
}

void Lighting::SetGeneralLightingImage(platform::SpriteRenderer* image) {
    _generalLightingImage = image;
    if (image) {
        platform::Color c = image->GetColor();
        // A picture assigned in the middle of a fade takes on the current level at once; its
        // colour channels are kept.
        c.a = _lightValue;
        image->SetColor(c);
    }
}

void Lighting::SetFlashLightingImage(platform::SpriteRenderer* image) {
    _flashLightingImage = image;
}

void Lighting::ApplyLight(float value) {
    _lightValue = value;
    if (platform::SpriteRenderer* image = _generalLightingImage.Get()) {
        platform::Color c = image->GetColor();
        c.a = value;
        image->SetColor(c);
    }
    if (!_globalShaderValueName.empty())
        if (auto* render = GetWorld().FindSystem<platform::RenderSystem>())
            render->Materials().SetGlobalShaderValue(_globalShaderValueName, value);
}

void Lighting::SetLight(LightType lightType) {
    const float target = lightType == LightType::Night ? NIGHT_LIGHT_VALUE : DAY_LIGHT_VALUE;
    _lightTween.Kill();
    // Starts from the present level, so reversing a half-finished change does not jump.
    _lightTween = platform::TweenOpacity(
        *this, [this] { return _lightValue; }, [this](float v) { ApplyLight(v); }, target,
        _switchLightDuration);
    platform::PlatformLog::Info("Освещение установлено на: " + std::string(ToString(lightType)));
}

void Lighting::FlashExplosion() {
    StartRoutine(FlashRoutine());
}

platform::Routine Lighting::FlashRoutine() {
    platform::Ref<platform::SpriteRenderer> image = _flashLightingImage;
    if (!image) co_return;
    co_await platform::TweenAlpha(*image, FLASH_VALUE, _switchLightDuration);
    // The picture may be destroyed during the wait, so the Ref is tested again. At a duration of
    // 0.25 s the flash takes 0.25 + 0.125 = 0.375 s.
    if (!image) co_return;
    co_await platform::TweenAlpha(*image, 0.f, _switchLightDuration / 2);
}

}  // namespace sg
