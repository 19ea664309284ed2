// A one-value buff or debuff.
#include "units/abilities/SimpleInfluenceEffect.h"

#include <optional>

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "game_scene/EffectType.h"
#include "game_scene/VisualEffect.h"
#include "platform/engine/World.h"
#include "units/UnitState.h"
#include "units/enemy/EnemyState.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/HeroState.h"
#include "units/movement/MobMover.h"

namespace sg {

namespace {
// Applies one change to a unit, chosen by the effect type, and takes back the reversible ones on
// removal. Setup supplies the type and value, AddInfluence makes the change and registers the
// effect with the target, and RemoveInfluence applies the opposite to the unit remembered by
// SetTarget. A slow-down keeps the amount it took in a field, because the speed may have changed
// by the time it is undone. An explosion instead works in two steps, with Explode running after a
// delay.
void ShowEffect(platform::Vec3 position, sg::EffectType type, platform::SceneObject* parent) {
    if (VisualEffect* effects = VisualEffect::Instance())
        effects->InstantiateEffect(position, type, parent);
}
}  // namespace

void SimpleInfluenceEffect::Setup(const Settings& settings) {
    _effectType = settings.effectType;
    _effectTitleTranslationName = settings.effectTitleTranslationName;
    _effectDescriptionTranslationName = settings.effectDescriptionTranslationName;
    _effectValue = settings.effectValue;
    _isHaveDuration = settings.isHaveDuration;
    _effectDuration = settings.effectDuration;
}

void SimpleInfluenceEffect::AddInfluence(ICanBeInfluenced& target) {
    // RemoveInfluence undoes the change on this stored unit, so it has to be set before the change
    // is made.
    SetTarget(&target);
    platform::SceneObject& unit = target.CurrentObject();
    switch (_effectType) {
        case SimpleInfluenceEffectType::None:
            break;
        case SimpleInfluenceEffectType::MaxHealthChange:
            if (auto* state = unit.GetComponent<UnitState>()) state->ChangeMaxHealth(_effectValue);
            break;
        case SimpleInfluenceEffectType::AbilityDurationChangeBySecond:
            if (auto* combat = unit.GetComponent<HeroCombat>())
                combat->ChangeAbilitiesDurationBySeconds(_effectValue);
            break;
        case SimpleInfluenceEffectType::DamageChange:
            if (auto* hero = unit.GetComponent<HeroState>()) hero->ChangeDamage(_effectValue);
            break;
        case SimpleInfluenceEffectType::DamageAbsorptionChange:
            // Added to what is there, so several effects stack: 10 and then 5 raise the absorption
            // by 15, and each later takes off its own share in whatever order they end.
            if (auto* state = unit.GetComponent<UnitState>())
                state->SetDamageAbsorption(state->DamageAbsorption() + _effectValue);
            break;
        case SimpleInfluenceEffectType::EnemyMovementChange:
            // The component decides who is meant: a unit with a MobMover is slowed itself, while
            // for one without it the effect is handed on by an event.
            if (auto* mover = unit.GetComponent<MobMover>()) {
                // The value is a slow-down in percent of the speed the mob has now, so two
                // slow-downs compound; the amount taken is kept to give exactly it back.
                _intermediateEffectValue = _effectValue * (mover->GetMoveSpeed() / -100.f);
                // For a speed of 4 and a value of 25 the amount is 25 * (4 / -100) = -1. A second
                // such effect, starting from 3, takes 0.75.
                mover->ChangeMoveSpeed(_intermediateEffectValue);
            } else {
                auto& evt = GameSceneEvents::EnemySpawnerUnderInfluenceEvent;
                // The event is a shared object, so the effect has to be filled in before the
                // broadcast.
                evt.InfluenceEffect = this;
                GlobalEventService::Broadcast(evt);
                return;  // the spawner spreads it; the hero does not carry it
            }
            break;
        case SimpleInfluenceEffectType::TakeDamage:
            // A single hit at the moment the effect is put on. Passing this effect's object makes
            // it the damager.
            if (auto* state = unit.GetComponent<UnitState>())
                state->TakeDamage(_effectValue, &Object(), std::nullopt, false);
            break;
        case SimpleInfluenceEffectType::Explosion:
            // Units without an EnemyState get no blast, yet the effect is still registered with
            // them below.
            if (unit.GetComponent<EnemyState>()) {
                // Replaces the duration given in Setup, so the effect's length matches the delay
                // before the blast.
                _effectDuration = EXPLOSION_DELAY;
                // This picture appears at once where the source stands; the one at the mob follows
                // in Explode.
                if (platform::SceneObject* source = Source())
                    ShowEffect(source->GetTransform().Position(), sg::EffectType::MobExplosion,
                               nullptr);
                // The mob may be gone before the delay is over, so it is held by reference and the
                // blast is skipped if nothing is left.
                platform::Ref<platform::SceneObject> mob(unit);
                ActionAfterDelay(EXPLOSION_DELAY, [this, mob] {
                    if (platform::SceneObject* m = mob.Get()) Explode(*m);
                });
            }
            break;
        case SimpleInfluenceEffectType::AbilityCooldownChangeByPercent:
            if (auto* combat = unit.GetComponent<HeroCombat>())
                combat->ChangeAbilitiesCooldownByPercents(_effectValue);
            break;
        case SimpleInfluenceEffectType::AttackCooldownChange:
            if (auto* combat = unit.GetComponent<HeroCombat>())
                combat->ChangeAttackCooldown(_effectValue);
            break;
    }
    target.AddInfluenceEffect(*this);
}

void SimpleInfluenceEffect::Explode(platform::SceneObject& mob) {
    auto* state = mob.GetComponent<EnemyState>();
    if (!state) return;
    // Asked when the delay is over and not when the effect is put on, so what counts is the mob's
    // state at the blast. A shielded mob shows the shield picture, attached to itself, and takes
    // no damage.
    if (state->IsDontExplode()) {
        ShowEffect(mob.GetTransform().Position(), sg::EffectType::ExplosionShield, &mob);
        return;
    }
    // Shown without a parent, so the picture does not depend on a mob that the damage below may
    // kill.
    ShowEffect(mob.GetTransform().Position(), sg::EffectType::MobExplosion, nullptr);
    state->TakeDamage(_effectValue, &Object(), std::nullopt, false);
}

void SimpleInfluenceEffect::RemoveInfluence(ICanBeInfluenced& target) {
    // A second call ends here. Without this a damage bonus of 5 would be taken off twice, leaving
    // the hero 5 below the starting value.
    if (IsRemoved()) return;
    // Undo on the unit the effect was put on; a unit that is gone has nothing left to undo.
    if (ICanBeInfluenced* on = Target()) {
        platform::SceneObject& unit = on->CurrentObject();
        switch (_effectType) {
            case SimpleInfluenceEffectType::AbilityDurationChangeBySecond:
                if (auto* combat = unit.GetComponent<HeroCombat>())
                    combat->ChangeAbilitiesDurationBySeconds(-_effectValue);
                break;
            case SimpleInfluenceEffectType::DamageChange:
                // The same value with the opposite sign, so changes made by other effects in the
                // meantime are kept.
                if (auto* hero = unit.GetComponent<HeroState>()) hero->ChangeDamage(-_effectValue);
                break;
            case SimpleInfluenceEffectType::DamageAbsorptionChange:
                if (auto* state = unit.GetComponent<UnitState>())
                    state->SetDamageAbsorption(state->DamageAbsorption() - _effectValue);
                break;
            case SimpleInfluenceEffectType::EnemyMovementChange:
                // Gives back the stored amount and not a percentage of the present speed: after 4
                // was slowed to 3, adding 1 restores 4, whereas 25 percent of 3 would return only
                // 0.75.
                if (auto* mover = unit.GetComponent<MobMover>())
                    mover->ChangeMoveSpeed(-_intermediateEffectValue);
                break;
            case SimpleInfluenceEffectType::AttackCooldownChange:
                // Undone by a reset to the default, not by the opposite value as in the cases
                // above.
                if (auto* combat = unit.GetComponent<HeroCombat>())
                    combat->ResetToDefaultAttackCooldown();
                break;
            default:
                break;  // maximum health, hits, explosions and ability cooldowns stay
        }
    }
    // Runs even when the remembered unit is gone, so the effect is still taken off the target
    // passed in.
    target.RemoveInfluenceEffect(*this);
    MarkRemoved();
}

}  // namespace sg
