// The game scene's single source of mobs: the spawn loop, the choice of kind, spawn point and
// path, the pace that follows the hero's kills, the list of living mobs, and the wipe at the
// hero's death.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Notification.h"
#include "core/events/AbilityActivityStatusChangedEvent.h"
#include "core/events/EnemySpawnerUnderInfluenceEvent.h"
#include "core/events/GameTimeEvent.h"
#include "core/events/HeroKilledEvent.h"
#include "data/EnemySpawnParameters.h"
#include "data/SpawnPointPosition.h"
#include "game_scene/EnemySpawnerSettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Material.h"
#include "units/enemy/IEnemySpawner.h"
#include "units/movement/SpawnPoint.h"

namespace sg::platform {
class IPreferenceStore;
}

namespace sg {

class Enemy;
class EnemyData;
class IEnemyFactory;
class IHero;
class ISaveService;
class InfluenceEffect;
class LocationData;
class UnitState;

/// Pace: after each spawn the spawner waits `_spawnDelay`, then takes kills / divisor off it
/// again, never below SPAWN_DELAY_LIMIT, so the reduction piles up cycle after cycle. Kills are
/// the hero's kills in this run as his state counts them (the run score), read from the hero
/// given to Construct; without a hero state they are 0.
///
/// Spawn points: a kind's allowed groups are the candidates; the point used last is never used
/// twice in a row. When it is the only candidate there is no other choice, and it is used again
/// rather than drawing for ever.
///
/// After the hero's death every spawned mob is blown up with 999 damage from the spawner
/// (GameplayPatterns, sparing nobody: bosses, don't-explode and useful mobs die too), every
/// routine stops, and no spawn request is served any more, from the boss spawner or from mobs
/// calling for help alike. The spawner is the scene's IEnemySpawner from its creation to its
/// destruction.
///
/// Spread effects (EnemySpawnerUnderInfluenceEvent: a slowing potion, a slow-down aimed at the
/// hero): every living mob gets its own copy of the effect at once, and every mob spawned while
/// the effect lasts (its EffectDuration, game time) gets one when it comes. When that time is
/// up the copies put on mobs spawned meanwhile are taken off; the copies put on the mobs that
/// were already there go with their own timer. Each effect takes off only its own copies, so a
/// short slow-down ending does not lift a longer one. An effect that cannot be copied (empty,
/// built by hand) is ignored without a word, as are failures while spreading or removing.
///
/// A mob that dies (killed or vanished) leaves the list and its object is destroyed at the end
/// of that frame: units only switch themselves off, and a long run would otherwise keep every
/// mob it ever spawned.
///
/// Failures (no kind to draw, no template, a mob without a root, a kind with no spawn point to
/// go to) are logged and make the attempt return nothing; a failing cycle ends the spawn loop.
class EnemySpawner : public platform::Component, public IEnemySpawner {
public:
    static constexpr float SPAWN_DELAY_LIMIT = 1.0f;

    static EnemySpawner* Instance() { return s_instance.Get(); }

    /// Raised by the extra-spawner loop (the weather answers with a storm).
    Notification<> ExtraSpawnerActivated;

    /// `enemyFactory` makes each mob from the mob template (its collaborators injected); the
    /// mob's Enemy then loads the drawn kind (Enemy::LoadMob).
    void Construct(IHero* hero, IEnemyFactory* enemyFactory, ISaveService* saveService,
                   platform::IPreferenceStore* preferences);

    // --- scene set-up -----------------------------------------------------------------------
    void SetSettings(const EnemySpawnerSettings& settings);
    void SetMobTemplate(platform::ObjectTemplate mobTemplate) {
        _mobTemplate = std::move(mobTemplate);
    }
    void SetMobContent(platform::SceneObject* content) { _mobContent = content; }
    void SetSpawnPoints(const std::vector<SpawnPoint*>& leftEdge,
                        const std::vector<SpawnPoint*>& rightEdge,
                        const std::vector<SpawnPoint*>& ground,
                        const std::vector<SpawnPoint*>& staticGround,
                        const std::vector<SpawnPoint*>& top,
                        const std::vector<SpawnPoint*>& bottom);

    // --- location ---------------------------------------------------------------------------
    /// The location service entered its default location: spawning starts 2 s later (4 s on
    /// the very first launch), in game time.
    void OnDefaultLocationInitialized();
    /// The current location changed: its mob list becomes the spawner's.
    void OnCurrentLocationChanged(const LocationData& location);
    std::vector<sg::EnemySpawnParameters>& EnemySpawnParameters() { return _enemySpawnParameters; }
    void SetEnemySpawnParameters(std::vector<sg::EnemySpawnParameters> list) {
        _enemySpawnParameters = std::move(list);
    }

