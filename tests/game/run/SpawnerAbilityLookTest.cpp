// The enemy spawner washing the mobs in an active ability's colour, and restarting its spawn
// loop on a game-time change.
#include <gtest/gtest.h>

#include "SpawnerFixture.h"
#include "core/GlobalEventService.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "units/abilities/Ability.h"
#include "units/enemy/Enemy.h"

namespace sg::test {
namespace {

/// An ability that does nothing but carry a look for the mobs.
class LookOnlyAbility : public Ability {
protected:
    // Nothing has to happen here, because the tests broadcast the activity change themselves
    // through Announce.
    void ActiveAbility() override {}
};

class SpawnerAbilityLookTest : public SpawnerFixture {
protected:
    // Runs after the SpawnerFixture constructor, so this template replaces the one set there
    // before any test spawns a mob. Its mobs also carry a sprite renderer, whose material the
    // tests read.
    void SetUp() override {
        spawner->SetMobTemplate(
            platform::ObjectTemplate("Mob", [this](platform::SceneObject& root) {
                root.AddComponent<UnitState>();
                root.AddComponent<MobMover>().Construct(hero.get());
                auto& picture = root.AddComponent<platform::SpriteRenderer>();
                auto& enemy = root.AddComponent<Enemy>();
                enemy.SetMobSpriteRenderer(&picture);
                // The enemy's default and the picture's starting material are the same object, so
                // a look that has been put back can be recognised by its address.
                enemy.SetDefaultMaterial(&ownLook);
                picture.SetMaterial(&ownLook);
            }));
        ownLook.name = "OwnLook";
        spell.name = "Spell";
        auto& object = world.CreateObject("Ability");
        ability = &object.AddComponent<LookOnlyAbility>();
    }
    // Spawns one mob directly, without waiting for the spawn loop.
    platform::SceneObject* Mob() {
        return spawner->SpawnMob(
            std::make_shared<OrdinaryEnemyData>(MobContent("Snail", kEdges, 2.f)));
    }
    // The event is a shared global object, so both fields are filled in before listeners receive
    // it.
    void Announce(bool active) {
        GameSceneEvents::AbilityActivityStatusChangedEvent.Ability = ability;
        GameSceneEvents::AbilityActivityStatusChangedEvent.ActivityStatus = active;
        GlobalEventService::Broadcast(GameSceneEvents::AbilityActivityStatusChangedEvent);
    }
    static const platform::Material* LookOf(platform::SceneObject* mob) {
        return mob->GetComponent<platform::SpriteRenderer>()->GetMaterial();
    }

    platform::Material ownLook, spell;
    LookOnlyAbility* ability = nullptr;
};

// Covers three mobs: one alive before the spell, one spawned during it and one spawned after its
// end.
TEST_F(SpawnerAbilityLookTest, AnActiveSpellTintsLivingAndNewMobsUntilItEnds) {
    ability->SetMobMaterial(&spell);
    platform::SceneObject* before = Mob();
    Announce(true);
    EXPECT_EQ(LookOf(before), &spell);
    platform::SceneObject* during = Mob();
    EXPECT_EQ(LookOf(during), &spell) << "a mob arriving mid-spell takes the look too";
    Announce(false);
    EXPECT_EQ(LookOf(before), &ownLook);
    EXPECT_EQ(LookOf(during), &ownLook);
    EXPECT_EQ(LookOf(Mob()), &ownLook) << "nothing left over for the next mob";
}

// SetMobMaterial is not called here, so the ability becomes active with no material to hand on.
TEST_F(SpawnerAbilityLookTest, AnAbilityWithoutALookForMobsLeavesThemAlone) {
    platform::SceneObject* mob = Mob();
    Announce(true);
    EXPECT_EQ(LookOf(mob), &ownLook);
    EXPECT_EQ(spawner->CurrentMobMaterial(), nullptr);
}

TEST_F(SpawnerAbilityLookTest, GameTimeRestartsTheSpawnLoopUnlessPausedOrTheHeroIsDead) {
    // Gives the loop a kind to spawn, unlocked from zero kills; without it the counts would stay
    // at zero for the wrong reason.
    Kind("Snail", kEdges);
    auto tell = [](bool pause) {
        GameSceneEvents::GameTimeEvent.IsGamePause = pause;
        GlobalEventService::Broadcast(GameSceneEvents::GameTimeEvent);
    };
    tell(true);
    world.RunFor(10);
    EXPECT_EQ(loads, 0) << "paused: every routine stopped, none started";
    tell(false);
    world.RunFor(10);
    // The count so far is the baseline: after the hero's death, the same unpaused event that
    // started spawning above must add nothing in ten more seconds.
    const int spawned = loads;
    EXPECT_GT(spawned, 0);
    // The handler is called directly, so only the spawner learns of the death.
    spawner->OnHeroKilled(GameSceneEvents::HeroKilledEvent);
    tell(false);
    world.RunFor(10);
    EXPECT_EQ(loads, spawned) << "nothing restarts after the hero's death";
}

}  // namespace
}  // namespace sg::test
