// The hero overlay of an active ability.
#include "units/abilities/ShaderEffect.h"

#include "platform/engine/SceneObject.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "units/abilities/MaterialEffect.h"
#include "units/hero/PlayerAnimationHandler.h"

namespace sg {

// Keeps a set of overlay pictures in step with the hero's picture and fades them when an ability
// starts or ends. Awake finds the animation handler on the parent, subscribes to its picture
// changes and copies the current look; OnDestroy undoes the subscription. Both clips go through
// Play, which replaces the running fades and hands over to a MaterialEffect on the same object if
// there is one. The renderers should be set before Awake, as size and sorting are copied just once
// there.
void ShaderEffect::SetSpriteRenderers(const std::vector<platform::SpriteRenderer*>& renderers) {
    _spriteRenderers.clear();
    for (platform::SpriteRenderer* r : renderers) _spriteRenderers.emplace_back(r);
}

// Renderers that no longer exist are left out, so callers need no null checks.
std::vector<platform::SpriteRenderer*> ShaderEffect::SpriteRenderers() const {
    std::vector<platform::SpriteRenderer*> out;
    for (const auto& r : _spriteRenderers)
        if (auto* renderer = r.Get()) out.push_back(renderer);
    return out;
}

void ShaderEffect::Awake() {
    platform::SceneObject* parent = Object().GetTransform().Parent();
    auto* handler = parent ? parent->GetComponent<PlayerAnimationHandler>() : nullptr;
    if (!handler) {
        platform::PlatformLog::Error("PlayerAnimationHandler dont found");
        return;
    }
    _playerAnimationHandler = handler;
    auto* picture = parent->GetComponent<platform::SpriteRenderer>();
    if (!picture) {
        platform::PlatformLog::Error(Object().Name() + ": no sprite renderer found on " +
                                     parent->Name() + " to lay the overlay over");
        return;
    }
    handler->HeroSpriteOnChange.Add(this, &ShaderEffect::OnHeroSpriteChange);
    // Same size and one step in front of the hero's picture, so it covers it exactly.
    for (platform::SpriteRenderer* renderer : SpriteRenderers()) {
        renderer->SetSizeOverride(picture->SizeOverride());
        renderer->SetSortingLayer(picture->SortingLayer());
        renderer->SetSortingOrder(picture->SortingOrder() + 1);
    }
    // The event reports later changes, so the picture already on show is applied by hand.
    const platform::Sprite* shown = picture->GetSprite();
    OnHeroSpriteChange(shown ? shown->Name() : std::string(), picture->FlipX());
}

void ShaderEffect::OnDestroy() {
    for (auto& fade : _fades) fade.Kill();
    // The cast holds because Awake stores nothing but a PlayerAnimationHandler in this reference.
    if (auto* handler = static_cast<PlayerAnimationHandler*>(_playerAnimationHandler.Get()))
        handler->HeroSpriteOnChange.Remove(this, &ShaderEffect::OnHeroSpriteChange);
}

void ShaderEffect::OnHeroSpriteChange(const std::string& sprite, bool flipX) {
    for (platform::SpriteRenderer* renderer : SpriteRenderers()) {
        // An empty name keeps the current picture, while the mirroring is still applied.
        if (!sprite.empty()) renderer->SetSpriteName(sprite);
        renderer->SetFlipX(flipX);
    }
}

void ShaderEffect::PlayStartAnimation() {
    Play(_startClip, true);
}

void ShaderEffect::PlayEndAnimation() {
    Play(_endClip, false);
}

void ShaderEffect::Play(const std::optional<OverlayClip>& clip, bool start) {
    if (!clip) return;
    _playing = clip->name;
    // A start fade still running would pull the opacity against the end fade, so old fades go
    // first.
    for (auto& fade : _fades) fade.Kill();
    _fades.clear();
    for (platform::SpriteRenderer* renderer : SpriteRenderers()) {
        if (clip->duration <= 0) {
            platform::Color c = renderer->GetColor();
            c.a = clip->alpha;
            renderer->SetColor(c);
        } else {
            _fades.push_back(platform::TweenAlpha(*renderer, clip->alpha, clip->duration));
        }
    }
    // Only a live overlay animates; one switched off keeps its last look.
    if (!IsActiveAndEnabled()) return;
    if (auto* look = Object().GetComponent<MaterialEffect>()) {
        // A start animation may loop without end, as the pulse does, so it has to be stopped
        // before the end animation scales the same object.
        look->StopAllRoutines();
        look->StartRoutine(start ? look->StartAnimation(clip->duration)
                                 : look->EndAnimation(clip->duration));
    }
}

}  // namespace sg
