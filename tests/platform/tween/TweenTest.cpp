// Tweens on a world stepped with fixed frames: end values, clocks, loops, sequences, callbacks,
// killing, owner destruction, awaiting inside routines, and the easing curves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

using namespace sg::platform;

namespace {

// Sixty of these steps make one second, so a half-second tween takes thirty.
constexpr float kFrame = 1.f / 60.f;

// Carries no data. It gives the awaiting test a component on which to start routines.
struct Host : Component {};

// One point on a curve: the value expected at time t for the given ease and parameter.
struct EaseCase {
    Ease ease;
    float param;
    float t;
    float expected;
};

TEST(Ease, EndpointsAndKnownMidpoints) {
    const float nan = kEaseDefaultParam;
    // The midpoints follow from the formulas: quadratic out at 0.5 is 1 - 0.5 * 0.5 = 0.75, and
    // quadratic in is 0.5 * 0.5 = 0.25.
    const EaseCase cases[] = {
        {Ease::Default, nan, 0.5f, 0.75f},  // QuadOut
        {Ease::QuadOut, nan, 0.5f, 0.75f},
        {Ease::Linear, nan, 0.25f, 0.25f},
        {Ease::QuadIn, nan, 0.5f, 0.25f},
        {Ease::SineInOut, nan, 0.5f, 0.5f},
        {Ease::BounceOut, nan, 0.5f, 0.765625f},
        {Ease::BackIn, nan, 0.5f, -0.0876975f},  // dips below the start
        {Ease::BackOut, nan, 0.5f, 1.0876975f},  // overshoots the end
        {Ease::Flash, 2, 0.5f, 1.f},             // to the end at half time ...
        {Ease::Flash, 2, 0.75f, 0.5f},           // ... and back
        {Ease::Flash, 3, 1.f / 3, 1.f},
        {Ease::FlashOut, 1, 0.5f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.ease)) + " t=" + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t, c.param), c.expected, 1e-5f);
        EXPECT_EQ(Evaluate(c.ease, 0, c.param), 0.f);
        // Times before the start are held at 0, and times past 1 are held at the end value further
        // down.
        EXPECT_EQ(Evaluate(c.ease, -1, c.param), 0.f);
    }
    // Uses the default parameter throughout. The end must be exactly 1, not merely close, because
    // the tween tests compare final values with ==.
    for (Ease e : {Ease::Default, Ease::Linear, Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut,
                   Ease::SineInOut, Ease::BackIn, Ease::BackOut, Ease::BounceOut, Ease::Flash,
                   Ease::FlashIn, Ease::FlashOut}) {
        EXPECT_EQ(Evaluate(e, 1), 1.f) << ToString(e);
        EXPECT_EQ(Evaluate(e, 2), 1.f) << ToString(e);
        EXPECT_EQ(EaseFromString(ToString(e)), e);
    }
    EXPECT_EQ(Evaluate(Ease::Flash, 1, 2), 0.f);  // an even flash count ends on the start
    EXPECT_EQ(Evaluate(Ease::FlashIn, 1, 4), 0.f);
    EXPECT_FALSE(EaseFromString("Wobble").has_value());
}

TEST(Tween, ReachesItsEndValueExactlyOnTheLastFrame) {
    World w;
    auto& o = w.CreateObject("o");
    o.GetTransform().SetLocalPosition({10, 0, 0});
    float value = 3;
    auto t = TweenFloat(o, value, 7, 1.f);
    auto p = TweenLocalPosition(o, {0, 5, 1}, 0.5f).SetEase(Ease::BackIn);
    int completions = 0;
    t.OnComplete([&] { ++completions; });
    w.Step(kFrame);
    EXPECT_GT(value, 3);
    // Starts at 1 because one step has already run, which makes 30 frames, the whole of the
    // half-second move.
    for (int i = 1; i < 30; ++i) w.Step(kFrame);
    EXPECT_EQ(o.GetTransform().LocalPosition(), (Vec3{0, 5, 1}));
    EXPECT_FALSE(p.IsActive());
    EXPECT_LT(value, 7);
    // Adds 29 frames for a total of 59, so the one-second tween must still be active, and the
    // single step after it is the sixtieth.
    for (int i = 30; i < 59; ++i) w.Step(kFrame);
    EXPECT_TRUE(t.IsActive());
    w.Step(kFrame);
    EXPECT_EQ(value, 7.f);
    EXPECT_TRUE(t.IsComplete());
    // Runs on past the end to show that the callback is not repeated and that finished tweens
    // leave the system.
    w.RunFor(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenSystem::Of(w).ActiveCount(), 0);
}

