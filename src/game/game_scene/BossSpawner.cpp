// The boss fight: announcement, return times, repeats and the end of the fight.
#include "game_scene/BossSpawner.h"

#include <algorithm>

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "game_scene/BossHasComeScreenEffect.h"
#include "game_scene/BossHasDefeatScreenEffect.h"
#include "game_scene/EnemySpawner.h"
#include "game_scene/NewLocationHasOpenScreenEffect.h"
#include "game_scene/ScreenEffectService.h"
#include "platform/engine/World.h"
#include "units/UnitState.h"
#include "units/hero/IHero.h"

namespace sg {

// Runs a boss fight as a countdown of kills. OnCurrentLocationFinished loads the first boss's
// return time and repeat count; a routine then waits that time, asks the enemy spawner for the mob
// and hooks OnBossKilled to its death. A counted kill starts the routine again, moves on to the
// next boss in the list or ends the fight. Construct has to come before the first wait runs out,
// since without a spawner the routine ends quietly.
void BossSpawner::Construct(IHero* hero, EnemySpawner* enemySpawner) {
    _hero = hero;
    _enemySpawner = enemySpawner;
}

template <class Effect>
void BossSpawner::Show() {
    if (ScreenEffectService* screen = ScreenEffectService::Instance()) screen->Spawn<Effect>();
}

void BossSpawner::Awake() {
    if (!s_instance) s_instance = this;
}

void BossSpawner::OnEnable() {
    GlobalEventService::AddListener<HeroKilledEvent>(this, &BossSpawner::OnHeroKilled);
}

void BossSpawner::OnDisable() {
    GlobalEventService::RemoveListener<HeroKilledEvent>(this, &BossSpawner::OnHeroKilled);
}

void BossSpawner::OnCurrentLocationFinished(
    const std::vector<std::shared_ptr<BossEnemyData>>& bosses) {
    if (bosses.empty() || !bosses.front()) {
        DebugService::LogMessage("The finished location has no boss", LogMessageType::ERROR);
        return;
    }
    _bossEnemyDatas = bosses;
    _currentBossEnemyData = bosses.front();
    _currentRebornTime = _currentBossEnemyData->RebornTime();
    _currentRepeatCount = _currentBossEnemyData->RepeatCount();
    StartSpawnRoutine();
    Show<BossHasComeScreenEffect>();
    BossHasComeEvent.Raise(_currentBossEnemyData);
}

// Stopping the old routine first leaves at most one boss pending, whichever caller asks for the
// next.
void BossSpawner::StartSpawnRoutine() {
    StopAllRoutines();
    StartRoutine(SpawnBossRoutine());
}

platform::Routine BossSpawner::SpawnBossRoutine() {
    _isBossHasInvoked = true;
    co_await platform::WaitSeconds{static_cast<double>(_currentRebornTime)};
    EnemySpawner* spawner = _enemySpawner.Get();
    // OnHeroKilled stops a running wait, but a kill counted after the hero's death can start a new
    // one; the flag ends that one here.
    if (_isHeroDead || !spawner) co_return;
    platform::SceneObject* boss = spawner->SpawnMob(_currentBossEnemyData);
    if (!boss) co_return;
    if (auto* state = boss->GetComponent<UnitState>())
        state->UnitStateKilledEvent.Add(this, &BossSpawner::OnBossKilled);
}

void BossSpawner::OnBossKilled(platform::SceneObject* killer) {
    if (killer) {
        const bool byHero = _hero && killer == &_hero->SceneObject();
        // The hero is exempted by address because he may carry a UnitState too. A null killer, or
        // one with neither component, counts.
        if (killer->GetComponent<EnemySpawner>() || (!byHero && killer->GetComponent<UnitState>()))
            return;
    }
    _currentRepeatCount -= 1;
    // With a repeat count of 3 the kills leave 2, 1 and 0: two returns, then the next boss. A
    // count of 0 drops to -1 and also ends after one kill.
    if (_currentRepeatCount <= 0) {
        auto it = std::find(_bossEnemyDatas.begin(), _bossEnemyDatas.end(), _currentBossEnemyData);
        if (it == _bossEnemyDatas.end() || std::next(it) == _bossEnemyDatas.end()) {
            Show<BossHasDefeatScreenEffect>();
            Show<NewLocationHasOpenScreenEffect>();
            _isBossHasDefeated = true;
            BossHasDefeatEvent.Raise(_currentBossEnemyData);
            _bossInvokeCounter = 0;
            _isBossHasInvoked = false;
            return;
        }
        _currentBossEnemyData = *std::next(it);
        _currentRebornTime = _currentBossEnemyData->RebornTime();
        _currentRepeatCount = _currentBossEnemyData->RepeatCount();
    }
    StartSpawnRoutine();
}

void BossSpawner::ResetForNextLocation() {
    if (_isBossHasInvoked) return;
    _isBossHasDefeated = false;
    _bossInvokeCounter = 0;
    _bossEnemyDatas.clear();
    _currentBossEnemyData.reset();
    _currentRepeatCount = 0;
}

void BossSpawner::OnHeroKilled(HeroKilledEvent&) {
    _isHeroDead = true;
    StopAllRoutines();
}

}  // namespace sg
