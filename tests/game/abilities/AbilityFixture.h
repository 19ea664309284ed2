// A headless slice of the game scene for ability and effect tests: a world with the log channel
// in debug mode, a light hero (its state, combat and hub), mobs that can be slowed, poisoned and
// blown up, and the gold storage with a gold asset whose multiplier the tests read.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DebugService.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "data/ResourceAsset.h"
#include "data/ResourceStorageService.h"
#include "game/LogJournal.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "units/StatsValues.h"
#include "units/abilities/InfluenceEffect.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/EnemyState.h"
#include "units/enemy/IEnemySpawner.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/HeroState.h"
#include "units/movement/MobMover.h"

namespace sg::test {

using Journal = LogJournal;

/// The scene's list of living mobs: the fixture's mobs that are still active.
struct MobList : IEnemySpawner {
    std::vector<platform::SceneObject*> mobs;
    Enemy* SpawnEnemy(std::shared_ptr<EnemyData>) override { return nullptr; }
    std::vector<platform::SceneObject*> SpawnedMobs() const override {
        std::vector<platform::SceneObject*> alive;
        for (auto* m : mobs)
            if (m->ActiveSelf()) alive.push_back(m);
        return alive;
    }
};

class AbilityFixture : public ::testing::Test {
protected:
    platform::World world;
    Journal journal;
    platform::ScopedLogSink sink{journal};
    std::shared_ptr<ResourceAsset> gold = std::make_shared<ResourceAsset>(
        ResourceAssetContent{"Gold", ResourceType::Gold, "hud/coin", "info", 50});
    platform::SceneObject* heroObject = nullptr;
    HeroState* heroState = nullptr;
    HeroCombat* heroCombat = nullptr;
    MobList mobList;
    std::vector<platform::SceneObject*>& mobs = mobList.mobs;

    void SetUp() override {
        GlobalEventService::Clear();
        auto& debug = world.CreateObject("Debug").AddComponent<DebugService>();
        world.Step();
        debug.SetDebugMode(true);
        IEnemySpawner::SetInstance(&mobList);
        world.CreateObject("ResourceStorageService")
            .AddComponent<ResourceStorageService>()
            .SetResourceAssets({gold});

        heroObject = &world.CreateObject("Hero");
        heroObject->SetActive(false);
        heroObject->AddComponent<Hero>();
        heroState = &heroObject->AddComponent<HeroState>();
        heroCombat = &heroObject->AddComponent<HeroCombat>();
        heroState->SetStats(StatsValues(100.f, 10));
        heroObject->SetActive(true);
    }
    void TearDown() override {
        IEnemySpawner::ResetInstance(&mobList);
        GlobalEventService::Clear();
    }

    /// A mob with health 100 and, when `speed` is given, a mover at that speed.
    EnemyState& AddMob(const std::string& name, float speed = 2) {
        auto& mob = world.CreateObject(name);
        mob.SetActive(false);
        mob.AddComponent<Enemy>();
        auto& state = mob.AddComponent<EnemyState>();
        state.SetStats(StatsValues(100.f, 1));
        mob.AddComponent<MobMover>().SetMoveSpeed(speed);
        mob.SetActive(true);
        mobs.push_back(&mob);
        return state;
    }

    /// Runs `seconds` of game time in 1/60 s frames.
    void Run(float seconds) { world.RunFor(seconds); }

    /// Raises the kill of a mob by `killer`.
    void Kill(platform::SceneObject* killer) {
        auto& evt = GameSceneEvents::EnemyKilledEvent;
        evt.EnemyKillerObject = killer;
        GlobalEventService::Broadcast(evt);
    }
};

}  // namespace sg::test
