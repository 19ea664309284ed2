// MushmenatorT1000's ability.
#include "units/abilities/MushmenatorT1000Ability.h"

#include "platform/engine/SceneObject.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroAudio.h"

namespace sg {

// Adds a change of skin to the armour and damage of the T800, and undoes it with a sound at the
// end. It calls ApplyArmour directly, because the T800's SetActive would run the common Ability
// step a second time.
void MushmenatorT1000Ability::SetActive(bool value) {
    Ability::SetActive(value);
    platform::SceneObject* owner = GetOwner();
    sg::Hero* hero = owner ? owner->GetComponent<sg::Hero>() : nullptr;
    if (value) {
        if (hero) hero->ChangeSkin(_animationSprites);
    } else {
        if (auto* audio = owner ? owner->GetComponent<HeroAudio>() : nullptr)
            audio->PlayAbilityAudio(HeroAudio::AbilityAudioType::StartAbility);
        if (hero) hero->ResetSkin();
    }
    ApplyArmour(value);
}

}  // namespace sg
