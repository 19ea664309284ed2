// Effect objects and hit numbers of the game scene.
#include "game_scene/VisualEffect.h"

#include <cmath>

#include "game_scene/Lighting.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/FloatingNumbers/FloatingNumbers.h"
#include "platform/services/ObjectPool.h"
#include "units/UnitState.h"
#include "units/enemy/Enemy.h"
#include "units/hero/HeroState.h"
#include "units/hero/IHero.h"

namespace sg {

void VisualEffect::Awake() {
    // The instance that woke last takes over all three registrations. The pool is made here as
    // well, so the first effect does not have to add it.
    s_instance = this;
    IFloatingNumbers::SetCurrent(this);
    IMobVisualEffects::SetCurrent(this);
    Pool();
}

void VisualEffect::OnDestroy() {
    IFloatingNumbers::ResetCurrent(this);
    IMobVisualEffects::ResetCurrent(this);
    // Cleared only if it still points here, since a newer instance may have taken the place and
    // must keep it.
    if (s_instance.Get() == this) s_instance.Reset();
}

// Returns the pool, adding the component to this object when there is none yet or the earlier one
// is gone. All spawning goes through here, so the reuse hook is set once for each pool made.
platform::ObjectPool& VisualEffect::Pool() {
    if (auto* pool = _pool.Get()) return *pool;
    auto& pool = Object().AddComponent<platform::ObjectPool>();
    // A reused blast or puff plays again from its first particle.
    pool.SetOnReuse([](platform::SceneObject& effect) {
        for (auto* particles : effect.GetComponentsInChildren<platform::ParticleSystem>()) {
            particles->Stop(true);
            // Only systems set to play on awake are started again; the others stay stopped, as
            // they would be in a newly made effect.
            if (particles->Settings().playOnAwake) particles->Play();
        }
    });
    _pool = &pool;
    return pool;
}

void VisualEffect::SetFloatingNumbers(platform::FloatingNumbers* numbers) {
    _numbers = numbers;
}

platform::FloatingNumbers* VisualEffect::Numbers() const {
    // The package given by the scene comes first; if it was never set or has been destroyed, the
    // shared instance is used, which may be null, so callers check.
    if (auto* numbers = _numbers.Get()) return numbers;
    return platform::FloatingNumbers::Instance();
}

void VisualEffect::SetEffectTemplate(EffectType type, platform::ObjectTemplate tmpl) {
    // TemplateOf is the single map from kind to member, for reading and for writing. The cast only
    // lifts the const that its signature adds, because the members of this object are not const
    // here. A kind without a slot gives null and the template is dropped.
    if (auto* slot = const_cast<platform::ObjectTemplate*>(TemplateOf(type)))
        *slot = std::move(tmpl);
}

const platform::ObjectTemplate* VisualEffect::TemplateOf(EffectType type) const {
    switch (type) {
        case EffectType::MobDead:
            return &_mobDeadEffect;
        case EffectType::MobExplosion:
            return &_mobExplosionEffect;
        case EffectType::Hit:
            return &_hitEffect;
        case EffectType::Poison:
            return &_poisonEffect;
        case EffectType::ExplosionShield:
            return &_explosionShieldEffect;
        case EffectType::HealExplosion:
            return &_healExplosionEffect;
        case EffectType::PoisonExplosion:
            return &_poisonExplosionEffect;
        case EffectType::BombExplosion:
            return &_bombExplosionEffect;
        case EffectType::EnergyExplosion:
            return &_energyExplosionEffect;
        case EffectType::PoisonPurifier:
            return &_poisonPurifierEffect;
        case EffectType::PopUpShotTextEffect:
            // This kind consists of floating text alone, so null here is a normal answer and not
            // an error.
            return nullptr;
        case EffectType::GrenadeExplosion:
            return &_grenadeExplosionEffect;
    }
    // Reached only by a value outside the enum's cases, such as one cast from a bad number.
    throw std::invalid_argument("unknown EffectType");
}

void VisualEffect::ShowText(const platform::FloatingNumberTemplate& style, platform::Vec3 position,
                            std::optional<float> number,
                            const std::optional<std::string>& rightText) {
    if (auto* numbers = Numbers()) numbers->Spawn(style, position, number, rightText);
}

platform::SceneObject* VisualEffect::InstantiateEffect(platform::Vec3 position,
                                                       EffectType effectType,
                                                       platform::SceneObject* parent,
                                                       bool isDestructible) {
    // Looked up first, so an unknown kind throws before any text or flash is shown.
    const platform::ObjectTemplate* tmpl = TemplateOf(effectType);
    switch (effectType) {
        case EffectType::MobExplosion:
        case EffectType::PoisonExplosion:
            // The text and the flash belong to the kind, not to its template, so they come even if
            // no template is set.
            ShowText(_boomTextEffect, position, std::nullopt);
            if (Lighting* lighting = Lighting::Instance()) lighting->FlashExplosion();
            break;
        case EffectType::PopUpShotTextEffect:
            // An empty list has no index to draw, so then no text is shown.
            if (!_shotStrings.empty()) {
                const int pick = GetWorld().Rng().Range(0, static_cast<int>(_shotStrings.size()));
                ShowText(_shotTextEffect, position, std::nullopt,
                         _shotStrings[static_cast<size_t>(pick)]);
            }
            break;
        default:
            break;
    }
    // Null means only that no object was made; a text or a flash may already have been shown
    // above.
    if (!tmpl || !tmpl->Valid()) return nullptr;
    return InstantiateEffect(*tmpl, position, parent, isDestructible, _lifetime);
}

// The shared last step of both forms. Called directly, it adds no text and no light flash,
// whatever the template looks like.
platform::SceneObject* VisualEffect::InstantiateEffect(const platform::ObjectTemplate& tmpl,
                                                       platform::Vec3 position,
                                                       platform::SceneObject* parent,
                                                       bool isDestructible, float lifeTime) {
    if (!tmpl.Valid()) return nullptr;
    auto& pool = Pool();
    platform::SceneObject& effect = pool.Spawn(tmpl, position, parent ? parent : &Object());
    // The object goes back to the pool after the delay and may then serve as another effect, so a
    // caller must not use the returned pointer beyond lifeTime.
    if (isDestructible) pool.Despawn(effect, lifeTime);
    return &effect;
}

// Tries the mob, then each hero component, then the object's children. A component that is there
// but has no picture does not end the search; the next source is tried.
platform::SpriteRenderer* VisualEffect::UnitPicture(platform::SceneObject& unit) {
    if (auto* enemy = unit.GetComponent<Enemy>())
        if (auto* picture = enemy->MobSpriteRenderer()) return picture;
    for (auto* hero : unit.GetComponents<IHero>())
        if (auto* picture = hero->HeroSpriteRenderer()) return picture;
    return unit.GetComponentInChildren<platform::SpriteRenderer>(true);
}

void VisualEffect::HitDamageEffect(platform::SceneObject& target, float value) {
    platform::Vec3 position = target.GetTransform().Position();
    // `position` is a copy, so raising it moves the number and not the hero: feet at y = -3 put it
    // at -1.7.
    if (target.GetComponent<HeroState>()) position.y += HERO_NUMBER_HEIGHT;
    // A blocked hit ends here, so the unit is not tinted.
    if (value == 0) {
        ShowText(_blockTextEffect, position, std::nullopt);
        return;
    }
    // The style already tells damage from healing, so the number is shown without its sign: -15
    // appears as 15 in the damage style.
    ShowText(value < 0 ? _damageHitEffect : _healHitEffect, position, std::fabs(value));
    // Targets that are not units still get their number, but no colour flash.
    if (!target.GetComponent<UnitState>()) return;
    platform::SpriteRenderer* picture = UnitPicture(target);
    if (!picture) return;
    picture->SetColor(value < 0 ? platform::Color{1, 0, 0, 1} : platform::Color{0, 1, 0, 1});
    StartRoutine(ResetColorLater(picture));
}

platform::Routine VisualEffect::ResetColorLater(platform::Ref<platform::SpriteRenderer> picture) {
    co_await platform::WaitSeconds{HIT_COLOR_DURATION};
    // The picture is held by Ref because the unit may be destroyed during the wait. The colour
    // goes back to white and not to a remembered one, which could itself be the red or green of an
    // earlier hit.
    if (auto* p = picture.Get()) p->SetColor(platform::Color::White());
}

void VisualEffect::InstantiateMobEffect(MobEffectType type, platform::Vec3 position,
                                        platform::SceneObject* parent) {
    // Translates the mobs' own effect kinds to the scene's. The calls leave isDestructible at its
    // default, so these effects return to the pool after _lifetime, and a poison explosion also
    // brings its text and light flash.
    switch (type) {
        case MobEffectType::MobDead:
            InstantiateEffect(position, EffectType::MobDead, parent);
            return;
        case MobEffectType::PoisonExplosion:
            InstantiateEffect(position, EffectType::PoisonExplosion, parent);
            return;
        case MobEffectType::PoisonPurifier:
            InstantiateEffect(position, EffectType::PoisonPurifier, parent);
            return;
    }
    throw std::invalid_argument("unknown MobEffectType");
}

}  // namespace sg
