// The heroes' own abilities and the talent abilities: what each does while active and what it
// takes back when the phase ends.
#include "CatalogueFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "units/abilities/AshmoAbility.h"
#include "units/abilities/DocMushbrownAbility.h"
#include "units/abilities/DocMushbrownAbilityCollider.h"
#include "units/abilities/FartAbility.h"
#include "units/abilities/FartAreaCollider.h"
#include "units/abilities/FedyaKrykovAbility.h"
#include "units/abilities/FedyaKrykovAbilityCollider.h"
#include "units/abilities/MagicShieldAbility.h"
#include "units/abilities/MagicShieldCollider.h"
#include "units/abilities/MushemboAbility.h"
#include "units/abilities/MushemboAbilityCollider.h"
#include "units/abilities/MushlilooAbility.h"
#include "units/abilities/MushmandoAbililty.h"
#include "units/abilities/MushmaskAbility.h"
#include "units/abilities/MushmenatorT1000Ability.h"
#include "units/abilities/MushnibalAbility.h"
#include "units/abilities/MushpredatorAbility.h"
#include "units/abilities/MushpredatorAbilityCollider.h"
#include "units/abilities/RageAbility.h"
#include "units/abilities/TonyMushmanoAbility.h"

namespace sg::test {
namespace {

using platform::ObjectTemplate;
using platform::SceneObject;

/// A template whose root carries ability A set up by `setup`, with `duration` and a 5-kill
/// cooldown.
template <class A, class F>
ObjectTemplate Template(float duration, F setup) {
    // The lambda copies `duration` and `setup`, so the template may outlive this call. What
    // `setup` itself captured by reference must still live whenever the template is built.
    return ObjectTemplate("Ability", [=](SceneObject& root) {
        root.SetName("Ability");
        auto& ability = root.AddComponent<A>();
        // The common parameters go in before `setup` runs, so a test's own setters act on an
        // ability that already has its duration and cooldown.
        ability.Setup({AbilityType::None, "ABILITY.INFO", duration, 5});
        setup(root, ability);
    });
}

/// An area child of the ability, off by default, with a trigger circle round the hero.
template <class C>
C& AddArea(SceneObject& root, float radius = 2) {
    // The area is a child of the ability's root, so it goes wherever the root goes. The circle and
    // the renderer are added before C, and are there when C arrives.
    auto& area = root.GetWorld().CreateObject("Area", &root);
    area.AddComponent<platform::CircleCollider2D>(radius);
    // The colour starts fully opaque, so a test that later reads an alpha of 0 knows that the
    // ability changed it.
    area.AddComponent<platform::SpriteRenderer>().SetColor(platform::Color(1, 1, 1, 1));
    auto& collider = area.AddComponent<C>();
    area.SetActive(false);
    return collider;
}

// Taking the array by reference keeps its length of four in the type. Returning a vector lets a
// test compare the four cooldowns in a single check and see them all when it fails.
std::vector<float> Cooldowns(HeroAttackHandler* const (&handlers)[4]) {
    std::vector<float> out;
    for (auto* h : handlers) out.push_back(h->AttackCooldown());
    return out;
}

TEST_F(CatalogueFixture, MushmandoThrowsABombAtOnceAndEverySecondAndAbandonsTheLastOne) {
    std::vector<float> thrown;
    // With a phase of 3.2 s, bombs fall at 0, 1, 2 and 3 s. Each needs 1 s to go off, so the
    // blasts come at 1, 2 and 3 s, while the last bomb would be due at 4 s, after the phase has
    // ended.
    auto& ability = AddMain<MushmandoAbililty>(
        Template<MushmandoAbililty>(3.2f, [&](SceneObject&, MushmandoAbililty& a) {
            a.SetExplosionDelay(1);
            a.SetExplosionDamage(1);
            a.SetBombObjectTemplate(ObjectTemplate("Bomb", [&](SceneObject& bomb) {
                bomb.SetName("Bomb");
                bomb.AddComponent<platform::SpriteRenderer>();
                // The template body runs once per bomb made, so the list holds the game time of
                // each throw. `thrown` is captured by reference and has to outlive the template.
                thrown.push_back(Time());
            }));
        }));
    // A health of 100 keeps the mobs alive through several blasts of 1, so the number of blasts
    // can be read from the health they lost.
    EnemyState& spider = Spawn("Spider", {.health = 100});
    EnemyState& helper = Spawn("Helper", {.health = 100, .useful = true});
    EnemyState& rock = Spawn("Rock", {.health = 100, .dontExplode = true});
    const float start = Time();
    Fire();
    Run(3.3f);
    ASSERT_EQ(thrown.size(), 4u);
    // Bomb i is due i seconds after the cast. The tolerance leaves room for a throw that falls on
    // the frame after its exact moment.
    for (size_t i = 0; i < thrown.size(); ++i)
        EXPECT_NEAR(thrown[i] - start, static_cast<float>(i), 0.02f) << "bomb " << i;
    EXPECT_FALSE(ability.IsActive());
    // This takes the clock to 6.3 s, well past the 4 s at which the fourth bomb would have
    // exploded. The checks below therefore show that it was dropped and not merely late.
    Run(3);
    EXPECT_EQ(thrown.size(), 4u) << "no bomb after the phase";
    EXPECT_GT(shown[EffectType::GrenadeExplosion], 0);
    // 100 - 3 * 1 = 97. A fourth blast would leave 96.
    EXPECT_FLOAT_EQ(spider.Health(), 97) << "three blasts: the bomb of 3 s never goes off";
    EXPECT_FLOAT_EQ(rock.Health(), 97) << "don't-explode mobs are blown up too";
    EXPECT_FLOAT_EQ(helper.Health(), 100) << "useful mobs are spared";
    EXPECT_EQ(spider.DamagerObject(), heroObject);

    SceneObject* abandoned = nullptr;
    // Bombs are looked for among the hero's children, since that is where the ability leaves them.
    // The search runs after the last possible blast, so a bomb found here is one that did not
    // explode.
    for (SceneObject* child : heroObject->GetTransform().Children())
        if (child->Name() == "Bomb") abandoned = child;
    // This is an ASSERT because the lines after it dereference the pointer.
    ASSERT_NE(abandoned, nullptr) << "the exploded ones are gone, the abandoned one stays";
    EXPECT_FLOAT_EQ(abandoned->GetComponent<platform::SpriteRenderer>()->GetColor().a, 1)
        << "not faded";
    EXPECT_NEAR(abandoned->GetTransform().LocalPosition().y, MushmandoAbililty::THROW_Y_POSITION,
                1e-3f)
        << "the started rise finished";
}

TEST_F(CatalogueFixture, MushlilooFreesEveryAttackAndGivesEachItsOwnCooldownBack) {
    auto& ability = AddMain<MushlilooAbility>(Template<MushlilooAbility>(
        2, [](SceneObject&, MushlilooAbility& a) { a.SetHealingValue(3); }));
    // The starting cooldowns are checked first, because the same four numbers are expected again
    // after the phase. Without this check a wrong fixture default could look like a failed
    // restore.
    ASSERT_EQ(Cooldowns(handlers), (std::vector<float>{0.4f, 0.6f, 0.4f, 0.6f}));
    EnemyState& spider = Spawn("Spider");
    EnemyState& rock = Spawn("Rock", {.dontExplode = true});
    EnemyState& helper = Spawn("Helper", {.useful = true});
    // The hero is brought from 100 down to 50 so that the heal has room to show: 50 + 3 = 53.
    heroState->TakeDamage(50, nullptr, std::nullopt, false);

    Fire();
    EXPECT_EQ(Cooldowns(handlers), (std::vector<float>{0, 0, 0, 0}));
    // The ability keeps one amount per handler. A single shared amount could not give 0.4 back to
    // one attack and 0.6 to the next.
    EXPECT_EQ(ability.ChangeCooldownValue(), (std::vector<float>{0.4f, 0.6f, 0.4f, 0.6f}));
    EXPECT_FLOAT_EQ(heroState->Health(), 53);
    // The cast itself kills, before any time has passed. Being marked as don't-explode does not
    // save a mob, but being useful does.
    EXPECT_TRUE(spider.IsDead());
    EXPECT_TRUE(rock.IsDead());
    EXPECT_FALSE(helper.IsDead());
    Run(2.1f);
    EXPECT_EQ(Cooldowns(handlers), (std::vector<float>{0.4f, 0.6f, 0.4f, 0.6f}));
}

TEST_F(CatalogueFixture, TonyShootsTheLittleFriendWithoutCooldownUntilThePhaseEnds) {
    AddMain<TonyMushmanoAbility>(Template<TonyMushmanoAbility>(
        1,
        [](SceneObject&, TonyMushmanoAbility& a) { a.SetAbilityShootTemplate("attacks/Gold"); }));
    handlers[0]->ChangeAttackCooldownDuration(0.3f);  // a talent's slower swing
    Fire();
    EXPECT_EQ(Cooldowns(handlers), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(handlers[1]->Parameters().RangeAttackTemplate, "attacks/Gold");
    EXPECT_EQ(handlers[0]->Parameters().MeleeAttackTemplate, "attacks/Swing") << "melee untouched";
    Run(1.1f);
    // The first handler also returns to 0.4 although its cooldown was changed before the cast. The
    // end of the phase thus sets the default and does not bring back the earlier value.
    EXPECT_EQ(Cooldowns(handlers), (std::vector<float>{0.4f, 0.6f, 0.4f, 0.6f}))
        << "back to the defaults";
    EXPECT_EQ(handlers[1]->Parameters().RangeAttackTemplate, "attacks/Bullet");
}

TEST_F(CatalogueFixture, TheMushmenatorsReplaceAbsorptionAndLeaveNoneBehind) {
    // The sprites are loaded once, outside the loop, because the T1000 template captures them by
    // reference and must find them alive when it is built.
    AnimationSpritesStruct liquid = AnimationSpritesStruct::FromFolder("heroes/Liquid");
    for (bool t1000 : {false, true}) {
        // Starting from 10 tells replacing apart from adding: the cast must give 60, not 70, and
        // the end must give 0, not 10.
        heroState->SetDamageAbsorption(10);  // from a talent
        // The parameter is the T800 type, and the T1000 setup passes its own ability to it, so the
        // two share these setters and the expectations below.
        auto setup = [&](SceneObject&, MushmenatorT800Ability& a) {
            a.SetDamageAbsorption(60);
            a.SetDamageIncrease(5);
        };
        if (t1000)
            AddMain<MushmenatorT1000Ability>(Template<MushmenatorT1000Ability>(
                1, [&](SceneObject& r, MushmenatorT1000Ability& a) {
                    setup(r, a);
                    a.SetAnimationSprites(liquid);
                }));
        else
            AddMain<MushmenatorT800Ability>(Template<MushmenatorT800Ability>(1, setup));
        Fire();
        EXPECT_FLOAT_EQ(heroState->DamageAbsorption(), 60) << t1000;
        // The increase is a flat amount added to both attacks: 10 + 5 = 15 for the first handler,
        // and 13 for the second, whose own damage is 8.
        EXPECT_FLOAT_EQ(handlers[0]->AttackDamage(), 15) << t1000;
        EXPECT_FLOAT_EQ(handlers[1]->AttackDamage(), 13) << t1000;
        Run(1.1f);
        EXPECT_FLOAT_EQ(heroState->DamageAbsorption(), 0) << t1000;
        EXPECT_FLOAT_EQ(handlers[0]->AttackDamage(), 10) << t1000;
        // Both passes use the same hero, so the ability is taken off and a frame is run before the
        // next one is added. Otherwise two main abilities would meet in the second pass.
        heroCombat->RemoveAllAbilities();
        world.Step();
    }
}

TEST_F(CatalogueFixture, FedyasAreaSlowsOnEveryEntryAndWearsDownAllButHealers) {
    // The pointer is filled when the template is built, inside AddMain, so it must not be used
    // before that call.
    FedyaKrykovAbilityCollider* area = nullptr;
    AddMain<FedyaKrykovAbility>(
        Template<FedyaKrykovAbility>(3, [&](SceneObject& r, FedyaKrykovAbility& a) {
            area = &AddArea<FedyaKrykovAbilityCollider>(r);
            a.SetAbilityCollider(area);
            a.SetMoveSpeedSlowValue(30);
            a.SetDamageIncrease(2);
        }));
    // Three kinds of mob are needed: a plain one, one that heals on death, and one with negative
    // damage. The last two both count as healers here, so the area slows them but does not wear
    // them down.
    EnemyState& spider = Spawn("Spider", {.health = 100});
    EnemyState& healer = Spawn("Healer", {.health = 100, .healsOnDeath = true});
    EnemyState& biter = Spawn("Mender", {.health = 100, .damage = -1});
    Fire();
    EXPECT_TRUE(area->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(area->Object().GetComponent<platform::SpriteRenderer>()->GetColor().a, 0)
        << "the area is never seen";
    EXPECT_FLOAT_EQ(handlers[0]->AttackDamage(), 12);
    // The spider goes in, out and in again, which makes two entries. Leaving neither undoes the
    // first slow-down nor stops the first wear routine, so the second entry adds to both.
    PlaceOnHero(spider);
    PlaceFar(spider);
    PlaceOnHero(spider);
    PlaceOnHero(healer);
    PlaceOnHero(biter);
    // A slow value of 30 leaves 70 percent of the speed. From 2, two entries give 2 * 0.7 * 0.7 =
    // 0.98, and the single entry of the others gives 1.4.
    EXPECT_NEAR(Speed(spider), 2 * 0.7f * 0.7f, 1e-5f) << "slowed on each entry";
    EXPECT_NEAR(Speed(healer), 1.4f, 1e-5f);
    EXPECT_NEAR(Speed(biter), 1.4f, 1e-5f);
    // The health is read after the entries, so blows struck while the mobs were being placed do
    // not disturb the count that follows.
    const float before = spider.Health();
    Run(1.0f);
    // Two routines with two blows each in 1 s make four blows of 1 damage.
    EXPECT_FLOAT_EQ(spider.Health(), before - 4) << "two routines, one blow each per 0.5 s";
    EXPECT_EQ(spider.DamagerObject(), heroObject);
    EXPECT_FLOAT_EQ(healer.Health(), 100);
    EXPECT_FLOAT_EQ(biter.Health(), 100);
    Run(2.1f);
    EXPECT_FALSE(area->Object().ActiveSelf());
    // The area went off with the phase while the spider was still in it. Comparing its health a
    // second later shows that the routines stopped with the area and did not wait for the mob to
    // leave.
    const float atEnd = spider.Health();
    Run(1);
    EXPECT_FLOAT_EQ(spider.Health(), atEnd) << "switching the area off ends the wear";
    EXPECT_NEAR(Speed(spider), 2 * 0.7f * 0.7f, 1e-5f) << "the slow-down lasts";
    EXPECT_FLOAT_EQ(handlers[0]->AttackDamage(), 10);
}

TEST_F(CatalogueFixture, DocSlowsWithoutHarmAndHealsOnce) {
    AddMain<DocMushbrownAbility>(
        Template<DocMushbrownAbility>(2, [&](SceneObject& r, DocMushbrownAbility& a) {
            a.SetAbilityCollider(&AddArea<DocMushbrownAbilityCollider>(r));
            a.SetMoveSpeedSlowValue(50);
            a.SetHealValue(20);
        }));
    // From 100 the hero drops to 50, so the heal of 20 gives 70 and does not run into the maximum.
    heroState->TakeDamage(50, nullptr, std::nullopt, false);
    EnemyState& spider = Spawn("Spider");
    Fire();
    EXPECT_FLOAT_EQ(heroState->Health(), 70);
    PlaceOnHero(spider);
    // A slow value of 50 halves the speed of 2 to 1. After a full second inside the area the
    // spider still has its starting 30 health, so this area does no wear.
    EXPECT_NEAR(Speed(spider), 1, 1e-5f);
    Run(1);
    EXPECT_FLOAT_EQ(spider.Health(), 30);
}

TEST_F(CatalogueFixture, MushpredatorSendsMobsBackAndABumpKillsBothWithoutReward) {
    AddMain<MushpredatorAbility>(
        Template<MushpredatorAbility>(4, [&](SceneObject& r, MushpredatorAbility& a) {
            a.SetMushpredatorAbilityCollider(&AddArea<MushpredatorAbilityCollider>(r));
        }));
    EnemyState& flung = Spawn("Flung");
    EnemyState& bystander = Spawn("Bystander");
    EnemyState& walker = Spawn("Walker");
    Fire();
    // Of the three mobs, just this one enters the area, so it alone is on its way back when the
    // bumps are raised.
    PlaceOnHero(flung);
    auto* mover = flung.Object().GetComponent<MobMover>();
    EXPECT_EQ(mover->CurrentMoveType(), MobMover::MoveType::ToSpawn);
    EXPECT_LT(mover->GetMoveSpeed(), 0);

    // The collision is raised by hand. The event object is shared, so both fields are set anew
    // before each broadcast. The struck side is given as its "Body" child, not the mob's root, and
    // the ability has to find the mob from that.
    auto bump = [&](EnemyState& source, EnemyState& other) {
        auto& evt = GameSceneEvents::EnemyCollisionEvent;
        evt.SourceObject = &source.Object();
        evt.CollisionObject = other.Object().Find("Body");
        GlobalEventService::Broadcast(evt);
    };
    // The harmless bump comes first because it needs the bystander alive. The second one kills it.
    bump(walker, bystander);
    EXPECT_FALSE(walker.IsDead()) << "only a mob on its way back kills";
    bump(flung, bystander);
    EXPECT_TRUE(flung.IsDead());
    EXPECT_TRUE(bystander.IsDead());
    // Each mob is recorded as the other's damager. With no hero as damager, neither death counts
    // as his kill.
    EXPECT_EQ(flung.DamagerObject(), &bystander.Object());
    EXPECT_EQ(bystander.DamagerObject(), &flung.Object());
    EXPECT_EQ(killRecorder->kills, 0) << "the hero earns nothing";
    EXPECT_EQ(heroState->GetMobKillCount(), 0);
}

TEST_F(CatalogueFixture, FartCloudTurnsMobsBackForItsOwnDuration) {
    // The phase lasts 3 s but the effect on a mob lasts 0.5 s. The last check, at about 0.6 s,
    // falls inside the phase, so it is the effect's own time that turns the mob round again.
    AddMain<FartAbility>(Template<FartAbility>(3, [&](SceneObject& r, FartAbility& a) {
        auto& collider = AddArea<FartAreaCollider>(r);
        a.SetFartArea(&collider.Object(), &collider);
        a.SetFartEffectDuration(0.5f);
    }));
    EnemyState& spider = Spawn("Spider");
    Fire();
    PlaceOnHero(spider);
    auto* mover = spider.Object().GetComponent<MobMover>();
    EXPECT_EQ(mover->CurrentMoveType(), MobMover::MoveType::ToSpawn);
    Run(0.6f);
    EXPECT_EQ(mover->CurrentMoveType(), MobMover::MoveType::ToTarget);
}

TEST_F(CatalogueFixture, AMobTouchingTheMagicShieldVanishesWithoutAKill) {
    AddMain<MagicShieldAbility>(
        Template<MagicShieldAbility>(3, [&](SceneObject& r, MagicShieldAbility& a) {
            a.SetShield(&AddArea<MagicShieldCollider>(r).Object());
        }));
    EnemyState& spider = Spawn("Spider", {.healsOnDeath = true});
    const platform::Ref<EnemyState> touched(&spider);  // a dead mob is destroyed at frame end
    // The hero has to be below full health, or a heal on the mob's death could not be seen. He
    // stays at 95 if it does not run.
    heroState->TakeDamage(5, nullptr, std::nullopt, false);
    Fire();
    PlaceOnHero(spider);
    // Both outcomes are accepted: the mob may already be destroyed, which empties the reference,
    // or still exist and be marked dead. Testing the reference first avoids reading a destroyed
    // mob.
    EXPECT_TRUE(!touched || touched->IsDead());
    EXPECT_EQ(killRecorder->kills, 0);
    EXPECT_FLOAT_EQ(heroState->Health(), 95) << "its heal on death does not run";
    EXPECT_TRUE(spawner->SpawnedMobs().empty());
}

TEST_F(CatalogueFixture, AshmoAndMushnibalHealOnlyForTheHerosOwnKills) {
    for (bool nibal : {false, true}) {
        // The two abilities show their effect differently: Mushnibal through the alpha of a
        // sprite, Ashmo by switching an object on and off. One pointer serves both, and the checks
        // below branch on `nibal`.
        SceneObject* glow = nullptr;
        if (nibal)
            AddMain<MushnibalAbility>(
                Template<MushnibalAbility>(2, [&](SceneObject& r, MushnibalAbility& a) {
                    glow = &r.GetWorld().CreateObject("Glow", &r);
                    a.SetEffectSpriteRenderer(&glow->AddComponent<platform::SpriteRenderer>());
                    a.SetHealingValue(4);
                    a.SetDamageIncrease(3);
                }));
        else
            AddMain<AshmoAbility>(Template<AshmoAbility>(2, [&](SceneObject& r, AshmoAbility& a) {
                glow = &r.GetWorld().CreateObject("Glow", &r);
                glow->SetActive(false);
                a.SetAbilityEffects({glow});
                a.SetHealValue(4);
            }));
        // This resets the 54 left by the first pass, so both passes expect the same sum.
        heroState->SetupHealth(50);
        EnemyState& spider = Spawn("Spider");
        auto& other = Spawn("Exploder").Object();
        Fire();
        // The same mob is passed three times and just the killer changes: the hero, another mob,
        // nobody. One heal gives 50 + 4 = 54, while counting all three would give 62.
        KillBy(spider, heroObject);
        KillBy(spider, &other);
        KillBy(spider, nullptr);
        EXPECT_FLOAT_EQ(heroState->Health(), 54) << nibal;
        // The journal is not cleared between passes, so it holds one line after the Ashmo pass and
        // two after the Mushnibal pass.
        EXPECT_EQ(journal.Count("Способность восстановила: 4 очко(и) здоровья"), nibal ? 2 : 1);
        if (nibal) {
            EXPECT_FLOAT_EQ(handlers[0]->AttackDamage(), 13);
            Run(1.05f);
            EXPECT_NEAR(glow->GetComponent<platform::SpriteRenderer>()->GetColor().a, 0.75f, 1e-3f);
        } else {
            EXPECT_TRUE(glow->ActiveSelf());
        }
        // The wait exceeds the 2 s phase in either pass. The kill after it is the hero's own, so a
        // missing heal can only come from the phase being over.
        Run(3.1f);
        KillBy(spider, heroObject);
        EXPECT_FLOAT_EQ(heroState->Health(), 54) << "no heal after the phase";
        if (nibal) {
            EXPECT_FLOAT_EQ(handlers[0]->AttackDamage(), 10);
            EXPECT_NEAR(glow->GetComponent<platform::SpriteRenderer>()->GetColor().a, 0, 1e-3f);
        } else {
            EXPECT_FALSE(glow->ActiveSelf());
        }
        heroCombat->RemoveAllAbilities();
        world.Step();
    }
}

TEST_F(CatalogueFixture, RageHealsForEveryHitTheHeroLands) {
    AddMain<RageAbility>(
        Template<RageAbility>(1, [](SceneObject&, RageAbility& a) { a.SetHealValue(2); }));
    // With 100 health the spider survives the three hits of 5, so the heals come from hits and not
    // from a kill.
    EnemyState& spider = Spawn("Spider", {.health = 100});
    heroState->SetupHealth(50);
    Fire();
    heroState->ToDamage(&spider.Object(), 5, std::nullopt, false);
    heroState->ToDamage(&spider.Object(), 5, std::nullopt, false);
    // Two hits at 2 health each: 50 + 2 + 2 = 54. The third hit lands after the 1 s phase and adds
    // nothing.
    EXPECT_FLOAT_EQ(heroState->Health(), 54);
    Run(1.1f);
    heroState->ToDamage(&spider.Object(), 5, std::nullopt, false);
    EXPECT_FLOAT_EQ(heroState->Health(), 54);
}

TEST_F(CatalogueFixture, MushmaskHealsOnceAtTheStart) {
    AddMain<MushmaskAbility>(Template<MushmaskAbility>(
        1, [](SceneObject&, MushmaskAbility& a) { a.SetHealingValue(30); }));
    heroState->SetupHealth(50);
    Fire();
    // 50 + 30 = 80 right at the cast. The same value after the phase shows that the heal is
    // neither repeated nor taken back.
    EXPECT_FLOAT_EQ(heroState->Health(), 80);
    Run(1.1f);
    EXPECT_FLOAT_EQ(heroState->Health(), 80);
}

TEST_F(CatalogueFixture, MushembosShotsBlowUpTheStruckSide) {
    AddMain<MushemboAbility>(Template<MushemboAbility>(2, [](SceneObject&, MushemboAbility& a) {
        a.SetAbilityShootTemplate("attacks/Grenade");
        a.SetExplosionAbilityDamage(7);
    }));
    EnemyState& left = Spawn("Left");
    EnemyState& rock = Spawn("Rock", {.dontExplode = true});
    EnemyState& right = Spawn("Right");
    // The sides are set by hand because the blast picks its victims by movement side. Two mobs
    // share the left, and the one on the right serves as the control.
    left.Object().GetComponent<MobMover>()->SetMovementSide(Side::Left);
    rock.Object().GetComponent<MobMover>()->SetMovementSide(Side::Left);
    right.Object().GetComponent<MobMover>()->SetMovementSide(Side::Right);
    Fire();
    EXPECT_EQ(handlers[1]->Parameters().RangeAttackTemplate, "attacks/Grenade");

    // The shot is put together by hand. The attack event carries just the ColliderHandler, so the
    // grenade collider must sit on the same object for the ability to reach it.
    auto& shot = world.CreateObject("Shot");
    auto& handler = shot.AddComponent<ColliderHandler>();
    auto& grenade = shot.AddComponent<MushemboAbilityCollider>();
    auto& attack = GameSceneEvents::HeroOnAttackEvent;
    attack.AttackColliderHandler = &handler;
    GlobalEventService::Broadcast(attack);
    // The broadcast of the attack is what hands the grenade its damage and owner, before any hit
    // is raised.
    EXPECT_FLOAT_EQ(grenade.ExplosionAbilityDamage(), 7);
    EXPECT_EQ(grenade.Owner(), heroObject);

    auto& hit = GameSceneEvents::HeroCollisionEvent;
    // The hit names a side and a place but no mob. Both left mobs lose 7 and go from 30 to 23,
    // while the right one keeps its 30.
    hit.CollisionMovementSide = Side::Left;
    hit.CollisionPosition = {-3, 0, 0};
    GlobalEventService::Broadcast(hit);
    EXPECT_FLOAT_EQ(left.Health(), 23);
    EXPECT_FLOAT_EQ(rock.Health(), 23);
    EXPECT_FLOAT_EQ(right.Health(), 30);
    EXPECT_EQ(left.DamagerObject(), heroObject);
    EXPECT_EQ(shown[EffectType::BombExplosion], 3) << "one at the hit, one on each mob blown up";
    Run(2.1f);
    EXPECT_EQ(handlers[1]->Parameters().RangeAttackTemplate, "attacks/Bullet");
}

}  // namespace
}  // namespace sg::test
