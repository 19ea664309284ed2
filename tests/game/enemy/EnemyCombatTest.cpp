// A mob as a fighting unit: hits it takes, its kill report, its blows on the hero, its actions.
#include "MobFixture.h"

namespace sg::test {
namespace {

using MobCombatTest = MobFixture;

// Puts mobs from MakeMob up against the fixture's hero and checks what each side loses and what is
// reported. Blows arrive by three routes: direct calls on the hero's or the mob's state, collision
// events broadcast by hand, and real overlap found by stepping the world. The outcome is read from
// health values and from the fixture's recorders for kills, knock-backs, effects, spawns and
// rewards. Those recorders add up over a whole test, so a test that runs several cases either
// clears them or uses a new mob for each case.
TEST_F(MobCombatTest, LoadingAKindFillsTheMob) {
    EnemyDataContent c = Kind(MobType::Snail, 30);
    c.isDontExplode = true;
    c.actionAfterDeads = {{ActionType::PoisonPurifier, ActionTarget::Hero, "", 0}};
    Enemy& mob = MakeMob(c);
    EnemyState& state = *mob.EnemyState();

    const std::string& name = mob.Object().Name();
    // The suffix with its space is six characters long, so a longer name proves that something
    // stands in front of the kind.
    EXPECT_TRUE(name.size() > 6 && name.substr(name.size() - 6) == " Snail") << name;
    EXPECT_EQ(state.Health(), 30);
    EXPECT_EQ(state.Stats().maxHealth, 30);
    EXPECT_EQ(state.KillReward(), 3);
    EXPECT_TRUE(state.IsDontExplode());
    // An entry in the action list does not turn this flag on; the list and the flag are separate.
    EXPECT_FALSE(state.IsHaveActionAfterDead());
    EXPECT_EQ(state.ActionAfterDeads().size(), 1u);
    EXPECT_EQ(Mover(mob).speed, 1.5f);
    EXPECT_EQ(mob.EnemyColliderHandler()->GetOwner(), &mob.Object());
    // Without a picture the box starts at one unit and is divided by the kind's dividers.
    auto* box = mob.MobSpriteRenderer()->Object().GetComponent<platform::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    // One unit divided by the dividers 2 and 4 that Kind sets.
    EXPECT_FLOAT_EQ(box->Size().x, 0.5f);
    EXPECT_FLOAT_EQ(box->Size().y, 0.25f);

    // Loading again reuses the box.
    mob.LoadMob(std::make_shared<OrdinaryEnemyData>(Kind(MobType::Wisp, 10)));
    EXPECT_EQ(mob.MobSpriteRenderer()->Object().GetComponents<platform::BoxCollider2D>().size(),
              1u);
    // The second load replaces the health as well: 10 from the Wisp, not the Snail's 30.
    EXPECT_EQ(mob.EnemyState()->Health(), 10);
}

TEST_F(MobCombatTest, HeroKillRaisesEnemyKilledEventOnceAndPaysTheReward) {
    Enemy& mob = MakeMob(Kind(MobType::GraySpider, 20));
    EnemyState& state = *mob.EnemyState();

    // The first blow takes 20 to 10 and the mob survives, so there is a knock-back but no kill
    // report.
    hero->ToDamage(&mob.Object(), 10, AttackDirection::RightUp, false);
    EXPECT_EQ(state.Health(), 10);
    EXPECT_TRUE(recorder.kills.empty());
    EXPECT_EQ(Mover(mob).bounces, (std::vector<float>{0.3f}));
    // This blow brings the health to 0, and its direction is the one the kill report must carry.
    hero->ToDamage(&mob.Object(), 10, AttackDirection::LeftDown, false);
    // Blows on the corpse count nothing more.
    hero->ToDamage(&mob.Object(), 10, AttackDirection::LeftDown, false);
    state.Kill();

    ASSERT_EQ(recorder.kills.size(), 1u);
    const EnemyKilledEvent& kill = recorder.kills[0];
    EXPECT_EQ(kill.KilledEnemyUnitState.Get(), &state);
    EXPECT_EQ(kill.EnemyKillerObject.Get(), &hero->Object());
    EXPECT_EQ(kill.AttackDirection, AttackDirection::LeftDown);
    EXPECT_FALSE(kill.IsBoss);
    // Matches the three ToDamage calls, the one on the corpse included, while the kill, the reward
    // and the death picture each come once.
    EXPECT_EQ(recorder.attacked, 3);
    EXPECT_EQ(hero->GetMobKillCount(), 1);
    EXPECT_EQ(gold.rewards, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(mob.EnemyData()->DeathAmountsFromPlayer(), 1);
    EXPECT_FALSE(mob.Object().ActiveSelf());
    EXPECT_EQ(visuals.shown, (std::vector<MobEffectType>{MobEffectType::MobDead}));
    EXPECT_TRUE(journal.Has("killed on Direction: LeftDown. Killer: Hero"));
    EXPECT_TRUE(journal.Has("IsBoss = False\n"));
}

TEST_F(MobCombatTest, AbsorptionSoftensHitsAndResistantMobsIgnoreTheHero) {
    Enemy& mob = MakeMob(Kind(MobType::Centipedes, 20));
    mob.EnemyState()->SetDamageAbsorption(50);
    // Absorption works as a percentage: half of 10 is taken off, so 5 is lost, the return value is
    // the change of -5, and 20 becomes 15.
    EXPECT_EQ(mob.EnemyState()->TakeDamage(10, &hero->Object(), std::nullopt, true), -5);
    EXPECT_EQ(mob.EnemyState()->Health(), 15);

    EnemyDataContent c = Kind(MobType::Wisp, 10);
    c.isHeroAttackResistance = true;
    Enemy& ghost = MakeMob(c);
    auto& hit = GameSceneEvents::HeroCollisionEvent;
    // The blow names the object that holds the collider handler, which is the mob's picture child
    // and not its root.
    hit.CollisionObject = &ghost.EnemyColliderHandler()->Object();
    hit.CollisionType = AttackType::Melee;
    hit.AttackDamage = 10;
    GlobalEventService::Broadcast(hit);
    EXPECT_EQ(ghost.EnemyState()->Health(), 10);
    // The same blow on an ordinary mob lands.
    hit.CollisionObject = &mob.EnemyColliderHandler()->Object();
    GlobalEventService::Broadcast(hit);
    // The absorption of 50 still holds, so this blow of 10 also costs 5: 15 becomes 10.
    EXPECT_EQ(mob.EnemyState()->Health(), 10);
}

TEST_F(MobCombatTest, BodyBlowHurtsTheHeroThenKnocksBackOrKillsTheWeakMob) {
    struct Case {
        float mobHealth, damage;
        float heroAfter;
        bool mobDies;
        size_t bounces;  // the hit's own knock-back plus the blow's
    };
    // The hero starts each row at 5, so damage 1 leaves 4, and damage -1 would heal but cannot go
    // above 5. The touch also costs the mob health: one with 2 survives it, one with 1 does not.
    const Case cases[] = {
        {2, 1, 4, false, 1},   // knocked back after the blow
        {1, 1, 4, true, 1},    // hurts itself to death
        {2, -1, 5, false, 1},  // a healer: the hero at full health stays full
    };
    for (const Case& c : cases) {
        // Restores the hero to 5 health, since the row before may have left 4.
        hero->SetStats(StatsValues(5.f, 1));
        Enemy& mob = MakeMob(Kind(MobType::GreenButterfly, c.mobHealth, c.damage));
        Touch(mob);
        EXPECT_EQ(hero->Health(), c.heroAfter) << c.mobHealth << " " << c.damage;
        EXPECT_EQ(mob.EnemyState()->IsDead(), c.mobDies);
        EXPECT_EQ(Mover(mob).bounces.size(), c.bounces);
    }
    // Dying by its own blow is not the player's kill.
    EXPECT_TRUE(recorder.kills.empty());

    hero->SetStats(StatsValues(5.f, 1));
    // Brings the hero down to 3, so that a heal of 1 has room to show as 4.
    hero->TakeDamage(2, nullptr, std::nullopt, false);
    Enemy& healer = MakeMob(Kind(MobType::GreenButterfly, 10, -1));
    Touch(healer);
    EXPECT_EQ(hero->Health(), 4);
    EXPECT_TRUE(journal.Has(healer.Object().Name() + " to damage << Hero(HERO) >>"));
    // A projectile blow does not knock the shooter back.
    Enemy& shooter = MakeMob(Kind(MobType::SwampMonster, 30));
    // Takes the hero from 4 to 3 like a body blow, but records no bounce.
    Touch(shooter, AttackType::Range);
    EXPECT_EQ(hero->Health(), 3);
    EXPECT_TRUE(Mover(shooter).bounces.empty());
}

TEST_F(MobCombatTest, RealTriggerContactHurtsTheHero) {
    // The mob's box is half a unit wide and the hero's circle has a radius of 0.5, so at x = 5
    // they are well apart.
    Enemy& mob = MakeMob(Kind(MobType::Centipedes, 20), {5, 0, 0});
    world.Step();
    EXPECT_EQ(hero->Health(), 5);
    // At 0.2 the box lies within the hero's circle. The contact is only found by the step that
    // follows, and it costs the hero 1.
    mob.Object().GetTransform().SetLocalPosition({0.2f, 0, 0});
    world.Step();
    EXPECT_EQ(hero->Health(), 4);
    // Touching another mob is nobody's business.
    Enemy& other = MakeMob(Kind(MobType::Snail, 30), {0.2f, 0, 0});
    world.Step();
    EXPECT_EQ(other.EnemyState()->Health(), 30);
}

TEST_F(MobCombatTest, AttackActionsApplyOnTheFirstHitOnly) {
    EnemyDataContent c = Kind(MobType::GreenMosquito, 20);
    c.actionAttacks = {{ActionType::GetPoisonDamage, ActionTarget::Hero, "effects/A", 0},
                       {ActionType::GetPoisonDamage, ActionTarget::Hero, "effects/B", 0}};
    Enemy& mob = MakeMob(c);
    Touch(mob);
    // The second touch hurts again, taking the hero from 5 to 3 in total, but adds no effect
    // calls: two are recorded, not four.
    Touch(mob);
    ASSERT_EQ(effects.calls.size(), 2u);
    EXPECT_EQ(effects.calls[0].effect, "effects/A");
    EXPECT_EQ(effects.calls[1].effect, "effects/B");
    EXPECT_EQ(effects.calls[1].on, hero);
    EXPECT_EQ(hero->Health(), 3);
}

TEST_F(MobCombatTest, EveryActionAfterDeathByKiller) {
    // One entry for each kind of action, plus the number 12, whose effect must not appear among
    // the calls in either case.
    const std::vector<ActionAfterDead> all = {
        {ActionType::Explosion, ActionTarget::Mobs, "effects/Boom", 0},
        {ActionType::GetDamage, ActionTarget::Hero, "effects/Curse", 0},
        {ActionType::GetHeal, ActionTarget::Hero, "", 2},
        {ActionType::Invoke, ActionTarget::None, "", 0},
        {ActionType::PoisonPurifier, ActionTarget::Hero, "", 0},
        {ActionType::PoisonMobExplosion, ActionTarget::Hero, "effects/Cloud", 0},
        {ActionType::GetPoisonDamage, ActionTarget::Hero, "effects/Venom", 0},
        {static_cast<ActionType>(12), ActionTarget::All, "effects/Ghost", 0},
    };
    struct Case {
        bool byHero;
        std::vector<std::string> calls;  // what the effect framework was asked, in order
        size_t spawned;
        float heroHealth;
    };
    // The hero enters each case with 5 - 3 = 2 health. Killing the mob himself also brings him the
    // heal of 2, which makes 4; a kill by another object leaves him at 2.
    const Case cases[] = {
        {true,
         {"ForActionTarget effects/Boom", "ForActionTarget effects/Curse", "PurePeriodic ",
          "ForActionTarget effects/Cloud", "AddInfluence effects/Venom"},
         1,
         4},
        // Killed by someone else: only the explosions, and no kill report.
        {false, {"ForActionTarget effects/Boom", "ForActionTarget effects/Cloud"}, 0, 2},
    };
    for (const Case& c : cases) {
        // The recorders are shared by both cases, so they are emptied before each one, and the mob
        // gets new data whose death count starts at 0.
        effects.calls.clear();
        spawner.asked.clear();
        recorder.kills.clear();
        hero->SetStats(StatsValues(5.f, 1));
        hero->TakeDamage(3, nullptr, std::nullopt, false);
        EnemyDataContent k = Kind(MobType::GreenSpider, 10);
        k.actionAfterDeads = all;
        Enemy& mob = MakeMob(k);
        auto& other = world.CreateObject("OtherMob");
        // Exactly the mob's 10 health, so the single hit triggers the death actions.
        mob.EnemyState()->TakeDamage(10, c.byHero ? &hero->Object() : &other, std::nullopt, false);

        std::vector<std::string> calls;
        for (const auto& call : effects.calls) calls.push_back(call.what + " " + call.effect);
        EXPECT_EQ(calls, c.calls) << c.byHero;
        EXPECT_EQ(spawner.asked.size(), c.spawned);
        // The second case asks for no spawn, so the first element may not exist.
        if (!spawner.asked.empty()) {
            // The called-in mob is a gray spider although the dead one was green; it is the one
            // kind in the fixture's catalog.
            EXPECT_EQ(spawner.asked[0]->MobType(), MobType::GraySpider);
        }
        EXPECT_EQ(hero->Health(), c.heroHealth);
        EXPECT_EQ(recorder.kills.size(), c.byHero ? 1u : 0u);
        EXPECT_EQ(mob.EnemyData()->DeathAmountsFromPlayer(), c.byHero ? 1 : 0);
        // The poison cloud reaches the hero whoever killed the mob.
        for (const auto& call : effects.calls)
            if (call.effect == "effects/Cloud") {
                EXPECT_EQ(call.on, hero);
            }
    }
    EXPECT_TRUE(journal.Has("Action After Dead for "));
}

TEST_F(MobCombatTest, VanishingIsNotAKillAndHappensOnce) {
    Enemy& mob = MakeMob(Kind(MobType::Wisp, 10));
    mob.EnemyState()->Dead();
    // Repeating Dead, or following it with Kill, must not show a second picture.
    mob.EnemyState()->Dead();
    mob.EnemyState()->Kill();
    EXPECT_TRUE(recorder.kills.empty());
    EXPECT_EQ(visuals.shown.size(), 1u);
    EXPECT_FALSE(mob.Object().ActiveSelf());
}

TEST_F(MobCombatTest, OnlyABossDataMakesABoss) {
    // Both mobs carry the same kind, ForestBoss, so only the class of the data can tell them
    // apart.
    auto boss = std::make_shared<BossEnemyData>(Kind(MobType::ForestBoss, 300), 20, 1);
    Enemy& bossMob = MakeMob(boss);
    Enemy& ordinary = MakeMob(Kind(MobType::ForestBoss, 300));
    EXPECT_TRUE(bossMob.EnemyState()->CheckIsBoss());
    EXPECT_FALSE(ordinary.EnemyState()->CheckIsBoss());
    bossMob.EnemyState()->TakeDamage(300, &hero->Object(), AttackDirection::RightDown, false);
    ASSERT_EQ(recorder.kills.size(), 1u);
    EXPECT_TRUE(recorder.kills[0].IsBoss);
}

}  // namespace
}  // namespace sg::test
