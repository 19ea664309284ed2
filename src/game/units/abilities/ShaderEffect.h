// The overlay an ability lays over the hero's picture while it is active.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "units/abilities/IShaderEffect.h"

namespace sg::platform {
class SpriteRenderer;
}

namespace sg {

class MaterialEffect;

/// A fade of the overlay: its pictures' opacity goes to `alpha` over `duration` seconds of game
/// time.
struct OverlayClip {
    std::string name;
    float alpha = 1;
    float duration = 0.4f;
};

/// A child of the hero's picture. Its pictures (`_spriteRenderers`, drawn with their own
/// material: a flat stone colour, an additive glow) follow the hero's animation frame by frame:
/// every time the hero's animation handler changes the shown picture they take the same
/// picture and the same horizontal mirroring, so the overlay fits the hero exactly.
///
/// PlayStartAnimation / PlayEndAnimation play the start and end clips (fades of the pictures'
/// opacity); a clip that is not set leaves the look as it is. A MaterialEffect on the same
/// object (a pulse) runs its start and end animations alongside.
///
/// Set-up errors go to the platform error log: no animation handler on the parent
/// ("PlayerAnimationHandler dont found"), or a parent without a sprite renderer.
class ShaderEffect : public platform::Component, public IShaderEffect {
public:
    void SetOverlayFilterMaterial(const platform::Material* material) {
        _overlayFilterMaterial = material;
    }
    const platform::Material* OverlayFilterMaterial() const override {
        return _overlayFilterMaterial;
    }
    void SetSpriteRenderers(const std::vector<platform::SpriteRenderer*>& renderers);
    std::vector<platform::SpriteRenderer*> SpriteRenderers() const;
    void SetClips(std::optional<OverlayClip> startClip, std::optional<OverlayClip> endClip) {
        _startClip = std::move(startClip);
        _endClip = std::move(endClip);
    }

    void PlayStartAnimation() override;
    void PlayEndAnimation() override;
    /// The name of the clip last played ("" before any).
    const std::string& PlayingClip() const { return _playing; }

    void OnHeroSpriteChange(const std::string& sprite, bool flipX);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Play(const std::optional<OverlayClip>& clip, bool start);

    const platform::Material* _overlayFilterMaterial = nullptr;
    std::vector<platform::Ref<platform::SpriteRenderer>> _spriteRenderers;
    std::optional<OverlayClip> _startClip;
    std::optional<OverlayClip> _endClip;
    platform::Ref<platform::Component> _playerAnimationHandler;
    std::vector<platform::Tween> _fades;
    std::string _playing;
};

}  // namespace sg
