// A headless slice of the game scene for the run's tests: a world, the log in debug mode, a
// stand-in hero at a chosen place, and mobs riding paths.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "game/LogJournal.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/paths/VertexPath.h"
#include "units/hero/IHero.h"
#include "units/movement/MobMover.h"
#include "units/movement/SpawnPoint.h"

namespace sg::test {

/// Every log line, in order.
using RunJournal = LogJournal;

/// Only the hero's object matters to movement and spawning, and, where a test gives him one, the
/// state that counts his kills in this run.
struct StandInHero : IHero {
    explicit StandInHero(platform::SceneObject& object) : object(object) {}
    platform::SceneObject& object;
    sg::HeroState* state = nullptr;
    sg::HeroAsset* HeroAsset() const override { return nullptr; }
    platform::SceneObject& SceneObject() const override { return object; }
    sg::HeroCombat* HeroCombat() const override { return nullptr; }
    sg::UnitState* UnitState() const override { return nullptr; }
    sg::HeroState* HeroState() const override { return state; }
    sg::HeroAudio* HeroAudio() const override { return nullptr; }
    sg::HeroAnimation* HeroAnimation() const override { return nullptr; }
    platform::SpriteRenderer* HeroSpriteRenderer() const override { return nullptr; }
    PlayerType HeroType() const override { return PlayerType::Ashmo; }
    void HidePlayerSprite() override {}
    void LoadPlayer(ISkillTreeViewer*) override {}
};

inline MobPathShape StraightPath(platform::Vec3 from, platform::Vec3 to) {
    return std::make_shared<platform::VertexPath>(std::vector<platform::Vec3>{from, to});
}

class RunFixture : public ::testing::Test {
protected:
    RunFixture() : log(journal) {
        GlobalEventService::Clear();
        debug = &world.CreateObject("Debug").AddComponent<DebugService>();
        world.Step();
        debug->SetDebugMode(true);
        heroObject = &world.CreateObject("Hero");
        heroObject->GetTransform().SetLocalPosition({0, -3, 0});
        hero = std::make_unique<StandInHero>(*heroObject);
    }
    ~RunFixture() override { GlobalEventService::Clear(); }

    /// A mob object with a mover on `path`, placed at the path's start and free to move.
    MobMover& MakeMob(const MobPathShape& path, float speed, MobMoverBody body = {},
                      std::string name = "Mob") {
        auto& mob = world.CreateObject(std::move(name));
        mob.GetTransform().SetLocalPosition(path->FirstPoint());
        auto& mover = mob.AddComponent<MobMover>();
        mover.Construct(hero.get());
        mover.SetBody(std::move(body));
        mover.SetPath(path);
        mover.SetDefaultMoveSpeed(speed);
        mover.SetMoveSpeed(speed);
        mover.SetIsMoveable(true);
        return mover;
    }
    void RunFrames(int frames, float step = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) world.Step(step);
    }

    RunJournal journal;
    platform::ScopedLogSink log;
    platform::World world;
    DebugService* debug = nullptr;
    platform::SceneObject* heroObject = nullptr;
    std::unique_ptr<StandInHero> hero;
};

}  // namespace sg::test
