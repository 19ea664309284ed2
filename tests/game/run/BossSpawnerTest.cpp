// The boss spawner: return times, repeats, the order of bosses, ignored kills and the hero's death.
#include <gtest/gtest.h>

#include "SpawnerFixture.h"
#include "game_scene/BossHasComeScreenEffect.h"
#include "game_scene/BossHasDefeatScreenEffect.h"
#include "game_scene/BossSpawner.h"
#include "game_scene/NewLocationHasOpenScreenEffect.h"
#include "game_scene/ScreenEffectService.h"

namespace sg::test {
namespace {

// Runs a BossSpawner on the shared spawner fixture and checks, in simulated frames, which bosses
// come, when they come and which announcements go with them. Finish hands over a boss list as if a
// location had just ended, RunSeconds lets a return time pass, OnSpawned collects the mobs, and
// KillLastBoss strikes the latest of them. Finish and KillLastBoss both end in TakeShown, so the
// announcements are noted and gone before the next wait is measured. KillLastBoss takes the back
// of `bosses`, so a boss must have come before it is called.
class BossSpawnerTest : public SpawnerFixture {
protected:
    BossSpawnerTest() {
        auto& screen = world.CreateObject("ScreenEffects");
        // The templates are handed over while the object is inactive, so they are in place when it
        // is switched on.
        screen.SetActive(false);
        screenEffects = &screen.AddComponent<ScreenEffectService>();
        screenEffects->SetScreenEffectTemplates({Announcement<BossHasComeScreenEffect>(),
                                                 Announcement<BossHasDefeatScreenEffect>(),
                                                 Announcement<NewLocationHasOpenScreenEffect>()});
        screen.SetActive(true);
        bossSpawner = &world.CreateObject("BossSpawner").AddComponent<BossSpawner>();
        bossSpawner->Construct(hero.get(), spawner);
        bossSpawner->BossHasDefeatEvent.Add(this, "won", [this](const auto&) { ++won; });
        world.Step();
    }
    template <class T>
    static platform::ObjectTemplate Announcement() {
        return platform::ObjectTemplate(
            typeid(T).name(), [](platform::SceneObject& root) { root.AddComponent<T>(); });
    }
    void OnSpawned(platform::SceneObject& mob) override { bosses.push_back(&mob); }
    /// Notes the announcements just shown, in the order of their classes, and puts each away
    /// at once, so its slowed time does not stretch the return times measured here.
    void TakeShown() {
        world.Step();  // an announcement starts (and slows time) on its first frame
        auto take = [&](std::type_index type, const char* name) {
            // An effect that was not created, or that exists but is inactive, counts as not shown
            // and leaves no entry in `effects`.
            ScreenEffect* effect = screenEffects->Find(type);
            if (!effect || !effect->Object().ActiveSelf()) return;
            effects.emplace_back(name);
            effect->Despawn();
        };
        take(typeid(BossHasComeScreenEffect), "BossHasComeScreenEffect");
        take(typeid(BossHasDefeatScreenEffect), "BossHasDefeatScreenEffect");
        take(typeid(NewLocationHasOpenScreenEffect), "NewLocationHasOpenScreenEffect");
    }
    std::shared_ptr<BossEnemyData> Boss(std::string name, int rebornTime, int repeats) {
        return std::make_shared<BossEnemyData>(MobContent(std::move(name), kEdges), rebornTime,
                                               repeats);
    }
    void Finish(std::vector<std::shared_ptr<BossEnemyData>> list) {
        bossSpawner->OnCurrentLocationFinished(list);
        TakeShown();
    }
    void KillLastBoss(platform::SceneObject* killer) {
        bosses.back()->GetComponent<UnitState>()->TakeDamage(999, killer, std::nullopt, false);
        TakeShown();
    }
    // Adding 0.5 rounds to the nearest frame at 60 frames a second: 4.9 s gives 294 frames even if
    // the float product falls just short of it.
    void RunSeconds(float s) { RunFrames(static_cast<int>(s * 60 + 0.5f)); }

    BossSpawner* bossSpawner = nullptr;
    std::vector<platform::SceneObject*> bosses;
    ScreenEffectService* screenEffects = nullptr;
    std::vector<std::string> effects;
    int won = 0;
};

TEST_F(BossSpawnerTest, ABossOfTwoRepeatsComesAfterItsReturnTimeTwiceAndItsSecondKillWins) {
    Finish({Boss("ForestBoss", 5, 2)});
    EXPECT_TRUE(bossSpawner->IsHasBossInvoked());
    EXPECT_EQ(effects, (std::vector<std::string>{"BossHasComeScreenEffect"}));
    // The two waits bracket the return time of 5 s: no boss after 4.9 s, one boss by 5.1 s.
    RunSeconds(4.9f);
    EXPECT_TRUE(bosses.empty());
    RunSeconds(0.2f);
    ASSERT_EQ(bosses.size(), 1u);
    KillLastBoss(heroObject);
    // The second return time is counted from the first kill, so the same bracket is used again
    // from here.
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
    // Twenty seconds are four return times, enough for a wrongly planned third boss to show up.
    RunSeconds(20);
    EXPECT_EQ(bosses.size(), 2u) << "nothing more comes";
}

TEST_F(BossSpawnerTest, TheNextBossComesAfterItsOwnReturnTime) {
    auto first = Boss("First", 2, 1);
    auto second = Boss("Second", 7, 1);
    Finish({first, second});
    RunSeconds(2.1f);
    ASSERT_EQ(bosses.size(), 1u);
    KillLastBoss(heroObject);
    // The second boss becomes the current one at the kill of the first, long before it is spawned.
    EXPECT_EQ(bossSpawner->CurrentBossEnemyData(), second);
    // The wait must follow the second boss's own 7 s: with the first one's 2 s it would already be
    // here.
    RunSeconds(6.9f);
    EXPECT_EQ(bosses.size(), 1u);
    RunSeconds(0.2f);
    ASSERT_EQ(bosses.size(), 2u);
    EXPECT_EQ(KindOf(bosses.back()), "Second");
    // Beating the first boss of two is no win, and the second is still alive.
    EXPECT_EQ(won, 0);
}

TEST_F(BossSpawnerTest, KillsByAnotherMobDoNotCountAndTheHerosDeathCancelsAPendingBoss) {
    Finish({Boss("ForestBoss", 1, 2)});
    RunSeconds(1.1f);
    ASSERT_EQ(bosses.size(), 1u);
    // This mob passes through OnSpawned too and lands at the back of `bosses`; it has to be taken
    // off again, or KillLastBoss would strike the killer itself.
    auto* otherMob = spawner->SpawnMob(Boss("Other", 1, 1));
    bosses.pop_back();  // a mob of its own, not the boss spawner's
    KillLastBoss(otherMob);
    // The boss is dead, but its killer was not the hero, so the count stays at 2.
    EXPECT_EQ(bossSpawner->CurrentRepeatCount(), 2);
    RunSeconds(3);
    EXPECT_EQ(bosses.size(), 1u) << "an ignored kill brings no new boss";

    // A new list starts the spawner afresh. The hero dies 1 s into the 3 s wait, and the 10 s that
    // follow would bring the boss if the wait were still running. The one entry in `bosses` is
    // from the first half.
    Finish({Boss("ForestBoss", 3, 1)});
    RunSeconds(1);
    GlobalEventService::Broadcast(GameSceneEvents::HeroKilledEvent);
    RunSeconds(10);
    EXPECT_EQ(bosses.size(), 1u);
}

}  // namespace
}  // namespace sg::test
