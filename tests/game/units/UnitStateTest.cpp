// Unit state: health arithmetic and rounding, absorption, intake, death, effects, notifications.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "game_scene/IFloatingNumbers.h"
#include "platform/engine/World.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "units/UnitState.h"

using namespace sg;
using platform::SceneObject;

namespace {

using Log = std::vector<std::string>;

// Start of every event line the unit writes. The log tests compare whole lines, colour tags
// included, so a change to the prefix shows up in each of them.
constexpr const char* UNIT = "<color=orange>[EVENT]:</color> ";

/// Writes down every notification of one unit, in order.
struct Recorder {
    Log log;
    void OnHealthChanged() { log.push_back("HealthChanged"); }
    void OnDamageReceived() { log.push_back("DamageReceived"); }
    void OnPrepare() { log.push_back("ToDamagePrepare"); }
    void OnDone() { log.push_back("ToDamageDone"); }
    void OnKilled(UnitState&) { log.push_back("KilledSuccessfully"); }
    void OnDead(UnitState&) { log.push_back("DeadSuccessfully"); }
    // A unit can die without a killer, so a null pointer is written down as "none" instead of
    // being read for a name.
    void OnKiller(SceneObject* killer) {
        log.push_back(std::string("UnitStateKilledEvent:") + (killer ? killer->Name() : "none"));
    }

    // The unit's events receive the address of this recorder, so it has to stay alive for as long
    // as the unit may still raise them. Call this after the unit is set up, or the setup's own
    // health writes land in the log too.
    void Follow(UnitState& u) {
        u.HealthChanged.Add(this, &Recorder::OnHealthChanged);
        u.DamageReceived.Add(this, &Recorder::OnDamageReceived);
        u.ToDamagePrepare.Add(this, &Recorder::OnPrepare);
        u.ToDamageDone.Add(this, &Recorder::OnDone);
        u.KilledSuccessfully.Add(this, &Recorder::OnKilled);
        u.DeadSuccessfully.Add(this, &Recorder::OnDead);
        u.UnitStateKilledEvent.Add(this, &Recorder::OnKiller);
    }
    // Compares whole entries. A killer notification is therefore counted with its name, as in
    // "UnitStateKilledEvent:Hero", and the bare event name would give 0.
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(log.begin(), log.end(), what));
    }
};

// Takes the place of the on-screen numbers and keeps each value with its sign, so a test can tell
// a heal from a hit.
struct FloatingNumbers : IFloatingNumbers {
    std::vector<float> shown;
    void HitDamageEffect(SceneObject&, float value) override { shown.push_back(value); }
};

// The order of the members matters, as several are built from earlier ones: the scoped sink needs
// the sink, the units need the world, and the mob needs its parent. Destruction runs backwards, so
// the log sink outlives the world and can still take what the world writes while it is torn down.
class UnitStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The event service is shared by the whole process. It is cleared before and after each
        // test so that no listener carries over from one to the next.
        GlobalEventService::Clear();
        debug.SetDebugMode(true);
        IFloatingNumbers::SetCurrent(&numbers);
        unit.SetStats(StatsValues(100, 10));
        // The recorder joins after the stats are set and the log is cleared last, so both start
        // empty and hold what the test itself does.
        recorder.Follow(unit);
        sink.Clear();
    }
    void TearDown() override {
        // The current display is a process-wide pointer to a member of this fixture. It is
        // withdrawn here, before that member is destroyed.
        IFloatingNumbers::ResetCurrent(&numbers);
        GlobalEventService::Clear();
    }

    // Without a parent the unit is a root object. Tests that check detaching on death need one
    // with a parent, such as the mob under "Mobs".
    UnitState& AddUnit(const char* name, SceneObject* parent = nullptr) {
        return world.CreateObject(name, parent).AddComponent<UnitState>();
    }

    platform::MemoryLogSink sink;
    platform::ScopedLogSink scoped{sink};
    platform::World world;
    DebugService& debug = world.CreateObject("debug").AddComponent<DebugService>();
    FloatingNumbers numbers;
    SceneObject& mobs = world.CreateObject("Mobs");
    UnitState& unit = AddUnit("Mob", &mobs);
    SceneObject& hero = world.CreateObject("Hero");
    Recorder recorder;
};

