// Base of every hero ability: readiness, a cooldown counted in the hero's kills, an active
// phase of some seconds of game time, and what shows and sounds while it is active.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/events/EnemyAttackedEvent.h"
#include "core/events/EnemyKilledEvent.h"
#include "core/events/HeroKilledEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/services/LocalizationPackage.h"
#include "units/abilities/AbilityMobMark.h"
#include "units/abilities/AbilityOrder.h"
#include "units/abilities/AbilityType.h"
#include "units/abilities/InfluenceEffect.h"

namespace sg::platform {
class AudioMixerGroup;
class Sprite;
struct Material;
}  // namespace sg::platform

namespace sg {

class IHero;
class IShaderEffect;
class UnitState;

/// Life of an ability:
///  Ready       (IsReady, not active): hero combat may fire it (ActiveAbility);
///  Active      for Duration seconds of game time: the active routine has called SetActive(true);
///  Recharging  after SetActive(false): every kill made by the current hero counts the
///              remaining count down; at 0 it is Ready again with the full basic count.
/// Kills made during the active phase do not count. A new ability is ready at once (hero combat
/// sets IsReady when it adds it).
///
/// A concrete ability fires by starting the common active routine (StartActiveAbilityRoutine)
/// and adds what it does by extending SetActive (calling the base first) and the UseAbility
/// hooks, so most abilities are a handful of lines.
///
/// Cooldown count and duration are authored (Setup); the basic count is fixed then, so that a
/// percentage change made before the ability's first frame shortens only the countdown under
/// way and never every later recharge. A duration change during the active phase leaves the wait
/// already under way alone. A duration of 0 or less ends the active phase on the next frame.
///
/// The hero's death ends an active phase at once (its routines stop and SetActive(false) runs),
/// so the screen tint, the hero overlay and whatever the ability changed do not outlive the run.
class Ability : public platform::Component, public platform::di::IInjectable {
public:
    struct Settings {
        sg::AbilityType abilityType = sg::AbilityType::None;
        std::string abilityInfoTranslationName;
        float duration = 0;
        std::int32_t cooldownCount = 1;
    };

    void Setup(const Settings& settings);

    // --- collaborators ------------------------------------------------------------------------
    void Construct(IHero* hero) { _hero = hero; }
    void InjectFrom(platform::di::Container& container) override;
    /// The hero's object and its unit state; called by hero combat right after creation.
    void SetOwner(platform::SceneObject* owner);
    platform::SceneObject* GetOwner() const { return _owner.Get(); }

    // --- properties -----------------------------------------------------------------------------
    bool IsActive() const { return _isActive; }
    float Duration() const { return _duration; }
    sg::AbilityType AbilityType() const { return _abilityType; }
    sg::UnitState* UnitState() const;
    const platform::Sprite* AbilitySprite() const { return _abilitySprite; }
    std::int32_t CooldownBasicCount() const { return _cooldownBasicCount; }
    const std::string& AbilityInfoTranslationName() const { return _abilityInfoTranslationName; }
    /// The numbers the description shows ({duration}, {healValue:HEARTS}, ...).
    const platform::LocalizationPackage::Values& DescriptionValues() const {
        return _descriptionValues;
    }
    void SetDescriptionValues(platform::LocalizationPackage::Values values) {
        _descriptionValues = std::move(values);
    }
    const platform::Material* OverlayFilterMaterial() const { return _overlayFilterMaterial; }
    /// The look of the mobs while this ability is active (none: they keep their own).
    const platform::Material* MobMaterial() const { return _mobMaterial; }
    void SetMobMaterial(const platform::Material* material) { _mobMaterial = material; }
    /// How the mobs this ability touches are marked (none: they are not).
    const std::optional<MobMarkLook>& MobMark() const { return _mobMark; }
    void SetMobMark(std::optional<MobMarkLook> look) { _mobMark = look; }
    /// Marks a mob this ability has touched, for `seconds` of game time (0 or less: for the rest
    /// of its life); nothing when the ability marks none.
    void MarkMob(platform::SceneObject& mob, float seconds) const;
    IHero* Hero() const { return _hero; }
    bool IsReady() const { return _isReady; }
    void SetIsReady(bool value) { _isReady = value; }
    sg::AbilityOrder AbilityOrder() const { return _abilityOrder; }
    void SetAbilityOrder(sg::AbilityOrder value) { _abilityOrder = value; }
    /// The effect template put on the owner while the ability is active (empty: none).
    const platform::ObjectTemplate& InfluenceEffect() const { return _influenceEffect; }
    void SetInfluenceEffect(platform::ObjectTemplate effectTemplate) {
        _influenceEffect = std::move(effectTemplate);
    }
    /// The live copy of that effect while the ability is active, else nullptr.
    sg::InfluenceEffect* InstantiatedInfluenceEffect() const {
        return _instantiateInfluenceEffect.Get();
    }
    platform::AudioMixerGroup* AbilityAudioMixerGroup() const { return _abilityAudioMixerGroup; }
    const platform::AudioClipPtr& AbilityStartAudioClip() const { return _abilityStartAudioClip; }
    /// The overlay copy on the hero's picture, from the first frame on (nullptr without one).
    IShaderEffect* InstantiatedShaderEffect() const;

