// Hero abilities: readiness, the active phase, cooldowns counted in the hero's kills, the
// changes hero combat makes to all abilities at once, and adding and removing them.
#include "AbilityFixture.h"
#include "units/abilities/Ability.h"
#include "units/abilities/AbilityFactory.h"
#include "units/abilities/EmptyAbility.h"
#include "units/abilities/SimpleInfluenceEffect.h"
#include "units/abilities/SkillTreeAbility.h"

namespace sg::test {
namespace {

// Drives hero abilities through the hero's combat component and checks them against the world, the
// journal and the recorded events. Templates built in code go in through `Add`, which also runs
// the first frame; activation, kill events and simulated time then move the ability on. One cycle
// is ready, active for its duration in seconds, recharging for its cooldown in hero kills, and
// ready again. Kills count only in the recharging part, so a test has to let the active phase run
// out before it counts them. The recorder hears the same global events that the abilities raise.
platform::ObjectTemplate AbilityTemplate(const std::string& name, float duration,
                                         std::int32_t cooldown,
                                         AbilityType type = AbilityType::Rage,
                                         platform::ObjectTemplate effect = {}) {
    return platform::ObjectTemplate(name, [=](platform::SceneObject& root) {
        // The tests find the object and its journal lines by this name, as with "First Additional
        // Ability removed".
        root.SetName(name);
        auto& ability = root.AddComponent<SkillTreeAbility>();
        // The duration is in seconds, the cooldown in kills.
        ability.Setup({type, "ABILITY.INFO", duration, cooldown});
        ability.SetInfluenceEffect(effect);
    });
}

// Keeps what each event carried in order of arrival, so a test can compare a whole sequence, such
// as true then false for one activation, and not just the final state.
struct Recorder : platform::Component {
    std::vector<bool> statuses;
    std::vector<std::int32_t> cooldowns;
    int added = 0;
    void Status(AbilityActivityStatusChangedEvent& e) { statuses.push_back(e.ActivityStatus); }
    void Cooldown(AbilityCooldownChangedEvent& e) { cooldowns.push_back(e.CooldownRemaining); }
    void Added(AbilityAddedEvent&) { ++added; }
};

class AbilityTest : public AbilityFixture {
protected:
    Recorder* recorder = nullptr;

    void SetUp() override {
        // The base set-up comes first because it clears the global event service; listeners added
        // before it would be lost.
        AbilityFixture::SetUp();
        recorder = &world.CreateObject("Recorder").AddComponent<Recorder>();
        GlobalEventService::AddListener<AbilityActivityStatusChangedEvent>(recorder,
                                                                           &Recorder::Status);
        GlobalEventService::AddListener<AbilityCooldownChangedEvent>(recorder, &Recorder::Cooldown);
        GlobalEventService::AddListener<AbilityAddedEvent>(recorder, &Recorder::Added);
    }

