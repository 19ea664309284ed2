// Influence effects on units: what each kind does, how it is undone, and how copies spread.
#include <cmath>

#include "AbilityFixture.h"
#include "core/ObjectTemplateCatalog.h"
#include "units/abilities/InfluenceEffectLoader.h"
#include "units/abilities/MobActionEffects.h"
#include "units/abilities/MultiplierInfluenceEffect.h"
#include "units/abilities/PeriodicInfluenceEffect.h"
#include "units/abilities/SimpleInfluenceEffect.h"

namespace sg::test {
namespace {

// The tests here follow one path: a builder makes a template for one kind of effect, Put copies it
// and applies the copy to a unit, and the test then runs the world and reads health, speed,
// absorption, a gold multiplier or the unit's effect list. An effect may end by its timer, by
// RemoveInfluence, by a purge or by the hero's death, and the tests check what each ending gives
// back. A duration of 0 in the builders means that no timer is set. Hero, gold asset and journal
// come from the fixture.
platform::ObjectTemplate Simple(const std::string& name, SimpleInfluenceEffectType type,
                                float value, float duration = 0) {
    // Captured by value, because the lambda runs when a copy is built, after this function has
    // returned.
    return platform::ObjectTemplate(name, [=](platform::SceneObject& root) {
        // Tests tell effects apart by object name, as with the Shield that must survive a purge.
        root.SetName(name);
        SimpleInfluenceEffect::Settings s;
        s.effectType = type;
        s.effectValue = value;
        // With 0 the flag stays off and the effect waits for a removal; 0.25 turns the timer on.
        s.isHaveDuration = duration > 0;
        s.effectDuration = duration;
        root.AddComponent<SimpleInfluenceEffect>().Setup(s);
    });
}

platform::ObjectTemplate Poison(float value, float frequency, float duration) {
    return platform::ObjectTemplate("Poison", [=](platform::SceneObject& root) {
        // The timeline test searches the world for this name to prove that the copy is gone.
        root.SetName("Poison");
        PeriodicInfluenceEffect::Settings s;
        s.effectType = PeriodicInfluenceEffectType::PoisonDamage;
        s.effectValue = value;
        // The period in seconds. The first blow comes one period after the start and later ones
        // two periods apart, so 1 gives blows at 1, 3 and 5 s.
        s.frequencyValue = frequency;
        s.isHaveDuration = duration > 0;
        s.effectDuration = duration;
        root.AddComponent<PeriodicInfluenceEffect>().Setup(s);
    });
}

platform::ObjectTemplate Gold(float percent) {
    return platform::ObjectTemplate("Gold", [=](platform::SceneObject& root) {
        MultiplierInfluenceEffect::Settings s;
        s.multiplierType = MultiplierType::GoldReceived;
        // Given in whole percent: 50 raises the asset's multiplier by 0.5. No duration is set
        // here, so the tests take the effect off by hand.
        s.multiplierValue = percent;
        root.AddComponent<MultiplierInfluenceEffect>().Setup(s);
    });
}

class InfluenceEffectTest : public AbilityFixture {
protected:
    // Makes a copy with the hero as its source, then applies it to `on`. The check is an EXPECT
    // because ASSERT can't be used in a function that returns a value. The reference is good only
    // while the copy lives, so a test that outlasts a timed effect needs a Ref instead.
    InfluenceEffect& Put(const platform::ObjectTemplate& tmpl, UnitState& on) {
        InfluenceEffect* copy = InfluenceEffect::Init(tmpl, *heroObject);
        EXPECT_NE(copy, nullptr);
        copy->AddInfluence(on);
        return *copy;
    }
};

// Blows of 5 take health from 100 to 95, 90 and 85. The next would fall at 7 s, but the effect
// ends at 6 s.
TEST_F(InfluenceEffectTest, PoisonStrikesAtOddMultiplesOfItsPeriodAndLeavesAtItsDuration) {
    EnemyState& mob = AddMob("Spider");
    Put(Poison(5, 1, 6), mob);
    ASSERT_EQ(mob.UnderInfluenceEffects().size(), 1u);

    // Health just after each moment: blows fall at 1, 3 and 5 s only.
    const std::vector<std::pair<float, float>> timeline = {{0.95f, 100}, {1.05f, 95}, {2.95f, 95},
                                                           {3.05f, 90},  {4.95f, 90}, {5.05f, 85}};
    float now = 0;
    for (auto [at, health] : timeline) {
        // Run takes a span, not a moment, so the loop passes the difference: 0.95, then 0.1, then
        // 1.9 s. Samples lie 0.05 s, or three frames, on either side of a blow, which leaves room
        // for frame rounding.
        Run(at - now);
        now = at;
        EXPECT_FLOAT_EQ(mob.Health(), health) << "at " << at << " s";
    }
    Run(6.1f - now);
    EXPECT_TRUE(mob.UnderInfluenceEffects().empty());
    // Reaches 9.1 s, past the moments 7 and 9 s where a surviving poison would strike.
    Run(3);
    EXPECT_FLOAT_EQ(mob.Health(), 85) << "no blow after the effect left";
    EXPECT_EQ(world.FindObject("Poison"), nullptr) << "the copy is destroyed";
}

// Two poisons stand next to each other and a third behind the shield, so a purge that skips an
// entry while the list shrinks would leave one behind.
TEST_F(InfluenceEffectTest, PurgeTakesOffEveryPeriodicEffectAndLeavesTheOthers) {
    Put(Poison(1, 1, 0), *heroState);
    Put(Poison(1, 1, 0), *heroState);
    Put(Simple("Shield", SimpleInfluenceEffectType::DamageAbsorptionChange, 10), *heroState);
    Put(Poison(1, 1, 0), *heroState);
    InfluenceEffect::PureEffectsFromTarget<PeriodicInfluenceEffect>(*heroState);
    ASSERT_EQ(heroState->UnderInfluenceEffects().size(), 1u);
    EXPECT_EQ(heroState->UnderInfluenceEffects()[0]->Object().Name(), "Shield");
    // Read after the purge, so that only later blows could change it. Three seconds at period 1
    // are enough for a poison left behind to strike.
    const float health = heroState->Health();
    Run(3);
    EXPECT_FLOAT_EQ(heroState->Health(), health) << "purged poisons no longer strike";
}

// One poison has no duration and the other lasts 20 s, so neither can have run out by itself: both
// must go because of the death.
TEST_F(InfluenceEffectTest, TheHerosDeathTakesOffHisPoisonsAndKeepsHisOtherEffects) {
    Put(Poison(1, 0.5f, 0), *heroState);
    Put(Simple("Shield", SimpleInfluenceEffectType::DamageAbsorptionChange, 10), *heroState);
    Put(Poison(2, 0.5f, 20), *heroState);
    // Far above the hero's 100 health, so the absorption of 10 can't save him.
    heroState->TakeDamage(1000, heroObject, std::nullopt, false);
    ASSERT_TRUE(heroState->IsDead());
    ASSERT_EQ(heroState->UnderInfluenceEffects().size(), 1u);
    EXPECT_EQ(heroState->UnderInfluenceEffects()[0]->Object().Name(), "Shield");
    // Registers after the fatal blow, so that blow isn't counted. The destructor takes the
    // listener off again, since the event service must not keep a pointer to this local object.
    struct Hurts {
        int count = 0;
        Hurts() { GlobalEventService::AddListener<HeroAttackedEvent>(this, &Hurts::On); }
        ~Hurts() { GlobalEventService::RemoveListener<HeroAttackedEvent>(this, &Hurts::On); }
        void On(HeroAttackedEvent&) { ++count; }
    } hurts;
    Run(5);
    EXPECT_EQ(hurts.count, 0) << "no poison tick reaches the fallen hero";
}

// Each slow takes 30% of the speed it finds and remembers that amount: 2 loses 0.6 and becomes
// 1.4, which loses 0.42 and becomes 0.98. Removing the first gives back 0.6, for 1.58, and the
// second returns 0.42.
TEST_F(InfluenceEffectTest, SlowDownsCompoundAndEachGivesBackExactlyWhatItTook) {
    EnemyState& mob = AddMob("Snail", 2);
    auto* mover = mob.Object().GetComponent<MobMover>();
    const auto slow = Simple("Slow", SimpleInfluenceEffectType::EnemyMovementChange, 30);
    InfluenceEffect& first = Put(slow, mob);
    EXPECT_FLOAT_EQ(mover->GetMoveSpeed(), 1.4f);
    InfluenceEffect& second = Put(slow, mob);
    EXPECT_FLOAT_EQ(mover->GetMoveSpeed(), 0.98f);
    first.RemoveInfluence(mob);
    EXPECT_FLOAT_EQ(mover->GetMoveSpeed(), 1.58f);
    second.RemoveInfluence(mob);
    // Compared exactly, unlike the steps before: no rounding error may stay in the speed once all
    // slows are off.
    EXPECT_EQ(mover->GetMoveSpeed(), 2.f);
    // Giving back the 0.42 again would make the speed 2.42.
    second.RemoveInfluence(mob);
    EXPECT_EQ(mover->GetMoveSpeed(), 2.f) << "a second removal does nothing";
    EXPECT_TRUE(mob.UnderInfluenceEffects().empty());
}

TEST_F(InfluenceEffectTest, SlowDownAimedAtTheHeroGoesToTheSpawnerInstead) {
    struct Spawner : platform::Component {
        InfluenceEffect* received = nullptr;
        void On(EnemySpawnerUnderInfluenceEvent& e) { received = e.InfluenceEffect.Get(); }
    };
    auto& spawner = world.CreateObject("Spawner").AddComponent<Spawner>();
    // Must be registered before Put, because the event is raised while the effect is being
    // applied.
    GlobalEventService::AddListener<EnemySpawnerUnderInfluenceEvent>(&spawner, &Spawner::On);
    InfluenceEffect& effect =
        Put(Simple("Slow", SimpleInfluenceEffectType::EnemyMovementChange, 30, 5), *heroState);
    // Compares addresses: the event hands over the applied effect itself, not another copy.
    EXPECT_EQ(spawner.received, &effect);
    EXPECT_TRUE(heroState->UnderInfluenceEffects().empty());
    ASSERT_NE(effect.Copy(spawner.Object()), nullptr) << "the spawner can copy what it got";
}

TEST_F(InfluenceEffectTest, AdditiveEffectsUndoTheirShareAndPermanentOnesStay) {
    // Starting below the maximum shows that raising it by 20 also fills health to the new 120,
    // where adding 20 would give only 70.
    heroState->SetupHealth(50);
    InfluenceEffect& health =
        Put(Simple("Health", SimpleInfluenceEffectType::MaxHealthChange, 20), *heroState);
    EXPECT_FLOAT_EQ(heroState->Stats().maxHealth, 120);
    EXPECT_FLOAT_EQ(heroState->Health(), 120);
    InfluenceEffect& a =
        Put(Simple("A", SimpleInfluenceEffectType::DamageAbsorptionChange, 20), *heroState);
    // A adds 20 for good and B adds 5 for one second, so the sum goes from 25 back to 20 without a
    // call from the test.
    Put(Simple("B", SimpleInfluenceEffectType::DamageAbsorptionChange, 5, 1), *heroState);
    EXPECT_FLOAT_EQ(heroState->DamageAbsorption(), 25);
    Run(1.1f);
    EXPECT_FLOAT_EQ(heroState->DamageAbsorption(), 20) << "the timed one left by itself";
    a.RemoveInfluence(*heroState);
    // The effect leaves the list here, yet the maximum it raised stays at 120.
    health.RemoveInfluence(*heroState);
    EXPECT_FLOAT_EQ(heroState->DamageAbsorption(), 0);
    EXPECT_FLOAT_EQ(heroState->Stats().maxHealth, 120) << "maximum health is not taken back";
    EXPECT_TRUE(heroState->UnderInfluenceEffects().empty());
}

// The shares are added, 0.5 + 0.25 = 0.75, and not compounded, which would give 0.875.
TEST_F(InfluenceEffectTest, GoldMultipliersAddUpAsFractionsAndEachRemovalTakesItsShare) {
    InfluenceEffect& half = Put(Gold(50), *heroState);
    InfluenceEffect& quarter = Put(Gold(25), *heroState);
    EXPECT_FLOAT_EQ(gold->MultiplyValue(), 0.75f);
    half.RemoveInfluence(*heroState);
    EXPECT_FLOAT_EQ(gold->MultiplyValue(), 0.25f);
    quarter.RemoveInfluence(*heroState);
    // The repeat must not subtract again, or the multiplier would end at -0.25.
    quarter.RemoveInfluence(*heroState);
    EXPECT_FLOAT_EQ(gold->MultiplyValue(), 0);
}

TEST_F(InfluenceEffectTest, ExplosionHitsAMobAQuarterSecondLaterUnlessItIsShielded) {
    EnemyState& plain = AddMob("Plain");
    EnemyState& shielded = AddMob("Shielded");
    shielded.SetIsDontExplode(true);
    // For an explosion the duration works as the delay before the blow: the checks at 0.2 and 0.3
    // s lie on either side of 0.25 s.
    const auto blast = Simple("Blast", SimpleInfluenceEffectType::Explosion, 30, 0.25f);
    Put(blast, plain);
    Put(blast, shielded);
    // The hero carries the effect like a mob, but his health must still be 100 after the blast.
    Put(blast, *heroState);
    EXPECT_EQ(heroState->UnderInfluenceEffects().size(), 1u) << "registers on the hero too";
    Run(0.2f);
    EXPECT_FLOAT_EQ(plain.Health(), 100);
    Run(0.1f);
    EXPECT_FLOAT_EQ(plain.Health(), 70);
    EXPECT_FLOAT_EQ(shielded.Health(), 100);
    EXPECT_FLOAT_EQ(heroState->Health(), 100);
    EXPECT_TRUE(plain.UnderInfluenceEffects().empty()) << "gone after its 0.25 s";
}

TEST_F(InfluenceEffectTest, SpreadingByActionTargetNeverReachesTheSourceMob) {
    EnemyState& dying = AddMob("Dying");
    EnemyState& other = AddMob("Other");
    const auto hit = Simple("Hit", SimpleInfluenceEffectType::TakeDamage, 10, 1);
    struct Case {
        ActionTarget target;
        bool withHero;
        float hero, dying, other;
    };
    // The cases share the same units and no healing or time comes between them, so the expected
    // health adds up down the table: the hero loses 10 in the third case and 10 more in the last.
    // Reordering the rows changes the numbers.
    const std::vector<Case> cases = {
        {ActionTarget::None, true, 100, 100, 100}, {ActionTarget::Hero, false, 100, 100, 100},
        {ActionTarget::Hero, true, 90, 100, 100},  {ActionTarget::Mobs, true, 90, 100, 90},
        {ActionTarget::All, true, 80, 100, 80},
    };
    for (const Case& c : cases) {
        // The first argument is the source mob, which stays at 100 throughout. A null hero is
        // allowed: the second case aims at the hero without one and nobody is hurt.
        InfluenceEffect::AddInfluenceForActionTarget(dying.Object(), hit, c.target,
                                                     c.withHero ? heroState : nullptr);
        EXPECT_FLOAT_EQ(heroState->Health(), c.hero) << ToString(c.target);
        EXPECT_FLOAT_EQ(dying.Health(), c.dying) << ToString(c.target);
        EXPECT_FLOAT_EQ(other.Health(), c.other) << ToString(c.target);
    }
}

TEST_F(InfluenceEffectTest, AttackCooldownEffectEndsByResettingEveryCooldown) {
    // Without attack handlers the change reaches nobody, but the copy still comes and goes.
    const platform::Ref<InfluenceEffect> e(&Put(
        Simple("Fast", SimpleInfluenceEffectType::AttackCooldownChange, -0.5f, 1), *heroState));
    EXPECT_EQ(heroState->UnderInfluenceEffects().size(), 1u);
    Run(1.1f);
    EXPECT_TRUE(heroState->UnderInfluenceEffects().empty());
    // The copy may already be destroyed, so the Ref is tested before it is used; either state
    // counts as ended.
    EXPECT_TRUE(!e || e->IsRemoved()) << "the copy is taken off, and destroyed with it";
}

TEST_F(InfluenceEffectTest, MobActionsReachTheShippedEffectsByName) {
    ObjectTemplateCatalog catalog;
    // Fills the catalog from the content directory, so the names below must exist in the shipped
    // content.
    InfluenceEffectLoader::LoadInto(SG_CONTENT_DIR_FOR_TESTS, catalog);
    auto& bridge = world.CreateObject("Effects").AddComponent<MobActionEffects>();
    bridge.SetTemplates(&catalog);
    ASSERT_EQ(IMobActionEffects::Current(), &bridge);
    EnemyState& spider = AddMob("Spider");

    IMobActionEffects::Current()->AddInfluence("effects/SpiderVenom", spider.Object(), *heroState);
    IMobActionEffects::Current()->AddInfluenceForActionTarget(
        "effects/MosquitoPoison", spider.Object(), ActionTarget::Hero, heroState);
    ASSERT_EQ(heroState->UnderInfluenceEffects().size(), 2u);
    EXPECT_EQ(heroState->UnderInfluenceEffects()[0]->Object().Name(), "SpiderVenom");
    // Empties the list, which also shows that both shipped effects are periodic ones.
    IMobActionEffects::Current()->PurePeriodicEffectsFromTarget(*heroState);
    EXPECT_TRUE(heroState->UnderInfluenceEffects().empty());

    // An unknown name is no crash: it leaves a log line that names the source mob, here Spider.
    IMobActionEffects::Current()->AddInfluence("effects/Nothing", spider.Object(), *heroState);
    EXPECT_TRUE(journal.Has("Spider: influence effect \"effects/Nothing\" not found"));
    // Current() follows the active state of the bridge's object, so callers must expect null.
    bridge.Object().SetActive(false);
    EXPECT_EQ(IMobActionEffects::Current(), nullptr);
}

}  // namespace
}  // namespace sg::test
