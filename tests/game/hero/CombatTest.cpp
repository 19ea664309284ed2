// Hero combat: attack handlers, swings, projectiles, and the attack buttons' cooldowns.
#include "HeroFixture.h"

#include "core/GameSceneEvents.h"
#include "platform/render/Camera.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "units/hero/AttackButton.h"

namespace sg::test {
namespace {

using Combat = HeroFixture;

// Two changes give two events, each carrying only the field that changed. The resets then bring
// back the content's 30 damage and 1 s cooldown. Four cooldown events, one for each handler, raise
// the count from 2 to 6, while the damage reset adds none.
TEST_F(Combat, DamageAndCooldownChangesClampAtZeroAndCarryOnlyTheirOwnField) {
    MakeHero(Content());
    Listener<AttackHandlerParameterChangedEvent> changed;
    HeroAttackHandler& rightDown = *handlers[0];
    // More than the handler's 30 damage, so the result would be negative without the clamp.
    rightDown.ChangeAttackDamage(-100);
    EXPECT_EQ(rightDown.AttackDamage(), 0.f);
    EXPECT_TRUE(journal.Has("Attack RightDown damage changed from 100 to 0"));
    rightDown.ChangeAttackCooldownDuration(-5);
    EXPECT_EQ(rightDown.AttackCooldown(), 0.f);
    ASSERT_EQ(changed.seen.size(), 2u);
    EXPECT_EQ(changed.seen[0].Damage, 0.f);
    EXPECT_FALSE(changed.seen[0].CooldownDuration || changed.seen[0].RangeAttackSpeed);
    EXPECT_EQ(changed.seen[1].CooldownDuration, 0.f);
    EXPECT_FALSE(changed.seen[1].Damage);

    state->ResetToDefaultDamage();
    combat->ResetToDefaultAttackCooldown();
    EXPECT_EQ(rightDown.AttackDamage(), 30.f);
    EXPECT_EQ(rightDown.AttackCooldown(), 1.f);
    EXPECT_EQ(changed.seen.size(), 6u) << "a damage reset is silent, each cooldown reset is not";
}

// Covers both ways to a hit: a turn that waits for its hit frame, and ActivateTriggers, which
// strikes at once. Requesting a turn raises no event by itself; the event comes with the strike.
TEST_F(Combat, AHitInAllDirectionsCreatesFourCollidersRightDownFirst) {
    MakeHero(Content());
    Listener<HeroOnAttackEvent> attacks;
    combat->AttackToRightDown();
    // A second turn before the first one's hit strikes the first at once; the hit frame then
    // strikes the second.
    combat->AttackToLeftUp();
    ASSERT_EQ(attacks.seen.size(), 1u);
    EXPECT_EQ(attacks.seen[0].AttackDirection, AttackDirection::RightDown);
    EXPECT_TRUE(combat->IsStrikePending());
    combat->AttackHit();
    ASSERT_EQ(attacks.seen.size(), 2u);
    EXPECT_EQ(attacks.seen[1].AttackDirection, AttackDirection::LeftUp);
    // The type comes from the content, where both left attacks are ranged.
    EXPECT_EQ(attacks.seen[1].AttackType, AttackType::Range);
    EXPECT_FALSE(combat->IsStrikePending());
    // The hero faces the way of the last requested attack, not of the one that struck first.
    EXPECT_EQ(hero->SceneObject().GetComponent<PlayerMover>()->MovementSide(), Side::Left);

    // Emptied so that the count below covers the four-way strike alone.
    attacks.seen.clear();
    triggers->ActivateTriggers(AttackDirection::All);
    ASSERT_EQ(attacks.seen.size(), 4u);
    EXPECT_EQ(attacks.seen.front().AttackDirection, AttackDirection::RightDown);
    EXPECT_EQ(attacks.seen.back().AttackDirection, AttackDirection::LeftUp);
    // All stands for the four handlers in turn and has none of its own, so looking it up gives
    // null.
    EXPECT_EQ(triggers->GetTrigger(AttackDirection::All), nullptr);
}

// The mobs stand 0.3 apart with bodies of radius 0.5, so one swing of radius 0.5 reaches both.
// Each goes from 100 to 70 by the 30 damage of the right-down attack.
TEST_F(Combat, ASwingDamagesEveryMobItTouchesAndEndsAfterAnEighthOfASecond) {
    MakeHero(Content());
    auto& a = MakeMob("SpiderA", {0, 0});
    auto& b = MakeMob("SpiderB", {0.3f, 0});
    world.Step();
    // The reference turns empty once the object is destroyed, which is how the end of the swing is
    // seen below.
    platform::ObjectRef swing = handlers[0]->Activate();
    ASSERT_TRUE(swing);
    world.Step();
    EXPECT_EQ(a.Health(), 70.f);
    EXPECT_EQ(b.Health(), 70.f);
    // The life of an eighth of a second is bracketed: after one frame and 0.1 s the swing is still
    // there, and after another 0.1 s it is gone.
    world.RunFor(0.1f);
    EXPECT_TRUE(swing);
    world.RunFor(0.1f);
    EXPECT_FALSE(swing);
}

TEST_F(Combat, ABouncingProjectileBouncesTenTimesThenLeavesAtTheNextExit) {
    // The projectile bounces off the edges of what the camera sees, so a camera has to exist
    // before the shot flies.
    world.CreateObject("Camera").AddComponent<platform::Camera>();
    MakeHero(Content());
    // Handler 3 is left-up, whose attack is ranged and whose attack place is turned to 135
    // degrees.
    platform::ObjectRef shot = handlers[3]->Activate();
    ASSERT_TRUE(shot);
    auto* projectile = shot->GetComponent<HeroRangeAttackColliderHandler>();
    projectile->SetBounce(true);
    EXPECT_EQ(projectile->ShotSpeed(), 5.f);

    // Flying at 135 degrees inside a 5-unit-high screen it meets an edge about once a second.
    int frames = 0;
    // Stops when the projectile gives up bouncing. The cap on frames keeps a shot that bounces
    // forever from hanging the test.
    while (shot && projectile->IsBounce() && frames < 60 * 60) {
        world.Step();
        ++frames;
    }
    // Running out of bounces must not destroy the shot by itself; only the next exit does.
    ASSERT_TRUE(shot);
    EXPECT_EQ(projectile->BounceLimit(), 0);
    EXPECT_FALSE(projectile->IsBounce());
    // Each exit puts it back on the edge; the last one no longer turns it, so it is one
    // frame's flight past the edge now.
    platform::Rect seen = platform::Camera::Main(world)->VisibleRect();
    // Grows the view by 0.1 on each side, so the size grows by 0.2. At 5 units a second a 1/60 s
    // frame moves the shot about 0.083, which fits in the margin.
    seen = {seen.x - 0.1f, seen.y - 0.1f, seen.w + 0.2f, seen.h + 0.2f};
    EXPECT_TRUE(seen.Contains(shot->GetTransform().Position().xy()));
    world.RunFor(5);
    EXPECT_FALSE(shot) << "the exit after the last bounce ends it";
}

/// Four attack zones wired to the hero, without a canvas: presses come through OnClicked.
class Buttons : public HeroFixture {
protected:
    // Lives as long as the test, so zones made a second time read what the first ones saved.
    platform::MemoryPreferenceStore prefs;
    // Same order as the fixture's handlers: right-down, right-up, left-down, left-up.
    AttackButton* zones[4] = {};
    platform::UiImage* arrows[4] = {};

