// A headless slice of the game scene for mob tests: a light hero, mobs built like the mob
// template, and doubles for the mover, the effect framework, the pictures and the spawner.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DebugService.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "data/BossEnemyData.h"
#include "data/EnemyContentCatalog.h"
#include "data/IResourceStorageService.h"
#include "game/LogJournal.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/SpriteRenderer.h"
#include "units/UnitMover.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/EnemyBehaviour.h"
#include "units/enemy/EnemyColliderHandler.h"
#include "units/enemy/EnemyState.h"
#include "units/enemy/IEnemySpawner.h"
#include "units/enemy/IMobActionEffects.h"
#include "units/enemy/IMobMover.h"
#include "units/enemy/IMobVisualEffects.h"
#include "units/enemy/MobAnimation.h"
#include "units/enemy/MobAudio.h"
#include "units/enemy/MobCombat.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroState.h"
#include "units/hero/PlayerColliderHandler.h"

namespace sg::test {

using Journal = LogJournal;

// Builds a small world with a hero and ready-made mobs, and replaces the mobs' surroundings with
// doubles that write down what they were asked. SetUp registers the doubles and the kill listeners
// before it creates the hero, and MakeMob then assembles a mob and loads its data. During a test,
// blows and deaths flow through the real unit code and end up in the recorders, which the test
// reads directly. TearDown takes the doubles out of the global slots again, since those hold
// pointers into the fixture.
class FakeMover : public UnitMover, public IMobMover {
public:
    float speed = 0;
    // One entry per knock-back, in call order, so the size gives the number of knock-backs and the
    // values their durations.
    std::vector<float> bounces;
    platform::SceneObject* trail = nullptr;
    std::optional<platform::Vec3> targetEnd;
    void SetDefaultMoveSpeed(float s) override { speed = s; }
    float DefaultMoveSpeed() const override { return speed; }
    void SetMoveTrail(platform::SceneObject* t) override { trail = t; }
    void BounceBack(float duration) override { bounces.push_back(duration); }
    std::optional<platform::Vec3> TargetPathEndPoint() const override { return targetEnd; }
};

/// Records what the actions asked of the effect framework.
struct FakeEffects : IMobActionEffects {
    struct Call {
        // The text in what is a short form of the called method's name, and tests join it with the
        // effect's name to compare whole sequences.
        std::string what, effect;
        ActionTarget target = ActionTarget::None;
        UnitState* on = nullptr;
    };
    std::vector<Call> calls;
    void AddInfluenceForActionTarget(const std::string& effect, platform::SceneObject&,
                                     ActionTarget target, UnitState* explicitTarget) override {
        calls.push_back({"ForActionTarget", effect, target, explicitTarget});
    }
    void AddInfluence(const std::string& effect, platform::SceneObject&, UnitState& t) override {
        calls.push_back({"AddInfluence", effect, ActionTarget::None, &t});
    }
    void PurePeriodicEffectsFromTarget(UnitState& t) override {
        // This call has no effect name, so it is recorded with an empty one and reads as
        // "PurePeriodic " with a trailing space once joined.
        calls.push_back({"PurePeriodic", "", ActionTarget::None, &t});
    }
};

// Keeps the type of each picture and drops its position and parent.
struct FakeVisuals : IMobVisualEffects {
    std::vector<MobEffectType> shown;
    void InstantiateMobEffect(MobEffectType type, platform::Vec3, platform::SceneObject*) override {
        shown.push_back(type);
    }
};

struct FakeSpawner : IEnemySpawner {
    // Shares ownership of the requested data, so a test can still look at it after the mob that
    // asked is gone.
    std::vector<std::shared_ptr<EnemyData>> asked;
    std::vector<platform::SceneObject*> mobs;
    Enemy* SpawnEnemy(std::shared_ptr<EnemyData> data) override {
        asked.push_back(std::move(data));
        // No mob is created, so whoever asks for one has to cope with null.
        return nullptr;
    }
    std::vector<platform::SceneObject*> SpawnedMobs() const override { return mobs; }
};

struct FakeGold : IResourceStorageService {
    Notification<> changed;
    // Every change of any resource lands here as a plain number; there is no balance behind it.
    std::vector<std::int32_t> rewards;
    Notification<>& GoldAmountChanged() override { return changed; }
    void ChangeMultiplyValueOnResource(ResourceType, float) override {}
    void ChangeResourceAmount(ResourceType, std::int32_t value, bool) override {
        rewards.push_back(value);
    }
    // Always enough, although the amount reported below is 0, so the two answers do not depend on
    // each other.
    bool CheckResourcesIsEnough(ResourceType, std::int32_t) override { return true; }
    float GetResourceAmount(ResourceType) override { return 0; }
};

struct KillRecorder {
    // Holds copies, because an event arrives by reference and its object may be filled again for
    // the next broadcast.
    std::vector<EnemyKilledEvent> kills;
    int attacked = 0;
    void OnKilled(EnemyKilledEvent& e) { kills.push_back(e); }
    void OnAttacked(EnemyAttackedEvent&) { ++attacked; }
};

// Members are destroyed in reverse order, so the log sink goes before the journal it writes to,
// and the world goes last.
class MobFixture : public ::testing::Test {
protected:
    platform::World world;
    Journal journal;
    platform::ScopedLogSink sink{journal};
    FakeEffects effects;
    FakeVisuals visuals;
    FakeSpawner spawner;
    FakeGold gold;
    KillRecorder recorder;
    // Mobs are given a pointer to this member, so SetUp fills it before any mob is made.
    EnemyContentCatalog catalog;
    HeroState* hero = nullptr;
    platform::SceneObject* heroBody = nullptr;

