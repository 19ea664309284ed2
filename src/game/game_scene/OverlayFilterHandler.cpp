// The ability screen tint.
#include "game_scene/OverlayFilterHandler.h"

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "platform/render/Material.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiImage.h"
#include "units/abilities/Ability.h"

namespace sg {

// Fades a coloured full-screen picture in when an ability becomes active and out when it ends.
// Colour and opacity are handled apart: a material changes the tint at once, while a single tween
// moves the alpha, and a new status event stops that tween before starting its own.
void OverlayFilterHandler::Awake() {
    _image = Object().GetComponent<platform::UiImage>();
    TakeMaterial(_defaultMaterial);
}

void OverlayFilterHandler::OnEnable() {
    GlobalEventService::AddListener<AbilityActivityStatusChangedEvent>(
        this, &OverlayFilterHandler::OnAbilityActivityStatusChanged);
    if (auto* image = _image.Get()) {
        platform::Color c = image->GetColor();
        // Starts invisible on each enable, since OnDisable may have stopped a fade halfway.
        c.a = 0;
        image->SetColor(c);
    }
}

void OverlayFilterHandler::OnDisable() {
    StopAllRoutines();
    _fade.Kill();
    GlobalEventService::RemoveListener<AbilityActivityStatusChangedEvent>(
        this, &OverlayFilterHandler::OnAbilityActivityStatusChanged);
}

void OverlayFilterHandler::TakeMaterial(const platform::Material* material) {
    // Recorded even when null or when there is no picture; in those cases the colour stays as it
    // is.
    _material = material;
    auto* image = _image.Get();
    if (!image || !material) return;
    platform::Color c = material->tint;
    // Keeps the picture's present opacity and ignores the tint's own alpha. Taking a material at
    // alpha 0.3 leaves it at 0.3, so the fade goes on from there without a jump.
    c.a = image->GetColor().a;
    image->SetColor(c);
}

void OverlayFilterHandler::OnAbilityActivityStatusChanged(AbilityActivityStatusChangedEvent& evt) {
    auto* image = _image.Get();
    if (!image) return;
    _fade.Kill();
    if (evt.ActivityStatus) {
        if (const Ability* ability = evt.Ability.Get())
            if (const platform::Material* material = ability->OverlayFilterMaterial())
                TakeMaterial(material);
        _fade = platform::TweenAlpha(*image, 0.5f, DEFAULT_FADE_DURATION);
    } else {
        // Fades from whatever opacity was reached, while the next line puts the default tint back
        // immediately, so the fade-out is in the default colour.
        _fade = platform::TweenAlpha(*image, 0, DEFAULT_FADE_DURATION);
        TakeMaterial(_defaultMaterial);
    }
}

}  // namespace sg
