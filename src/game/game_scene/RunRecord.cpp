// What the hero earned in the run.
#include "game_scene/RunRecord.h"

#include <cmath>

#include "core/GlobalEventService.h"
#include "game_scene/BossSpawner.h"
#include "platform/engine/World.h"
#include "units/enemy/IEnemyKiller.h"
#include "units/hero/HeroState.h"
#include "units/hero/IHero.h"

namespace sg {

// Tallies one run from the global event bus: kills, gold, experience and bosses, plus the score at
// which a boss was first announced. Awake marks the start time and subscribes, so events sent
// earlier are not counted, and OnDestroy takes the same subscriptions back. The hero given to
// Construct decides which kills are the run's own; without one, resources and item kills still add
// up. Both event handlers also look for the hero's death, and the first to see it stores the time
// that stops GameSeconds.
void RunRecord::Awake() {
    s_instance = this;
    _startTime = GetWorld().GetTime().time;
    GlobalEventService::AddListener<EnemyKilledEvent>(this, &RunRecord::OnEnemyKilled);
    GlobalEventService::AddListener<ReceiveResourceEvent>(this, &RunRecord::OnReceiveResource);
}

void RunRecord::OnDestroy() {
    GlobalEventService::RemoveListener<EnemyKilledEvent>(this, &RunRecord::OnEnemyKilled);
    GlobalEventService::RemoveListener<ReceiveResourceEvent>(this, &RunRecord::OnReceiveResource);
    // Null when no spawner was ever watched, as WatchBossSpawner is the only place that sets it.
    if (auto* boss = static_cast<BossSpawner*>(_bossSpawner.Get()))
        boss->BossHasComeEvent.Remove(this, &RunRecord::OnBossHasCome);
}

void RunRecord::WatchBossSpawner(BossSpawner& bossSpawner) {
    _bossSpawner = &bossSpawner;
    bossSpawner.BossHasComeEvent.Add(this, &RunRecord::OnBossHasCome);
}

// With a start at 12 s and a death stored at 95 s this stays at 83, however late it is asked.
double RunRecord::GameSeconds() const {
    return (_heroDeadAt >= 0 ? _heroDeadAt : GetWorld().GetTime().time) - _startTime;
}

void RunRecord::OnEnemyKilled(EnemyKilledEvent& e) {
    const platform::SceneObject* hero = _hero ? &_hero->SceneObject() : nullptr;
    // Tested apart from the hero check below, so a bomb's kill is counted even when no hero is
    // set.
    if (const platform::SceneObject* killer = e.EnemyKillerObject.Get();
        killer && killer->GetComponent<IEnemyKiller>())
        _itemKills += 1;
    if (!hero || e.EnemyKillerObject.Get() != hero) return;
    _kills += 1;
    if (e.IsBoss) _bossesDefeated += 1;
    // The hero's death is seen here too: every later kill is the spawner's clean-up.
    if (_hero->HeroState() && _hero->HeroState()->IsDead() && _heroDeadAt < 0)
        _heroDeadAt = GetWorld().GetTime().time;
}

void RunRecord::OnReceiveResource(ReceiveResourceEvent& e) {
    if (_hero && _hero->HeroState() && _hero->HeroState()->IsDead() && _heroDeadAt < 0)
        _heroDeadAt = GetWorld().GetTime().time;
    switch (e.ReceivedResourceType) {
        case ReceivedResourceType::Gold:
            // Each receipt is rounded before it is added, halves away from zero: two receipts of
            // 2.5 give 6, not 5. Experience keeps its fractions.
            _gold += std::llround(e.Value);
            break;
        case ReceivedResourceType::Experience:
            _experience += e.Value;
            break;
        default:
            break;
    }
}

void RunRecord::OnBossHasCome(const std::shared_ptr<BossEnemyData>&) {
    // The first announcement wins. A score of 0 is a real value here, which is why -1 stands for
    // none yet.
    if (_bossAnnouncedAtScore < 0) _bossAnnouncedAtScore = _kills;
}

}  // namespace sg