    // May be called again within a test; the arrays then point at the new zones.
    void MakeZones() {
        const AttackDirection dirs[4] = {AttackDirection::RightDown, AttackDirection::RightUp,
                                         AttackDirection::LeftDown, AttackDirection::LeftUp};
        for (int i = 0; i < 4; ++i) {
            auto& zone = world.CreateObject("Zone");
            // Kept inactive until the direction, images, hero and preferences are set, so the
            // button does not start without them.
            zone.SetActive(false);
            zone.AddComponent<platform::Button>();
            zone.AddComponent<platform::CanvasGroup>();
            auto& picture = zone.AddComponent<platform::UiImage>();
            arrows[i] = &world.CreateObject("Arrow", &zone).AddComponent<platform::UiImage>();
            auto& fill = world.CreateObject("Fill", &zone).AddComponent<platform::UiImage>();
            zones[i] = &zone.AddComponent<AttackButton>();
            zones[i]->SetAttackDirection(dirs[i]);
            zones[i]->SetImages(&picture, arrows[i], &fill);
            zones[i]->Construct(hero, &prefs);
            zone.SetActive(true);
        }
        world.Step();
        combat->Initialization();  // the cooldowns reach the zones now that they listen
    }
    // Reads the request and clears it. The bare controller from SetUp has no transition to consume
    // the bool, so without the clearing an old press would look like a new one.
    bool Requested(const char* boolName) {
        auto* animator = hero->HeroAnimation()->GetAnimator();
        const bool on = animator->GetBool(boolName);
        animator->SetBool(boolName, false);
        return on;
    }
    void Kill(AttackDirection direction, platform::SceneObject& killer) {
        // The shared event is filled in full before each broadcast, because it still holds the
        // values of the previous kill.
        auto& e = GameSceneEvents::EnemyKilledEvent;
        e.AttackDirection = direction;
        e.EnemyKillerObject = &killer;
        GlobalEventService::Broadcast(e);
    }
    void SetUp() override {
        // The base goes first: it registers the attack templates and makes the debug service that
        // MakeHero hands to the hero.
        HeroFixture::SetUp();
        MakeHero(Content());
        // A controller with the four request bools and a single state is enough, since these tests
        // look at requests and not at pictures.
        auto controller = std::make_shared<platform::AnimatorController>("Hero");
        for (const char* b : {HeroAnimation::_ATTACK_TO_RIGHT_DOWN_BOOL_NAME,
                              HeroAnimation::_ATTACK_TO_RIGHT_UP_BOOL_NAME,
                              HeroAnimation::_ATTACK_TO_LEFT_DOWN_BOOL_NAME,
                              HeroAnimation::_ATTACK_TO_LEFT_UP_BOOL_NAME})
            controller->AddBool(b);
        controller->AddState("Idle");
        auto& animator = hero->SceneObject().AddComponent<platform::Animator>(controller);
        hero->HeroAnimation()->SetAnimator(&animator);
    }
};

TEST_F(Buttons, CooldownsArePerDirectionAndIgnoreRepeatedPresses) {
    MakeZones();
    EXPECT_EQ(zones[0]->CooldownDuration(), 1.f);
    zones[0]->OnClicked();
    EXPECT_TRUE(Requested("IsRightDownAttack"));
    world.RunFor(0.5f);
    zones[0]->OnClicked();
    EXPECT_FALSE(Requested("IsRightDownAttack")) << "a second press inside the cooldown";
    zones[3]->OnClicked();
    EXPECT_TRUE(Requested("IsLeftUpAttack")) << "other directions are not blocked";
    // In all 1.15 s since the first press, past the 1.1 s needed. Had the ignored press at 0.5 s
    // restarted the cooldown, it would still be running here.
    world.RunFor(0.65f);  // 1 s of cooldown and its 0.1 s ending are over
    EXPECT_FALSE(zones[0]->IsCooldownActive());
    zones[0]->OnClicked();
    EXPECT_TRUE(Requested("IsRightDownAttack"));
}

// Left-down has a 2 s cooldown, so finding it over after 0.15 s can only come from the kill.
// Right-down has 1 s and must still be running.
TEST_F(Buttons, AHeroKillEndsOnlyItsOwnDirectionsCooldownATenthOfASecondLater) {
    MakeZones();
    zones[0]->OnClicked();
    zones[2]->OnClicked();
    auto& bomb = world.CreateObject("Bomb");
    world.Step();
    Kill(AttackDirection::RightDown, bomb);
    Kill(AttackDirection::LeftDown, hero->SceneObject());
    // The kill does not free the zone at once; the short ending runs first.
    EXPECT_TRUE(zones[2]->IsCooldownActive());
    world.RunFor(0.15f);
    EXPECT_FALSE(zones[2]->IsCooldownActive());
    EXPECT_TRUE(zones[0]->IsCooldownActive()) << "a bomb's kill changes nothing";
    EXPECT_EQ(zones[2]->CooldownFill(), 0.f);
}

// Left-up has no cooldown of its own, so only the 0.1 s ending blocks it.
TEST_F(Buttons, AZeroCooldownStillBlocksUntilItsEndingHasRun) {
    MakeZones();
    EXPECT_EQ(zones[3]->CooldownDuration(), 0.f);
    zones[3]->OnClicked();
    // Called only to drop the first press's request, so the next check sees the second press
    // alone.
    Requested("IsLeftUpAttack");
    world.Step();
    zones[3]->OnClicked();
    EXPECT_FALSE(Requested("IsLeftUpAttack"));
    world.RunFor(0.15f);
    zones[3]->OnClicked();
    EXPECT_TRUE(Requested("IsLeftUpAttack"));
}

TEST_F(Buttons, TrainingArrowsShowUntilTheirFadeIsOverAndNeverAgain) {
    MakeZones();
    EXPECT_TRUE(arrows[0]->Object().ActiveSelf());
    for (auto* zone : zones) zone->TrainingBegin();
    // Nothing is saved at 29 s and the flag is set by 30.2 s, so it is written when the arrows are
    // done, not when training begins.
    world.RunFor(29);
    EXPECT_FALSE(prefs.HasKey(AttackButton::GAME_PLAY_EDUCATION_TRAINING_PREFS));
    world.RunFor(1.2f);
    EXPECT_EQ(prefs.GetInt(AttackButton::GAME_PLAY_EDUCATION_TRAINING_PREFS), 1);
    EXPECT_FALSE(arrows[0]->Object().ActiveSelf());

    // The old zones must be gone before new ones are made. The step lets the destruction take
    // effect, and the saved flag then hides the new arrows from the start.
    for (auto* zone : zones) world.Destroy(&zone->Object());
    world.Step();
    MakeZones();
    EXPECT_FALSE(arrows[1]->Object().ActiveSelf());
    EXPECT_EQ(zones[1]->Object().GetComponent<platform::CanvasGroup>()->Alpha(), 0.f);
    zones[1]->OnClicked();
    EXPECT_TRUE(Requested("IsRightUpAttack")) << "an invisible zone still attacks";
}

}  // namespace
}  // namespace sg::test