    Ability& Add(const platform::ObjectTemplate& tmpl, AbilityOrder order = AbilityOrder::Main) {
        Ability* ability = heroCombat->AddAbility(tmpl, order);
        EXPECT_NE(ability, nullptr);
        // The templates' objects get one frame before a test fires them, so every test starts from
        // the same settled state.
        world.Step();  // its first frame
        return *ability;
    }
    void HeroKills(int n) {
        // The killer has to be the hero's own object, since that is what the cooldown count looks
        // at.
        for (int i = 0; i < n; ++i) Kill(heroObject);
    }
    /// Fires and lets the active phase run out.
    void FireAndWait(Ability& ability) {
        // The slot is read from the ability itself, so this works for the main and the additional
        // one alike.
        heroCombat->ActiveAbility(ability.AbilityOrder());
        // The extra 0.1 s is about six frames, enough to get past the end of the phase whatever
        // the rounding of frame times.
        Run(ability.Duration() + 0.1f);
    }
};

TEST_F(AbilityTest, LifeOfAnAbilityReadyActiveRechargingReady) {
    Ability& ability = Add(AbilityTemplate("Rage", 2, 10));
    EXPECT_TRUE(ability.IsReady()) << "a new ability needs no kills";
    EXPECT_EQ(recorder->added, 1);

    heroCombat->ActiveAbility(AbilityOrder::Main);
    EXPECT_TRUE(ability.IsActive());
    EXPECT_FALSE(ability.IsReady());
    EXPECT_TRUE(journal.Has("Rage Activated"));
    // If these three counted, the ability would be ready after seven more kills and the check
    // after nine would fail.
    HeroKills(3);  // during the active phase: not counted
    Run(2.1f);
    EXPECT_FALSE(ability.IsActive());
    EXPECT_TRUE(journal.Has("Rage Deactivated"));
    EXPECT_EQ(recorder->statuses, (std::vector<bool>{true, false}));

    auto& stranger = world.CreateObject("Bomb");
    // Kills by another object or by nobody leave the count alone. With either of them counted, the
    // nine hero kills below would complete the ten.
    Kill(&stranger);
    Kill(nullptr);
    HeroKills(9);
    EXPECT_FALSE(ability.IsReady());
    EXPECT_EQ(heroCombat->GetCooldownValue(AbilityOrder::Main), 1);
    // Firing while recharging is refused: the ability stays inactive and the journal gets the
    // number of kills still needed.
    heroCombat->ActiveAbility(AbilityOrder::Main);
    EXPECT_FALSE(ability.IsActive());
    EXPECT_TRUE(journal.Has("Ability in reload, remaining: 1"));
    // The tenth kill makes it ready and refills the count at once, so the last cooldown event
    // carries 10 and not 0.
    HeroKills(1);
    EXPECT_TRUE(ability.IsReady());
    EXPECT_EQ(ability.GetCooldown(), 10);
    EXPECT_EQ(recorder->cooldowns.back(), 10);
    HeroKills(2);
    EXPECT_EQ(ability.GetCooldown(), 10) << "kills while ready are ignored";
    // A slot without an ability gives no value, which is different from a cooldown of 0.
    EXPECT_EQ(heroCombat->GetCooldownValue(AbilityOrder::Additional), std::nullopt);
}

TEST_F(AbilityTest, CooldownChangesByPercentActOnTheRemainingCount) {
    struct Case {
        float percent;
        std::int32_t remaining;
        bool ready;
    };
    // Each case starts from 10 remaining kills. A change of -25 % gives 7.5, reported as 8, and
    // +50 % gives 15. At -100 % or beyond nothing remains, so the ability turns ready and its
    // count is back at the basic 10.
    const std::vector<Case> cases = {
        {-50, 5, false}, {-25, 8, false}, {-100, 10, true}, {-150, 10, true}, {50, 15, false}};
    for (const Case& c : cases) {
        Ability& ability = Add(AbilityTemplate("A", 0.5f, 10));
        // The ability must be recharging when the change comes, with the active phase over and no
        // kill counted yet.
        FireAndWait(ability);
        ASSERT_EQ(ability.GetCooldown(), 10);
        heroCombat->ChangeAbilitiesCooldownByPercents(c.percent);
        EXPECT_EQ(ability.GetCooldown(), c.remaining) << c.percent;
        EXPECT_EQ(ability.IsReady(), c.ready) << c.percent;
        EXPECT_EQ(ability.CooldownBasicCount(), 10) << "the basic count never changes";
        // Empties the slot so the next case meets a single fresh ability with its full count of
        // 10.
        heroCombat->RemoveAllAbilities();
    }
    // These lines name the ability's type, Rage, not the object name "A".
    EXPECT_TRUE(journal.Has("Rage changed cooldown from 10 to 5. Change value: -50%"));
    EXPECT_TRUE(journal.Has("Rage changed cooldown from 10 to 8. Change value: -25%"));
}

TEST_F(AbilityTest, ReductionToZeroDuringTheActivePhaseWaitsForTheNextKill) {
    Ability& ability = Add(AbilityTemplate("A", 2, 4));
    heroCombat->ActiveAbility(AbilityOrder::Main);
    // Takes all 4 remaining kills away while the ability is still active. The end of the phase
    // does not turn it ready by itself; the count is looked at again on the next hero kill, which
    // also refills it to 4.
    heroCombat->ChangeAbilitiesCooldownByPercents(-100);
    Run(2.1f);
    EXPECT_FALSE(ability.IsReady());
    EXPECT_LE(ability.GetCooldown(), 0);
    HeroKills(1);
    EXPECT_TRUE(ability.IsReady());
    EXPECT_EQ(ability.GetCooldown(), 4);
}

TEST_F(AbilityTest, DurationChangesReachEveryAbilityAndSpareTheWaitUnderWay) {
    Ability& main = Add(AbilityTemplate("Main", 2, 3, AbilityType::Poison));
    // The other slot is needed here, because a second main ability would replace the first.
    Ability& extra =
        Add(AbilityTemplate("Extra", 1, 3, AbilityType::Fart), AbilityOrder::Additional);
    heroCombat->ChangeAbilitiesDurationBySeconds(1.5f);
    EXPECT_FLOAT_EQ(main.Duration(), 3.5f);
    EXPECT_FLOAT_EQ(extra.Duration(), 2.5f);
    EXPECT_TRUE(journal.Has("Poison changed duration from 2 to 3.5. Change value: 1.5 sec"));
    EXPECT_TRUE(journal.Has("Fart changed duration from 1 to 2.5. Change value: 1.5 sec"));

    heroCombat->ActiveAbility(AbilityOrder::Main);
    // The phase began with 3.5 s. The duration is now 13.5 s, but that holds from the next
    // activation on, so 3.6 s is enough to see this one end.
    heroCombat->ChangeAbilitiesDurationBySeconds(10);
    Run(3.6f);
    EXPECT_FALSE(main.IsActive()) << "the wait that had begun keeps its length";
    // The percentage acts on the current 13.5 s, with both earlier additions in it, and not on the
    // template's 2 s: half of 13.5 is 6.75.
    heroCombat->ChangeAbilitiesDurationByPercents(-50);
    EXPECT_FLOAT_EQ(main.Duration(), 6.75f);
    EXPECT_TRUE(journal.Has("Poison changed duration from 13.5 to 6.75. Change value: -50%"));
}

TEST_F(AbilityTest, ZeroDurationActivatesAndEndsOnTheNextFrame) {
    Ability& ability = Add(AbilityTemplate("Flash", 0, 2));
    heroCombat->ActiveAbility(AbilityOrder::Main);
    // Even with no duration the phase does not end inside the call; it takes a frame, and kills
    // count after that.
    EXPECT_TRUE(ability.IsActive());
    world.Step();
    EXPECT_FALSE(ability.IsActive());
    HeroKills(2);
    EXPECT_TRUE(ability.IsReady());
}

TEST_F(AbilityTest, InfluenceEffectIsOnTheHeroOnlyWhileActive) {
    const platform::ObjectTemplate shield("Shield", [](platform::SceneObject& root) {
        SimpleInfluenceEffect::Settings s;
        s.effectType = SimpleInfluenceEffectType::DamageAbsorptionChange;
        s.effectValue = 40;
        root.AddComponent<SimpleInfluenceEffect>().Setup(s);
    });
    Ability& ability = Add(AbilityTemplate("Stone", 1, 2, AbilityType::AbsorptionChanged, shield));
    heroCombat->ActiveAbility(AbilityOrder::Main);
    EXPECT_FLOAT_EQ(heroState->DamageAbsorption(), 40);
    ASSERT_NE(ability.InstantiatedInfluenceEffect(), nullptr);
    // The effect's source is the ability's object, not the hero who carries the effect.
    EXPECT_EQ(ability.InstantiatedInfluenceEffect()->Source(), &ability.Object());
    // The ability lasts 1 s, and its end takes the effect off the hero and gives the 40 back.
    Run(1.1f);
    EXPECT_FLOAT_EQ(heroState->DamageAbsorption(), 0);
    EXPECT_TRUE(heroState->UnderInfluenceEffects().empty());
}

TEST_F(AbilityTest, AddingAndRemovingAbilities) {
    const platform::ObjectTemplate empty(
        "None", [](platform::SceneObject& root) { root.AddComponent<EmptyAbility>(); });
    // An empty ability is a way to say "none": it is logged, but the caller gets null, the list
    // stays empty and no added event is raised.
    EXPECT_EQ(heroCombat->AddAbility(empty, AbilityOrder::Main), nullptr);
    EXPECT_TRUE(journal.Has("Empty Ability Added"));
    EXPECT_TRUE(heroCombat->Abilities().empty());
    EXPECT_EQ(recorder->added, 0);

    Add(AbilityTemplate("Main", 1, 3));
    Ability& first = Add(AbilityTemplate("First", 1, 3), AbilityOrder::Additional);
    // Each slot holds one ability, so this one pushes out the first additional one and the size
    // stays at 2.
    Ability& second = Add(AbilityTemplate("Second", 1, 3), AbilityOrder::Additional);
    EXPECT_EQ(heroCombat->Abilities().size(), 2u);
    EXPECT_EQ(heroCombat->Abilities().back(), &second);
    EXPECT_TRUE(journal.Has("First Additional Ability removed"));
    EXPECT_TRUE(journal.Has("Second Additional Ability added"));
    // The replaced object goes away with this frame; `first` must not be used after it.
    world.Step();
    EXPECT_EQ(world.FindObject("First"), nullptr) << "the replaced one is destroyed";
    (void)first;

    // Removal goes by slot, so the additional ability stays and moves to index 0.
    heroCombat->RemoveAbility(AbilityOrder::Main);
    ASSERT_EQ(heroCombat->Abilities().size(), 1u);
    EXPECT_EQ(heroCombat->Abilities()[0]->AbilityOrder(), AbilityOrder::Additional);
}

TEST_F(AbilityTest, FactoryMakesAbilitiesThroughTheContainerWithTheirHero) {
    platform::di::Container container(world);
    container.Bind<IHero>().FromInstance(heroObject->GetComponent<Hero>());
    // Transient binding gives each request its own copy of the factory template.
    container.Bind<IAbilityFactory>()
        .To<AbilityFactory>()
        .FromNewTemplateCopy(platform::ObjectTemplate(
            "AbilityFactory",
            [](platform::SceneObject& root) { root.AddComponent<AbilityFactory>(); }))
        .AsTransient();
    // The container has to be injected before initialization, which is where the default templates
    // become abilities. Templates set after that call would not be in this list.
    heroCombat->InjectFrom(container);
    heroCombat->SetDefaultAbilityTemplates({AbilityTemplate("Own", 1, 3)});
    heroCombat->Initialization();
    ASSERT_EQ(heroCombat->Abilities().size(), 1u);
    Ability* own = heroCombat->Abilities()[0];
    // Hero, owner and unit state all lead back to the same hero object, though the test hands none
    // of them to the ability directly.
    EXPECT_EQ(own->Hero(), heroObject->GetComponent<Hero>());
    EXPECT_EQ(own->GetOwner(), heroObject);
    EXPECT_EQ(own->UnitState(), heroState);
    EXPECT_TRUE(own->IsReady());
}

}  // namespace
}  // namespace sg::test
