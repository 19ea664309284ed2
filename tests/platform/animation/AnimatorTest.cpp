// Animator playback on a stepped world: triggers, booleans, exit times, events, sprite and
// property tracks, state behaviours, Play, speed and disabling.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteTarget.h"

using namespace sg::platform;

namespace {

// Drives an Animator frame by frame and checks what reaches the components beside it. HeroLike
// builds a small controller graph, and Rig puts an Animator for a given controller on one object
// together with a sprite probe and an event log. Tests set parameters, step the world and compare
// the logs. The first step enters the default state at time 0, so a state's time is one frame
// behind the number of steps since it became due; many of the frame counts below rest on this.
constexpr float kFrame = 1.f / 60.f;
using Log = std::vector<std::string>;

// Appends every call, including repeats of the same name, so needless sprite writes show up. The
// view is copied into a string because its text need not outlive the call.
struct SpriteProbe : Component, ISpriteTarget {
    Log shown;
    void SetSpriteName(std::string_view name) override { shown.emplace_back(name); }
};

// Events and frame numbers are parallel lists, one entry in each per event. An integer argument is
// added as a suffix unless it is 0: AttackHit stays bare, while an argument of 1 gives
// SetAttackStartAnimationFrame:1.
struct EventLog : Component, IAnimationEventReceiver {
    Log events;
    std::vector<uint64_t> frames;
    std::function<void(const AnimationEvent&)> react;
    void OnAnimationEvent(const AnimationEvent& e) override {
        events.push_back(e.functionName +
                         (e.intParameter ? ":" + std::to_string(e.intParameter) : ""));
        frames.push_back(GetWorld().GetTime().frameCount);
        // Runs after the event is recorded, so events caused by a state change in the callback are
        // logged behind the one that triggered it.
        if (react) react(e);
    }
};

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop,
                                    std::vector<AnimationEvent> events = {},
                                    std::vector<SpriteKey> sprites = {}) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    c->events = std::move(events);
    c->sprites = std::move(sprites);
    // Has to follow the assignments above, or the lists would not be sorted. Tracks that a test
    // adds to the returned clip later are not covered by this call.
    c->Sort();
    return c;
}

AnimationEvent Ev(float time, std::string fn, int arg = 0) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(fn);
    e.intParameter = arg;
    return e;
}

// Writes to a log owned by the test, which must outlive the animator that runs the behaviour.
struct CountingBehaviour : StateBehaviour {
    Log* log;
    std::string tag;
    CountingBehaviour(Log* l, std::string t) : log(l), tag(std::move(t)) {}
    void OnStateEnter(Animator&) override { log->push_back(tag + " enter"); }
    void OnStateExit(Animator&) override { log->push_back(tag + " exit"); }
};

/// What the hero's reset state does: clears the attack booleans on entry.
struct ResetAttack : StateBehaviour {
    void OnStateEnter(Animator& a) override { a.SetBool("IsRightDownAttack", false); }
};

