// The enemy spawner: loops, draws, spawning and the wipe at the hero's death.
#include "game_scene/EnemySpawner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/DebugService.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "core/IEnemyFactory.h"
#include "data/EnemyData.h"
#include "data/LocationData.h"
#include "game_scene/GameState.h"
#include "game_scene/GameplayPatterns.h"
#include "platform/engine/World.h"
#include "platform/storage/IPreferenceStore.h"
#include "units/UnitState.h"
#include "units/abilities/Ability.h"
#include "units/abilities/InfluenceEffect.h"
#include "units/enemy/Enemy.h"
#include "units/hero/HeroState.h"
#include "units/hero/IHero.h"
#include "units/movement/MobMover.h"

namespace sg {
namespace {

// Feeds the scene with mobs from timed routines and from direct requests, all of which pass
// through SpawnMob. That method picks a kind and an entry point, builds the mob, sets its speed
// and look, and announces it on the event bus. Kill counts shorten the delay and raise the speed,
// while influence effects and ability materials are stored so that later mobs receive them too.
// The hero's death sets a flag that closes SpawnMob for good. Construct, the template, the spawn
// points and a location's mob list must be in place before the first spawn.
std::vector<platform::Ref<SpawnPoint>> Refs(const std::vector<SpawnPoint*>& points) {
    std::vector<platform::Ref<SpawnPoint>> out;
    for (SpawnPoint* p : points)
        if (p) out.emplace_back(p);
    return out;
}

void LogError(const std::string& text) {
    DebugService::LogMessage(text, LogMessageType::ERROR);
}

}  // namespace

void EnemySpawner::Construct(IHero* hero, IEnemyFactory* enemyFactory, ISaveService* saveService,
                             platform::IPreferenceStore* preferences) {
    _hero = hero;
    _enemyFactory = enemyFactory;
    _saveService = saveService;
    _preferences = preferences;
}

// The delay and the speed modifier are running values that the spawn code keeps changing, so
// calling this during a run resets the pace. The delay modifier value is a divisor and must not be
// zero.
void EnemySpawner::SetSettings(const EnemySpawnerSettings& s) {
    _spawnDelay = s.spawnDelay;
    _spawnDelayModifierValue = s.spawnDelayModifierValue;
    _mobSpeedModifier = s.mobSpeedModifier;
    _mobSpeedModifierFrequency = s.mobSpeedModifierFrequency;
    _mobSpeedModifierValue = s.mobSpeedModifierValue;
    _minTimeExtraSpawnActiveValue = s.minTimeExtraSpawnActiveValue;
    _maxTimeExtraSpawnActiveValue = s.maxTimeExtraSpawnActiveValue;
}

void EnemySpawner::SetSpawnPoints(const std::vector<SpawnPoint*>& leftEdge,
                                  const std::vector<SpawnPoint*>& rightEdge,
                                  const std::vector<SpawnPoint*>& ground,
                                  const std::vector<SpawnPoint*>& staticGround,
                                  const std::vector<SpawnPoint*>& top,
                                  const std::vector<SpawnPoint*>& bottom) {
    _leftEdgeSpawnPoint = Refs(leftEdge);
    _rightEdgeSpawnPoint = Refs(rightEdge);
    _groundSpawnPoints = Refs(ground);
    _staticGroundSpawnPoints = Refs(staticGround);
    _topSpawnPoints = Refs(top);
    _bottomSpawnPoints = Refs(bottom);
}

void EnemySpawner::Awake() {
    if (!s_instance) s_instance = this;
    IEnemySpawner::SetInstance(this);
    GlobalEventService::AddListener<HeroKilledEvent>(this, &EnemySpawner::OnHeroKilled);
    GlobalEventService::AddListener<EnemySpawnerUnderInfluenceEvent>(
        this, &EnemySpawner::OnEnemySpawnerUnderInfluence);
    GlobalEventService::AddListener<AbilityActivityStatusChangedEvent>(
        this, &EnemySpawner::OnAbilityActivityStatusChanged);
    GlobalEventService::AddListener<GameTimeEvent>(this, &EnemySpawner::OnGameTime);
    _listening = true;
}

void EnemySpawner::OnDisable() {
    // OnDestroy calls OnDisable as well, so the flag keeps the listeners from being removed twice.
    if (_listening) {
        GlobalEventService::RemoveListener<HeroKilledEvent>(this, &EnemySpawner::OnHeroKilled);
        GlobalEventService::RemoveListener<EnemySpawnerUnderInfluenceEvent>(
            this, &EnemySpawner::OnEnemySpawnerUnderInfluence);
        GlobalEventService::RemoveListener<AbilityActivityStatusChangedEvent>(
            this, &EnemySpawner::OnAbilityActivityStatusChanged);
        GlobalEventService::RemoveListener<GameTimeEvent>(this, &EnemySpawner::OnGameTime);
    }
    _listening = false;
}

void EnemySpawner::OnDestroy() {
    OnDisable();
    IEnemySpawner::ResetInstance(this);
}

Enemy* EnemySpawner::SpawnEnemy(std::shared_ptr<EnemyData> enemyData) {
    platform::SceneObject* mob = SpawnMob(std::move(enemyData));
    return mob ? mob->GetComponent<Enemy>() : nullptr;
}

std::int32_t EnemySpawner::KillCount() const {
    if (_hero && _hero->HeroState()) return _hero->HeroState()->GetMobKillCount();
    return 0;
}

// Takes effect at the next draw; mobs already in the scene stay as they are.
void EnemySpawner::OnCurrentLocationChanged(const LocationData& location) {
    _enemySpawnParameters = location.EnemySpawnParameters();
}

void EnemySpawner::OnDefaultLocationInitialized() {
    const bool launchedBefore =
        _preferences && _preferences->GetInt(GameState::IS_FIRST_ENTER_THE_GAME_PREFS, 0) != 0;
    StartRoutine(StartAfter(launchedBefore ? 2.f : 4.f));
}

platform::Routine EnemySpawner::StartAfter(float seconds) {
    co_await platform::WaitSeconds{seconds};
    StartSpawn();
}

void EnemySpawner::StartSpawn() {
    // A scene run without the game flow (no game state) counts as being played.
    const GameState* state = GameState::Instance();
    // This is checked after StartAfter's wait, so a hero who died or a game that left play in the
    // meantime starts no loops.
    if (_isHeroDead || (state && state->GetGamePlayStatus() != GamePlayStatus::Play)) return;
    StartRoutine(SpawnLoop());
    StartRoutine(ExtraSpawnerLoop());
    DebugService::LogMessage("Start Enemy Spawn", LogMessageType::MOB);
}

platform::Routine EnemySpawner::SpawnLoop() {
    for (;;) {
        // The first mob comes at once and the wait follows it. A failed spawn ends this loop
        // instead of logging the same error each cycle; OnGameTime can start a new one.
        if (!SpawnMob(nullptr)) co_return;
        co_await platform::WaitSeconds{_spawnDelay};
        // The reduction is taken from the current delay, not the initial one. At a steady 25 kills
        // and a divisor of 50, a delay of 3 s becomes 2.5, then 2, and stops at 1.
        _spawnDelay = std::max(GetSpawnDelayModifier(), SPAWN_DELAY_LIMIT);
    }
}

platform::Routine EnemySpawner::ExtraSpawnerLoop() {
    for (;;) {
        co_await platform::WaitSeconds{
            GetWorld().Rng().Range(_minTimeExtraSpawnActiveValue, _maxTimeExtraSpawnActiveValue)};
        // The bonus of extra-spawner mobs applies only to mobs spawned by these handlers.
        _isExtraSpawnerActive = true;
        ExtraSpawnerActivated.Raise();
        _isExtraSpawnerActive = false;
    }
}

// The data is taken by value so that the routine itself keeps it alive through the wait. SpawnMob
// checks for the hero's death again when the wait is over.
platform::Routine EnemySpawner::SpawnEnemyAfterDelay(std::shared_ptr<EnemyData> enemyData,
                                                     float delay) {
    co_await platform::WaitSeconds{delay};
    SpawnMob(std::move(enemyData));
}

// Stores the reduction but leaves the delay itself to the caller, as well as the lower limit: 200
// kills with a divisor of 50 turn 3 s into -1, which SpawnLoop lifts to 1.
float EnemySpawner::GetSpawnDelayModifier() {
    _spawnDelayModifier = static_cast<float>(KillCount()) / _spawnDelayModifierValue;
    return _spawnDelay - _spawnDelayModifier;
}

// Reading the value can change it: with a frequency of 10, a call at 20 kills adds the step before
// returning, while a call at 21 returns the stored sum. Zero kills are excluded because 0 divides
// evenly by any frequency.
float EnemySpawner::GetMobSpeedModifier() {
    const std::int32_t kills = KillCount();
    if (kills != 0 && std::fmod(static_cast<float>(kills), _mobSpeedModifierFrequency) == 0)
        _mobSpeedModifier += _mobSpeedModifierValue;
    return _mobSpeedModifier;
}

// A weighted draw among the kinds unlocked by the kill count. Chances are relative and need not
// add up to 100, and a negative one counts as 0. With 50, 30 and 20 the total is 100: a draw of 49
// takes the first kind, 50 the second and 80 the third.
std::shared_ptr<EnemyData> EnemySpawner::GetRandomAvailableEnemyData() {
    const std::int32_t kills = KillCount();
    _availableEnemySpawnParameters.clear();
    for (const auto& entry : _enemySpawnParameters)
        if (entry.firstEnter <= kills) _availableEnemySpawnParameters.push_back(entry);
    std::int64_t total = 0;
    for (const auto& entry : _availableEnemySpawnParameters)
        total += std::max<std::int64_t>(0, static_cast<std::int64_t>(entry.spawnChance));
    // Nothing is unlocked or all chances are zero; SpawnMob logs the missing kind and returns
    // nothing.
    if (total <= 0) return nullptr;
    const int r = GetWorld().Rng().Range(0, static_cast<int>(total));
    std::int64_t sum = 0;
    for (const auto& entry : _availableEnemySpawnParameters) {
        sum += std::max<std::int64_t>(0, static_cast<std::int64_t>(entry.spawnChance));
        // The comparison is strict so that a kind with chance 0 is never taken: at a draw of 0 its
        // sum of 0 does not pass.
        if (sum > r) return entry.mobsAsset;
    }
    return nullptr;
}

// Unlike GetRandomAvailableEnemyData, this ignores unlock counts and chances: each entry is
// equally likely.
std::shared_ptr<EnemyData> EnemySpawner::GetRandomMobAsset() {
    if (_enemySpawnParameters.empty()) return nullptr;
    const int i = GetWorld().Rng().Range(0, static_cast<int>(_enemySpawnParameters.size()));
    return _enemySpawnParameters[static_cast<size_t>(i)].mobsAsset;
}

// Besides an empty group, a point that no longer exists also gives null, so callers have to check
// the result.
SpawnPoint* EnemySpawner::Draw(const std::vector<platform::Ref<SpawnPoint>>& group) {
    if (group.empty()) return nullptr;
    const int i = GetWorld().Rng().Range(0, static_cast<int>(group.size()));
    return group[static_cast<size_t>(i)].Get();
}

SpawnPoint* EnemySpawner::GetRandomEdgeSpawnPoint() {
    return GetWorld().Rng().Value() != 0.f ? GetRandomRightEdgeSpawnPoint()
                                           : GetRandomLeftEdgeSpawnPoint();
}

// Merges the allowed groups into one list, so each point has the same chance and a larger group is
// drawn more often. If A was used last and the candidates are A, B and C, the draw is between B
// and C. No allowed group, or only empty ones, gives null.
SpawnPoint* EnemySpawner::GetRandomSpawnPoint(const SpawnPointPosition& where) {
    std::vector<SpawnPoint*> candidates;
    auto add = [&candidates](const std::vector<platform::Ref<SpawnPoint>>& group) {
        for (const auto& p : group)
            if (p) candidates.push_back(p.Get());
    };
    if (where.IsSpawnToEdge) {
        add(_leftEdgeSpawnPoint);
        add(_rightEdgeSpawnPoint);
    }
    if (where.IsSpawnToDown) add(_groundSpawnPoints);
    if (where.IsSpawnToTop) add(_topSpawnPoints);
    if (where.IsStaticGround) add(_staticGroundSpawnPoints);
    // Drawing among the candidates other than the last point is what redrawing until the draw
    // differs amounts to, but it always ends; with no other candidate the last one is reused.
    std::vector<SpawnPoint*> others;
    for (SpawnPoint* p : candidates)
        if (p != _previousSpawnPoint.Get()) others.push_back(p);
    const std::vector<SpawnPoint*>& pool = others.empty() ? candidates : others;
    if (pool.empty()) return nullptr;
    SpawnPoint* drawn =
        pool[static_cast<size_t>(GetWorld().Rng().Range(0, static_cast<int>(pool.size())))];
    // One memory serves all kinds, so a mob also avoids the point that a different kind has just
    // used.
    _previousSpawnPoint = drawn;
    return drawn;
}

// Checks that need no mob come first, so those failures leave nothing behind; once the mob is
// created, each failing exit must destroy it.
platform::SceneObject* EnemySpawner::SpawnMob(std::shared_ptr<EnemyData> enemyData) {
    if (_isHeroDead) return nullptr;
    if (!enemyData) enemyData = GetRandomAvailableEnemyData();
    if (!enemyData) {
        LogError("CurrentEnemyData equals NULL");
        return nullptr;
    }
    enemyData->Construct(_saveService);
    if (!_mobTemplate.Valid() || !_enemyFactory) {
        LogError("Mob Prefab empty");
        return nullptr;
    }
    const SpawnPoint* top = GetRandomTopSpawnPoint();
    // A provisional place only: the mob is moved to its real entry point once one has been drawn.
    const platform::Vec3 start =
        top ? top->Object().GetTransform().Position()
            : (_mobContent ? _mobContent->GetTransform().Position() : platform::Vec3{});
    platform::SceneObject* mob = &_enemyFactory->Create(_mobTemplate, start, 0, _mobContent.Get());
    auto* unitState = mob->GetComponent<UnitState>();
    auto* mover = mob->GetComponent<MobMover>();
    auto* enemy = mob->GetComponent<Enemy>();
    if (!unitState || !mover || !enemy) {
        LogError("Mob Prefab dont containt Enemy component");
        GetWorld().Destroy(mob);
        return nullptr;
    }
    enemy->LoadMob(enemyData);
    SpawnPoint* point = GetRandomSpawnPoint(enemyData->SpawnPointPosition());
    if (!point) {
        LogError(fmt::format("{} has no spawn point to enter by", enemyData->MobName()));
        GetWorld().Destroy(mob);
        return nullptr;
    }
    MobPathShape path = point->InNextLane(point->GetRandomSpawnMobPath());
    mob->GetTransform().SetPosition(point->Object().GetTransform().Position());

    // The mob is listed and its death handlers attached only after the last failing exit, yet
    // before the influence copies go on, since a copy may kill it at once and RemoveSpawnedMob
    // must hear of that.
    _spawnedMobs.emplace_back(mob);
    unitState->KilledSuccessfully.Add(this, &EnemySpawner::RemoveSpawnedMob);
    unitState->DeadSuccessfully.Add(this, &EnemySpawner::RemoveSpawnedMob);

    mover->SetSpawnPoint(point);
    mover->SetPath(std::move(path));
    const float a = GetMobSpeedModifier();
    const float b = GetMobSpeedModifier();
    // Extra-spawner mobs get half the modifier on top: with a modifier of 0.2 they gain 0.3 over
    // their default speed, others 0.2.
    mover->SetMoveSpeed(mover->DefaultMoveSpeed() + a + (_isExtraSpawnerActive ? 0.5f * b : 0.f));
    PutInfluenceCopies(*unitState);
    if (_currentMobMaterial) enemy->SetMaterial(_currentMobMaterial);
    mover->SetIsMoveable(true);

    // One shared event object is refilled for each spawn, so listeners should read the unit during
    // the broadcast and not keep the event for later.
    GameSceneEvents::EnemySpawnEvent.SpawnedEnemyUnitState = unitState;
    GlobalEventService::Broadcast(GameSceneEvents::EnemySpawnEvent);
    return mob;
}

void EnemySpawner::RemoveSpawnedMob(UnitState& unitState) {
    platform::SceneObject* mob = &unitState.Object();
    // The sweep also drops entries whose object is already gone.
    std::erase_if(_spawnedMobs, [mob](const platform::Ref<platform::SceneObject>& m) {
        return !m || m.Get() == mob;
    });
    // A unit that dies is only switched off; nothing ever brings a mob back, so its object goes
    // at the end of the frame (after everything that reacts to the death has run) instead of
    // piling up, with its sounds and bus listeners, for the rest of the run.
    GetWorld().Destroy(mob);
}

// Returns a separate list, so callers can kill mobs while walking through it even though
// RemoveSpawnedMob then shrinks the member list.
std::vector<platform::SceneObject*> EnemySpawner::SpawnedMobs() const {
    std::vector<platform::SceneObject*> out;
    for (const auto& m : _spawnedMobs)
        if (m) out.push_back(m.Get());
    return out;
}

void EnemySpawner::OnHeroKilled(HeroKilledEvent&) {
    // The flag goes up before the blast so that anything reacting to these deaths by asking for a
    // new mob is refused. Passing the spawner's own object as the killer lets BossSpawner tell the
    // wipe from a counted kill.
    _isHeroDead = true;
    GameplayPatterns::ExplosionAllEnemy(SpawnedMobs(), GameplayPatterns::EXPLOSION_DAMAGE,
                                        &Object(), true, true);
    StopAllRoutines();
}

void EnemySpawner::OnAbilityActivityStatusChanged(AbilityActivityStatusChangedEvent& statusEvent) {
    Ability* ability = statusEvent.Ability.Get();
    if (statusEvent.ActivityStatus) {
        // An ability without a material leaves the present look in place.
        if (!ability || !ability->MobMaterial()) return;
        _currentMobMaterial = ability->MobMaterial();
    } else {
        _currentMobMaterial = nullptr;
    }
    // SpawnMob gives the stored material to later mobs; the loop below brings those already under
    // the content object into line.
    if (!_mobContent) return;
    for (platform::SceneObject* child : _mobContent->GetTransform().Children()) {
        auto* enemy = child ? child->GetComponent<Enemy>() : nullptr;
        if (!enemy) continue;
        if (_currentMobMaterial)
            enemy->SetMaterial(_currentMobMaterial);
        else
            enemy->ResetMaterial();
    }
}

void EnemySpawner::OnGameTime(GameTimeEvent& gameTimeEvent) {
    // Stopping first keeps a second SpawnLoop from running beside the old one when the event
    // arrives without a pause before it. The new loop spawns at once and continues with the delay
    // reached so far.
    StopAllRoutines();
    if (!gameTimeEvent.IsGamePause && !_isHeroDead) StartRoutine(SpawnLoop());
}

void EnemySpawner::PutInfluenceCopies(UnitState& unitState) {
    platform::Ref<UnitState> unit(&unitState);
    for (UnderInfluence& spread : _underInfluenceEffects) {
        InfluenceEffect* copy = InfluenceEffect::Init(spread.origin, Object());
        if (!copy) continue;
        copy->AddInfluence(unitState);
        // The copy is recorded together with its unit because RemoveInfluenceAfter needs both to
        // take it off again.
        spread.copies.emplace_back(copy, unit);
        if (unitState.IsDead()) return;  // the copy was lethal; the rest would land on nothing
    }
}

void EnemySpawner::OnEnemySpawnerUnderInfluence(EnemySpawnerUnderInfluenceEvent& e) {
    const InfluenceEffect* effect = e.InfluenceEffect.Get();
    if (!effect || !effect->OriginTemplate().Valid() || _isHeroDead) return;
    UnderInfluence spread;
    // Entries shift in the vector as others end, so the removal routine finds its effect by this
    // number rather than by position.
    spread.id = _nextInfluenceId++;
    spread.origin = effect->OriginTemplate();
    const float duration = effect->EffectDuration();
    // The living mobs get theirs at once; those copies go with each mob's own timer.
    for (platform::SceneObject* mob : SpawnedMobs()) {
        auto* state = mob->GetComponent<UnitState>();
        // A copy put on one mob may have led to the death of another further down the list. Its
        // object lasts until the end of the frame, so it can still be asked.
        if (!state || state->IsDead()) continue;
        if (InfluenceEffect* copy = InfluenceEffect::Init(spread.origin, Object()))
            copy->AddInfluence(*state);
    }
    const std::uint64_t id = spread.id;
    // The entry is stored only after the loop, with its copies list empty, which keeps the copies
    // on already living mobs out of the later removal.
    _underInfluenceEffects.push_back(std::move(spread));
    StartRoutine(RemoveInfluenceAfter(id, duration));
}

platform::Routine EnemySpawner::RemoveInfluenceAfter(std::uint64_t id, float seconds) {
    co_await platform::WaitSeconds{seconds};
    auto it = std::find_if(_underInfluenceEffects.begin(), _underInfluenceEffects.end(),
                           [id](const UnderInfluence& u) { return u.id == id; });
    if (it == _underInfluenceEffects.end()) co_return;
    const UnderInfluence spread = std::move(*it);
    // The entry leaves the list before its copies are taken off, so code set off by a removal can
    // change the list without disturbing the loop, and mobs spawned from here on no longer get the
    // effect.
    _underInfluenceEffects.erase(it);
    // A copy whose mob died, or which the mob's own timer already took off, is skipped.
    for (const auto& [copy, unit] : spread.copies) {
        InfluenceEffect* effect = copy.Get();
        UnitState* state = unit.Get();
        if (effect && state && !effect->IsRemoved()) effect->RemoveInfluence(*state);
    }
}

}  // namespace sg
