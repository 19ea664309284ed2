// The game scene's effect maker: effect objects by kind at a point, and the floating damage,
// heal and block numbers with a colour flash of the unit that was hit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game_scene/EffectType.h"
#include "game_scene/IFloatingNumbers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/services/FloatingNumbers/FloatingNumberTemplate.h"
#include "units/enemy/IMobVisualEffects.h"

namespace sg::platform {
class FloatingNumbers;
class ObjectPool;
class SpriteRenderer;
}  // namespace sg::platform

namespace sg {

/// Instance is the one created last; it also serves the units' hit numbers (IFloatingNumbers)
/// and the mobs' effects (IMobVisualEffects) while it exists.
///
/// Effect objects come from an object pool on this component's object: a destructible effect
/// goes back to the pool `_lifetime` seconds (game time) after it was made, so a burst of hits
/// reuses the same few objects. An effect template restarts its look in OnEnable (pooled objects
/// are deactivated when parked and reactivated when reused); particle systems in it are
/// restarted by the pool's reuse hook. A non-destructible effect is never taken back: it lives
/// until its parent goes.
///
/// Floating texts go through the floating-text package (the one given to SetFloatingNumbers,
/// else FloatingNumbers::Instance()); without a package no text is shown. Mob and poison
/// explosions also flash the scene's light (Lighting::Instance), as explosive abilities and the
/// bomb do.
class VisualEffect : public platform::Component, public IFloatingNumbers, public IMobVisualEffects {
public:
    static constexpr float HIT_COLOR_DURATION = 0.25f;
    static constexpr float HERO_NUMBER_HEIGHT = 1.3f;

    static VisualEffect* Instance() { return s_instance.Get(); }

    // --- scene set-up --------------------------------------------------------------------------
    void SetLifetime(float seconds) { _lifetime = seconds; }
    float Lifetime() const { return _lifetime; }
    /// The effect template of a kind (PopUpShotTextEffect has none and is ignored).
    void SetEffectTemplate(EffectType type, platform::ObjectTemplate tmpl);
    void SetDamageHitEffect(platform::FloatingNumberTemplate t) { _damageHitEffect = std::move(t); }
    void SetHealHitEffect(platform::FloatingNumberTemplate t) { _healHitEffect = std::move(t); }
    void SetBoomTextEffect(platform::FloatingNumberTemplate t) { _boomTextEffect = std::move(t); }
    void SetBlockTextEffect(platform::FloatingNumberTemplate t) { _blockTextEffect = std::move(t); }
    void SetShotTextEffect(platform::FloatingNumberTemplate t) { _shotTextEffect = std::move(t); }
    void SetShotStrings(std::vector<std::string> s) { _shotStrings = std::move(s); }
    const std::vector<std::string>& ShotStrings() const { return _shotStrings; }
    void SetFloatingNumbers(platform::FloatingNumbers* numbers);

    // --- effects -------------------------------------------------------------------------------
    /// The effect object of `effectType` at `position` under `parent` (this object when null),
    /// or nullptr when the kind has no template.
    platform::SceneObject* InstantiateEffect(platform::Vec3 position, EffectType effectType,
                                             platform::SceneObject* parent = nullptr,
                                             bool isDestructible = true);
    /// The same for any template, gone `lifeTime` seconds later when destructible.
    platform::SceneObject* InstantiateEffect(const platform::ObjectTemplate& tmpl,
                                             platform::Vec3 position, platform::SceneObject* parent,
                                             bool isDestructible, float lifeTime);

    /// Damage (value < 0), heal (value > 0) or block (0) number over `target`, and a red or green
    /// flash of the unit's picture for HIT_COLOR_DURATION. The hero's numbers rise from above
    /// his cap (HERO_NUMBER_HEIGHT over his feet), not from his face.
    void HitDamageEffect(platform::SceneObject& target, float value) override;

    void InstantiateMobEffect(MobEffectType type, platform::Vec3 position,
                              platform::SceneObject* parent) override;

    /// The picture a unit flashes with: the mob's or the hero's sprite renderer, else the first
    /// one on the unit's object.
    static platform::SpriteRenderer* UnitPicture(platform::SceneObject& unit);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const platform::ObjectTemplate* TemplateOf(EffectType type) const;
    platform::ObjectPool& Pool();
    platform::FloatingNumbers* Numbers() const;
    void ShowText(const platform::FloatingNumberTemplate& style, platform::Vec3 position,
                  std::optional<float> number, const std::optional<std::string>& rightText = {});
    platform::Routine ResetColorLater(platform::Ref<platform::SpriteRenderer> picture);

    static inline platform::Ref<VisualEffect> s_instance;

    float _lifetime = 1;
    platform::ObjectTemplate _mobDeadEffect;
    platform::ObjectTemplate _mobExplosionEffect;
    platform::ObjectTemplate _hitEffect;
    platform::FloatingNumberTemplate _damageHitEffect;
    platform::FloatingNumberTemplate _healHitEffect;
    platform::FloatingNumberTemplate _boomTextEffect;
    platform::FloatingNumberTemplate _blockTextEffect;
    platform::FloatingNumberTemplate _shotTextEffect;
    std::vector<std::string> _shotStrings{"BANG!", "POW!", "CRASH!", "BAM!"};
    platform::ObjectTemplate _poisonEffect;
    platform::ObjectTemplate _explosionShieldEffect;
    platform::ObjectTemplate _healExplosionEffect;
    platform::ObjectTemplate _poisonExplosionEffect;
    platform::ObjectTemplate _poisonPurifierEffect;
    platform::ObjectTemplate _bombExplosionEffect;
    platform::ObjectTemplate _energyExplosionEffect;
    platform::ObjectTemplate _grenadeExplosionEffect;

    platform::Ref<platform::ObjectPool> _pool;
    platform::Ref<platform::FloatingNumbers> _numbers;
};

}  // namespace sg