TEST(Tween, BigFrameStepsLandOnTheEndValue) {
    World w;
    auto& o = w.CreateObject("o");
    auto t = TweenScale(o, 2.f, 0.3f).SetEase(Ease::BounceOut);
    w.Step(0.1f);
    // Overshoots the 0.3 second duration by 4.8 seconds. The scale must stop at the target instead
    // of being extrapolated.
    w.Step(5.f);
    EXPECT_EQ(o.GetTransform().LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_TRUE(t.IsComplete());
}

TEST(Tween, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    World w;
    auto& o = w.CreateObject("o");
    float game = 0, real = 0;
    TweenFloat(o, game, 1, 0.5f);
    // SetUpdate(true) moves this tween to real time, while the one above stays on game time.
    TweenFloat(o, real, 1, 0.5f).SetUpdate(true);
    w.SetTimeScale(0);
    w.RunFor(1);
    EXPECT_EQ(game, 0.f);
    EXPECT_EQ(real, 1.f);
    w.SetTimeScale(0.5f);
    // Half a real second at half speed is 0.25 game seconds, the middle of a 0.5 second tween, so
    // the expected value is the default curve at 0.5.
    w.RunFor(0.5f);
    EXPECT_NEAR(game, Evaluate(Ease::Default, 0.5f), 1e-4f);
    w.RunFor(0.5f);
    EXPECT_EQ(game, 1.f);
}

TEST(Tween, TimeScaleTweenOnRealTimeCompletesWhileGoingToZero) {
    World w;
    std::vector<float> logged;
    // Changes the clock scale itself. On game time the tween would slow itself down as the scale
    // fell, so it has to run on real time to finish.
    TweenFloat(
        w, [&] { return w.TimeScale(); }, [&](float v) { w.SetTimeScale(v); }, 0, 0.25f)
        .SetUpdate(true)
        .OnComplete([&] { logged.push_back(w.TimeScale()); });
    w.RunFor(0.5f);
    EXPECT_EQ(logged, std::vector<float>{0.f});
}

TEST(Tween, DelayHoldsTheStartAndCapturesTheValueWhenItEnds) {
    World w;
    auto& o = w.CreateObject("o");
    float v = 0;
    auto t = TweenFloat(o, v, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    w.RunFor(0.25f);
    v = 4;  // changed during the delay: the tween starts from here
    w.RunFor(0.25f);
    // At the end of the delay the value is still the 4 set from outside, not the 0 it had when the
    // tween was created.
    EXPECT_NEAR(v, 4, 1e-4f);
    w.RunFor(0.5f);
    // Halfway from 4 to 10 is 7. A start captured at creation would give 5 instead.
    EXPECT_NEAR(v, 7, 1e-3f);
    w.RunFor(0.5f);
    EXPECT_EQ(v, 10.f);
}

TEST(Tween, LoopsRestartYoyoAndForever) {
    World w;
    auto& o = w.CreateObject("o");
    float restart = 0, yoyo = 0, forever = 0;
    int done = 0;
    TweenFloat(o, restart, 1, 1).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++done; });
    TweenFloat(o, yoyo, 1, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    auto f = TweenFloat(o, forever, 1, 1).SetEase(Ease::Linear).SetLoops(-1);
    // In the middle of the second loop both kinds pass 0.5, so this point cannot tell them apart.
    // The next check, at 1.75 seconds, can: restart is at 0.75 and yoyo on its way back at 0.25.
    w.RunFor(1.5f);
    EXPECT_NEAR(restart, 0.5f, 1e-3f);
    EXPECT_NEAR(yoyo, 0.5f, 1e-3f);
    w.RunFor(0.25f);
    EXPECT_NEAR(restart, 0.75f, 1e-3f);
    EXPECT_NEAR(yoyo, 0.25f, 1e-3f);
    w.RunFor(0.25f);
    EXPECT_EQ(restart, 1.f);
    // An even number of yoyo loops ends on the start value.
    EXPECT_EQ(yoyo, 0.f);
    // Completion is reported once for the whole tween, not once per loop.
    EXPECT_EQ(done, 1);
    // Brings the total to 12.25 seconds, a quarter of the way into another loop.
    w.RunFor(10.25f);
    EXPECT_NEAR(forever, 0.25f, 1e-3f);
    EXPECT_TRUE(f.IsActive());
}

TEST(Tween, KillWithAndWithoutCompleting) {
    World w;
    auto& o = w.CreateObject("o");
    float a = 0, b = 0;
    int aDone = 0, bDone = 0;
    auto ta = TweenFloat(o, a, 1, 1).OnComplete([&] { ++aDone; });
    auto tb = TweenFloat(o, b, 1, 1).OnComplete([&] { ++bDone; });
    w.RunFor(0.5f);
    const float aAtKill = a;
    // A plain kill leaves the value where it is and skips the completion callback. Passing true,
    // as in the next line, jumps to the end value and runs the callback.
    ta.Kill();
    tb.Kill(true);
    EXPECT_EQ(b, 1.f);
    EXPECT_EQ(bDone, 1);
    tb.Kill(true);  // already finished: nothing more
    w.RunFor(1);
    EXPECT_EQ(a, aAtKill);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    EXPECT_FALSE(ta.IsActive());
    Tween empty;
    empty.Kill(true);  // harmless
    EXPECT_FALSE(empty.IsActive());
}

TEST(Tween, KillTweensOfAnOwner) {
    World w;
    auto& o = w.CreateObject("o");
    auto& other = w.CreateObject("other");
    float a = 0, b = 0, c = 0;
    TweenFloat(o, a, 1, 1);
    TweenFloat(o, b, 1, 1);
    TweenFloat(other, c, 1, 1);
    w.Step(kFrame);
    // The result is the number of tweens killed. Passing true also moves each of them to its end
    // value.
    EXPECT_EQ(KillTweens(o, true), 2);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 1.f);
    EXPECT_EQ(TweenSystem::Of(w).CountTweensOf(other), 1);
}

