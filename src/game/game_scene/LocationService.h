// The game scene's locations: enters the forest on the first frame, tells the spawners which
// location is current, and counts the hero's kills towards the location's boss.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/EnemyKilledEvent.h"
#include "core/events/HeroKilledEvent.h"
#include "game_scene/ILocationService.h"
#include "game_scene/LocationBehavior.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace sg {

class BossEnemyData;
class BossSpawner;
class EnemySpawner;
class IGameContentService;
class IHero;
class LocationData;

/// First frame: one behaviour per location asset, in order, then the run's location is entered
/// and DefaultLocationBehaviourOnInitializedEvent is raised. That is the forest unless the scene
/// set another (the main menu's location choice, SetDefaultLocationType); a location without
/// data falls back to the forest, and without forest data the scene has no location (logged).
///
/// The spawners: the enemy spawner takes each new location's mob list and starts spawning when
/// the default location is initialised; the boss spawner answers a finished location. They are
/// connected with ConnectSpawners, or, when the scene did not, with the spawners' Instances on
/// the first frame. A spawner that is destroyed is no longer called.
///
/// The boss: every kill by the hero of a mob that is not a boss, while the boss spawner has no
/// fight under way and has not won it, adds one to the spawner's invoke counter. Once the run
/// score is at least the location's target and the counter at least BOSS_INVOKE_KILLS, the
/// location is declared finished with its bosses. The run score is Statistics' session score,
/// read when the kill reaches the service; the hero's own kill handler stores it, so it has to be
/// registered first: the scene creates the hero before this service.
///
/// A won boss fight stays won for the rest of the run: the run never moves to another location
/// by itself (the swamp is chosen in the main menu once the forest boss has fallen), and later
/// kills are not counted. SetNextBehaviour stays for scene controls and debug tools.
class LocationService : public platform::Component, public ILocationService {
public:
    static constexpr std::int32_t BOSS_INVOKE_KILLS = 5;

    void Construct(IGameContentService* gameContentService, IHero* hero);

    // --- scene set-up -----------------------------------------------------------------------
    void SetLocationSettings(std::vector<std::shared_ptr<const LocationData>> locations) {
        _locationSettings = std::move(locations);
    }
    /// Where the run starts; set before the first frame.
    void SetDefaultLocationType(LocationType type) { _defaultLocationType = type; }
    LocationType DefaultLocationType() const { return _defaultLocationType; }
    /// Either may be null. Connecting again replaces the earlier spawners.
    void ConnectSpawners(EnemySpawner* enemySpawner, BossSpawner* bossSpawner);

    // --- ILocationService ---------------------------------------------------------------------
    Notification<ILocationBehaviour&>& DefaultLocationBehaviourOnInitializedEvent() override {
        return _defaultLocationBehaviourOnInitializedEvent;
    }
    Notification<ILocationBehaviour&>& CurrentLocationBehaviourOnChangedEvent() override {
        return _currentLocationBehaviourOnChangedEvent;
    }
    Notification<const BossList&>& CurrentLocationBehaviourOnFinishedEvent() override {
        return _currentLocationBehaviourOnFinishedEvent;
    }
    ILocationBehaviour* CurrentBehaviour() const override { return _currentBehaviour; }
    ILocationBehaviour* GetBehaviour(LocationType locationType) const override;
    void SetBehaviour(ILocationBehaviour* locationBehaviour) override;
    void SetNextBehaviour() override;

    void SetBehaviourByDefault();
    void InitializeBehaviours();
    std::size_t BehaviourCount() const { return _locationBehaviors.size(); }

    void EnemyKilledEventHandler(EnemyKilledEvent& enemyKilledEvent);
    /// The boss spawner won the current location's fight.
    void OnHeroKilled(HeroKilledEvent& heroKilledEvent);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    BossSpawner* Boss() const;

    Notification<ILocationBehaviour&> _defaultLocationBehaviourOnInitializedEvent;
    LocationType _defaultLocationType = LocationType::Location01_Forest;
    Notification<ILocationBehaviour&> _currentLocationBehaviourOnChangedEvent;
    Notification<const BossList&> _currentLocationBehaviourOnFinishedEvent;
    std::vector<std::shared_ptr<const LocationData>> _locationSettings;
    std::vector<std::unique_ptr<LocationBehavior>> _locationBehaviors;
    ILocationBehaviour* _currentBehaviour = nullptr;
    IGameContentService* _gameContentService = nullptr;
    IHero* _hero = nullptr;
    platform::Ref<EnemySpawner> _enemySpawner;
    platform::Ref<BossSpawner> _bossSpawner;
    bool _spawnersConnected = false;
    bool _isHeroDead = false;
};

}  // namespace sg
