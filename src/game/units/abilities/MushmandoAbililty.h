// Mushmando's ability: grenades lobbed over the hero's head, each one blowing up every mob.
#pragma once

#include "platform/engine/ObjectTemplate.h"
#include "units/abilities/Ability.h"

namespace sg {

/// The first bomb goes up the moment the phase starts and one more every `_explosionDelay`
/// seconds while it lasts. A throw: the bomb (from `_bombObjectTemplate`, a child of the hero)
/// rises to local height THROW_Y_POSITION while turning half a circle over THROW_DURATION,
/// fades out over FADE_DURATION, then every mob but the useful ones is blown up with
/// `_explosionDamage` (don't-explode mobs too), the light flashes, a GrenadeExplosion shows
/// where the bomb was and the bomb itself goes BOMB_LIFETIME seconds later.
///
/// When the phase ends every throw under way is abandoned: its bomb finishes the tweens already
/// started and stays where it is, neither faded nor blown up.
class MushmandoAbililty : public Ability {
public:
    static constexpr float THROW_Y_POSITION = 5.f;
    static constexpr float THROW_DURATION = 0.5f;
    static constexpr float FADE_DURATION = 0.25f;
    static constexpr float BOMB_LIFETIME = 3.f;

    void SetBombObjectTemplate(platform::ObjectTemplate bomb) {
        _bombObjectTemplate = std::move(bomb);
    }
    void SetExplosionDamage(float value) { _explosionDamage = value; }
    void SetExplosionDelay(float value) { _explosionDelay = value; }
    float ExplosionDelay() const { return _explosionDelay; }

    void ActiveAbility() override { StartActiveAbilityRoutine(); }
    void SetActive(bool value) override;

protected:
    void OnDisable() override {
        Ability::OnDisable();
        StopAllRoutines();
    }

private:
    platform::Routine ExplosionRoutine();
    platform::Routine ThrowRoutine();

    platform::ObjectTemplate _bombObjectTemplate;
    float _explosionDamage = 0;
    float _explosionDelay = 1;
};

}  // namespace sg
