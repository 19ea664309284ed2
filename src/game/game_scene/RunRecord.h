// What the hero earned in the run, counted from the bus.
#pragma once

#include <cstdint>
#include <memory>

#include "core/events/EnemyKilledEvent.h"
#include "core/events/ReceiveResourceEvent.h"
#include "data/BossEnemyData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg {

class BossSpawner;
class IHero;

/// What the hero earned in this run, counted from the bus: kills (the hero's own), the gold and
/// experience announced by ReceiveResourceEvent, bosses the hero beat, and when the location's
/// boss was announced. One per game scene (Instance is the live one). Counting starts when it is
/// created, so it must be made before the first mob can die.
class RunRecord : public platform::Component {
public:
    static RunRecord* Instance() { return s_instance.Get(); }

    void Construct(IHero* hero) { _hero = hero; }
    IHero* Hero() const { return _hero; }
    /// Listens to the boss spawner's announcement.
    void WatchBossSpawner(BossSpawner& bossSpawner);

    std::int32_t Kills() const { return _kills; }
    /// Mobs a thrown item (a bomb) killed: they count in the player's kill statistics, not in
    /// the run's score, which is the hero's own kills.
    std::int32_t ItemKills() const { return _itemKills; }
    std::int64_t Gold() const { return _gold; }
    double Experience() const { return _experience; }
    std::int32_t BossesDefeated() const { return _bossesDefeated; }
    /// The run score when the boss was announced; -1 while it has not been.
    std::int32_t BossAnnouncedAtScore() const { return _bossAnnouncedAtScore; }
    /// Game seconds since the scene started, frozen when the hero died.
    double GameSeconds() const;
    bool HeroDead() const { return _heroDeadAt >= 0; }

    void OnEnemyKilled(EnemyKilledEvent& e);
    void OnReceiveResource(ReceiveResourceEvent& e);
    void OnBossHasCome(const std::shared_ptr<BossEnemyData>& boss);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline platform::Ref<RunRecord> s_instance;
    IHero* _hero = nullptr;
    platform::Ref<platform::Component> _bossSpawner;
    std::int32_t _kills = 0;
    std::int32_t _itemKills = 0;
    std::int64_t _gold = 0;
    double _experience = 0;
    std::int32_t _bossesDefeated = 0;
    std::int32_t _bossAnnouncedAtScore = -1;
    double _startTime = 0;
    double _heroDeadAt = -1;
};

}  // namespace sg
