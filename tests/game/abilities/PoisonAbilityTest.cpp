// The two poison abilities: the pulsing poison area and the spores that slow every mob.
#include "AbilityFixture.h"
#include "units/abilities/PoisonAbility.h"
#include "units/abilities/PoisonAreaCollider.h"
#include "units/abilities/PoisonousSporesAbility.h"

namespace sg::test {
namespace {

// These tests fire an ability from the hero's Main slot and watch what it does to mobs over time.
// MakePoison builds the poison ability with its area as a child object, and the tests then raise
// the area's enter event by hand, so no mob has to walk in through physics. The spores test needs
// no area and uses the plain fixture.
class PoisonAbilityTest : public AbilityFixture {
protected:
    PoisonAbility* poison = nullptr;
    platform::SceneObject* area = nullptr;
    PoisonAreaCollider* collider = nullptr;

    void MakePoison(float duration, PoisonAbility::PoisonSettings settings) {
        const platform::ObjectTemplate tmpl("PoisonAbility", [=](platform::SceneObject& root) {
            auto& ability = root.AddComponent<PoisonAbility>();
            ability.Setup({AbilityType::Poison, "ABILITY.POISON", duration, 5});
            auto& a = root.GetWorld().CreateObject("PoisonArea", &root);
            auto& c = a.AddComponent<PoisonAreaCollider>();
            // The area starts closed, so finding it active after the ability is fired proves that
            // the ability opened it.
            a.SetActive(false);
            ability.SetPoisonArea(&a, &c);
            ability.SetPoisonSettings(settings);
        });
        poison = static_cast<PoisonAbility*>(heroCombat->AddAbility(tmpl, AbilityOrder::Main));
        ASSERT_NE(poison, nullptr);
        // The objects made in the lambda belong to the copy that AddAbility builds, so the area is
        // looked up there by name.
        area = poison->Object().Find("PoisonArea");
        collider = area->GetComponent<PoisonAreaCollider>();
        world.Step();
    }
};

TEST_F(PoisonAbilityTest, AMobInTheAreaIsPoisonedOnceAndStruckForTheAbilitysDuration) {
    // Each blow takes 2, every 0.5 s: the entry makes 98, and six blows by 2.5 s make 88.
    MakePoison(3, {3, 2, 0.5f, 1});
    EnemyState& mob = AddMob("Spider");
    world.Step();  // the mob's first frame fills its health
    heroCombat->ActiveAbility(AbilityOrder::Main);
    EXPECT_TRUE(area->ActiveSelf());
    auto* enemy = mob.Object().GetComponent<Enemy>();
    collider->MobEnterCollider.Raise(*enemy);
    collider->MobEnterCollider.Raise(*enemy);  // a second entry changes nothing
    EXPECT_FLOAT_EQ(mob.Health(), 98) << "struck at once";
    EXPECT_EQ(poison->MobsUnderInfluence().size(), 1u);
    Run(2.6f);
    EXPECT_FLOAT_EQ(mob.Health(), 88) << "blows at 0, 0.5, 1, 1.5, 2 and 2.5 s";
    EXPECT_EQ(mob.DamagerObject(), &poison->Object()) << "no reward for poison kills";
    // The ability ends at 3 s, before another blow; one more would leave 86.
    Run(2);
    EXPECT_FLOAT_EQ(mob.Health(), 88);
    EXPECT_FALSE(area->ActiveSelf());
    EXPECT_TRUE(poison->MobsUnderInfluence().empty());
}

TEST_F(PoisonAbilityTest, PulsesGrowToTheDefaultScaleWhenNoneIsSet) {
    // A scale of 0 selects the default, and a pulse lasts 0.5 s.
    MakePoison(5, {0, 1, 1, 0.5f});
    heroCombat->ActiveAbility(AbilityOrder::Main);
    EXPECT_FLOAT_EQ(poison->PoisonAreaScale(), PoisonAbility::DEFAULT_POISON_AREA_SCALE);
    EXPECT_FLOAT_EQ(area->GetTransform().LocalScale().x, 0);
    Run(0.4f);
    const float growing = area->GetTransform().LocalScale().x;
    EXPECT_GT(growing, 0);
    // At 0.55 s the second pulse is only 0.05 s old, so the area is smaller than it was at 0.4 s.
    Run(0.15f);
    EXPECT_LT(area->GetTransform().LocalScale().x, growing)
        << "the next pulse starts again from 0 before the grow finished";
}

TEST_F(PoisonAbilityTest, AKilledMobLeavesTheList) {
    MakePoison(5, {3, 1, 1, 1});
    EnemyState& mob = AddMob("Spider");
    heroCombat->ActiveAbility(AbilityOrder::Main);
    collider->MobEnterCollider.Raise(*mob.Object().GetComponent<Enemy>());
    // No frame is run after the kill: the mob must leave the list within this call.
    mob.Kill();
    EXPECT_TRUE(poison->MobsUnderInfluence().empty());
}

TEST_F(AbilityFixture, SporesSlowEveryMobOnceForGood) {
    const platform::ObjectTemplate tmpl("Spores", [](platform::SceneObject& root) {
        auto& ability = root.AddComponent<PoisonousSporesAbility>();
        ability.Setup({AbilityType::PoisonousSpores, "ABILITY.SPORES", 1, 1});
        // Takes 40% off the speed of 2, which leaves 1.2.
        ability.SetSlowValueProcent(40);
    });
    auto* spores =
        static_cast<PoisonousSporesAbility*>(heroCombat->AddAbility(tmpl, AbilityOrder::Main));
    ASSERT_NE(spores, nullptr);
    EnemyState& snail = AddMob("Snail", 2);
    world.Step();
    heroCombat->ActiveAbility(AbilityOrder::Main);
    auto* mover = snail.Object().GetComponent<MobMover>();
    EXPECT_FLOAT_EQ(mover->GetMoveSpeed(), 1.2f);
    EXPECT_TRUE(journal.Has("Mob Under Influence! Mob Name: Snail. Mob Speed: 1.2"));
    // Called directly to repeat the effect on the same mob; slowing it again would give 0.72.
    spores->UseAbility();
    EXPECT_FLOAT_EQ(mover->GetMoveSpeed(), 1.2f) << "a mob is slowed once";
    // Outlasts the ability's one second, when a temporary slow would have returned the speed to 2.
    Run(1.1f);
    EXPECT_FLOAT_EQ(mover->GetMoveSpeed(), 1.2f) << "not given back at the end";
}

}  // namespace
}  // namespace sg::test