struct Picture : Component {
    float alpha = 1;
    int writesAfterDeath = 0;
};

TEST(Tween, DestroyingTheOwnerStopsTheTweenWithoutCallingIt) {
    World w;
    auto& o = w.CreateObject("o");
    auto& pic = o.AddComponent<Picture>();
    bool alive = true;
    int completions = 0, updates = 0;
    auto t = TweenOpacity(
                 pic, [&] { return pic.alpha; },
                 [&](float v) {
                     if (!alive) ++pic.writesAfterDeath;  // would be a use after free
                     pic.alpha = v;
                 },
                 0, 1)
                 .OnComplete([&] { ++completions; })
                 .OnUpdate([&] { ++updates; });
    // The callback is due at 0.5 seconds, after the owner is destroyed at 0.25, so it must never
    // run.
    auto seq = MakeSequence(o).AppendInterval(0.5f).AppendCallback([&] { ++completions; });
    w.RunFor(0.25f);
    const int updatesBefore = updates;
    w.Destroy(&o);
    w.Step(kFrame);
    alive = false;
    w.RunFor(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(completions, 0);
    // Allows one more update, in the frame that carries out the destruction.
    EXPECT_LE(updates, updatesBefore + 1);
    EXPECT_EQ(TweenSystem::Of(w).ActiveCount(), 0);
}

TEST(Tween, OpacityAndFillStayInsideZeroToOne) {
    World w;
    auto& o = w.CreateObject("o");
    float alpha = 0.5f, lowest = 1;
    TweenOpacity(
        o, [&] { return alpha; },
        [&](float v) {
            alpha = v;
            lowest = std::min(lowest, v);
        },
        1, 1)
        .SetEase(Ease::BackIn);
    w.RunFor(1);
    EXPECT_GE(lowest, 0.f);
    EXPECT_EQ(alpha, 1.f);
}

TEST(Tween, PictureOpacityColourAndFillReachTheirTargetsAndDieWithThePicture) {
    World w;
    auto& o = w.CreateObject("o");
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.SetColor({1, 0.5f, 0.25f, 1});
    auto& group = o.AddComponent<CanvasGroup>();
    auto& ring = w.CreateObject("ring").AddComponent<UiImage>();
    ring.SetFillAmount(1);
    auto& label = w.CreateObject("label").AddComponent<UiImage>();

    TweenAlpha(sprite, 0, 0.5f).SetEase(Ease::BackIn);  // dips below 0 unless clamped
    TweenAlpha(group, 0.25f, 0.5f);
    // Linear from 1 to 0 over one second, so the check at 0.25 seconds expects 0.75. It is still
    // running when its object is destroyed at 0.5.
    TweenFill(ring, 0, 1).SetEase(Ease::Linear);
    TweenColor(label, {1, 0, 0, 0.5f}, 0.5f).SetEase(Ease::BackOut);  // overshoots 1 and 0
    w.RunFor(0.25f);
    EXPECT_GE(sprite.GetColor().a, 0.f);
    EXPECT_EQ(sprite.GetColor().r, 1.f);  // only the alpha moves
    EXPECT_EQ(sprite.GetColor().g, 0.5f);
    EXPECT_NEAR(ring.FillAmount(), 0.75f, 0.02f);
    for (float c : {label.GetColor().g, label.GetColor().a}) {
        EXPECT_GE(c, 0.f);
        EXPECT_LE(c, 1.f);
    }
    w.RunFor(0.25f);
    EXPECT_EQ(sprite.GetColor(), (Color{1, 0.5f, 0.25f, 0}));
    EXPECT_EQ(group.Alpha(), 0.25f);
    EXPECT_EQ(label.GetColor(), (Color{1, 0, 0, 0.5f}));

    // The ring's object goes away mid-fill: the tween ends without touching it again.
    w.Destroy(&ring.Object());
    w.RunFor(1);
    EXPECT_EQ(TweenSystem::Of(w).ActiveCount(), 0);
}

TEST(Tween, RotationsAndRelativeTurns) {
    World w;
    auto& parent = w.CreateObject("p");
    parent.GetTransform().SetLocalEulerAngles({0, 0, 30});
    auto& o = w.CreateObject("o", &parent);
    o.GetTransform().SetLocalEulerAngles({0, 0, 10});
    auto& spin = w.CreateObject("spin");
    spin.GetTransform().SetLocalEulerAngles({0, 0, 20});
    // The target is a world angle. Under a parent turned by 30 the object starts at 40 in the
    // world, and reaching 90 leaves it with a local angle of 60.
    TweenRotation(o, 90, 0.5f);
    TweenRotateBy(spin, 180, 0.5f);
    w.RunFor(0.5f);
    EXPECT_NEAR(o.GetTransform().Rotation(), 90, 1e-3f);
    // The turn is added to the starting angle, 20 + 180 = 200, and the result is not wrapped to
    // -160.
    EXPECT_NEAR(spin.GetTransform().LocalEulerAngles().z, 200, 1e-4f);
}

TEST(Sequence, StepsRunInOrderAndEachStartsFromWhereThePreviousEnded) {
    World w;
    auto& banner = w.CreateObject("banner");
    std::vector<std::string> log;
    auto seq = MakeSequence(banner);
    seq.Append(TweenLocalY(banner, 454, 2).SetEase(Ease::BounceOut).OnComplete([&] {
           log.push_back("moved");
       }))
        .Append(TweenScale(banner, 1.5f, 1).OnComplete([&] { log.push_back("grown"); }))
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(TweenScale(banner, 1.f, 1));
    seq.OnComplete([&] { log.push_back("done"); });
    // The steps last 2 + 1 + 1 seconds, and the callback takes no time.
    EXPECT_FLOAT_EQ(seq.Duration(), 4);
    // Ends in the middle of the growing step: the move is finished and the scale is between 1 and
    // 1.5.
    w.RunFor(2.5f);
    EXPECT_EQ(banner.GetTransform().LocalPosition().y, 454.f);
    EXPECT_GT(banner.GetTransform().LocalScale().x, 1.f);
    w.RunFor(0.5f);  // the shrink may have just begun, so not bit-exact
    EXPECT_FLOAT_EQ(banner.GetTransform().LocalScale().x, 1.5f);
    w.RunFor(1);
    EXPECT_EQ(banner.GetTransform().LocalScale().x, 1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "grown", "callback", "done"}));
    w.RunFor(2);
    EXPECT_EQ(log.size(), 4u);  // callbacks fire once
}

