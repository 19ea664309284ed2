// A buff or debuff of the gold or experience the hero receives.
#include "units/abilities/MultiplierInfluenceEffect.h"

#include "data/HeroAsset.h"
#include "data/IResourceStorageService.h"
#include "units/hero/Hero.h"

namespace sg {

// Applies an authored percentage to the gold or experience multiplier and later takes the same
// amount off again. Setup fills the settings, AddInfluence adds the fraction and registers the
// effect on the target, and RemoveInfluence reverses both. A value of -20 thus adds -0.2 and gives
// back 0.2 at the end, so Setup must not change the value or type in between.
void MultiplierInfluenceEffect::Setup(const Settings& settings) {
    _multiplierType = settings.multiplierType;
    _multiplierTitleTranslationName = settings.multiplierTitleTranslationName;
    _multiplierDescriptionTranslationName = settings.multiplierDescriptionTranslationName;
    _multiplierValue = settings.multiplierValue;
    _isHaveDuration = settings.isHaveDuration;
    _effectDuration = settings.effectDuration;
}

void MultiplierInfluenceEffect::Change(platform::SceneObject* unit, float fraction) {
    switch (_multiplierType) {
        case sg::MultiplierType::None:
            return;
        case sg::MultiplierType::GoldReceived:
            if (IResourceStorageService* storage = ResourceStorageServiceProperty())
                storage->ChangeMultiplyValueOnResource(ResourceType::Gold, fraction);
            return;
        case sg::MultiplierType::ExperienceReceived:
            // Experience belongs to one hero, so a null unit or one without a Hero changes
            // nothing.
            if (auto* hero = unit ? unit->GetComponent<sg::Hero>() : nullptr)
                if (sg::HeroAsset* asset = hero->HeroAsset()) asset->ChangeMultiplyValue(fraction);
            return;
    }
}

void MultiplierInfluenceEffect::AddInfluence(ICanBeInfluenced& target) {
    SetTarget(&target);
    Change(&target.CurrentObject(), MultiplierValue());
    target.AddInfluenceEffect(*this);
}

void MultiplierInfluenceEffect::RemoveInfluence(ICanBeInfluenced& target) {
    // A second removal would subtract the fraction twice.
    if (IsRemoved()) return;
    // The reversal goes to the target remembered by AddInfluence. With none left, gold can still
    // be reversed, because that case ignores the unit.
    ICanBeInfluenced* on = Target();
    Change(on ? &on->CurrentObject() : nullptr, -MultiplierValue());
    MarkRemoved();
    target.RemoveInfluenceEffect(*this);
}

}  // namespace sg