    // --- spawning ---------------------------------------------------------------------------
    /// Starts the spawn and extra-spawner loops, only while the game is being played.
    void StartSpawn();
    /// A mob of `enemyData` (drawn from the location's list when null), or nullptr.
    platform::SceneObject* SpawnMob(std::shared_ptr<EnemyData> enemyData);
    /// SpawnMob, answered with the new mob's root (mobs calling for help, the boss spawner).
    Enemy* SpawnEnemy(std::shared_ptr<EnemyData> enemyData) override;
    platform::Routine SpawnEnemyAfterDelay(std::shared_ptr<EnemyData> enemyData, float delay);
    void RemoveSpawnedMob(UnitState& unitState);

    std::shared_ptr<EnemyData> GetRandomAvailableEnemyData();
    std::shared_ptr<EnemyData> GetRandomMobAsset();
    SpawnPoint* GetRandomSpawnPoint(const SpawnPointPosition& spawnPointPosition);
    float GetMobSpeedModifier();
    float GetSpawnDelayModifier();
    SpawnPoint* GetRandomTopSpawnPoint() { return Draw(_topSpawnPoints); }
    SpawnPoint* GetRandomLeftEdgeSpawnPoint() { return Draw(_leftEdgeSpawnPoint); }
    SpawnPoint* GetRandomRightEdgeSpawnPoint() { return Draw(_rightEdgeSpawnPoint); }
    SpawnPoint* GetRandomGroundSpawnPoint() { return Draw(_groundSpawnPoints); }
    SpawnPoint* GetRandomStaticGroundSpawnPoint() { return Draw(_staticGroundSpawnPoints); }
    SpawnPoint* GetRandomBottomSpawnPoint() { return Draw(_bottomSpawnPoints); }
    SpawnPoint* GetRandomEdgeSpawnPoint();

    /// The living mobs, in spawn order.
    std::vector<platform::SceneObject*> SpawnedMobs() const override;
    float SpawnDelay() const { return _spawnDelay; }
    float MobSpeedModifier() const { return _mobSpeedModifier; }
    bool IsSpawnStopped() const { return _isHeroDead; }

    void OnHeroKilled(HeroKilledEvent& heroKilledEvent);
    void OnEnemySpawnerUnderInfluence(EnemySpawnerUnderInfluenceEvent& underInfluenceEvent);
    /// Mobs take the look an active ability gives them, and lose it when it ends.
    void OnAbilityActivityStatusChanged(AbilityActivityStatusChangedEvent& statusEvent);
    /// Restarts the spawn loop (only) unless the game is paused.
    void OnGameTime(GameTimeEvent& gameTimeEvent);
    const platform::Material* CurrentMobMaterial() const { return _currentMobMaterial; }
    /// The effects being spread to new mobs right now.
    std::size_t UnderInfluenceEffectCount() const { return _underInfluenceEffects.size(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    SpawnPoint* Draw(const std::vector<platform::Ref<SpawnPoint>>& group);
    platform::Routine StartAfter(float seconds);
    platform::Routine SpawnLoop();
    platform::Routine ExtraSpawnerLoop();
    std::int32_t KillCount() const;
    platform::Routine RemoveInfluenceAfter(std::uint64_t id, float seconds);
    void PutInfluenceCopies(UnitState& unitState);

    /// One effect being spread: what it is copied from, and the copies that went onto mobs
    /// spawned while it lasts (with their units, as they were put on).
    struct UnderInfluence {
        std::uint64_t id = 0;
        platform::ObjectTemplate origin;
        std::vector<std::pair<platform::Ref<InfluenceEffect>, platform::Ref<UnitState>>> copies;
    };

    static inline platform::Ref<EnemySpawner> s_instance;

    std::vector<sg::EnemySpawnParameters> _availableEnemySpawnParameters;
    platform::ObjectTemplate _mobTemplate;
    std::vector<platform::Ref<SpawnPoint>> _leftEdgeSpawnPoint, _rightEdgeSpawnPoint,
        _groundSpawnPoints, _staticGroundSpawnPoints, _topSpawnPoints, _bottomSpawnPoints;
    platform::Ref<platform::SceneObject> _mobContent;
    std::vector<platform::Ref<platform::SceneObject>> _spawnedMobs;
    platform::Ref<SpawnPoint> _previousSpawnPoint;
    float _minTimeExtraSpawnActiveValue = 25.f;
    float _maxTimeExtraSpawnActiveValue = 45.f;
    bool _isExtraSpawnerActive = false;
    float _spawnDelay = 3.f;
    float _spawnDelayModifier = 0;
    float _spawnDelayModifierValue = 50.f;
    float _mobSpeedModifier = 0;
    float _mobSpeedModifierFrequency = 10.f;
    float _mobSpeedModifierValue = 0.1f;
    IHero* _hero = nullptr;
    IEnemyFactory* _enemyFactory = nullptr;
    ISaveService* _saveService = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    std::vector<sg::EnemySpawnParameters> _enemySpawnParameters;
    std::vector<UnderInfluence> _underInfluenceEffects;
    std::uint64_t _nextInfluenceId = 1;
    const platform::Material* _currentMobMaterial = nullptr;
    bool _isHeroDead = false;
    bool _listening = false;
};

}  // namespace sg
