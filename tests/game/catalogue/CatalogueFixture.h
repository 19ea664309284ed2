// A headless slice of the game scene for the hero abilities: the light hero of the ability
// tests with its four attacks, the real enemy spawner with mobs that can walk into areas, the
// scene's effect maker counting what it shows, and a kill recorder.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/EnemyFactory.h"
#include "data/OrdinaryEnemyData.h"
#include "game/abilities/AbilityFixture.h"
#include "game_scene/EnemySpawner.h"
#include "game_scene/SpawnPointLayout.h"
#include "game_scene/VisualEffect.h"
#include "platform/engine/Physics2D.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "units/abilities/Ability.h"
#include "units/hero/ColliderHandler.h"
#include "units/hero/HeroAttackHandler.h"
#include "units/hero/PlayerCombatTriggers.h"

namespace sg::test {

// Extends the ability fixture to a hero with four working attacks and mobs from the real spawner,
// and counts kills and shown effects. SetUp builds the hero's attacks, then the effect maker, the
// spawner and the kill listener, and ends with one world step. A test then usually adds an ability
// with AddMain, spawns mobs, moves them onto the hero or away, fires, and reads the counters or
// the mobs' state.
struct KillRecorder : platform::Component {
    int kills = 0;
    void Killed(EnemyKilledEvent&) { ++kills; }
};

class CatalogueFixture : public AbilityFixture {
protected:
    // In the order right-down, right-up, left-down, left-up, so odd indices are the up attacks.
    HeroAttackHandler* handlers[4] = {};
    EnemySpawner* spawner = nullptr;
    KillRecorder* killRecorder = nullptr;
    // How often each effect was built. A type that was never shown has no entry, and operator[]
    // reads it as 0.
    std::map<EffectType, int> shown;
    platform::MemoryPreferenceStore preferences;

    void SetUp() override {
        // Must come first: it creates the hero used below, and it clears the event service, which
        // would drop a listener added earlier.
        AbilityFixture::SetUp();
        IEnemySpawner::ResetInstance(&mobList);  // the real spawner lists the mobs here
        auto& triggersObject = world.CreateObject("Triggers", heroObject);
        auto& triggers = triggersObject.AddComponent<PlayerCombatTriggers>();
        const AttackDirection directions[4] = {AttackDirection::RightDown, AttackDirection::RightUp,
                                               AttackDirection::LeftDown, AttackDirection::LeftUp};
        for (int i = 0; i < 4; ++i) {
            auto& object = world.CreateObject("Attack" + std::to_string(i), &triggersObject);
            handlers[i] = &object.AddComponent<HeroAttackHandler>();
            handlers[i]->SetHeroObject(heroObject);
        }
        // Positional: the order must match `directions`, or a handler would get the parameters of
        // another side.
        triggers.SetTriggers(handlers[0], handlers[1], handlers[2], handlers[3]);
        heroCombat->SetTriggers(&triggers);
        triggers.SetupAttackHandlers();
        // Down melee 0.4 s, up ranged 0.6 s, as the heroes' content mostly has it.
        for (int i = 0; i < 4; ++i) {
            AttackParametersStruct p;
            // True for i = 1 and 3, the two up directions in the array.
            const bool up = i % 2 == 1;
            p.Damage = up ? 8.f : 10.f;
            p.Cooldown = up ? 0.6f : 0.4f;
            p.AttackType = up ? AttackType::Range : AttackType::Melee;
            p.AttackDirection = directions[i];
            // Each handler gets just one of the two template names, the one that fits its attack
            // type; the other stays empty.
            p.MeleeAttackTemplate = up ? "" : "attacks/Swing";
            p.RangeAttackTemplate = up ? "attacks/Bullet" : "";
            handlers[i]->SetParameters(p);
        }

        auto& effects = world.CreateObject("VisualEffect").AddComponent<VisualEffect>();
        for (EffectType type :
             {EffectType::BombExplosion, EffectType::GrenadeExplosion, EffectType::ExplosionShield})
            effects.SetEffectTemplate(
                type,
                platform::ObjectTemplate(std::string(ToString(type)),
                                         [this, type](platform::SceneObject&) { ++shown[type]; }));

        BuildSpawner();
        killRecorder = &world.CreateObject("Kills").AddComponent<KillRecorder>();
        // Stays registered until TearDown clears the event service.
        GlobalEventService::AddListener<EnemyKilledEvent>(killRecorder, &KillRecorder::Killed);
        world.Step();
    }

