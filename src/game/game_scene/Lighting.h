// The scene's light: darker at night, and a short white flash for explosions.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/tween/Tween.h"

namespace sg::platform {
class SpriteRenderer;
}

namespace sg {

/// The light level (0 by day, NIGHT_LIGHT_VALUE at night) is tweened over
/// `_switchLightDuration` and shown two ways at once: as the opacity of the full-screen
/// darkening picture (a night-blue wash over the world), and as the render system's global
/// shader value (by default "_GlobalDarkness"), which every darkened material reads, so
/// pictures dim while additive lights (sparks, glows) stay bright. A new SetLight replaces a
/// change still under way. Instance is the Lighting created last, while it exists.
class Lighting : public platform::Component {
public:
    enum class LightType : std::int32_t { Day = 0, Night = 1 };

    static constexpr float DAY_LIGHT_VALUE = 0.f;
    static constexpr float NIGHT_LIGHT_VALUE = 0.15f;
    /// How opaque the explosion flash gets.
    static constexpr float FLASH_VALUE = 0.15f;

    static Lighting* Instance() { return s_instance.Get(); }

    void SetGeneralLightingImage(platform::SpriteRenderer* image);
    void SetFlashLightingImage(platform::SpriteRenderer* image);
    void SetSwitchLightDuration(float seconds) { _switchLightDuration = seconds; }
    /// The global shader value the light level is written to; empty writes none.
    void SetGlobalShaderValueName(std::string name) { _globalShaderValueName = std::move(name); }

    platform::SpriteRenderer* GeneralLightingImage() const { return _generalLightingImage.Get(); }
    platform::SpriteRenderer* FlashLightingImage() const { return _flashLightingImage.Get(); }
    float SwitchLightDuration() const { return _switchLightDuration; }
    /// The light level now (between the day and night values while a change runs).
    float LightValue() const { return _lightValue; }

    void SetLight(LightType lightType);
    /// Flashes to FLASH_VALUE over the switch duration, then back to 0 in half of it.
    void FlashExplosion();

protected:
    void Awake() override;

private:
    void ApplyLight(float value);
    platform::Routine FlashRoutine();

    static inline platform::Ref<Lighting> s_instance;

    platform::Ref<platform::SpriteRenderer> _generalLightingImage;
    platform::Ref<platform::SpriteRenderer> _flashLightingImage;
    float _switchLightDuration = 0.25f;
    std::string _globalShaderValueName = platform::MaterialLibrary::kGlobalDarkness;
    float _lightValue = DAY_LIGHT_VALUE;
    platform::Tween _lightTween;
};

inline std::string_view ToString(Lighting::LightType value) {
    switch (value) {
        case Lighting::LightType::Day:
            return "Day";
        case Lighting::LightType::Night:
            return "Night";
    }
    throw std::invalid_argument("unknown LightType value");
}

}  // namespace sg