TEST_F(UnitStateTest, IntakeArithmeticAbsorptionAndRounding) {
    struct Case {
        // Absorption is a percentage and a negative damage is a heal. For 100 health, 20
        // absorption and 8.3 damage, 80 percent gets through: 6.64. Health becomes 93.36 and is
        // stored as 93.4.
        float health, absorption, damage;
        // The returned value is the signed change before clamping and rounding: -8 for a hit that
        // takes 8, and 15 for a heal of 15 even when only 10 of it fits. With 150 absorption a hit
        // of 10 becomes 10 * (1 - 1.5) = -5 damage, so the return is 5.
        float returned, healthAfter;
        // Counts health writes, not blows: a heal from 90 by 15 first stores 105 and then 100,
        // which makes 2.
        int healthChanged;
        bool killed;
    };
    // Health 100 at most. Ties round to the even digit on the value times ten in double precision:
    // 0.25 and 0.75 are exact in binary, 0.05 and 0.15 lie a little above and round up.
    const std::vector<Case> cases = {
        {100, 20, 10, -8, 92, 1, false},           // absorption takes a fifth
        {100, 20, 8.3f, -6.64f, 93.4f, 1, false},  // the return is not rounded, health is
        {90, 0, -15, 15, 100, 2, false},           // heal clamped to the maximum: a second write
        {90, 50, -15, 15, 100, 2, false},          // absorption never reduces a heal
        {50, 100, 10, 0, 50, 1, false},            // fully absorbed: still notified
        {50, 150, 10, 5, 55, 1, false},            // more than 100 turns damage into healing
        {10, 0, 10, -10, 0, 1, true},              // exactly 0 kills
        {10, 0, 25, -25, -15, 1, true},            // overkill leaves health below 0
        {50, 0, -0.25f, 0.25f, 50.2f, 1, false},
        {50, 0, -0.75f, 0.75f, 50.8f, 1, false},
        {50, 0, -0.05f, 0.05f, 50.1f, 1, false},
        {50, 0, -0.15f, 0.15f, 50.2f, 1, false},
        {50, 0, 0.25f, -0.25f, 49.8f, 1, false},
        {50, 0, 0.35f, -0.35f, 49.7f, 1, false},  // 0.35 lies a little below: 0.3
        {50.25f, 0, 0, 0, 50.2f, 1, false},       // health itself is rounded on every write
    };
    for (const Case& c : cases) {
        // Each case gets its own unit, because death, the last damager and the absorption all stay
        // on a unit after a blow.
        UnitState& u = AddUnit("Unit", &mobs);
        u.SetStats(StatsValues(100, 1));
        u.SetupHealth(c.health);
        u.SetDamageAbsorption(c.absorption);
        // Created after the health is set up, so the counts below belong to the single blow.
        Recorder r;
        r.Follow(u);
        numbers.shown.clear();
        const float returned = u.TakeDamage(c.damage, &hero, std::nullopt, false);
        const std::string label = std::to_string(c.health) + " hit by " + std::to_string(c.damage);
        EXPECT_FLOAT_EQ(returned, c.returned) << label;
        // Negating a fully absorbed blow can give -0, which compares equal to 0 and passes the
        // check above. The sign bit tells the two apart.
        EXPECT_FALSE(std::signbit(returned) && returned == 0) << label << ": a blocked blow is 0";
        EXPECT_FLOAT_EQ(u.Health(), c.healthAfter) << label;
        EXPECT_EQ(r.Count("HealthChanged"), c.healthChanged) << label;
        EXPECT_EQ(r.Count("DamageReceived"), 1) << label;
        EXPECT_EQ(r.Count("KilledSuccessfully"), c.killed ? 1 : 0) << label;
        EXPECT_EQ(u.Object().ActiveSelf(), !c.killed) << label;
        EXPECT_EQ(u.DamagerObject(), &hero) << label;  // also for a heal
        // An assert, since the next line reads the first element. One number is shown for every
        // blow, including heals and fully absorbed hits.
        ASSERT_EQ(numbers.shown.size(), 1u) << label;
        EXPECT_FLOAT_EQ(numbers.shown[0], c.returned) << label;
    }
}

TEST_F(UnitStateTest, IntakeLogLines) {
    unit.SetDamageAbsorption(20);
    unit.TakeDamage(10, &hero, std::nullopt, false);
    // Puts health at 90 without writing a log line, so the heal that follows runs over the
    // maximum.
    unit.SetupHealth(90);
    unit.TakeDamage(-15, &hero, std::nullopt, false);
    // The damager may be null and is logged as "null". The hit of 5 takes 4 after absorption and
    // leaves 96, which shows that health stood at 100 and not at the 105 logged for the heal.
    unit.TakeDamage(5, nullptr, std::nullopt, false);
    EXPECT_EQ(sink.Texts(),
              (Log{std::string(UNIT) + "Mob take damage: -8. Damage Absorption: 0.2 from Hero. "
                                       "Health: 92",
                   std::string(UNIT) + "Mob take heal: 15 from Hero. Health: 105",
                   std::string(UNIT) + "Mob take damage: -4. Damage Absorption: 0.2 from null. "
                                       "Health: 96"}));
}

