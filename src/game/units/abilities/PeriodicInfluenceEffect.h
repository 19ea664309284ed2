// A damage-over-time effect: poison that ticks on a unit at a fixed rate.
#pragma once

#include <string>

#include "units/abilities/InfluenceEffect.h"
#include "units/abilities/PeriodicInfluenceEffectType.h"

namespace sg {

/// Each tick routine waits one period, strikes, waits another period and starts again, so the
/// blows fall at f, 3f, 5f... after the effect is put on (f = FrequencyValue): a poison of
/// duration D deals one tick for each odd multiple of f below D. The unit's own expiry takes the
/// effect off after D; the effect's own removal after D + f is only the fallback. Without a
/// duration it ticks until it is purged or its unit goes.
///
/// A PoisonDamage effect shows the poison picture at the unit, as a child of the effect's object,
/// so the picture goes with the effect. A None effect ticks without harm.
class PeriodicInfluenceEffect : public InfluenceEffect {
public:
    struct Settings {
        PeriodicInfluenceEffectType effectType = PeriodicInfluenceEffectType::None;
        std::string effectTitleTranslationName;
        std::string effectDescriptionTranslationName;
        float effectValue = 0;
        bool isHaveDuration = false;
        float effectDuration = 0;
        float frequencyValue = 1;
    };

    void Setup(const Settings& settings);

    std::string TitleTranslationName() const override { return _effectTitleTranslationName; }
    std::string DescriptionTranslationName() const override {
        return _effectDescriptionTranslationName;
    }
    bool IsHaveDuration() const override { return _isHaveDuration; }
    float EffectDuration() const override { return _effectDuration; }
    /// Damage per tick.
    float EffectValue() const { return _effectValue; }
    virtual PeriodicInfluenceEffectType EffectType() const { return _effectType; }
    /// Seconds of game time; half the spacing of the ticks.
    virtual float FrequencyValue() const { return _frequencyValue; }

    void AddInfluence(ICanBeInfluenced& target) override;
    void RemoveInfluence(ICanBeInfluenced& target) override;

protected:
    virtual platform::Routine StartInfluenceRoutine();
    virtual platform::Routine InfluenceRoutine();

private:
    void Tick();

    PeriodicInfluenceEffectType _effectType = PeriodicInfluenceEffectType::None;
    std::string _effectTitleTranslationName;
    std::string _effectDescriptionTranslationName;
    float _effectValue = 0;
    bool _isHaveDuration = false;
    float _effectDuration = 0;
    float _frequencyValue = 1;
};

}  // namespace sg
