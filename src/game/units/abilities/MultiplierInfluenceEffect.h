// A buff or debuff of the gold or experience the hero receives.
#pragma once

#include <string>

#include "units/abilities/InfluenceEffect.h"
#include "units/abilities/MultiplierType.h"

namespace sg {

/// Multipliers are bonus fractions: a reward v becomes v x (1 + m). The authored value is in
/// percent, so a +50 effect adds 0.5 to m while it lasts and takes exactly 0.5 back when it
/// ends; several effects add up. Experience changes the hero's own content (its asset), gold
/// the scene's resource storage.
class MultiplierInfluenceEffect : public InfluenceEffect {
public:
    struct Settings {
        sg::MultiplierType multiplierType = sg::MultiplierType::None;
        std::string multiplierTitleTranslationName;
        std::string multiplierDescriptionTranslationName;
        float multiplierValue = 0;
        bool isHaveDuration = false;
        float effectDuration = 0;
    };

    void Setup(const Settings& settings);

    std::string TitleTranslationName() const override { return _multiplierTitleTranslationName; }
    std::string DescriptionTranslationName() const override {
        return _multiplierDescriptionTranslationName;
    }
    bool IsHaveDuration() const override { return _isHaveDuration; }
    float EffectDuration() const override { return _effectDuration; }
    virtual sg::MultiplierType MultiplierType() const { return _multiplierType; }
    /// The change of the multiplier as a fraction (the authored percent / 100).
    virtual float MultiplierValue() const { return _multiplierValue / 100; }

    void AddInfluence(ICanBeInfluenced& target) override;
    void RemoveInfluence(ICanBeInfluenced& target) override;

private:
    void Change(platform::SceneObject* unit, float fraction);

    sg::MultiplierType _multiplierType = sg::MultiplierType::None;
    std::string _multiplierTitleTranslationName;
    std::string _multiplierDescriptionTranslationName;
    float _multiplierValue = 0;
    bool _isHaveDuration = false;
    float _effectDuration = 0;
};

}  // namespace sg
