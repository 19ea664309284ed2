// The boss spawner: return times, repeats, the order of bosses, ignored kills and the hero's death.
#include <gtest/gtest.h>

#include "SpawnerFixture.h"
#include "game_scene/BossSpawner.h"

namespace sg::test {
namespace {

class BossSpawnerTest : public SpawnerFixture {
protected:
    BossSpawnerTest() {
        bossSpawner = &world.CreateObject("BossSpawner").AddComponent<BossSpawner>();
        bossSpawner->Construct(
            hero.get(),
            [this](std::shared_ptr<EnemyData> data) {
                platform::SceneObject* boss = spawner->SpawnMob(std::move(data));
                if (boss) bosses.push_back(boss);
                return boss;
            },
            [this](std::string_view effect) { effects.emplace_back(effect); });
        bossSpawner->BossHasDefeatEvent.Add(this, "won", [this](const auto&) { ++won; });
        world.Step();
    }
    std::shared_ptr<BossEnemyData> Boss(std::string name, int rebornTime, int repeats) {
        return std::make_shared<BossEnemyData>(MobContent(std::move(name), kEdges), rebornTime,
                                               repeats);
    }
    void KillLastBoss(platform::SceneObject* killer) {
        bosses.back()->GetComponent<UnitState>()->TakeDamage(999, killer, std::nullopt, false);
    }
    void RunSeconds(float s) { RunFrames(static_cast<int>(s * 60 + 0.5f)); }

    BossSpawner* bossSpawner = nullptr;
    std::vector<platform::SceneObject*> bosses;
    std::vector<std::string> effects;
    int won = 0;
};

TEST_F(BossSpawnerTest, ABossOfTwoRepeatsComesAfterItsReturnTimeTwiceAndItsSecondKillWins) {
    bossSpawner->OnCurrentLocationFinished({Boss("ForestBoss", 5, 2)});
    EXPECT_TRUE(bossSpawner->IsHasBossInvoked());
    EXPECT_EQ(effects, (std::vector<std::string>{"BossHasComeScreenEffect"}));
    RunSeconds(4.9f);
    EXPECT_TRUE(bosses.empty());
    RunSeconds(0.2f);
    ASSERT_EQ(bosses.size(), 1u);
    KillLastBoss(heroObject);
    RunSeconds(4.9f);
    EXPECT_EQ(bosses.size(), 1u);
    RunSeconds(0.2f);
    ASSERT_EQ(bosses.size(), 2u);
    KillLastBoss(heroObject);
    EXPECT_EQ(won, 1);
    EXPECT_TRUE(bossSpawner->IsBossHasDefeated());
    EXPECT_FALSE(bossSpawner->IsHasBossInvoked());
    EXPECT_EQ(effects,
              (std::vector<std::string>{"BossHasComeScreenEffect", "BossHasDefeatScreenEffect",
                                        "NewLocationHasOpenScreenEffect"}));
    RunSeconds(20);
    EXPECT_EQ(bosses.size(), 2u) << "nothing more comes";
}

TEST_F(BossSpawnerTest, TheNextBossComesAfterItsOwnReturnTime) {
    auto first = Boss("First", 2, 1);
    auto second = Boss("Second", 7, 1);
    bossSpawner->OnCurrentLocationFinished({first, second});
    RunSeconds(2.1f);
    ASSERT_EQ(bosses.size(), 1u);
    KillLastBoss(heroObject);
    EXPECT_EQ(bossSpawner->CurrentBossEnemyData(), second);
    RunSeconds(6.9f);
    EXPECT_EQ(bosses.size(), 1u);
    RunSeconds(0.2f);
    ASSERT_EQ(bosses.size(), 2u);
    EXPECT_EQ(bosses.back()->Name(), "Second");
    EXPECT_EQ(won, 0);
}

TEST_F(BossSpawnerTest, KillsByAnotherMobDoNotCountAndTheHerosDeathCancelsAPendingBoss) {
    bossSpawner->OnCurrentLocationFinished({Boss("ForestBoss", 1, 2)});
    RunSeconds(1.1f);
    ASSERT_EQ(bosses.size(), 1u);
    auto* otherMob = spawner->SpawnMob(Boss("Other", 1, 1));
    KillLastBoss(otherMob);
    EXPECT_EQ(bossSpawner->CurrentRepeatCount(), 2);
    RunSeconds(3);
    EXPECT_EQ(bosses.size(), 1u) << "an ignored kill brings no new boss";

    bossSpawner->OnCurrentLocationFinished({Boss("ForestBoss", 3, 1)});
    RunSeconds(1);
    GlobalEventService::Broadcast(GameSceneEvents::HeroKilledEvent);
    RunSeconds(10);
    EXPECT_EQ(bosses.size(), 1u);
}

}  // namespace
}  // namespace sg::test
