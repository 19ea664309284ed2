// The hero's unit state.
#include "units/hero/HeroState.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/DebugService.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "data/HeroAsset.h"
#include "data/IResourceStorageService.h"
#include "game_scene/GameState.h"
#include "game_scene/HealthBar.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "services/AnalyticsMarkers.h"
#include "services/Statistics.h"
#include "units/abilities/InfluenceEffect.h"
#include "units/abilities/PeriodicInfluenceEffect.h"
#include "units/hero/ColliderHandler.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroAudio.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/IHeroOpponent.h"
#include "units/hero/PlayerCombatTriggers.h"

namespace sg {

// Turns the hero's attack contacts and mob kills into damage, rewards and broadcasts, and handles
// the hero's own damage, effects and death. Work enters through two listeners held while the
// component is enabled, or through overrides that run the base UnitState step first, except Kill.
// Results leave through the event objects in GameSceneEvents, which are shared and refilled before
// each broadcast. Hero content and combat are reached through the Hero component, looked up again
// on each call and checked for null.
void HeroState::Construct(IResourceStorageService* resourceStorageService) {
    _resourceStorageService = resourceStorageService;
}

// The storage service is optional: OnEnemyKilledEvent checks the pointer before it changes the
// gold amount.
void HeroState::InjectFrom(platform::di::Container& container) {
    Construct(container.TryResolve<IResourceStorageService>());
}

IHero* HeroState::FindHero() const {
    return Object().GetComponent<Hero>();
}

// The downcast holds because SetHealthBar is the only writer of _healthBar and stores nothing but
// a HealthBar. The result is null until a bar has been set, so callers must check it.
HealthBar* HeroState::GetHealthBar() const {
    return static_cast<HealthBar*>(_healthBar.Get());
}

// Gives 0 while there is no Hero component or its content has not been loaded. GetExp does the
// same.
std::int32_t HeroState::GetLevel() {
    IHero* hero = FindHero();
    return hero && hero->HeroAsset() ? hero->HeroAsset()->CurrentLevel() : 0;
}

float HeroState::GetExp() {
    IHero* hero = FindHero();
    return hero && hero->HeroAsset() ? hero->HeroAsset()->CurrentExpValue() : 0;
}

// Each listener added here needs its match in OnDisable, or it would be added again on the next
// enable.
void HeroState::OnEnable() {
    GlobalEventService::AddListener<EnemyKilledEvent>(this, &HeroState::OnEnemyKilledEvent);
    GlobalEventService::AddListener<HeroCollisionEvent>(this, &HeroState::HeroOnCollision);
}

void HeroState::OnDisable() {
    GlobalEventService::RemoveListener<EnemyKilledEvent>(this, &HeroState::OnEnemyKilledEvent);
    GlobalEventService::RemoveListener<HeroCollisionEvent>(this, &HeroState::HeroOnCollision);
}

// Narrows the contact down to a mob that can be hurt, then applies the damage by attack type. The
// guards come before the switch, so touching scenery or an immune mob neither deals damage nor
// destroys the projectile here.
void HeroState::HeroOnCollision(HeroCollisionEvent& heroCollisionEvent) {
    platform::SceneObject* touched = heroCollisionEvent.CollisionObject.Get();
    auto* handler = touched ? touched->GetComponent<ColliderHandler>() : nullptr;
    if (!handler) return;
    // The touched collider may belong to a different object from the unit, so the unit state and
    // the mob component are taken from the handler's owner.
    platform::SceneObject* owner = handler->GetOwner();
    auto* target = owner ? owner->GetComponent<UnitState>() : nullptr;
    if (!target) return;
    auto* mob = owner->GetComponent<IHeroOpponent>();
    if (!mob || mob->IsHeroAttackResistance()) return;

    switch (heroCollisionEvent.CollisionType) {
        case AttackType::Range:
            if (platform::SceneObject* projectile = heroCollisionEvent.SourceObject.Get())
                GetWorld().Destroy(projectile);
            HeroCollisionEnemyOnRange(*target, heroCollisionEvent.AttackDamage,
                                      heroCollisionEvent.AttackDirection);
            break;
        case AttackType::Melee:
            HeroCollisionEnemyOnMelee(*target, heroCollisionEvent.AttackDamage,
                                      heroCollisionEvent.AttackDirection);
            break;
        // Only Range and Melee are handled; a new attack type that reaches this event needs its
        // own case or it throws.
        default:
            throw std::invalid_argument(
                "hero collision of type " +
                std::to_string(static_cast<int>(heroCollisionEvent.CollisionType)));
    }
    DebugService::LogMessage(
        fmt::format("Hero to damage << {} >> on {} Attack. Attack Direction: {}", owner->Name(),
                    ToString(heroCollisionEvent.CollisionType),
                    ToString(heroCollisionEvent.AttackDirection)),
        LogMessageType::ATTENTION);
}

void HeroState::HeroCollisionEnemyOnMelee(UnitState& targetUnitState, float damage,
                                          AttackDirection attackDirection) {
    ToDamage(&targetUnitState.Object(), damage, attackDirection, false);
}

void HeroState::HeroCollisionEnemyOnRange(UnitState& targetUnitState, float damage,
                                          AttackDirection attackDirection) {
    ToDamage(&targetUnitState.Object(), damage, attackDirection, false);
}

// Keeps the bar so that Kill can later detach it from HealthChanged. Without a bar in the scene
// the reference is cleared and nothing is attached.
void HeroState::SetHealthBar() {
    HealthBar* bar = HealthBar::Instance();
    _healthBar = bar;
    if (bar) bar->SetOwner(*this);
}

void HeroState::OnEnemyKilledEvent(EnemyKilledEvent& enemyKillEvent) {
    // Kills are matched by object identity, so deaths caused by anything but this hero's object
    // neither count nor pay.
    if (enemyKillEvent.EnemyKillerObject.Get() != &Object()) return;
    _mobKillCount += 1;

    UnitState* killed = enemyKillEvent.KilledEnemyUnitState.Get();
    auto* mob = killed ? killed->Object().GetComponent<IHeroOpponent>() : nullptr;
    // Without a mob component the type is -1, which matches neither constant. A snail (4) or
    // centipede (2) gives 2 experience, any other value gives 1.
    const std::int32_t mobType = mob ? mob->MobTypeValue() : -1;
    const std::int32_t exp = (mobType == SNAIL_MOB_TYPE || mobType == CENTIPEDES_MOB_TYPE) ? 2 : 1;
    platform::PlatformLog::Info(fmt::format("expReceived: {}", exp));

    // One shared event object serves both broadcasts: it carries experience first and is then
    // overwritten with gold. A listener that needs the values later must copy them, not keep the
    // reference.
    auto& received = GameSceneEvents::ReceiveResourceEvent;
    received.ReceivedResourceType = ReceivedResourceType::Experience;
    received.Value = static_cast<float>(exp);
    GlobalEventService::Broadcast(received);

    const std::int32_t reward = mob ? mob->KillReward() : 0;
    if (_resourceStorageService)
        _resourceStorageService->ChangeResourceAmount(ResourceType::Gold, reward, true);
    received.ReceivedResourceType = ReceivedResourceType::Gold;
    received.Value = static_cast<float>(reward);
    GlobalEventService::Broadcast(received);

    IHero* hero = FindHero();
    // Experience reaches the asset only after both broadcasts. Level is read after AddExperience,
    // so the marker carries the level that results from this kill, and level 1 is never marked.
    if (sg::HeroAsset* asset = hero ? hero->HeroAsset() : nullptr) {
        if (asset->AddExperience(exp) && asset->Level() > 1)
            AnalyticsMarkers::SetHeroUpgradeLevelMarker(asset->PlayerType(), asset->Level());
    }
    // Passes the running total, not an increment: after the third kill the score is set to 3.
    Statistics::SetSessionScore(_mobKillCount);
}

// Does nothing if the hero, its combat or its triggers are absent; ChangeDamage follows the same
// chain.
void HeroState::ResetToDefaultDamage() {
    IHero* hero = FindHero();
    if (sg::HeroCombat* combat = hero ? hero->HeroCombat() : nullptr)
        if (PlayerCombatTriggers* triggers = combat->Triggers())
            triggers->ResetToDefaultAllAttackDamage();
}

void HeroState::ChangeDamage(float value) {
    IHero* hero = FindHero();
    if (sg::HeroCombat* combat = hero ? hero->HeroCombat() : nullptr)
        if (PlayerCombatTriggers* triggers = combat->Triggers())
            triggers->ChangeAllAttackDamage(value);
}

// Lets the base class work out the health change, then adds sound and the broadcast. Only a
// negative result plays the voice, but HeroAttackedEvent goes out for zero or positive results
// too, with DamageValue keeping its sign: a result of -5 is sent as -5.
float HeroState::TakeDamage(float damage, const platform::Ref<platform::SceneObject>& damagerObject,
                            std::optional<AttackDirection> direction, bool isProjectile) {
    const float result = UnitState::TakeDamage(damage, damagerObject, direction, isProjectile);
    if (result < 0) {
        if (auto* audio = Object().GetComponent<HeroAudio>())
            audio->PlayVoiceAudio(HeroAudio::VoiceAudioType::TakeDamage);
        DebugService::LogMessage("Take Damage AudioClip Play", LogMessageType::AUDIO);
    }
    auto& attacked = GameSceneEvents::HeroAttackedEvent;
    attacked.DamagerObject = damagerObject;
    attacked.DamageValue = result;
    GlobalEventService::Broadcast(attacked);
    return result;
}

void HeroState::Kill() {
    if (auto* audio = Object().GetComponent<HeroAudio>())
        audio->PlayVoiceAudio(HeroAudio::VoiceAudioType::Death);
    // Stops the bar from following this hero's later health changes.
    if (HealthBar* bar = GetHealthBar()) HealthChanged.Remove(bar, &HealthBar::ChangeValue);
    {
        IHero* hero = FindHero();
        // Template stands in as the type when the object has no Hero component.
        AnalyticsMarkers::SetHeroDeadMarker(hero ? hero->HeroType() : PlayerType::Template);
    }
    // A poison must not go on hurting a fallen hero over the lose window.
    InfluenceEffect::PureEffectsFromTarget<PeriodicInfluenceEffect>(*this);
    auto& killed = GameSceneEvents::HeroKilledEvent;
    // The killer is the damager remembered by the base class, since Kill takes no arguments.
    killed.HeroKillerObject = _damagerObject;
    GlobalEventService::Broadcast(killed);
    // Losing the run comes last, after the effects are removed and HeroKilledEvent has been
    // broadcast.
    if (GameState* state = GameState::Instance()) state->GameLose();
}

void HeroState::AddInfluenceEffect(InfluenceEffect& effect) {
    // The base class takes the effect in before the event announces it. The event holds pointers
    // to the effect and this object, not copies.
    UnitState::AddInfluenceEffect(effect);
    auto& added = GameSceneEvents::InfluenceEffectAddedEvent;
    added.Target = &Object();
    added.InfluenceEffect = &effect;
    GlobalEventService::Broadcast(added);
}

}  // namespace sg