    // --- operations -----------------------------------------------------------------------------
    /// Fires the ability. Hero combat calls it only while the ability is ready.
    virtual void ActiveAbility() = 0;
    /// Enters (true) or leaves (false) the active phase; subclasses extend it, base first.
    virtual void SetActive(bool value);
    virtual void UseAbility() {}
    virtual void UseAbilityOnUnitState(sg::UnitState& target) {}
    virtual void UseAbilityOnEnemy(sg::UnitState& target) {}
    virtual void UseAbilityOnAttackedEnemy(EnemyAttackedEvent& enemyAttackedEvent) {}

    /// Adds `value`, truncated to a whole number, to the remaining kill count; at 0 or below the
    /// ability recharges (not during the active phase: then the next kill recharges it).
    void ChangeCooldown(float value);
    /// The kill listener: one kill by the current hero counts the cooldown down.
    void ChangeCooldown(EnemyKilledEvent& enemyKillEvent);
    /// The death listener: ends the active phase when the owner dies.
    void OnHeroKilled(HeroKilledEvent& heroKilledEvent);
    /// Recharge complete: full count and ready. Nothing during the active phase.
    void ResetCooldown();
    std::int32_t GetCooldown() const { return _cooldownRemaining; }
    void SetDuration(float value) { _duration = value; }
    void ChangeDuration(float value) { _duration += value; }

    void SetSprite(const platform::Sprite* sprite) { _abilitySprite = sprite; }
    void SetAudioClip(platform::AudioClipPtr clip) { _abilityStartAudioClip = std::move(clip); }
    void SetAudioMixerGroup(platform::AudioMixerGroup* group) { _abilityAudioMixerGroup = group; }
    /// The template of the overlay laid over the hero's picture while active (empty: none).
    void SetShaderEffect(platform::ObjectTemplate shaderEffect) {
        _shaderEffect = std::move(shaderEffect);
    }

    /// The common active phase: not ready, SetActive(true), Duration seconds, SetActive(false).
    platform::Routine ActiveAbilityRoutine();

protected:
    /// What every concrete ActiveAbility does: starts the active routine.
    void StartActiveAbilityRoutine() { StartRoutine(ActiveAbilityRoutine()); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    IHero* CurrentHero() const;
    void ListenKills(bool on);
    void RaiseCooldownChanged();

    sg::AbilityType _abilityType = sg::AbilityType::None;
    std::string _abilityInfoTranslationName;
    platform::LocalizationPackage::Values _descriptionValues;
    platform::Ref<platform::Component> _unitState;
    platform::Ref<platform::SceneObject> _owner;
    const platform::Material* _overlayFilterMaterial = nullptr;
    const platform::Material* _mobMaterial = nullptr;
    std::optional<MobMarkLook> _mobMark;
    const platform::Sprite* _abilitySprite = nullptr;
    platform::AudioMixerGroup* _abilityAudioMixerGroup = nullptr;
    platform::AudioClipPtr _abilityStartAudioClip;
    bool _isReady = false;
    bool _isActive = false;
    float _duration = 0;
    std::int32_t _cooldownBasicCount = 1;
    std::int32_t _cooldownRemaining = 1;
    platform::ObjectTemplate _influenceEffect;
    platform::Ref<sg::InfluenceEffect> _instantiateInfluenceEffect;
    platform::ObjectTemplate _shaderEffect;
    platform::Ref<platform::SceneObject> _instantiatedShaderEffect;
    sg::AbilityOrder _abilityOrder = sg::AbilityOrder::Main;
    IHero* _hero = nullptr;
    bool _listensKills = false;  // the kill listener is wanted (recharging phase)
};

}  // namespace sg