TEST_F(UnitStateTest, NotificationOrderOfAKillAndOfAHealAboveTheMaximum) {
    unit.SetupHealth(90);
    recorder.log.clear();
    unit.TakeDamage(-15, &hero, std::nullopt, false);
    // The clamp comes after the damage notification, so a DamageReceived listener runs between the
    // write of 105 and the write of 100.
    EXPECT_EQ(recorder.log, (Log{"HealthChanged", "DamageReceived", "HealthChanged"}));

    recorder.log.clear();
    unit.TakeDamage(200, &hero, AttackDirection::LeftUp, false);
    // The killed event that carries the unit comes before the one that carries the killer, and
    // both follow the damage notification. Listeners may depend on this order.
    EXPECT_EQ(recorder.log, (Log{"HealthChanged", "DamageReceived", "KilledSuccessfully",
                                 "UnitStateKilledEvent:Hero"}));
    EXPECT_TRUE(sink.Contains("Mob Killed with damagerObject: Hero"));
    EXPECT_EQ(unit.Object().GetTransform().Parent(), nullptr);  // detached: a root object now
    EXPECT_FALSE(unit.Object().ActiveSelf());
    EXPECT_TRUE(unit.IsDead());
}

TEST_F(UnitStateTest, AUnitIsKilledOnceUntilItIsGivenHealthAgain) {
    // A handler that hits the corpse while the death runs must not start a second death.
    struct Avenger {
        UnitState* unit;
        SceneObject* hero;
        void OnKilled(UnitState&) { unit->TakeDamage(10, hero, std::nullopt, false); }
    } avenger{&unit, &hero};
    // The avenger strikes from inside the death of the unit, so the unit must already count as
    // dead when KilledSuccessfully is raised. If it were marked afterwards, each nested hit would
    // start another death.
    unit.KilledSuccessfully.Add(&avenger, &Avenger::OnKilled);

    unit.TakeDamage(100, &hero, std::nullopt, false);
    unit.TakeDamage(10, &hero, std::nullopt, false);  // later hits still count on health...
    unit.Kill();                                      // ...but nothing dies twice
    // Kill and Dead share one guard: a unit that was killed cannot vanish afterwards, so
    // DeadSuccessfully stays at 0.
    unit.Dead();
    EXPECT_EQ(recorder.Count("KilledSuccessfully"), 1);
    EXPECT_EQ(recorder.Count("UnitStateKilledEvent:Hero"), 1);
    EXPECT_EQ(recorder.Count("DeadSuccessfully"), 0);
    // The three hits add up: 100 - 100 = 0 kills, the avenger's 10 gives -10, and the later 10
    // gives -20.
    EXPECT_FLOAT_EQ(unit.Health(), -20);

    unit.KilledSuccessfully.Remove(&avenger, &Avenger::OnKilled);
    // Death switched the object off, so the test switches it back on before giving the unit new
    // health.
    unit.Object().SetActive(true);
    // New stats also lift the dead mark. The hit of 60 on 50 health can then kill a second time.
    unit.SetStats(StatsValues(50, 1));  // alive again, at full health
    EXPECT_FALSE(unit.IsDead());
    EXPECT_FLOAT_EQ(unit.Health(), 50);
    unit.TakeDamage(60, &hero, std::nullopt, false);
    EXPECT_EQ(recorder.Count("KilledSuccessfully"), 2);
}

TEST_F(UnitStateTest, VanishingHasNoKiller) {
    unit.Dead();
    // Vanishing raises one notification and leaves health alone: no HealthChanged and no killer
    // event.
    EXPECT_EQ(recorder.log, (Log{"DeadSuccessfully"}));
    EXPECT_EQ(sink.Texts(), (Log{std::string(UNIT) + "Mob Dead with damagerObject: null"}));
    EXPECT_EQ(unit.Object().GetTransform().Parent(), nullptr);
    EXPECT_FALSE(unit.Object().ActiveSelf());
    // Health was still 100, so 500 damage takes it below 0. It is the dead mark, not the health,
    // that prevents the kill.
    unit.TakeDamage(500, &hero, std::nullopt, false);  // a vanished unit is not killed after
    EXPECT_EQ(recorder.Count("KilledSuccessfully"), 0);
}

