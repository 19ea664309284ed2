// Base of every hero ability.
#include "units/abilities/Ability.h"

#include <fmt/format.h>

#include "core/DebugService.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "platform/audio/OneShotAudio.h"
#include "platform/engine/World.h"
#include "units/UnitState.h"
#include "units/abilities/IShaderEffect.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroAnimation.h"
#include "units/hero/HeroAudio.h"

namespace sg {

namespace {
using KillListener = void (Ability::*)(EnemyKilledEvent&);
// ChangeCooldown is overloaded, so the typed pointer picks the kill-event version. Adding and
// removing both go through this one constant and so name the same listener.
constexpr KillListener KILL_LISTENER = &Ability::ChangeCooldown;
}  // namespace

// The remaining count and the basic count start equal, but readiness is left as it was: an ability
// set up with a count of 5 does not become ready by this call.
void Ability::Setup(const Settings& settings) {
    _abilityType = settings.abilityType;
    _abilityInfoTranslationName = settings.abilityInfoTranslationName;
    _duration = settings.duration;
    _cooldownRemaining = settings.cooldownCount;
    _cooldownBasicCount = settings.cooldownCount;
}

void Ability::InjectFrom(platform::di::Container& container) {
    // A null result is tolerated, because CurrentHero then falls back on Hero::Instance().
    Construct(container.TryResolve<IHero>());
}

void Ability::MarkMob(platform::SceneObject& mob, float seconds) const {
    if (_mobMark) AbilityMobMark::Put(mob, *_mobMark, seconds);
}

void Ability::SetOwner(platform::SceneObject* owner) {
    _owner = owner;
    // Looked up once, here; a unit state added to the owner later is not seen until SetOwner runs
    // again.
    _unitState = owner ? owner->GetComponent<sg::UnitState>() : nullptr;
}

sg::UnitState* Ability::UnitState() const {
    // The reference is held as a plain Component because the header only forward-declares
    // UnitState. The cast holds as long as SetOwner, which stores nothing but a UnitState, remains
    // the only writer.
    return static_cast<sg::UnitState*>(_unitState.Get());
}

IHero* Ability::CurrentHero() const {
    return _hero ? _hero : sg::Hero::Instance();
}

IShaderEffect* Ability::InstantiatedShaderEffect() const {
    platform::SceneObject* copy = _instantiatedShaderEffect.Get();
    return copy ? copy->GetComponentInChildren<IShaderEffect>(true) : nullptr;
}

void Ability::Start() {
    if (!_shaderEffect.Valid()) return;
    IHero* hero = CurrentHero();
    platform::SpriteRenderer* picture = hero ? hero->HeroSpriteRenderer() : nullptr;
    platform::SceneObject* parent = picture ? &picture->Object() : GetOwner();
    _instantiatedShaderEffect = &GetWorld().Instantiate(_shaderEffect, parent);
    if (IShaderEffect* overlay = InstantiatedShaderEffect()) {
        // Puts the new overlay through the same end animation that SetActive(false) plays.
        overlay->PlayEndAnimation();
        _overlayFilterMaterial = overlay->OverlayFilterMaterial();
    }
}

void Ability::OnEnable() {
    // OnDisable leaves _listensKills unchanged, so an ability disabled while recharging goes on
    // counting kills once it is enabled again.
    if (_listensKills) GlobalEventService::AddListener<EnemyKilledEvent>(this, KILL_LISTENER);
    GlobalEventService::AddListener<HeroKilledEvent>(this, &Ability::OnHeroKilled);
}

void Ability::OnDisable() {
    GlobalEventService::RemoveListener<EnemyKilledEvent>(this, KILL_LISTENER);
    GlobalEventService::RemoveListener<HeroKilledEvent>(this, &Ability::OnHeroKilled);
}

void Ability::OnHeroKilled(HeroKilledEvent&) {
    if (!_isActive) return;
    // Must come before SetActive(false): a routine still waiting out the duration would otherwise
    // resume and end the phase a second time.
    StopAllRoutines();
    SetActive(false);
    DebugService::LogMessage(Object().Name() + " Deactivated", LogMessageType::ABILITY);
}

void Ability::ListenKills(bool on) {
    _listensKills = on;
    if (on)
        GlobalEventService::AddListener<EnemyKilledEvent>(this, KILL_LISTENER);
    else
        GlobalEventService::RemoveListener<EnemyKilledEvent>(this, KILL_LISTENER);
}

platform::Routine Ability::ActiveAbilityRoutine() {
    // Cleared before SetActive broadcasts, so listeners already see the ability as not ready. It
    // is set again by ResetCooldown or SetIsReady.
    _isReady = false;
    SetActive(true);
    DebugService::LogMessage(Object().Name() + " Activated", LogMessageType::ABILITY);
    // Taken now: a change of the duration during the phase is for the next one.
    if (const float duration = _duration; duration > 0)
        co_await platform::WaitSeconds{duration};
    else
        co_await platform::NextFrame{};
    SetActive(false);
    DebugService::LogMessage(Object().Name() + " Deactivated", LogMessageType::ABILITY);
}

void Ability::SetActive(bool value) {
    _isActive = value;
    // This event object is shared and refilled for each broadcast, so a listener that needs the
    // values later must copy them.
    auto& status = GameSceneEvents::AbilityActivityStatusChangedEvent;
    status.Ability = this;
    status.ActivityStatus = value;
    GlobalEventService::Broadcast(status);

    IHero* hero = CurrentHero();
    IShaderEffect* overlay = InstantiatedShaderEffect();
    if (value) {
        // Only a Main ability drives the hero's voice and animation; the overlay, start clip and
        // influence effect below apply to every order.
        if (_abilityOrder == sg::AbilityOrder::Main && hero) {
            if (sg::HeroAudio* audio = hero->HeroAudio())
                audio->PlayAbilityAudio(HeroAudio::AbilityAudioType::StartAbility);
            if (sg::HeroAnimation* animation = hero->HeroAnimation())
                animation->StartAbilityAnimationStart();
        }
        if (overlay) overlay->PlayStartAnimation();
        if (_abilityStartAudioClip)
            platform::CreateOneShotAudioObject(GetWorld(), "Ability Start Audio Object",
                                               _abilityStartAudioClip, _abilityAudioMixerGroup);
        if (_influenceEffect.Valid())
            if (sg::UnitState* unit = UnitState())
                if (sg::InfluenceEffect* copy = InfluenceEffect::Init(_influenceEffect, Object())) {
                    // Kept so that leaving the phase takes off exactly this copy.
                    _instantiateInfluenceEffect = copy;
                    copy->AddInfluence(*unit);
                }
        ListenKills(false);
    } else {
        if (_abilityOrder == sg::AbilityOrder::Main && hero)
            if (sg::HeroAnimation* animation = hero->HeroAnimation())
                animation->EndAbilityAnimationStart();
        if (overlay) overlay->PlayEndAnimation();
        // The reference is empty if no effect was put on or the copy is already gone; then there
        // is nothing to take off.
        if (sg::InfluenceEffect* copy = _instantiateInfluenceEffect.Get()) {
            if (sg::UnitState* unit = UnitState()) copy->RemoveInfluence(*unit);
            _instantiateInfluenceEffect.Reset();
        }
        ListenKills(true);
    }
}

void Ability::RaiseCooldownChanged() {
    auto& changed = GameSceneEvents::AbilityCooldownChangedEvent;
    changed.Ability = this;
    changed.CooldownRemaining = _cooldownRemaining;
    GlobalEventService::Broadcast(changed);
}

void Ability::ChangeCooldown(float value) {
    // The cast drops the fraction: with 5 remaining, -2.7 leaves 3, and -0.5 changes nothing but
    // still raises the event. If this reaches 0 during the active phase, ResetCooldown returns at
    // once and the count stays there until a later kill completes the recharge.
    _cooldownRemaining += static_cast<std::int32_t>(value);
    if (_cooldownRemaining <= 0)
        ResetCooldown();
    else
        RaiseCooldownChanged();
}

void Ability::ChangeCooldown(EnemyKilledEvent& enemyKillEvent) {
    // Kills made while ready are not counted, so the next recharge does not start shortened by
    // them.
    if (_isReady) return;
    sg::Hero* hero = sg::Hero::Instance();
    platform::SceneObject* killer = enemyKillEvent.EnemyKillerObject.Get();
    // Only kills credited to the current hero's own object count; one without a killer object is
    // ignored.
    if (!hero || !killer || killer != &hero->Object()) return;
    _cooldownRemaining -= 1;
    if (_cooldownRemaining <= 0)
        ResetCooldown();
    else
        RaiseCooldownChanged();
}

void Ability::ResetCooldown() {
    if (_isActive) return;
    // Count and readiness are both set before the event, so its listeners see a ready ability with
    // a full count. With a basic count of 3, kills take it 3, 2, 1, and the third brings it back
    // to 3.
    _cooldownRemaining = _cooldownBasicCount;
    _isReady = true;
    RaiseCooldownChanged();
}

}  // namespace sg