    void SetUp() override {
        // Drops listeners left by an earlier test. It must run before the listeners below are
        // added, or it would remove them too.
        GlobalEventService::Clear();
        auto& debug = world.CreateObject("Debug").AddComponent<DebugService>();
        world.Step();
        debug.SetDebugMode(true);
        // The global slots keep the address of a fixture member, valid only as long as this test's
        // fixture exists.
        IMobActionEffects::SetCurrent(&effects);
        IMobVisualEffects::SetCurrent(&visuals);
        IEnemySpawner::SetInstance(&spawner);
        GlobalEventService::AddListener<EnemyKilledEvent>(&recorder, &KillRecorder::OnKilled);
        GlobalEventService::AddListener<EnemyAttackedEvent>(&recorder, &KillRecorder::OnAttacked);

        EnemyDataContent spider;
        spider.mobType = MobType::GraySpider;
        // Only the gray spider can be found in this catalog; the three other lists of the load
        // result stay empty.
        catalog = EnemyContentCatalog(
            EnemyContentLoadResult{{std::make_shared<OrdinaryEnemyData>(spider)}, {}, {}, {}});

        auto& root = world.CreateObject("Hero");
        root.AddComponent<Hero>();
        hero = &root.AddComponent<HeroState>();
        // Sends the hero's gold rewards to the recording double.
        hero->Construct(&gold);
        heroBody = &world.CreateObject("HeroBody", &root);
        heroBody->AddComponent<platform::CircleCollider2D>(0.5f);
        // The collider sits on a child, so the handler has to be told that the hero's root is the
        // unit being hit.
        heroBody->AddComponent<PlayerColliderHandler>().SetOwner(&root);
        // The hero has 5 health, the number from which the tests work out their expected values.
        hero->SetStats(StatsValues(5.f, 1));
        world.Step();
    }
    void TearDown() override {
        // Done before the members are destroyed, so no global slot is left pointing at a dead
        // double.
        IMobActionEffects::ResetCurrent(&effects);
        IMobVisualEffects::ResetCurrent(&visuals);
        IEnemySpawner::ResetInstance(&spawner);
        GlobalEventService::Clear();
    }

    // Several tests count on these values: a reward of 3, a knock-back of 0.3 s, and dividers that
    // make a one-unit box 0.5 by 0.25. Changing one here changes their expected results.
    static EnemyDataContent Kind(MobType type, float health, float damage = 1) {
        EnemyDataContent c;
        c.mobType = type;
        c.stats = StatsValues(health, 1);
        c.damage = damage;
        c.killReward = 3;
        c.defaultMoveSpeed = 1.5f;
        c.bounceBackDuration = 0.3f;
        c.xColliderDivider = 2;
        c.yColliderDivider = 4;
        c.spawnPointPosition.IsSpawnToEdge = true;
        return c;
    }

    /// A mob built like the mob template and loaded with `data`, at `position`.
    Enemy& MakeMob(std::shared_ptr<EnemyData> data, platform::Vec3 position = {5, 0, 0}) {
        auto& root = world.CreateObject("Mob");
        // Kept inactive until every component and both references are set, so the parts do not
        // wake up half wired.
        root.SetActive(false);
        root.GetTransform().SetLocalPosition(position);
        auto& enemy = root.AddComponent<Enemy>();
        root.AddComponent<EnemyState>();
        root.AddComponent<MobCombat>().Construct(&catalog, &hero->Object());
        root.AddComponent<MobAnimation>();
        root.AddComponent<MobAudio>();
        root.AddComponent<EnemyBehaviour>();
        // Stands in for the real mover, and Mover finds it again by this type.
        root.AddComponent<FakeMover>();
        auto& picture = world.CreateObject("Sprite", &root);
        enemy.SetMobSpriteRenderer(&picture.AddComponent<platform::SpriteRenderer>());
        enemy.SetEnemyColliderHandler(&picture.AddComponent<EnemyColliderHandler>());
        root.SetActive(true);
        // Loaded after activation, and followed by one step so that the mob has been through a
        // frame before the test touches it.
        enemy.LoadMob(std::move(data));
        world.Step();
        return enemy;
    }
    // Wraps the content as ordinary data, so a boss has to come through the other overload with
    // its own data object. The default position is 5 units off, out of reach of the hero's circle.
    Enemy& MakeMob(const EnemyDataContent& c, platform::Vec3 position = {5, 0, 0}) {
        return MakeMob(std::make_shared<OrdinaryEnemyData>(c), position);
    }
    // Works only for mobs from MakeMob, since the component is used without a check.
    static FakeMover& Mover(Enemy& mob) { return *mob.Object().GetComponent<FakeMover>(); }

    /// The mob's body touches the hero's body.
    void Touch(Enemy& mob, AttackType type = AttackType::Melee) {
        // Sends the contact by hand instead of through physics, so the mob may stand anywhere and
        // one call is exactly one blow. The event object is shared, so all three fields are set
        // each time.
        auto& e = GameSceneEvents::EnemyCollisionEvent;
        e.SourceObject = &mob.Object();
        e.CollisionObject = heroBody;
        e.CollisionType = type;
        GlobalEventService::Broadcast(e);
    }
};

}  // namespace sg::test