TEST(Sequence, OneHugeFrameStillRunsEveryStepInOrder) {
    World w;
    auto& o = w.CreateObject("o");
    std::vector<std::string> log;
    float x = 0;
    auto seq = MakeSequence(o)
                   .Append(TweenFloat(o, x, 1, 1).OnComplete([&] {
                       log.push_back("a:" + std::to_string(x));
                   }))
                   .AppendCallback([&] { log.push_back("cb"); })
                   .Append(TweenFloat(o, x, 3, 1).OnComplete([&] { log.push_back("b"); }));
    w.Step(kFrame);
    // Jumps over the rest of a two-second sequence in one frame. Logging x as 1 in the first
    // completion callback shows that the first tween was brought to its end before the second
    // began to move the same variable.
    w.Step(10);
    EXPECT_EQ(x, 3.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1.000000", "cb", "b"}));
}

TEST(Sequence, JoinInsertIntervalAndRealTime) {
    World w;
    auto& o = w.CreateObject("o");
    float a = 0, b = 0, c = 0;
    std::vector<double> calledAt;
    auto seq = MakeSequence(o);
    // Timeline in seconds: the interval covers 0 to 0.5, a runs from 0.5 to 1, b joins at the same
    // start and runs to 1.5, c is placed at 0 to 0.25, and the callback fires at 0.75.
    seq.AppendInterval(0.5f)
        .Append(TweenFloat(o, a, 1, 0.5f))
        .Join(TweenFloat(o, b, 1, 1))
        .Insert(0, TweenFloat(o, c, 1, 0.25f))
        .InsertCallback(0.75f, [&] { calledAt.push_back(w.GetTime().realTime); });
    // Set on the sequence alone, yet its children must follow real time too, since the game clock
    // is stopped on the next line.
    seq.SetUpdate(true);
    w.SetTimeScale(0);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    w.RunFor(0.25f);
    EXPECT_EQ(c, 1.f);
    EXPECT_EQ(a, 0.f);
    w.RunFor(0.75f);
    EXPECT_EQ(a, 1.f);
    EXPECT_GT(b, 0.5f);
    EXPECT_LT(b, 1.f);
    ASSERT_EQ(calledAt.size(), 1u);
    // The callback runs in whichever frame reaches its time, so it may be off by up to one frame.
    EXPECT_NEAR(calledAt[0], 0.75, kFrame);
    w.RunFor(0.5f);
    EXPECT_EQ(b, 1.f);
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, RestartLoopsReplayFromTheCapturedStart) {
    World w;
    auto& o = w.CreateObject("o");
    float x = 0;
    int ticks = 0;
    auto seq =
        MakeSequence(o).Append(TweenFloat(o, x, 1, 1).SetEase(Ease::Linear)).AppendCallback([&] {
            ++ticks;
        });
    seq.SetLoops(3);
    w.RunFor(1.5f);
    // Halfway through the second pass. Had the start been captured again at the end of the first
    // pass, x would stay at 1.
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    EXPECT_EQ(ticks, 1);
    w.RunFor(1.5f);
    EXPECT_EQ(x, 1.f);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(seq.IsComplete());
}

TEST(Sequence, KillingASequenceStopsItsChildrenAndBuildingAfterStartIsRefused) {
    World w;
    auto& o = w.CreateObject("o");
    float x = 0;
    auto child = TweenFloat(o, x, 1, 1);
    // Appending hands the tween's timing to the sequence, so killing the sequence must also stop
    // the child, whose handle is still held here.
    auto seq = MakeSequence(o).Append(child);
    w.RunFor(0.5f);
    float y = 0;
    auto late = TweenFloat(o, y, 1, 1);
    seq.Append(late);  // refused: the sequence is playing
    seq.Kill();
    const float xAtKill = x;
    w.RunFor(1);
    EXPECT_EQ(x, xAtKill);
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(y, 1.f);  // the refused tween ran on its own
}

// The coroutine keeps the pointers, not the objects, so the owner, the log and the value must
// outlive the routine.
Routine AwaitTween(SceneObject* o, std::vector<std::string>* log, float* value) {
    log->push_back("start");
    co_await TweenFloat(*o, *value, 1, 0.5f);
    log->push_back("after tween");
    Tween killed = TweenFloat(*o, *value, 5, 10);
    auto k = killed;
    // The handle is passed as a parameter, not captured. A coroutine copies its parameters into
    // its frame, but the lambda object is a temporary that is gone by the time the wait ends.
    o->GetComponent<Host>()->StartRoutine([](Tween t) -> Routine {
        co_await WaitSeconds{0.25};
        t.Kill();
    }(k));
    // Without the kill this would wait ten seconds. The awaiting routine must be resumed by a kill
    // as well as by completion.
    co_await killed;
    log->push_back("after kill");
}

TEST(Tween, CoAwaitResumesWhenTheTweenCompletesOrIsKilled) {
    World w;
    auto& o = w.CreateObject("o");
    auto& host = o.AddComponent<Host>();
    std::vector<std::string> log;
    float value = 0;
    host.StartRoutine(AwaitTween(&o, &log, &value));
    w.RunFor(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    w.Step(kFrame);  // completed in the last frame's Late phase; resumes in this frame
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(log.size(), 2u);
    w.RunFor(0.5f);
    EXPECT_EQ(log.back(), "after kill");
    // The kill did not complete the tween, so the value stops short of its target of 5.
    EXPECT_LT(value, 5.f);
}

TEST(Tween, CallbacksMayStartAndKillTweens) {
    World w;
    auto& o = w.CreateObject("o");
    float a = 0, b = 0;
    Tween second;
    TweenFloat(o, a, 1, 0.25f).OnComplete([&] {
        // Starts a tween while the system is still delivering a completion, so the system must
        // cope with its set of tweens changing during the update.
        second = TweenFloat(o, b, 1, 0.25f);
        // Killed before it gets a step, so a must stay at 1 and never move towards 9.
        TweenFloat(o, a, 9, 1).Kill();
    });
    w.RunFor(0.25f);
    EXPECT_TRUE(second.IsActive());
    // The extra frame leaves room for the second tween, which was created at the end of a frame,
    // to take its first step a frame later.
    w.RunFor(0.25f + kFrame);
    EXPECT_EQ(b, 1.f);
    EXPECT_EQ(a, 1.f);
}

}  // namespace
