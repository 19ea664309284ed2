// MushmenatorT1000's ability.
#include "units/abilities/MushmenatorT1000Ability.h"

#include "platform/engine/SceneObject.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroAudio.h"

namespace sg {

void MushmenatorT1000Ability::SetActive(bool value) {
    // The skin comes between the base and the T800's armour, so the T800's SetActive (which
    // would run the base a second time) is not called; its armour part is.
    Ability::SetActive(value);  // NOLINT(bugprone-parent-virtual-call)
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