    void BuildSpawner() {
        std::string error;
        auto layout = SpawnPointLayout::Load(SG_CONTENT_DIR, &error);
        // A layout that fails to load ends this method with the loader's own message, before
        // anything reads the empty result.
        ASSERT_TRUE(layout) << error;
        auto& points = world.CreateObject("SpawnPoints");
        auto make = [&](const std::vector<SpawnPointLayout::Point>& g) {
            return SpawnPointLayout::CreateSpawnPoints(g, points);
        };
        auto& object = world.CreateObject("EnemySpawner");
        spawner = &object.AddComponent<EnemySpawner>();
        spawner->Construct(heroObject->GetComponent<Hero>(),
                           &world.CreateObject("EnemyFactory").AddComponent<EnemyFactory>(),
                           nullptr, &preferences);
        spawner->SetMobTemplate(platform::ObjectTemplate("Mob", [](platform::SceneObject& root) {
            root.AddComponent<EnemyState>();
            root.AddComponent<MobMover>();
            root.AddComponent<Enemy>();
            // The collider sits on a child, so the handler must name the root as owner: that link
            // leads from a touched body back to its mob.
            auto& body = root.GetWorld().CreateObject("Body", &root);
            body.AddComponent<platform::CircleCollider2D>(0.3f);
            body.AddComponent<ColliderHandler>().SetOwner(&root);
        }));
        spawner->SetMobContent(&world.CreateObject("MobContent"));
        // All six groups have the same type, so a swapped pair would still compile; keep the order
        // left, right, ground, static ground, top, bottom.
        spawner->SetSpawnPoints(make(layout->leftEdgeSpawnPoint), make(layout->rightEdgeSpawnPoint),
                                make(layout->groundSpawnPoints),
                                make(layout->staticGroundSpawnPoints), make(layout->topSpawnPoints),
                                make(layout->bottomSpawnPoints));
    }

    struct MobOptions {
        float health = 30;
        bool dontExplode = false;
        bool useful = false;
        float damage = 1;
        bool healsOnDeath = false;
    };

    /// A mob of the spawner's list, standing still far from the hero.
    EnemyState& Spawn(const std::string& name, MobOptions o) {
        EnemyDataContent c;
        c.mobName = name;
        c.defaultMoveSpeed = 2;
        c.spawnPointPosition = {true, false, false, false};
        c.stats = StatsValues{o.health, 1};
        c.isDontExplode = o.dontExplode;
        c.isUseful = o.useful;
        c.damage = o.damage;
        // Heals the hero by an action after the mob's death, with a value of 1.
        if (o.healsOnDeath)
            c.actionAfterDeads.push_back({ActionType::GetHeal, ActionTarget::Hero, "", 1});
        platform::SceneObject* mob = spawner->SpawnMob(std::make_shared<OrdinaryEnemyData>(c));
        EXPECT_NE(mob, nullptr);
        auto* mover = mob->GetComponent<MobMover>();
        // The mob can't walk but keeps a speed of 2, so Speed() has a known start: a slow of 40%
        // should read 1.2.
        mover->SetIsMoveable(false);
        mover->SetMoveSpeed(2);
        // Set after spawning, so it replaces the position the spawner chose.
        mob->GetTransform().SetPosition({8, 4, 0});
        return *mob->GetComponent<EnemyState>();
    }
    // An overload instead of a default argument: the member initializers of the nested MobOptions
    // can't be used there until the fixture class is complete, while a method body can use them.
    EnemyState& Spawn(const std::string& name) { return Spawn(name, MobOptions{}); }

    /// Moves the mob onto the hero (inside any area round it) or far away, and lets physics see it.
    void PlaceOnHero(EnemyState& mob) {
        mob.Object().GetTransform().SetPosition(heroObject->GetTransform().Position());
        // Moving the transform alone reports no contact; the step lets physics find the overlap.
        world.Step();
    }
    void PlaceFar(EnemyState& mob) {
        // The same spot where Spawn leaves a mob, so this also serves to take a mob out of an area
        // again.
        mob.Object().GetTransform().SetPosition({8, 4, 0});
        world.Step();
    }

    // Adds the ability to the Main slot, the one Fire uses, and runs a frame before handing it
    // out. The dynamic_cast makes a template with the wrong ability type fail a check instead of
    // giving a bad pointer.
    template <class A>
    A& AddMain(const platform::ObjectTemplate& tmpl) {
        Ability* ability = heroCombat->AddAbility(tmpl, AbilityOrder::Main);
        EXPECT_NE(ability, nullptr);
        world.Step();
        auto* typed = dynamic_cast<A*>(ability);
        EXPECT_NE(typed, nullptr);
        return *typed;
    }
    void Fire() { heroCombat->ActiveAbility(AbilityOrder::Main); }
    float Speed(EnemyState& mob) { return mob.Object().GetComponent<MobMover>()->GetMoveSpeed(); }
    float Time() const { return world.GetTime().time; }
    /// The kill of `mob` by `killer`, as the mob's state announces it.
    void KillBy(EnemyState& mob, platform::SceneObject* killer) {
        // A reference to the one shared event object, so both fields are set each time and nothing
        // remains from an earlier kill. Only the announcement is made: the mob loses no health
        // here.
        auto& evt = GameSceneEvents::EnemyKilledEvent;
        evt.EnemyKillerObject = killer;
        evt.KilledEnemyUnitState = &mob;
        GlobalEventService::Broadcast(evt);
    }
};

}  // namespace sg::test
