// Locations of the game scene, and the kills that bring the boss.
#include "game_scene/LocationService.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "data/LocationData.h"
#include "game_scene/BossSpawner.h"
#include "game_scene/EnemySpawner.h"
#include "platform/engine/SceneObject.h"
#include "services/Statistics.h"
#include "units/UnitState.h"
#include "units/hero/IHero.h"

namespace sg {

// Keeps the list of locations, moves the scene from one to the next and decides when enough kills
// have gathered to call the boss. On the first frame the spawners are connected, behaviours are
// built from the settings, and the starting one is entered, in that order, because entering raises
// events the spawners must already hear. From then on each kill event is checked against the hero
// and the boss spawner's state, and a kill that meets both conditions raises the finished event
// with the location's bosses. The current behaviour is a plain pointer, usually into the owned
// list, so the list must outlive its use.
void LocationService::Construct(IGameContentService* gameContentService, IHero* hero) {
    _gameContentService = gameContentService;
    _hero = hero;
}

void LocationService::ConnectSpawners(EnemySpawner* enemySpawner, BossSpawner* bossSpawner) {
    // Takes the handlers off a spawner that is still alive; without this a replaced spawner would
    // go on answering this service's events. One that is already gone gives null here and needs no
    // removal.
    if (EnemySpawner* old = _enemySpawner.Get()) {
        _defaultLocationBehaviourOnInitializedEvent.Remove(old, this);
        _currentLocationBehaviourOnChangedEvent.Remove(old, this);
    }
    if (BossSpawner* old = _bossSpawner.Get()) {
        _currentLocationBehaviourOnFinishedEvent.Remove(old, this);
    }
    _enemySpawner = enemySpawner;
    _bossSpawner = bossSpawner;
    // Set even when both arguments are null, so a scene that deliberately connects nothing does
    // not get the Instances in Start.
    _spawnersConnected = true;
    // Each handler dies with its spawner: the notification skips an owner that is gone.
    if (enemySpawner) {
        _defaultLocationBehaviourOnInitializedEvent.Add(
            enemySpawner, this,
            [enemySpawner](ILocationBehaviour&) { enemySpawner->OnDefaultLocationInitialized(); },
            enemySpawner->Token());
        _currentLocationBehaviourOnChangedEvent.Add(
            enemySpawner, this,
            [enemySpawner](ILocationBehaviour& location) {
                enemySpawner->OnCurrentLocationChanged(location.LocationData());
            },
            enemySpawner->Token());
    }
    if (bossSpawner) {
        _currentLocationBehaviourOnFinishedEvent.Add(
            bossSpawner, this,
            [bossSpawner](const BossList& bosses) {
                bossSpawner->OnCurrentLocationFinished(bosses);
            },
            bossSpawner->Token());
    }
}

void LocationService::OnEnable() {
    GlobalEventService::AddListener<EnemyKilledEvent>(this,
                                                      &LocationService::EnemyKilledEventHandler);
    GlobalEventService::AddListener<HeroKilledEvent>(this, &LocationService::OnHeroKilled);
}

void LocationService::OnDisable() {
    GlobalEventService::RemoveListener<EnemyKilledEvent>(this,
                                                         &LocationService::EnemyKilledEventHandler);
    GlobalEventService::RemoveListener<HeroKilledEvent>(this, &LocationService::OnHeroKilled);
}

void LocationService::OnHeroKilled(HeroKilledEvent&) {
    _isHeroDead = true;
    StopAllRoutines();
}

void LocationService::OnDestroy() {
    // Repeats the removal so that no listener for this object is left registered once it is
    // destroyed.
    OnDisable();
}

void LocationService::Start() {
    if (!_spawnersConnected) ConnectSpawners(EnemySpawner::Instance(), BossSpawner::Instance());
    InitializeBehaviours();
    SetBehaviourByDefault();
}

void LocationService::InitializeBehaviours() {
    for (const auto& settings : _locationSettings) {
        // An empty setting is logged and skipped, so the list can be shorter than the settings
        // while keeping their order, which SetNextBehaviour follows.
        if (!settings) {
            DebugService::LogMessage("A location setting is empty", LogMessageType::ERROR);
            continue;
        }
        // Appends without clearing, so a second call would add every location again. Growing the
        // vector moves the owning pointers, not the behaviours, so _currentBehaviour stays valid.
        _locationBehaviors.push_back(std::make_unique<LocationBehavior>(settings));
    }
}

// Returns the first behaviour of that type, or null when there is none; the service keeps
// ownership.
ILocationBehaviour* LocationService::GetBehaviour(LocationType locationType) const {
    for (const auto& behaviour : _locationBehaviors)
        if (behaviour->LocationData().LocationType() == locationType) return behaviour.get();
    return nullptr;
}

void LocationService::SetBehaviourByDefault() {
    ILocationBehaviour* start = GetBehaviour(_defaultLocationType);
    // The fallback is tried just for a default other than the forest, since for the forest it
    // would repeat the same failed search.
    if (!start && _defaultLocationType != LocationType::Location01_Forest) {
        DebugService::LogMessage(fmt::format("No {} location: the run starts in the forest",
                                             ToString(_defaultLocationType)),
                                 LogMessageType::ERROR);
        start = GetBehaviour(LocationType::Location01_Forest);
    }
    if (!start) {
        DebugService::LogMessage("No Location01_Forest location: the scene has no location",
                                 LogMessageType::ERROR);
        return;
    }
    SetBehaviour(start);
    // Comes after SetBehaviour, so the enemy spawner has received the location's data before it
    // hears that the default location is initialised.
    _defaultLocationBehaviourOnInitializedEvent.Raise(*start);
}

void LocationService::SetBehaviour(ILocationBehaviour* locationBehaviour) {
    // A null request leaves the current location entered and raises nothing.
    if (!locationBehaviour) {
        DebugService::LogMessage("SetBehaviour without a location", LogMessageType::ERROR);
        return;
    }
    if (_currentBehaviour) _currentBehaviour->Exit();
    // Switched before the event, so a handler that asks for CurrentBehaviour gets the new
    // location. Handlers run after the old location's Exit and before the new one's Enter.
    _currentBehaviour = locationBehaviour;
    _currentLocationBehaviourOnChangedEvent.Raise(*locationBehaviour);
    locationBehaviour->Enter();
}

void LocationService::SetNextBehaviour() {
    if (!_currentBehaviour) return;
    auto it = std::find_if(_locationBehaviors.begin(), _locationBehaviors.end(),
                           [this](const auto& b) { return b.get() == _currentBehaviour; });
    // The end test comes first because std::next must not be applied to end. With two locations, a
    // call in the second logs and stays there: the list does not wrap round.
    if (it == _locationBehaviors.end() || std::next(it) == _locationBehaviors.end()) {
        DebugService::LogMessage("This latest behaviour!", LogMessageType::ATTENTION);
        return;
    }
    SetBehaviour(std::next(it)->get());
}

BossSpawner* LocationService::Boss() const {
    // Falls back to the Instance when no boss spawner was connected or the connected one is gone.
    if (BossSpawner* connected = _bossSpawner.Get()) return connected;
    return BossSpawner::Instance();
}

void LocationService::EnemyKilledEventHandler(EnemyKilledEvent& e) {
    // The killer is compared by the address of its scene object, so kills by anything else are not
    // counted.
    if (!_hero || e.EnemyKillerObject.Get() != &_hero->SceneObject() || e.IsBoss) return;
    BossSpawner* boss = Boss();
    if (!boss || boss->IsBossHasDefeated() || boss->IsHasBossInvoked()) return;
    if (!_currentBehaviour) return;

    const UnitState* killed = e.KilledEnemyUnitState.Get();
    DebugService::LogMessage(
        (killed ? killed->Object().Name() : std::string()) + " killed before Boss Spawn",
        LogMessageType::MOB);
    // Counted before the test below, so the fifth kill itself can finish the location. With a
    // target of 100, a fifth kill at score 80 does not; the counter keeps growing and the first
    // later kill at 100 or more does. Nothing here records that the event was raised: the boss
    // spawner's state, checked above, is what stops it from being raised again.
    boss->AddBossInvokeCounter(1);

    const LocationData& location = _currentBehaviour->LocationData();
    if (Statistics::GetSessionScore() >= location.LocationTarget() &&
        boss->BossInvokeCounter() >= BOSS_INVOKE_KILLS) {
        DebugService::LogMessage("Location On Finished before Boss Spawn", LogMessageType::MOB);
        _currentLocationBehaviourOnFinishedEvent.Raise(location.BossEnemyDatas());
    }
}

}  // namespace sg