TEST_F(UnitStateTest, ABlowWithoutDirectionKeepsTheLastDirection) {
    EXPECT_FALSE(unit.DamagerAttackDirection());
    unit.TakeDamage(1, &hero, AttackDirection::RightUp, false);
    // An empty direction means that none was given. It does not erase the one stored by the blow
    // before.
    unit.TakeDamage(1, &hero, std::nullopt, false);
    EXPECT_EQ(unit.DamagerAttackDirection(), AttackDirection::RightUp);
}

TEST_F(UnitStateTest, DamageThatIsNotANumberIsRejected) {
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // A not-a-number written to health would stay there, and since its comparisons are false
        // the unit could no longer die. The blow is refused before anything changes: it returns 0,
        // notifies nobody and writes one log line.
        EXPECT_EQ(unit.TakeDamage(bad, &hero, std::nullopt, false), 0);
        EXPECT_FLOAT_EQ(unit.Health(), 100);
    }
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_EQ(sink.Lines().size(), 2u);
    EXPECT_EQ(sink.Lines()[0].level, platform::LogLevel::Error);
}

TEST_F(UnitStateTest, DealingDamage) {
    UnitState& target = AddUnit("Target");
    target.SetStats(StatsValues(30, 1));
    Recorder targetRecorder;
    targetRecorder.Follow(target);
    // The target's intake happens between the attacker's prepare and done.
    target.DamageReceived.Add(&recorder, &Recorder::OnDamageReceived);

    unit.ToDamage(&target.Object(), 12, AttackDirection::LeftDown, true);
    // The recorder follows the attacker and also hears the target's DamageReceived, so one log
    // shows the order across both units.
    EXPECT_EQ(recorder.log, (Log{"ToDamagePrepare", "DamageReceived", "ToDamageDone"}));
    EXPECT_FLOAT_EQ(target.Health(), 18);
    EXPECT_EQ(target.DamagerObject(), &unit.Object());
    EXPECT_EQ(target.DamagerAttackDirection(), AttackDirection::LeftDown);

    recorder.log.clear();
    sink.Clear();
    unit.ToDamage(nullptr, 12, std::nullopt, false);  // empty target: nothing at all
    EXPECT_TRUE(sink.Lines().empty());
    // Unlike an empty target, an object without a unit state is an error and is logged. The lookup
    // comes before ToDamagePrepare, so neither attacker event is raised.
    unit.ToDamage(&hero, 12, std::nullopt, false);  // no unit state on it
    EXPECT_TRUE(recorder.log.empty());
    ASSERT_EQ(sink.Lines().size(), 1u);
    EXPECT_EQ(sink.Lines()[0], (platform::MemoryLogSink::Line{
                                   platform::LogLevel::Error,
                                   "<color=red>[ERROR]:</color> Target UnitState for Damage "
                                   "not found"}));
}

TEST_F(UnitStateTest, ChangingTheMaximumRefillsHealth) {
    // Health is set well below the new maximum to tell a refill from a clamp: a clamp to 80 would
    // leave it at 30.
    unit.SetupHealth(30);
    // The argument is a difference, not the new maximum: 100 - 20 = 80, and then 80 + 5.5 = 85.5.
    unit.ChangeMaxHealth(-20);
    EXPECT_FLOAT_EQ(unit.Stats().maxHealth, 80);
    EXPECT_FLOAT_EQ(unit.Health(), 80);
    unit.ChangeMaxHealth(5.5f);
    EXPECT_FLOAT_EQ(unit.Health(), 85.5f);
    EXPECT_EQ(sink.Texts(), (Log{std::string(UNIT) + "Max Health changed from 100 to 80",
                                 std::string(UNIT) + "Max Health changed from 80 to 85.5"}));
}

/// A small effect: takes itself off its target, as the game's effects do.
struct TestEffect : InfluenceEffect {
    // Zero stands for an effect without an end, as IsHaveDuration is true only above 0.
    float duration = 0;
    int removals = 0;
    std::string TitleTranslationName() const override { return "title"; }
    std::string DescriptionTranslationName() const override { return "description"; }
    bool IsHaveDuration() const override { return duration > 0; }
    float EffectDuration() const override { return duration; }
    void AddInfluence(ICanBeInfluenced& target) override { target.AddInfluenceEffect(*this); }
    void RemoveInfluence(ICanBeInfluenced& target) override {
        // Counted before the target is asked, so it tells how often the effect was told to leave,
        // even if the target no longer holds it.
        ++removals;
        target.RemoveInfluenceEffect(*this);
    }
};
// An empty component that marks a kind of effect. RemoveAllInfluenceEffectSuchAs takes it as its
// type argument.
struct PoisonMarker : platform::Component {};

