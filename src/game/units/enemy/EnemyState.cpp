// A mob's unit state.
#include "units/enemy/EnemyState.h"

#include <fmt/format.h>

#include <typeinfo>

#include "core/DebugService.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "core/LogText.h"
#include "data/BossEnemyData.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/IEnemyKiller.h"
#include "units/enemy/IMobMover.h"
#include "units/enemy/IMobVisualEffects.h"
#include "units/enemy/MobCombat.h"
#include "units/hero/ColliderHandler.h"
#include "units/hero/IHero.h"
#include "units/hero/PlayerColliderHandler.h"

namespace sg {

namespace {
// Handles a mob's contact with the hero, the damage it deals and takes, and its death. A collision
// event that names this mob leads to ToDamage, which also runs the attack action and, for melee,
// makes the mob bounce back or spend its last health. TakeDamage knocks the mob back, remembers
// the direction of the hit and announces it. Kill and Dead share one flag, so a death is handled
// once; Kill also runs the death action and credits the player.
const char* BoolText(bool value) {
    return value ? "True" : "False";
}
}  // namespace

Enemy* EnemyState::GetEnemy() const {
    return static_cast<Enemy*>(_enemy.Get());
}

void EnemyState::Awake() {
    _enemy = Object().GetComponent<Enemy>();
}

void EnemyState::OnEnable() {
    GlobalEventService::AddListener<EnemyCollisionEvent>(this, &EnemyState::OnEnemyCollision);
}

void EnemyState::OnDisable() {
    GlobalEventService::RemoveListener<EnemyCollisionEvent>(this, &EnemyState::OnEnemyCollision);
}

void EnemyState::Start() {
    SetupHealth(_stats.maxHealth);
}

void EnemyState::KnockBack() {
    if (auto* mover = Object().GetComponent<IMobMover>()) mover->BounceBack(_bounceBackDuration);
}

void EnemyState::OnEnemyCollision(EnemyCollisionEvent& enemyCollisionEvent) {
    // The event is broadcast to every listening mob, so each one picks out its own contacts here.
    if (enemyCollisionEvent.SourceObject.Get() != &Object()) return;
    platform::SceneObject* touched = enemyCollisionEvent.CollisionObject.Get();
    if (!touched) return;
    auto* handler = touched->GetComponent<ColliderHandler>();
    platform::SceneObject* owner = handler ? handler->GetOwner() : nullptr;
    if (!owner || !owner->GetComponent<UnitState>()) return;
    // Other units have collider handlers and states too; the player's handler is what marks the
    // touched object as the hero.
    if (!touched->GetComponent<PlayerColliderHandler>()) return;

    switch (enemyCollisionEvent.CollisionType) {
        case AttackType::Range:
            ToDamage(owner, _damage, std::nullopt, true);
            break;
        case AttackType::Melee:
            ToDamage(owner, _damage, std::nullopt, false);
            break;
        default:
            throw std::invalid_argument(
                "enemy collision of type " +
                std::to_string(static_cast<int>(enemyCollisionEvent.CollisionType)));
    }
    DebugService::LogMessage(Object().Name() + " to damage << " + owner->Name() + "(HERO) >>",
                             LogMessageType::ATTENTION);
}

void EnemyState::ToDamage(const platform::Ref<platform::SceneObject>& target, float damage,
                          std::optional<AttackDirection> direction, bool isProjectile) {
    UnitState::ToDamage(target, damage, direction, isProjectile);
    if (auto* combat = Object().GetComponent<MobCombat>()) {
        platform::SceneObject* targetObject = target.Get();
        combat->GetActionAttack(targetObject ? targetObject->GetComponent<UnitState>() : nullptr);
    }
    if (!isProjectile) MeleeCollision();
}

// Touching the hero costs a nearly dead mob its life. At health 3 it only bounces back; at health
// 1 it takes 1 damage with itself named as the damager, which is not a hero's blow.
void EnemyState::MeleeCollision() {
    if (_health > 1)
        KnockBack();
    else
        TakeDamage(1, &Object(), std::nullopt, false);
}

float EnemyState::TakeDamage(float damage,
                             const platform::Ref<platform::SceneObject>& damagerObject,
                             std::optional<AttackDirection> direction, bool /*isProjectile*/) {
    KnockBack();
    // Stored before the base class applies the hit, because Kill reads it. A hit without a
    // direction clears the previous one.
    _lastHitDirection = direction;
    const float result = UnitState::TakeDamage(damage, damagerObject, direction, false);
    auto& attacked = GameSceneEvents::EnemyAttackedEvent;
    attacked.AttackedEnemyUnitState = this;
    GlobalEventService::Broadcast(attacked);
    return result;
}

void EnemyState::ShowDeathEffect() {
    if (IMobVisualEffects* effects = IMobVisualEffects::Current())
        effects->InstantiateMobEffect(MobEffectType::MobDead, GetTransform().Position(), nullptr);
}

bool EnemyState::CheckIsBoss() const {
    const Enemy* enemy = GetEnemy();
    const sg::EnemyData* data = enemy ? enemy->EnemyData().get() : nullptr;
    // Compares the exact type, so data of a class derived from BossEnemyData would not count as a
    // boss.
    return data && typeid(*data) == typeid(BossEnemyData);
}

void EnemyState::Kill() {
    if (_deathHandled) return;
    // Set before the effect and the death action run, so a second Kill or Dead call made during
    // them returns at once.
    _deathHandled = true;
    ShowDeathEffect();
    if (auto* combat = Object().GetComponent<MobCombat>()) combat->GetActionAfterDead();

    platform::SceneObject* killer = _damagerObject.Get();
    // The kill counts for the player if the damager is a hero or carries IEnemyKiller. Other
    // deaths skip the killed event and the statistics but still run the death action above.
    const bool byPlayer =
        killer && (killer->GetComponent<IHero>() || killer->GetComponent<IEnemyKiller>());
    if (byPlayer) {
        const bool isBoss = CheckIsBoss();
        DebugService::LogMessage(
            fmt::format("EVENT PROPERTIES:\nKilledEnemyUnitState = {} (EnemyState)\n"
                        "EnemyKillerGameObject = {}\nIsBoss = {}\n",
                        Object().Name(), killer->Name(), BoolText(isBoss)),
            LogMessageType::EVENT);
        auto& killed = GameSceneEvents::EnemyKilledEvent;
        killed.KilledEnemyUnitState = this;
        killed.EnemyKillerObject = killer;
        killed.IsBoss = isBoss;
        if (_lastHitDirection) killed.AttackDirection = *_lastHitDirection;
        GlobalEventService::Broadcast(killed);
        if (Enemy* enemy = GetEnemy())
            if (enemy->EnemyData()) enemy->EnemyData()->AddStatistics(1);
    }

    if (_lastHitDirection)
        DebugService::LogMessage(
            fmt::format("{} killed on Direction: {}. Killer: {}", Object().Name(),
                        ToString(*_lastHitDirection), LogText(_damagerObject)),
            LogMessageType::ATTENTION);
    else
        DebugService::LogMessage(
            fmt::format("{} killed. Killer: {}", Object().Name(), LogText(_damagerObject)),
            LogMessageType::ATTENTION);
    // Runs last, after the steps above have used the mob's name, position and data.
    UnitState::Kill();
}

// The plain way to die: the effect is shown, but there is no death action, killed event or
// statistics entry. If Kill came first, this does nothing, and the reverse holds too.
void EnemyState::Dead() {
    if (_deathHandled) return;
    _deathHandled = true;
    ShowDeathEffect();
    UnitState::Dead();
}

}  // namespace sg
