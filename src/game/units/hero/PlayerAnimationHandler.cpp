// The hero animation's events.
#include "units/hero/PlayerAnimationHandler.h"

#include "core/GlobalEventService.h"
#include "platform/render/SpriteRenderer.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroAnimation.h"
#include "units/hero/HeroCombat.h"

namespace sg {

// Carries out the events placed in the hero's animations: landing an attack and switching the
// displayed sprite. OnHeroLoad supplies the hero, and until then the events have no effect.
// OnAnimationEvent picks a handler by name; the frame handlers choose a sprite from HeroAnimation,
// put it on the renderer through Show and raise HeroSpriteOnChange. Listening has to begin before
// HeroLoadEvent is raised, or the hero is missed.
void PlayerAnimationHandler::Awake() {
    GlobalEventService::AddListener<HeroLoadEvent>(this, &PlayerAnimationHandler::OnHeroLoad);
}

// Listening lasts until destruction and is not tied to the component being enabled.
void PlayerAnimationHandler::OnDestroy() {
    GlobalEventService::RemoveListener<HeroLoadEvent>(this, &PlayerAnimationHandler::OnHeroLoad);
}

// An event without an object, or whose object has no Hero, clears the stored hero. The other
// methods cast this reference back to Hero, so nothing else may be stored in it.
void PlayerAnimationHandler::OnHeroLoad(HeroLoadEvent& heroLoadEvent) {
    platform::SceneObject* heroObject = heroLoadEvent.HeroObject.Get();
    _hero = heroObject ? heroObject->GetComponent<Hero>() : nullptr;
}

void PlayerAnimationHandler::OnAnimationEvent(const platform::AnimationEvent& event) {
    // Converted before the name is known, but used only by the two attack frame events. Names must
    // match exactly, and an unlisted one is ignored.
    const auto direction = static_cast<AttackDirection>(event.intParameter);
    if (event.functionName == "AttackHit")
        AttackHit();
    else if (event.functionName == "SetAttackStartAnimationFrame")
        SetAttackStartAnimationFrame(direction);
    else if (event.functionName == "SetAttackEndAnimationFrame")
        SetAttackEndAnimationFrame(direction);
    else if (event.functionName == "SetIdleStartAnimationFrame")
        SetIdleStartAnimationFrame();
}

void PlayerAnimationHandler::AttackHit() {
    auto* hero = static_cast<Hero*>(_hero.Get());
    if (HeroCombat* combat = hero ? hero->HeroCombat() : nullptr) combat->AttackHit();
}

// Without a renderer this does nothing, yet the callers still raise HeroSpriteOnChange.
void PlayerAnimationHandler::Show(const std::string& sprite, bool flip) {
    auto* hero = static_cast<Hero*>(_hero.Get());
    if (platform::SpriteRenderer* renderer = hero ? hero->HeroSpriteRenderer() : nullptr) {
        renderer->SetSpriteName(sprite);
        renderer->SetFlipX(flip);
    }
}

// Picks the first or last sprite of an attack and the way it faces. A mirrored hero reuses the
// right-hand sprites for left attacks: LeftUp at the start shows AttackRightUpStartAnimationSprite
// flipped, while a hero with its own left art shows AttackLeftUpStartAnimationSprite unflipped.
void PlayerAnimationHandler::SetAttackFrame(AttackDirection direction, bool start) {
    auto* hero = static_cast<Hero*>(_hero.Get());
    HeroAnimation* animation = hero ? hero->HeroAnimation() : nullptr;
    if (!animation) return;
    const AnimationSpritesStruct& s = animation->AnimationSprites();
    const bool mirrored = animation->IsMirroredAnimation();
    platform::SpriteRenderer* renderer = hero->HeroSpriteRenderer();
    // The current flip is kept for a direction outside the four cases.
    bool flip = renderer ? renderer->FlipX() : false;
    const std::string* sprite = nullptr;
    switch (direction) {
        case AttackDirection::RightDown:
            sprite = start ? &s.AttackRightDownStartAnimationSprite
                           : &s.AttackRightDownEndAnimationSprite;
            // Set explicitly, because an earlier mirrored left attack may have left the renderer
            // flipped.
            flip = false;
            break;
        case AttackDirection::RightUp:
            sprite =
                start ? &s.AttackRightUpStartAnimationSprite : &s.AttackRightUpEndAnimationSprite;
            flip = false;
            break;
        case AttackDirection::LeftDown:
            if (mirrored)
                sprite = start ? &s.AttackRightDownStartAnimationSprite
                               : &s.AttackRightDownEndAnimationSprite;
            else
                sprite = start ? &s.AttackLeftDownStartAnimationSprite
                               : &s.AttackLeftDownEndAnimationSprite;
            // Only borrowed right-hand art needs flipping; separate left art already faces left.
            flip = mirrored;
            break;
        case AttackDirection::LeftUp:
            if (mirrored)
                sprite = start ? &s.AttackRightUpStartAnimationSprite
                               : &s.AttackRightUpEndAnimationSprite;
            else
                sprite =
                    start ? &s.AttackLeftUpStartAnimationSprite : &s.AttackLeftUpEndAnimationSprite;
            flip = mirrored;
            break;
        default:
            break;
    }
    if (sprite) Show(*sprite, flip);
    // Used only when the direction selected no sprite: listeners are then told the name of the
    // sprite still on the renderer.
    const std::string shown =
        renderer && renderer->GetSprite() ? renderer->GetSprite()->Name() : std::string();
    HeroSpriteOnChange.Raise(sprite ? *sprite : shown, flip);
}

void PlayerAnimationHandler::SetAttackStartAnimationFrame(AttackDirection attackDirection) {
    SetAttackFrame(attackDirection, true);
}

void PlayerAnimationHandler::SetAttackEndAnimationFrame(AttackDirection attackDirection) {
    SetAttackFrame(attackDirection, false);
}

// Keeps the current flip so the hero goes on facing the way it last struck: after a mirrored
// LeftDown attack the flip is true, and the idle sprite is shown flipped as well.
void PlayerAnimationHandler::SetIdleStartAnimationFrame() {
    auto* hero = static_cast<Hero*>(_hero.Get());
    HeroAnimation* animation = hero ? hero->HeroAnimation() : nullptr;
    if (!animation) return;
    platform::SpriteRenderer* renderer = hero->HeroSpriteRenderer();
    const bool flip = renderer ? renderer->FlipX() : false;
    Show(animation->AnimationSprites().IdleStartAnimationSprite, flip);
    HeroSpriteOnChange.Raise(animation->AnimationSprites().IdleStartAnimationSprite, flip);
}

}  // namespace sg