class InfluenceTest : public UnitStateTest {
protected:
    TestEffect& MakeEffect(const char* name, float duration, bool poison = false) {
        auto& obj = world.CreateObject(name);
        // The marker sits on the same object as the effect, as a separate component, so any effect
        // can be given a kind without a class of its own.
        if (poison) obj.AddComponent<PoisonMarker>();
        auto& effect = obj.AddComponent<TestEffect>();
        effect.duration = duration;
        return effect;
    }
    // Unwraps the stored handles into plain pointers, so tests can compare identity, order and
    // repeats in one go.
    std::vector<InfluenceEffect*> List() const {
        std::vector<InfluenceEffect*> out;
        for (const auto& e : unit.UnderInfluenceEffects()) out.push_back(e.Get());
        return out;
    }
    SceneObject& holder = world.CreateObject("Effects", &unit.Object());
};

TEST_F(InfluenceTest, EffectsAreHeldAndExpireInGameTime) {
    unit.SetUnderInfluenceEffectsContentTransform(&holder);
    TestEffect& timed = MakeEffect("Slow", 1.0f);
    TestEffect& lasting = MakeEffect("Shield", 0);
    timed.AddInfluence(unit);
    lasting.AddInfluence(unit);
    EXPECT_EQ(List(), (std::vector<InfluenceEffect*>{&timed, &lasting}));
    EXPECT_EQ(timed.Object().GetTransform().Parent(), &holder);
    EXPECT_EQ(sink.Texts()[0], std::string(UNIT) + "Mob <color=green>add</color> Slow");

    world.SetTimeScale(0);
    world.RunFor(2);  // frozen game time: nothing expires
    EXPECT_EQ(timed.removals, 0);
    world.SetTimeScale(1);
    // Slightly more than the 1 s duration. On expiry the unit calls the effect's RemoveInfluence,
    // which calls back into RemoveInfluenceEffect, and that is what takes it off the list.
    world.RunFor(1.1f);
    EXPECT_EQ(timed.removals, 1);
    EXPECT_EQ(List(), (std::vector<InfluenceEffect*>{&lasting}));
    EXPECT_TRUE(sink.Contains("Mob <color=red>remove</color> Slow"));

    sink.Clear();
    // This goes straight to the unit, past the effect's own RemoveInfluence, and must leave the
    // other entry in place.
    unit.RemoveInfluenceEffect(timed);  // not in the list any more: nothing, no log
    EXPECT_TRUE(sink.Lines().empty());
    EXPECT_EQ(List(), (std::vector<InfluenceEffect*>{&lasting}));
}

TEST_F(InfluenceTest, ADeadUnitKeepsTheEffectsWhoseExpiryHadNotCome) {
    TestEffect& timed = MakeEffect("Slow", 1.0f);
    timed.AddInfluence(unit);
    unit.TakeDamage(100, &hero, std::nullopt, false);
    // Twice the duration of the effect, so its expiry would have come had the unit lived. The kill
    // happened before any of that time passed.
    world.RunFor(2);
    EXPECT_EQ(timed.removals, 0);
    EXPECT_EQ(List(), (std::vector<InfluenceEffect*>{&timed}));
}

TEST_F(InfluenceTest, RemovingAllOfAKindTakesOffNeighboursAndRepeats) {
    TestEffect& p1 = MakeEffect("Poison1", 0, true);
    TestEffect& p2 = MakeEffect("Poison2", 0, true);
    TestEffect& shield = MakeEffect("Shield", 0);
    // The list becomes p1, p2, shield, p1. The two poisons side by side catch a loop that skips
    // the next entry after an erase, and the repeated p1 needs one RemoveInfluence call for each
    // of its entries.
    for (TestEffect* e : {&p1, &p2, &shield, &p1}) e->AddInfluence(unit);
    unit.RemoveAllInfluenceEffectSuchAs<PoisonMarker>();
    EXPECT_EQ(List(), (std::vector<InfluenceEffect*>{&shield}));
    EXPECT_EQ(p1.removals, 2);  // it was on twice
    EXPECT_EQ(p2.removals, 1);
    EXPECT_EQ(shield.removals, 0);
}

}  // namespace
