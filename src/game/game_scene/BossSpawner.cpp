// The boss fight: announcement, return times, repeats and the end of the fight.
#include "game_scene/BossSpawner.h"

#include <algorithm>

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "game_scene/EnemySpawner.h"
#include "platform/engine/World.h"
#include "units/UnitState.h"
#include "units/hero/IHero.h"

namespace sg {

// Runs a boss fight as a chain of waits and kills. OnCurrentLocationFinished loads the first boss
// and starts a routine that waits, spawns it and subscribes to its death. OnBossKilled then counts
// the kill and either starts the routine again, for the same boss or the next one, or closes the
// fight with its effects and event. Construct has to supply the spawn function before a wait runs
// out, or no boss appears.
void BossSpawner::Construct(IHero* hero, SpawnBoss spawnBoss, ShowScreenEffect showScreenEffect) {
    _hero = hero;
    _spawnBoss = std::move(spawnBoss);
    _showScreenEffect = std::move(showScreenEffect);
}

void BossSpawner::Awake() {
    // The first live spawner keeps the role; a later one does not replace it.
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
    Show(BOSS_HAS_COME_EFFECT);
    BossHasComeEvent.Raise(_currentBossEnemyData);
}

void BossSpawner::StartSpawnRoutine() {
    // Dropping the old routine first means at most one boss is ever pending.
    StopAllRoutines();
    StartRoutine(SpawnBossRoutine());
}

platform::Routine BossSpawner::SpawnBossRoutine() {
    // The flag goes up before the wait, so the fight counts as under way while the boss is still
    // on its way.
    _isBossHasInvoked = true;
    co_await platform::WaitSeconds{static_cast<double>(_currentRebornTime)};
    // Checked after the wait, because the hero's state may have changed meanwhile.
    if (_isHeroDead || !_spawnBoss) co_return;
    platform::SceneObject* boss = _spawnBoss(_currentBossEnemyData);
    if (!boss) co_return;
    if (auto* state = boss->GetComponent<UnitState>())
        state->UnitStateKilledEvent.Add(this, &BossSpawner::OnBossKilled);
}

void BossSpawner::OnBossKilled(platform::SceneObject* killer) {
    // A kill without a killer skips this filter and counts.
    if (killer) {
        const bool byHero = _hero && killer == &_hero->SceneObject();
        if (killer->GetComponent<EnemySpawner>() || (!byHero && killer->GetComponent<UnitState>()))
            return;
    }
    // With a repeat count of 2, the first kill leaves 1 and the same boss returns; the second
    // leaves 0 and the next boss is loaded. A count of 0 or 1 means a single kill.
    _currentRepeatCount -= 1;
    if (_currentRepeatCount <= 0) {
        auto it = std::find(_bossEnemyDatas.begin(), _bossEnemyDatas.end(), _currentBossEnemyData);
        if (it == _bossEnemyDatas.end() || std::next(it) == _bossEnemyDatas.end()) {
            Show(BOSS_HAS_DEFEAT_EFFECT);
            Show(NEW_LOCATION_HAS_OPEN_EFFECT);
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