// Idle <-> Attack on a boolean, Attack -> Reset by exit time, Reset -> Idle by exit time;
// Ability from any state on a trigger, back on another trigger.
std::shared_ptr<AnimatorController> HeroLike(Log* behaviourLog = nullptr) {
    auto c = std::make_shared<AnimatorController>("HeroLike");
    c->AddBool("IsRightDownAttack")
        .AddTrigger("AbilityStartTrigger")
        .AddTrigger("AbilityEndTrigger");
    c->AddState("Idle",
                Clip("Idle", 1, true, {Ev(0, "SetIdleStartAnimationFrame")}, {{0, "idle"}}));
    // The end event lies exactly on the clip length of 0.5 s, where exit time 1 is reached too, so
    // it also tests that the event comes before the transition.
    c->AddState("Attack", Clip("Attack", 0.5f, false,
                               {Ev(0, "SetAttackStartAnimationFrame", 1), Ev(0.25f, "AttackHit"),
                                Ev(0.5f, "SetAttackEndAnimationFrame", 1)},
                               {{0, "attack_start"}, {0.25f, "attack_end"}}));
    // Zero length means the exit time is met at once: Reset is entered, its behaviour clears the
    // boolean, and the animator moves on to Idle in the same frame.
    c->AddState("Reset", Clip("Reset", 0, false));
    c->AddState("Ability", Clip("Ability", 2, true));
    // A factory rather than an instance, so each call yields a new object with its own owner.
    c->AddBehaviour("Reset", {"ResetAttack", [] { return std::make_unique<ResetAttack>(); }});
    if (behaviourLog)
        c->AddBehaviour("Attack", {"Count", [behaviourLog] {
                                       return std::make_unique<CountingBehaviour>(behaviourLog,
                                                                                  "attack");
                                   }});
    c->AddTransition("Idle", "Attack").conditions = {{"IsRightDownAttack", true}};
    // Exit time is measured in clip lengths, not seconds: 1 means one full pass, here 0.5 s.
    c->AddTransition("Attack", "Reset").exitTime = 1.f;
    c->AddTransition("Reset", "Idle").exitTime = 1.f;
    // This applies in Ability as well; consuming the trigger is what keeps the state from being
    // entered again on each frame.
    c->AddAnyStateTransition("Ability").conditions = {{"AbilityStartTrigger", true}};
    c->AddTransition("Ability", "Idle").conditions = {{"AbilityEndTrigger", true}};
    // EXPECT instead of ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(c->Validate().empty());
    return c;
}

