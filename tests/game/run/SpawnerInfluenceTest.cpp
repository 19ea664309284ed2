// The enemy spawner spreading a slow-down over the living mobs and the mobs spawned while it
// lasts, each with its own copy.
#include <gtest/gtest.h>

#include <set>

#include "SpawnerFixture.h"
#include "core/GlobalEventService.h"
#include "game/SimpleEffectTemplate.h"
#include "units/abilities/SimpleInfluenceEffect.h"

namespace sg::test {
namespace {

// Follows a slow-down from its broadcast to the mobs and back off again. Spread makes a live
// effect from a template and broadcasts it; the spawner then has to put separate copies on the
// mobs already there and on those spawned before the spread runs out. The tests read the result
// through the mob's current speed and its list of effects, then advance the world past the end and
// expect both to return to their starting state. Mobs start at speed 2, so one 30 percent
// slow-down gives 1.4 and two give 0.98.
platform::ObjectTemplate SlowDown(float percent, float seconds) {
    return SimpleEffectTemplate("SlowDown", SimpleInfluenceEffectType::EnemyMovementChange, percent,
                                seconds);
}

class SpawnerInfluenceTest : public SpawnerFixture {
protected:
    /// What a slowing potion does: hands the spawner a live copy of its effect.
    void Spread(const platform::ObjectTemplate& effect) {
        InfluenceEffect* carrier = InfluenceEffect::Init(effect, *heroObject);
        // A fatal assertion in a helper leaves just the helper, so on failure nothing is broadcast
        // but the calling test carries on.
        ASSERT_NE(carrier, nullptr);
        GameSceneEvents::EnemySpawnerUnderInfluenceEvent.InfluenceEffect = carrier;
        GlobalEventService::Broadcast(GameSceneEvents::EnemySpawnerUnderInfluenceEvent);
    }
    // Spawns directly instead of waiting for the loop, so a test decides at what moment of a
    // spread the mob appears.
    platform::SceneObject* Mob() {
        return spawner->SpawnMob(
            std::make_shared<OrdinaryEnemyData>(MobContent("Snail", kEdges, 2.f)));
    }
    static float Speed(platform::SceneObject* mob) {
        return mob->GetComponent<MobMover>()->GetMoveSpeed();
    }
    static size_t Effects(platform::SceneObject* mob) {
        return mob->GetComponent<UnitState>()->UnderInfluenceEffects().size();
    }
};

TEST_F(SpawnerInfluenceTest, TwoSlowDownsOnALivingMobCompoundAndUndoToItsSpeedExactly) {
    platform::SceneObject* snail = Mob();
    const auto slow = SlowDown(30, 5);
    Spread(slow);
    Spread(slow);
    // The second slow-down acts on the already reduced speed: 2 × 0.7 × 0.7 = 0.98. Adding the
    // percentages would give 2 × 0.4 = 0.8.
    EXPECT_FLOAT_EQ(Speed(snail), 0.98f);
    ASSERT_EQ(Effects(snail), 2u);
    const auto& effects = snail->GetComponent<UnitState>()->UnderInfluenceEffects();
    EXPECT_NE(effects[0], effects[1]) << "each spread puts its own copy on";
    EXPECT_EQ(effects[0]->Source(), &spawner->Object());
    world.RunFor(5.1f);
    // Compared exactly and not with a float tolerance: undoing two factors must not leave a
    // rounding remainder on the speed.
    EXPECT_EQ(Speed(snail), 2.f);
    EXPECT_EQ(Effects(snail), 0u);
    EXPECT_EQ(spawner->UnderInfluenceEffectCount(), 0u);
}

TEST_F(SpawnerInfluenceTest, AMobSpawnedDuringASpreadIsSlowedUntilTheSpreadEnds) {
    Spread(SlowDown(30, 5));
    // The mob arrives 2 s into a 5 s spread, so its copy has 3 s left. A copy that started its own
    // full 5 s would still be on at the last speed check.
    world.RunFor(2);
    platform::SceneObject* during = Mob();
    platform::SceneObject* alsoDuring = Mob();
    EXPECT_FLOAT_EQ(Speed(during), 1.4f);
    ASSERT_EQ(Effects(during), 1u);
    ASSERT_EQ(Effects(alsoDuring), 1u);
    EXPECT_NE(during->GetComponent<UnitState>()->UnderInfluenceEffects()[0],
              alsoDuring->GetComponent<UnitState>()->UnderInfluenceEffects()[0]);
    world.RunFor(2.9f);
    EXPECT_FLOAT_EQ(Speed(during), 1.4f) << "4.9 s into the spread";
    // Brings the spread to 2 + 2.9 + 0.2 = 5.1 s, just past its end.
    world.RunFor(0.2f);
    EXPECT_EQ(Speed(during), 2.f) << "taken off when the spread ends, 3 s after the spawn";
    EXPECT_EQ(Effects(during), 0u);
    EXPECT_EQ(Speed(Mob()), 2.f) << "a mob spawned afterwards is not slowed";
}

TEST_F(SpawnerInfluenceTest, AShortSpreadEndingLeavesALongerOneOnNewMobs) {
    Spread(SlowDown(30, 10));
    Spread(SlowDown(30, 3));
    world.RunFor(1);
    // Spawned at 1 s with both spreads running, so it takes both. At 3.1 s the short one is gone
    // and 2 × 0.7 = 1.4 remains; at 10.1 s the long one is gone too.
    platform::SceneObject* snail = Mob();
    EXPECT_FLOAT_EQ(Speed(snail), 0.98f);
    world.RunFor(2.1f);
    EXPECT_FLOAT_EQ(Speed(snail), 1.4f) << "only the short one came off";
    world.RunFor(7);
    EXPECT_EQ(Speed(snail), 2.f);
}

TEST_F(SpawnerInfluenceTest, AnEffectThatCannotBeCopiedOrComesAfterTheHerosDeathIsIgnored) {
    platform::SceneObject* snail = Mob();
    // Added straight to an object instead of through InfluenceEffect::Init, so it has no template
    // from which copies could be made.
    auto& handMade = world.CreateObject("HandMade").AddComponent<SimpleInfluenceEffect>();
    GameSceneEvents::EnemySpawnerUnderInfluenceEvent.InfluenceEffect = &handMade;
    GlobalEventService::Broadcast(GameSceneEvents::EnemySpawnerUnderInfluenceEvent);
    // A null effect is the other case to be ignored, and it also clears the pointer to the
    // hand-made one from the shared event.
    GameSceneEvents::EnemySpawnerUnderInfluenceEvent.InfluenceEffect = nullptr;
    GlobalEventService::Broadcast(GameSceneEvents::EnemySpawnerUnderInfluenceEvent);
    EXPECT_EQ(Effects(snail), 0u);
    EXPECT_EQ(spawner->UnderInfluenceEffectCount(), 0u);

    GlobalEventService::Broadcast(GameSceneEvents::HeroKilledEvent);
    // The same call that slows mobs in the other tests; after the hero's death the spawner must
    // not even count it.
    Spread(SlowDown(30, 5));
    EXPECT_EQ(spawner->UnderInfluenceEffectCount(), 0u);
}

}  // namespace
}  // namespace sg::test
