// The enemy spawner: the start delay, the pace, unlocks, spawn points, speed bonus, failures and
// the wipe at the hero's death.
#include <gtest/gtest.h>

#include <set>

#include "SpawnerFixture.h"
#include "game_scene/GameState.h"

namespace sg::test {
namespace {

// Checks both ways in which the enemy spawner makes mobs: the timed loop behind StartSpawn and
// OnDefaultLocationInitialized, and direct calls of SpawnMob. Tests register kinds with Kind, set
// the kill count with HeroKillsReach, and then let simulated time run or spawn by hand. After
// RecordSpawns, the spawn event writes the game time of every new mob into `spawnTimes`, so the
// gaps between entries give the pace of the loop. RecordSpawns has to come before the spawning
// that a test wants to measure.
class EnemySpawnerTest : public SpawnerFixture {
protected:
    std::vector<double> spawnTimes;
    void RecordSpawns() {
        GlobalEventService::AddListener<EnemySpawnEvent>(this, &EnemySpawnerTest::OnSpawn);
    }
    void OnSpawn(EnemySpawnEvent&) { spawnTimes.push_back(world.GetTime().time); }
    // The listener is bound to this fixture, so it must leave the bus before the fixture is gone.
    // This also runs for tests that never called RecordSpawns, so removing a listener that was not
    // added has to be harmless.
    ~EnemySpawnerTest() override {
        GlobalEventService::RemoveListener<EnemySpawnEvent>(this, &EnemySpawnerTest::OnSpawn);
    }
};

TEST_F(EnemySpawnerTest, TheFirstMobComes4SecondsAfterTheFirstLaunchAnd2SecondsOnLaterOnes) {
    struct Case {
        bool launchedBefore;
        int framesBefore;
    };
    // At 60 frames a second, 239 frames are 3.98 s, just short of the 4 s delay, and 119 frames
    // are 1.98 s, just short of 2 s. The two frames run after the first check carry the clock past
    // the delay.
    for (const Case c : {Case{false, 239}, Case{true, 119}}) {
        SCOPED_TRACE(c.launchedBefore);
        preferences.SetInt(GameState::IS_FIRST_ENTER_THE_GAME_PREFS, c.launchedBefore ? 1 : 0);
        Kind("Moth", kEdges);
        // The second case compares with this count and not with zero, since the mob of the first
        // case may still be in the list.
        const size_t before = spawner->SpawnedMobs().size();
        spawner->OnDefaultLocationInitialized();
        RunFrames(c.framesBefore);
        EXPECT_EQ(spawner->SpawnedMobs().size(), before);
        RunFrames(2);
        EXPECT_EQ(spawner->SpawnedMobs().size(), before + 1);
        EXPECT_TRUE(journal.Has("Start Enemy Spawn"));
        // Without stopping the loop and clearing the kinds, the first case would go on spawning
        // during the second one's delay.
        spawner->StopAllRoutines();
        spawner->SetEnemySpawnParameters({});
    }
}

TEST_F(EnemySpawnerTest, APausedGameHoldsTheFirstMobBackUntilItIsResumed) {
    preferences.SetInt(GameState::IS_FIRST_ENTER_THE_GAME_PREFS, 1);
    Kind("Moth", kEdges);
    spawner->OnDefaultLocationInitialized();
    // One second of the 2 s delay passes before the pause. The 600 paused frames must add nothing
    // to it, and the 61 frames after the resume complete it.
    RunFrames(60);
    world.SetTimeScale(0);
    RunFrames(600);
    EXPECT_TRUE(spawner->SpawnedMobs().empty());
    world.SetTimeScale(1);
    RunFrames(61);
    EXPECT_EQ(spawner->SpawnedMobs().size(), 1u);
}

TEST_F(EnemySpawnerTest, TheWaitShrinksWithKillsButNeverBelowOneSecond) {
    RecordSpawns();
    Kind("Moth", kEdges);
    // The first wait is 3 s. Taking 2 s off leaves 1 s, and the next cut would give -1 s, so from
    // then on the limit of 1 s holds.
    HeroKillsReach(100);  // 2 s off per cycle, from a 3 s start
    spawner->StartSpawn();
    // The first mob comes at once, and five gaps of 3, 1, 1, 1 and 1 s put the sixth at 7 s, so
    // 8.05 s leave room for the six that are required.
    world.RunFor(8.05f);
    ASSERT_GE(spawnTimes.size(), 6u);
    EXPECT_NEAR(spawnTimes[1] - spawnTimes[0], 3.0, 0.02);
    // Starts at 2 because the gap between entries 0 and 1 is the long first one.
    for (size_t i = 2; i < spawnTimes.size(); ++i)
        EXPECT_NEAR(spawnTimes[i] - spawnTimes[i - 1], 1.0, 0.02) << i;
    EXPECT_FLOAT_EQ(spawner->SpawnDelay(), EnemySpawner::SPAWN_DELAY_LIMIT);
}

TEST_F(EnemySpawnerTest, AKindUnlocksAtItsKillCountAndOnlyWholeWeightsCount) {
    auto early = Kind("Early", kEdges, 0, 1.f);
    // The weight of 1000 against 1 makes it practically certain that 200 draws hit this kind at
    // least once after it is unlocked.
    auto late = Kind("Late", kEdges, 10, 1000.f);
    // It is unlocked from the start, but a weight of 0.9 has no whole part, so it must not be
    // drawn at any kill count.
    auto never = Kind("Never", kEdges, 0, 0.9f);
    for (int k : {0, 9, 10, 11}) {
        HeroKillsReach(k);
        std::set<EnemyData*> drawn;
        for (int i = 0; i < 200; ++i) drawn.insert(spawner->GetRandomAvailableEnemyData().get());
        EXPECT_EQ(drawn.count(late.get()), k >= 10 ? 1u : 0u) << k;
        EXPECT_EQ(drawn.count(never.get()), 0u);
        // The exact set is compared only below 10 kills: beside a weight of 1000 the early kind is
        // so rare that 200 draws may miss it.
        if (k < 10) {
            EXPECT_EQ(drawn, std::set<EnemyData*>{early.get()});
        }
    }
}

TEST_F(EnemySpawnerTest, TwoMobsInARowNeverShareASpawnPointAndASingleCandidateIsReused) {
    Kind("Moth", {true, true, true, true});
    SpawnPoint* previous = nullptr;
    for (int i = 0; i < 300; ++i) {
        // A null kind makes the spawner draw one itself. The only registered kind may use all four
        // sorts of point, so there is always another point to move to.
        platform::SceneObject* mob = spawner->SpawnMob(nullptr);
        ASSERT_NE(mob, nullptr);
        EXPECT_NE(PointOf(mob), previous);
        EXPECT_EQ(mob->GetTransform().Position(), PointOf(mob)->Object().GetTransform().Position());
        ASSERT_NE(mob->GetComponent<MobMover>()->Path(), nullptr);
        previous = PointOf(mob);
    }
    // One static-ground point left: the only candidate must be accepted, not redrawn for ever.
    spawner->SetSpawnPoints(left, right, ground, {staticGround[0]}, top, bottom);
    auto lonely =
        std::make_shared<OrdinaryEnemyData>(MobContent("Lonely", {false, false, false, true}));
    // Repeated, because from the second mob on the sole candidate is also the previous point,
    // which is the case where the rule against repeats has to give way.
    for (int i = 0; i < 3; ++i) {
        platform::SceneObject* mob = spawner->SpawnMob(lonely);
        ASSERT_NE(mob, nullptr);
        EXPECT_EQ(PointOf(mob), staticGround[0]);
    }
}

TEST_F(EnemySpawnerTest, AtEveryTenthKillEachNewMobRaisesTheSpeedBonusTwice) {
    auto moth = Kind("Moth", kEdges);
    // The mob gets the bonus of the first of the two calls.
    struct Step {
        int kills;
        float bonus;
        float mobBonus;
    };
    // At 10 kills the first mob raises the bonus to 0.1, which it gets, and then to 0.2; the
    // second mob gets 0.3 and leaves 0.4. At 11 kills nothing is raised, so the mob gets the full
    // 0.4. At 20 the steps are 0.5 and 0.6. Zero kills do not count as a tenth kill.
    const Step steps[] = {{0, 0.f, 0.f},    {9, 0.f, 0.f},    {10, 0.2f, 0.1f},
                          {10, 0.4f, 0.3f}, {11, 0.4f, 0.4f}, {20, 0.6f, 0.5f}};
    for (const Step& s : steps) {
        HeroKillsReach(s.kills);
        platform::SceneObject* mob = spawner->SpawnMob(moth);
        ASSERT_NE(mob, nullptr);
        EXPECT_NEAR(spawner->MobSpeedModifier(), s.bonus, 1e-5f) << s.kills;
        EXPECT_NEAR(mob->GetComponent<MobMover>()->GetMoveSpeed(), 1.f + s.mobBonus, 1e-5f);
        EXPECT_TRUE(mob->GetComponent<MobMover>()->IsMoveable());
    }
}

TEST_F(EnemySpawnerTest, FailedAttemptsAreLoggedAndEndTheSpawnLoop) {
    // The first cycle runs inside this call, which is why the message can be checked before any
    // frame has passed.
    spawner->StartSpawn();  // nothing to draw
    EXPECT_TRUE(journal.Has("CurrentEnemyData equals NULL"));
    Kind("Moth", kEdges);
    // Ten seconds are far more than the starting wait of 3 s, so a loop that was still alive would
    // have used the kind added just now.
    world.RunFor(10);
    EXPECT_TRUE(spawner->SpawnedMobs().empty()) << "the loop ended with the failed cycle";

    spawner->SetMobTemplate({});
    EXPECT_EQ(spawner->SpawnMob(nullptr), nullptr);
    EXPECT_TRUE(journal.Has("Mob Prefab empty"));

    spawner->SetMobTemplate(platform::ObjectTemplate("Rock", [](platform::SceneObject&) {}));
    EXPECT_EQ(spawner->SpawnMob(nullptr), nullptr);
    EXPECT_TRUE(journal.Has("Mob Prefab dont containt Enemy component"));
    // A frame is run first, so that a pending removal of the rejected object takes effect before
    // the children are counted.
    world.Step();
    EXPECT_EQ(mobContent->GetTransform().ChildCount(), 0) << "the half-made mob is gone";
}

TEST_F(EnemySpawnerTest, TheListHoldsTheLivingMobsAndTheHerosDeathKillsThemAllAndEndsSpawning) {
    RecordSpawns();
    Kind("Moth", kEdges);
    auto boss = std::make_shared<BossEnemyData>(MobContent("Boss", kEdges), 5, 1);
    auto* first = spawner->SpawnMob(nullptr);
    auto* second = spawner->SpawnMob(nullptr);
    auto* third = spawner->SpawnMob(boss);
    // The dead mob leaves the list at once, with no frame in between, and the others keep their
    // order.
    second->GetComponent<UnitState>()->TakeDamage(50, heroObject, std::nullopt, false);
    EXPECT_EQ(spawner->SpawnedMobs(), (std::vector<platform::SceneObject*>{first, third}));

    spawner->StartSpawn();
    GlobalEventService::Broadcast(GameSceneEvents::HeroKilledEvent);
    EXPECT_TRUE(spawner->SpawnedMobs().empty());
    EXPECT_TRUE(first->GetComponent<UnitState>()->IsDead());
    EXPECT_TRUE(third->GetComponent<UnitState>()->IsDead()) << "bosses are not spared";
    // The wipe names the spawner's own object as the damager, not the hero.
    EXPECT_EQ(third->GetComponent<UnitState>()->DamagerObject(), &spawner->Object());
    // Taken after the broadcast, because StartSpawn has already added a mob of its own to the
    // record.
    const size_t spawned = spawnTimes.size();
    world.RunFor(20);
    // The hero's death blocks direct calls as well as the loop, even for a kind that is passed in
    // explicitly.
    EXPECT_EQ(spawner->SpawnMob(boss), nullptr);
    EXPECT_EQ(spawnTimes.size(), spawned);
}

}  // namespace
}  // namespace sg::test