// Member order matters: the world must exist before the object, and the object before its
// components. The references point into the world, so they must not be used once the object is
// destroyed.
struct Rig {
    World world;
    SceneObject& object = world.CreateObject("hero");
    SpriteProbe& sprite = object.AddComponent<SpriteProbe>();
    EventLog& log = object.AddComponent<EventLog>();
    Animator& animator;
    explicit Rig(std::shared_ptr<const AnimatorController> c)
        : animator(object.AddComponent<Animator>(std::move(c))) {}
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

TEST(Animator, EntersTheDefaultStateOnTheFirstFrame) {
    Rig r(HeroLike());
    EXPECT_EQ(r.animator.CurrentStateName(), "Idle");
    EXPECT_TRUE(r.log.events.empty());
    r.Frames(1);
    EXPECT_EQ(r.log.events, (Log{"SetIdleStartAnimationFrame"}));
    EXPECT_EQ(r.sprite.shown, (Log{"idle"}));
    // Frame 1 is time 0, so 59 more reach 59/60 s, just short of the one-second loop.
    r.Frames(59);
    EXPECT_EQ(r.log.events.size(), 1u);
    r.Frames(1);  // the looping idle starts its second pass: its frame-0 event fires again
    EXPECT_EQ(r.log.events.size(), 2u);
    EXPECT_EQ(r.sprite.shown.size(), 1u);  // the same key stays: the picture is not re-set
}

TEST(Animator, BooleanStartsTheAttackWhichPlaysOnceThroughTheResetState) {
    Rig r(HeroLike());
    r.Frames(1);
    r.log.events.clear();
    r.animator.SetBool("IsRightDownAttack", true);
    r.Frames(1);
    EXPECT_EQ(r.animator.CurrentStateName(), "Attack");
    EXPECT_EQ(r.log.events, (Log{"SetAttackStartAnimationFrame:1"}));
    r.Frames(15);  // 0.25 s into the attack
    EXPECT_EQ(r.log.events.back(), "AttackHit");
    // One frame enters Idle, one enters Attack at time 0, and 15 more reach 0.25 s: 1 + 1 + 15 =
    // 17.
    EXPECT_EQ(r.log.frames.back(), 17u);
    r.Frames(15);
    // End event, then Reset (which clears the boolean) and straight on to Idle.
    EXPECT_EQ(r.log.events, (Log{"SetAttackStartAnimationFrame:1", "AttackHit",
                                 "SetAttackEndAnimationFrame:1", "SetIdleStartAnimationFrame"}));
    EXPECT_EQ(r.animator.CurrentStateName(), "Idle");
    EXPECT_FALSE(r.animator.GetBool("IsRightDownAttack"));
    EXPECT_EQ(r.sprite.shown, (Log{"idle", "attack_start", "attack_end", "idle"}));
    // Two further seconds would leave room for more attacks if the boolean were still set.
    r.Frames(120);
    EXPECT_EQ(std::count(r.log.events.begin(), r.log.events.end(), "AttackHit"), 1);
}

TEST(Animator, TriggerFiresOnceAndIsConsumed) {
    Log behaviour;
    Rig r(HeroLike(&behaviour));
    r.Frames(1);
    r.animator.SetTrigger("AbilityStartTrigger");
    EXPECT_TRUE(r.animator.IsTriggerSet("AbilityStartTrigger"));
    r.Frames(1);
    EXPECT_EQ(r.animator.CurrentStateName(), "Ability");
    EXPECT_FALSE(r.animator.IsTriggerSet("AbilityStartTrigger"));
    r.Frames(10);
    // The frame that enters the state counts as time 0, so ten later frames give exactly ten frame
    // lengths.
    EXPECT_FLOAT_EQ(r.animator.StateTime(), 10 * kFrame);  // not re-entered every frame
    r.animator.SetTrigger("AbilityEndTrigger");
    r.Frames(1);
    EXPECT_EQ(r.animator.CurrentStateName(), "Idle");
    // A trigger set where no transition uses it waits until one can.
    r.animator.SetTrigger("AbilityEndTrigger");
    r.Frames(5);
    EXPECT_TRUE(r.animator.IsTriggerSet("AbilityEndTrigger"));
    // Withdraws the waiting trigger by hand, as no transition out of Idle would consume it.
    r.animator.ResetTrigger("AbilityEndTrigger");
    EXPECT_FALSE(r.animator.IsTriggerSet("AbilityEndTrigger"));
}

TEST(Animator, AnyStateTransitionCanInterruptAnAttackAndBehavioursSeeEnterAndExit) {
    Log behaviour;
    Rig r(HeroLike(&behaviour));
    r.Frames(1);
    r.animator.SetBool("IsRightDownAttack", true);
    // The first of these frames enters Attack, so its time is 4/60 s, well before the hit at 0.25
    // s.
    r.Frames(5);
    r.animator.SetTrigger("AbilityStartTrigger");
    // Half a second is long enough for the hit to have fired had the attack kept running.
    r.Frames(30);
    EXPECT_EQ(r.animator.CurrentStateName(), "Ability");
    EXPECT_EQ(behaviour, (Log{"attack enter", "attack exit"}));
    EXPECT_EQ(std::count(r.log.events.begin(), r.log.events.end(), "AttackHit"), 0);
}

TEST(Animator, OneHugeFrameFiresEveryEventOnceInOrderAndFollowsExitTimes) {
    Rig r(HeroLike());
    r.Frames(1);
    r.animator.SetBool("IsRightDownAttack", true);
    r.Frames(1);
    // Drops the attack's start event, so the log holds only what the large steps produce.
    r.log.events.clear();
    r.world.Step(0.3f);  // past the hit, not yet at the end
    EXPECT_EQ(r.log.events, (Log{"AttackHit"}));
    r.world.Step(5.f);  // through the end, Reset, and Idle's passes: Idle entered with leftover
    EXPECT_EQ(r.animator.CurrentStateName(), "Idle");
    ASSERT_GE(r.log.events.size(), 2u);
    EXPECT_EQ(r.log.events[0], "AttackHit");
    EXPECT_EQ(r.log.events[1], "SetAttackEndAnimationFrame:1");
    EXPECT_EQ(std::count(r.log.events.begin(), r.log.events.end(), "SetAttackEndAnimationFrame:1"),
              1);
    // Idle (1 s loop) got the remaining ~4.2 s: entry plus 4 more passes.
    EXPECT_EQ(std::count(r.log.events.begin(), r.log.events.end(), "SetIdleStartAnimationFrame"),
              5);
    // The attack runs for 0.3 + 5 = 5.3 s in total, of which it uses 0.5 and Reset none. Idle gets
    // the other 4.8 s, with passes starting at 0, 1, 2, 3 and 4 s, hence five start events.
    EXPECT_NEAR(r.animator.StateTime(), 5.3f - 0.5f, 1e-4f);  // not wrapped
}

TEST(Animator, EventsAtFramesOfALoopingClipFireOncePerPass) {
    auto c = std::make_shared<AnimatorController>("Loop");
    // The last event sits on the loop point, where it could easily be lost or fired twice as one
    // pass ends and the next begins.
    c->AddState("Spin", Clip("Spin", 0.5f, true, {Ev(0.1f, "a"), Ev(0.4f, "b"), Ev(0.5f, "end")}));
    Rig r(c);
    r.Frames(1);
    r.Frames(60);  // two passes
    EXPECT_EQ(r.log.events, (Log{"a", "b", "end", "a", "b", "end"}));
    r.world.Step(1.f);  // two more passes in one frame
    EXPECT_EQ(r.log.events.size(), 12u);
    // With three events per pass, index 9 opens the fourth pass, so order also holds across passes
    // within a single step.
    EXPECT_EQ(r.log.events[9], "a");
}

TEST(Animator, ReceiverMayChangeStateFromAnEventAndTheRestOfTheOldClipIsDropped) {
    auto c = std::make_shared<AnimatorController>("Jump");
    c->AddState("A", Clip("A", 1, false, {Ev(0.1f, "jump"), Ev(0.2f, "late")}));
    c->AddState("B", Clip("B", 1, false, {Ev(0, "b")}));
    Rig r(c);
    // Switches state while the animator is still delivering events. The 0.5 s step spans both 0.1
    // and 0.2 s, so "late" would follow if the old clip's remaining events were kept.
    r.log.react = [&](const AnimationEvent& e) {
        if (e.functionName == "jump") r.animator.Play("B");
    };
    r.Frames(1);
    r.world.Step(0.5f);
    EXPECT_EQ(r.log.events, (Log{"jump", "b"}));
    EXPECT_EQ(r.animator.CurrentStateName(), "B");
}

TEST(Animator, ExitTimeWithConditionWaitsForBoth) {
    auto c = std::make_shared<AnimatorController>("Wait");
    c->AddBool("Go");
    c->AddState("A", Clip("A", 1, false));
    c->AddState("B", Clip("B", 1, false));
    auto& t = c->AddTransition("A", "B");
    t.exitTime = 0.5f;
    t.conditions = {{"Go", true}};
    Rig r(c);
    r.animator.SetBool("Go", true);
    // Time 0 plus 29 frames is 29/60 s, about 0.483 and below the exit time; the next frame
    // reaches 0.5 s exactly.
    r.Frames(1 + 29);
    EXPECT_EQ(r.animator.CurrentStateName(), "A");
    r.Frames(1);
    EXPECT_EQ(r.animator.CurrentStateName(), "B");

    // Both rigs share one controller, yet Go is false here: parameter values belong to the
    // animator, not to the controller.
    Rig late(c);
    late.Frames(90);
    EXPECT_EQ(late.animator.CurrentStateName(), "A");  // exit time passed, condition did not
    // Normalized time runs past 1 on a clip that does not loop. The clip is 1 s long, so it equals
    // the seconds played: 89/60, about 1.48.
    EXPECT_FLOAT_EQ(late.animator.NormalizedTime(), 89 * kFrame);
    late.animator.SetBool("Go", true);
    late.Frames(1);
    EXPECT_EQ(late.animator.CurrentStateName(), "B");
}

TEST(Animator, FloatTracksWriteBoundPropertiesAndSpeedScalesTime) {
    auto clip = Clip("Fade", 1, false);
    clip->properties.push_back({"alpha", {{0, 1}, {1, 0}}, false});
    // Nothing is bound to this name; the track must be passed over without disturbing alpha.
    clip->properties.push_back({"unbound", {{0, 5}}, false});
    auto c = std::make_shared<AnimatorController>("Fade");
    c->AddState("Fade", clip);
    Rig r(c);
    float alpha = -1;
    r.animator.BindProperty("alpha", [&](float v) { alpha = v; });
    r.animator.SetSpeed(2);
    r.Frames(1);
    EXPECT_EQ(alpha, 1.f);
    // 15 frames at speed 2 make 0.5 s of clip time, halfway between the keys 1 and 0.
    r.Frames(15);
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    r.Frames(30);
    EXPECT_EQ(alpha, 0.f);  // held at the end
    // Scale 0 freezes the animator until it switches to real time; the speed of 2 still applies
    // then, hence the factor in the last check.
    r.world.SetTimeScale(0);
    const float t = r.animator.StateTime();
    r.Frames(10);
    EXPECT_EQ(r.animator.StateTime(), t);
    r.animator.SetUseRealTime(true);
    r.Frames(10);
    EXPECT_FLOAT_EQ(r.animator.StateTime(), t + 2 * 10 * kFrame);
}

TEST(Animator, DisablingResetsToTheDefaultStateAndParameters) {
    Rig r(HeroLike());
    r.Frames(1);
    r.animator.SetBool("IsRightDownAttack", true);
    r.Frames(3);
    EXPECT_EQ(r.animator.CurrentStateName(), "Attack");
    r.object.SetActive(false);
    r.Frames(3);
    EXPECT_EQ(r.animator.CurrentStateName(), "Idle");
    EXPECT_FALSE(r.animator.GetBool("IsRightDownAttack"));
    // Cleared so that the start event seen next can come only from entering Idle again after
    // reactivation.
    r.log.events.clear();
    r.object.SetActive(true);
    r.Frames(1);
    EXPECT_EQ(r.log.events, (Log{"SetIdleStartAnimationFrame"}));
}

TEST(Animator, UnknownNamesAreIgnoredAndDestroyedObjectsStopPlaying) {
    Rig r(HeroLike());
    r.animator.SetBool("NoSuchBool", true);
    r.animator.SetTrigger("IsRightDownAttack");  // a boolean, not a trigger
    r.animator.Play("NoSuchState");
    EXPECT_FALSE(r.animator.GetBool("NoSuchBool"));
    EXPECT_FALSE(r.animator.GetBool("IsRightDownAttack"));
    r.Frames(1);
    EXPECT_EQ(r.animator.CurrentStateName(), "Idle");
    EXPECT_EQ(AnimationSystem::Of(r.world).Count(), 1);
    r.world.Destroy(&r.object);
    // The count is read after two more frames, not straight after Destroy. From here on the rig's
    // object and component references are off limits.
    r.Frames(2);
    EXPECT_EQ(AnimationSystem::Of(r.world).Count(), 0);

    World w;  // an Animator without a controller does nothing
    auto& bare = w.CreateObject("bare").AddComponent<Animator>();
    w.Step(kFrame);
    EXPECT_EQ(bare.CurrentStateName(), "");
}

}  // namespace

namespace {

// State names need not be unique when states are added, so one AddBehaviour call has to serve both
// Attack states. If the factory were moved into the first match, the second would be left with an
// empty one.
TEST(AnimatorController, ABehaviourReachesEveryStateOfItsNameWithAWorkingFactory) {
    AnimatorController c("Twins");
    c.AddState("Attack");
    c.AddState("Attack");
    c.AddState("Idle");
    c.AddBehaviour("Attack", {"ResetAttack", [] { return std::make_unique<ResetAttack>(); }});
    int withBehaviour = 0;
    for (const AnimatorState& state : c.States()) {
        if (state.name != "Attack") {
            EXPECT_TRUE(state.behaviours.empty());
            continue;
        }
        ASSERT_EQ(state.behaviours.size(), 1u);
        EXPECT_EQ(state.behaviours[0].name, "ResetAttack");
        ASSERT_TRUE(state.behaviours[0].make) << "each state has a factory of its own";
        EXPECT_NE(state.behaviours[0].make(), nullptr);
        ++withBehaviour;
    }
    // Guards against a loop that passes without having checked both Attack states.
    EXPECT_EQ(withBehaviour, 2);
}

}  // namespace
