// The shared instances of the game scene's events.
#pragma once

#include "core/events/AbilityActivityStatusChangedEvent.h"
#include "core/events/AbilityAddedEvent.h"
#include "core/events/AbilityCooldownChangedEvent.h"
#include "core/events/AttackButtonClickedEvent.h"
#include "core/events/AttackCooldownSetEvent.h"
#include "core/events/AttackHandlerParameterChangedEvent.h"
#include "core/events/DebugModeChangedEvent.h"
#include "core/events/DisplayMessageEvent.h"
#include "core/events/EnemyAttackedEvent.h"
#include "core/events/EnemyCollisionEvent.h"
#include "core/events/EnemyKilledEvent.h"
#include "core/events/EnemyMoveSpeedChangedEvent.h"
#include "core/events/EnemyOnAttackEvent.h"
#include "core/events/EnemySpawnEvent.h"
#include "core/events/EnemySpawnerUnderInfluenceEvent.h"
#include "core/events/GameOverEvent.h"
#include "core/events/GameTimeEvent.h"
#include "core/events/HeroAttackedEvent.h"
#include "core/events/HeroCollisionEvent.h"
#include "core/events/HeroExperienceChangedEvent.h"
#include "core/events/HeroKilledEvent.h"
#include "core/events/HeroLevelChangedEvent.h"
#include "core/events/HeroLoadEvent.h"
#include "core/events/HeroOnAttackEvent.h"
#include "core/events/HeroSpawnEvent.h"
#include "core/events/InfluenceEffectAddedEvent.h"
#include "core/events/LocationChangedEvent.h"
#include "core/events/ReceiveResourceEvent.h"

namespace sg {

/// One instance per event class. Raisers write the payload fields they own into the shared
/// instance and broadcast that same instance; no event object is made per raise, so a field that
/// a raise does not write keeps what the previous raise of its class put there. The instances
/// are created together at program start-up, in the order declared here, and live until exit.
struct GameSceneEvents {
    GameSceneEvents() = delete;

    static inline sg::AttackCooldownSetEvent AttackCooldownSetEvent{};
    static inline sg::AttackHandlerParameterChangedEvent AttackHandlerParameterChangedEvent{};
    static inline sg::DebugModeChangedEvent DebugModeChangedEvent{};
    static inline sg::GameOverEvent GameOverEvent{};
    static inline sg::GameTimeEvent GameTimeEvent{};
    static inline sg::ReceiveResourceEvent ReceiveResourceEvent{};
    static inline sg::LocationChangedEvent LocationChangedEvent{};
    static inline sg::AttackButtonClickedEvent AttackButtonClickedEvent{};
    static inline sg::EnemyMoveSpeedChangedEvent EnemyMoveSpeedChangedEvent{};
    static inline sg::HeroSpawnEvent HeroSpawnEvent{};
    static inline sg::HeroLoadEvent HeroLoadEvent{};
    static inline sg::HeroLevelChangedEvent HeroLevelUpEvent{};
    static inline sg::HeroExperienceChangedEvent HeroExperienceChangedEvent{};
    static inline sg::HeroCollisionEvent HeroCollisionEvent{};
    static inline sg::HeroAttackedEvent HeroAttackedEvent{};
    static inline sg::HeroOnAttackEvent HeroOnAttackEvent{};
    static inline sg::HeroKilledEvent HeroKilledEvent{};
    static inline sg::InfluenceEffectAddedEvent InfluenceEffectAddedEvent{};
    static inline sg::EnemyCollisionEvent EnemyCollisionEvent{};
    static inline sg::EnemyAttackedEvent EnemyAttackedEvent{};
    static inline sg::EnemyOnAttackEvent EnemyOnAttackEvent{};
    static inline sg::EnemyKilledEvent EnemyKilledEvent{};
    static inline sg::EnemySpawnEvent EnemySpawnEvent{};
    static inline sg::EnemySpawnerUnderInfluenceEvent EnemySpawnerUnderInfluenceEvent{};
    static inline sg::AbilityAddedEvent AbilityAddedEvent{};
    static inline sg::AbilityActivityStatusChangedEvent AbilityActivityStatusChangedEvent{};
    static inline sg::AbilityCooldownChangedEvent AbilityCooldownChangedEvent{};
    static inline sg::DisplayMessageEvent DisplayMessageEvent{};
};

}  // namespace sg
