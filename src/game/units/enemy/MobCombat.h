// A mob's fighting: its shooting, its actions on attack and after death, and calls for help.
#pragma once

#include "platform/di/Container.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "units/UnitCombat.h"
#include "units/enemy/MobType.h"

namespace sg {

class EnemyState;
class IEnemyContent;
class UnitState;

/// Actions name effects that the influence-effect framework applies (IMobActionEffects); calls
/// for help go to the scene's spawner (IEnemySpawner). "The hero killed the mob" means the
/// mob's last damager carries a HeroState.
class MobCombat : public UnitCombat, public platform::di::IInjectable {
public:
    static constexpr float RANGE_ATTACK_INTERVAL = 3.0f;

    /// `hero` is the hero's object: the target of actions that reach the hero whoever killed
    /// the mob. When it is not given, the current hero is used.
    void Construct(IEnemyContent* gameContentService, platform::SceneObject* hero);
    void InjectFrom(platform::di::Container& container) override;

    // --- template set-up ------------------------------------------------------------------
    void SetRangeAttackTemplate(platform::ObjectTemplate tmpl) {
        _rangeAttackTemplate = std::move(tmpl);
    }
    void SetRangeAttackTransform(platform::SceneObject* holder) { _rangeAttackTransform = holder; }
    platform::SceneObject* RangeAttackTransform() const { return _rangeAttackTransform.Get(); }

    /// A new kind: whether it shoots; its shooting starts afresh at the end of its path.
    void Initialize(bool isRangeAttack) {
        _isRangeAttack = isRangeAttack;
        _rangeAttackRunning = false;
        _isActionAttacked = false;
    }
    bool IsRangeAttack() const { return _isRangeAttack; }
    bool IsActionAttacked() const { return _isActionAttacked; }

    /// Starts shooting every RANGE_ATTACK_INTERVAL seconds for as long as the mob lives; does
    /// nothing for a mob that does not shoot, or one that is already shooting.
    void StartRangeAttackRoutine();
    /// One projectile from the shooting position towards the mob's target point.
    void RangeAttack();
    /// The attack actions, on the mob's first hit on `hero` only.
    void GetActionAttack(UnitState* hero);
    void GetActionAfterDead();
    /// Calls a mob of this kind for help: spawned at once by the scene's spawner.
    void MobInvoke(MobType mobType);

protected:
    void Awake() override;

private:
    platform::Routine RangeAttackRoutine();
    UnitState* HeroUnitState() const;

    platform::Ref<platform::Component> _enemyState;
    bool _isActionAttacked = false;
    platform::ObjectTemplate _rangeAttackTemplate;
    platform::Ref<platform::SceneObject> _rangeAttackTransform;
    bool _isRangeAttack = false;
    bool _rangeAttackRunning = false;
    IEnemyContent* _gameContentService = nullptr;
    platform::Ref<platform::SceneObject> _hero;
};

}  // namespace sg
