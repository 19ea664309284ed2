// Brings a finished location's bosses, one after another, each as often as its repeat count
// says, and ends the fight after the last kill of the last boss.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Notification.h"
#include "core/events/HeroKilledEvent.h"
#include "data/BossEnemyData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace sg {

class EnemySpawner;
class IHero;

/// The boss comes RebornTime seconds (game time) after the announcement and again after each
/// counted kill; the kill that uses up the last boss's repeats shows the boss-defeated and
/// new-location-open effects and ends the fight for the rest of the scene. Kills by the enemy
/// spawner's wipe or by another mob (a killer with its own unit state that is not the hero) do
/// not count. The hero's death cancels a pending boss, and no boss spawns afterwards.
///
/// A won fight stays won for the location it was fought in; when the run moves on to the next
/// location, the location service reopens the count (ResetForNextLocation) so that location's
/// bosses can come in their turn.
class BossSpawner : public platform::Component {
public:
    static BossSpawner* Instance() { return s_instance.Get(); }

    Notification<const std::shared_ptr<BossEnemyData>&> BossHasComeEvent;
    Notification<const std::shared_ptr<BossEnemyData>&> BossHasDefeatEvent;

    /// Bosses come through `enemySpawner` (at a spawn point their data names, like any mob).
    /// The announcements are the scene's screen-effect service's (ScreenEffectService::Instance).
    void Construct(IHero* hero, EnemySpawner* enemySpawner);

    bool IsHasBossInvoked() const { return _isBossHasInvoked; }
    bool IsBossHasDefeated() const { return _isBossHasDefeated; }
    std::int32_t BossInvokeCounter() const { return _bossInvokeCounter; }
    void SetBossInvoked(bool value) { _isBossHasInvoked = value; }
    void AddBossInvokeCounter(std::int32_t value) { _bossInvokeCounter += value; }
    void ResetBossInvokeCounter() { _bossInvokeCounter = 0; }
    /// Back to counting, for a new location: the won fight is over, the counter at 0. Ignored
    /// while a fight is under way.
    void ResetForNextLocation();
    const std::shared_ptr<BossEnemyData>& CurrentBossEnemyData() const {
        return _currentBossEnemyData;
    }
    std::int32_t CurrentRepeatCount() const { return _currentRepeatCount; }

    /// The location service declared the location finished; an empty list is logged and ignored.
    void OnCurrentLocationFinished(const std::vector<std::shared_ptr<BossEnemyData>>& bosses);
    void OnHeroKilled(HeroKilledEvent& heroKilledEvent);
    /// The boss's UnitStateKilledEvent, with its killer.
    void OnBossKilled(platform::SceneObject* killer);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Routine SpawnBossRoutine();
    void StartSpawnRoutine();
    template <class Effect>
    static void Show();

    static inline platform::Ref<BossSpawner> s_instance;

    std::shared_ptr<BossEnemyData> _currentBossEnemyData;
    std::vector<std::shared_ptr<BossEnemyData>> _bossEnemyDatas;
    std::int32_t _currentRebornTime = 0;
    std::int32_t _currentRepeatCount = 0;
    IHero* _hero = nullptr;
    platform::Ref<EnemySpawner> _enemySpawner;
    bool _isBossHasInvoked = false;
    bool _isBossHasDefeated = false;
    std::int32_t _bossInvokeCounter = 0;
    bool _isHeroDead = false;
};

}  // namespace sg
