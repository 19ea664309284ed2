// Tints the whole screen while a hero ability is active.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace sg::platform {
struct Material;
class UiImage;
}  // namespace sg::platform

namespace sg {

class Ability;
struct AbilityActivityStatusChangedEvent;

/// Sits on a full-screen UI picture. UI pictures draw with their colour, so a material gives the
/// picture its tint colour (Material::tint) and the handler animates the opacity. An ability
/// that becomes active lays its own OverlayFilterMaterial over the screen; one without keeps the
/// current material and still fades the picture in.
class OverlayFilterHandler : public platform::Component {
public:
    static constexpr float DEFAULT_FADE_DURATION = 0.5f;

    void SetDefaultMaterial(const platform::Material* material) { _defaultMaterial = material; }

    const platform::Material* CurrentMaterial() const { return _material; }
    platform::UiImage* Image() const { return _image.Get(); }

    void OnAbilityActivityStatusChanged(AbilityActivityStatusChangedEvent& evt);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeMaterial(const platform::Material* material);

    const platform::Material* _defaultMaterial = nullptr;
    platform::Ref<platform::UiImage> _image;
    const platform::Material* _material = nullptr;
    platform::Tween _fade;
};

}  // namespace sg
