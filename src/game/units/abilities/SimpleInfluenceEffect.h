// A one-value buff or debuff: maximum health, damage, absorption, ability and attack cooldowns,
// ability durations, mob speed, a hit or an explosion.
#pragma once

#include <string>

#include "units/abilities/InfluenceEffect.h"
#include "units/abilities/SimpleInfluenceEffectType.h"

namespace sg {

/// What one effect does by its type, on the components of the target's scene object:
///
/// | type                          | put on                                  | taken off |
/// |-------------------------------|-----------------------------------------|------------------------|
/// | MaxHealthChange               | maximum health += value, full refill    | kept | |
/// AbilityDurationChangeBySecond | every hero ability's duration += value  | -= value | |
/// DamageChange                  | every attack's damage += value (>= 0)   | -= value | |
/// DamageAbsorptionChange        | absorption += value                     | -= value | |
/// EnemyMovementChange           | a mob loses value % of its current speed| gets exactly that back
/// | | TakeDamage                    | the unit takes value damage             | kept | | Explosion
/// | a mob takes value damage 0.25 s later   | kept                   | |
/// AbilityCooldownChangeByPercent| remaining kill counts change by value % | kept | |
/// AttackCooldownChange          | every attack cooldown += value (>= 0)   | all back to defaults |
///
/// A slow-down put on the hero instead of a mob means "all mobs": it is handed to the enemy
/// spawner (EnemySpawnerUnderInfluenceEvent) and not registered on the hero. A type whose
/// component is missing on the target (damage change on a mob, say) changes nothing but still
/// registers, so the copy is taken off and destroyed like any other.
class SimpleInfluenceEffect : public InfluenceEffect {
public:
    /// Delay between an explosion's flash at its source and the blow on the mob.
    static constexpr float EXPLOSION_DELAY = 0.25f;

    struct Settings {
        SimpleInfluenceEffectType effectType = SimpleInfluenceEffectType::None;
        std::string effectTitleTranslationName;
        std::string effectDescriptionTranslationName;
        float effectValue = 0;
        bool isHaveDuration = false;
        float effectDuration = 0;
    };

    void Setup(const Settings& settings);

    std::string TitleTranslationName() const override { return _effectTitleTranslationName; }
    std::string DescriptionTranslationName() const override {
        return _effectDescriptionTranslationName;
    }
    bool IsHaveDuration() const override { return _isHaveDuration; }
    float EffectDuration() const override { return _effectDuration; }
    virtual SimpleInfluenceEffectType EffectType() const { return _effectType; }
    virtual float EffectValue() const { return _effectValue; }
    /// The speed change a slow-down actually made, kept for its undo.
    float IntermediateEffectValue() const { return _intermediateEffectValue; }

    void AddInfluence(ICanBeInfluenced& target) override;
    void RemoveInfluence(ICanBeInfluenced& target) override;

private:
    void Explode(platform::SceneObject& mob);

    SimpleInfluenceEffectType _effectType = SimpleInfluenceEffectType::None;
    std::string _effectTitleTranslationName;
    std::string _effectDescriptionTranslationName;
    float _effectValue = 0;
    float _intermediateEffectValue = 0;
    bool _isHaveDuration = false;
    float _effectDuration = 0;
};

}  // namespace sg
