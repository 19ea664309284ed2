// The game scene's spawners with light mobs (a unit state and a mover) made by a stand-in
// enemy factory, spawn points from the shipped layout, and the hero's run kills where a test needs
// them.
#pragma once

#include <memory>
#include <vector>

#include "RunFixture.h"
#include "core/EnemyFactory.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "data/BossEnemyData.h"
#include "data/OrdinaryEnemyData.h"
#include "game_scene/EnemySpawner.h"
#include "game_scene/SpawnPointLayout.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "units/UnitState.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/EnemyState.h"
#include "units/hero/HeroState.h"

namespace sg::test {

// Builds a ready-to-use enemy spawner on top of RunFixture, together with small enemy data to feed
// it. The constructor loads the shipped layout, turns its six groups into spawn points, and then
// wires the spawner to a factory, a mob template, the points and a kill counter before the world
// takes a step. Tests then spawn a mob directly from data made here, or register kinds with Kind
// and let the spawn loop run. The kills and loads counters are the shared state: tests write the
// first to steer the spawner and read the second to see what it did. UseEnemyMobs swaps in fuller
// mobs and has to come before the spawns it should affect.
inline EnemyDataContent MobContent(std::string name, SpawnPointPosition where, float speed = 1.f) {
    EnemyDataContent c;
    c.mobName = std::move(name);
    c.defaultMoveSpeed = speed;
    c.spawnPointPosition = where;
    c.stats = StatsValues{10.f, 1};
    return c;
}

class SpawnerFixture : public RunFixture {
protected:
    SpawnerFixture() {
        layout = *SpawnPointLayout::Load(SG_CONTENT_DIR);
        heroObject->GetTransform().SetLocalPosition(layout.heroPosition);
        auto& points = world.CreateObject("SpawnPoints");
        auto make = [&](const std::vector<SpawnPointLayout::Point>& g) {
            return SpawnPointLayout::CreateSpawnPoints(g, points);
        };
        left = make(layout.leftEdgeSpawnPoint);
        right = make(layout.rightEdgeSpawnPoint);
        ground = make(layout.groundSpawnPoints);
        staticGround = make(layout.staticGroundSpawnPoints);
        top = make(layout.topSpawnPoints);
        bottom = make(layout.bottomSpawnPoints);
        mobContent = &world.CreateObject("MobContent");

        auto& object = world.CreateObject("EnemySpawner");
        spawner = &object.AddComponent<EnemySpawner>();
        spawner->Construct(hero.get(),
                           &world.CreateObject("EnemyFactory").AddComponent<EnemyFactory>(),
                           nullptr, &preferences);
        spawner->SetMobTemplate(
            platform::ObjectTemplate("Mob", [this](platform::SceneObject& root) {
                root.AddComponent<EnemyState>();
                root.AddComponent<MobMover>().Construct(hero.get());
                root.AddComponent<Enemy>();
            }));
        spawner->SetMobContent(mobContent);
        spawner->SetSpawnPoints(left, right, ground, staticGround, top, bottom);
        GlobalEventService::AddListener<EnemySpawnEvent>(this, &SpawnerFixture::CountSpawn);
        world.Step();
    }

    /// The kind a spawned mob was loaded with.
    static const std::string& KindOf(const platform::SceneObject* mob) {
        return mob->GetComponent<Enemy>()->EnemyData()->MobName();
    }

    /// One ordinary kind spawned from the given groups, unlocked from the start.
    std::shared_ptr<EnemyData> Kind(std::string name, SpawnPointPosition where, int firstEnter = 0,
                                    float chance = 10.f) {
        auto data = std::make_shared<OrdinaryEnemyData>(MobContent(std::move(name), where));
        std::vector<EnemySpawnParameters> list = spawner->EnemySpawnParameters();
        list.push_back({data, firstEnter, chance});
        spawner->SetEnemySpawnParameters(list);
        return data;
    }
    SpawnPoint* PointOf(platform::SceneObject* mob) const {
        return mob->GetComponent<MobMover>()->SpawnPoint();
    }

    /// Brings the hero's kill count in this run up to `count` with kills by the hero, as the
    /// spawner's pace and unlocks read it. The hero gets his state on first use.
    void HeroKillsReach(int count) {
        if (!hero->state) hero->state = &heroObject->AddComponent<HeroState>();
        auto& killed = GameSceneEvents::EnemyKilledEvent;
        while (hero->state->GetMobKillCount() < count) {
            killed.KilledEnemyUnitState = nullptr;
            killed.EnemyKillerObject = heroObject;
            killed.IsBoss = false;
            GlobalEventService::Broadcast(killed);
        }
        killed.EnemyKillerObject = nullptr;
    }

    // Just the first of the four position flags is on, which limits a mob of this kind to the edge
    // points.
    static constexpr SpawnPointPosition kEdges{true, false, false, false};

    void CountSpawn(EnemySpawnEvent& e) {
        ++loads;
        OnSpawned(e.SpawnedEnemyUnitState->Object());
    }
    virtual void OnSpawned(platform::SceneObject& /*mob*/) {}

    SpawnPointLayout layout;
    std::vector<SpawnPoint*> left, right, ground, staticGround, top, bottom;
    platform::SceneObject* mobContent = nullptr;
    platform::MemoryPreferenceStore preferences;
    EnemySpawner* spawner = nullptr;
    /// Mobs spawned so far.
    int loads = 0;
};

}  // namespace sg::test
