// The hero's state: loading from content, hits on mobs, kill rewards, intake and death.
#include "HeroFixture.h"

#include "core/GameSceneEvents.h"
#include "game_scene/HealthBar.h"
#include "platform/services/analytics/AnalyticsService.h"

namespace sg::test {
namespace {

using HeroState_ = HeroFixture;

// Runs one load and checks what it leaves behind: the scene object's name, the health, the audio
// clips and one cooldown message for each of the four attack directions.
TEST_F(HeroState_, LoadingFillsTheHeroFromItsContentAndTellsTheButtonsTheirCooldowns) {
    // The listener has to exist before MakeHero, since the cooldown events are raised while the
    // hero loads and would otherwise go unseen.
    Listener<AttackHandlerParameterChangedEvent> changed;
    MakeHero(Content());
    EXPECT_EQ(hero->SceneObject().Name(), "Hero - Ashmo");
    EXPECT_EQ(state->Health(), 3.f);
    EXPECT_EQ(audio->AudioClips().deathAudioClip, "death");
    // An ASSERT, because the loop below indexes seen[0] to seen[3] and a shorter list would be
    // read out of range.
    ASSERT_EQ(changed.seen.size(), 4u);
    const AttackDirection order[4] = {AttackDirection::RightDown, AttackDirection::RightUp,
                                      AttackDirection::LeftDown, AttackDirection::LeftUp};
    const float cooldowns[4] = {1, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(changed.seen[i].AttackDirection, order[i]);
        EXPECT_EQ(changed.seen[i].CooldownDuration, cooldowns[i]);
        // Loading announces cooldowns alone, so Damage has to test false in each message.
        EXPECT_FALSE(changed.seen[i].Damage);
    }
}

// MakeHero has already loaded the hero once, so this is a second load with the content gone. It
// must end with a null HeroAsset and a log entry, not with the asset of the first load.
TEST_F(HeroState_, AKindWithoutContentIsLoggedAndLeftUnloaded) {
    auto c = Content();
    MakeHero(c);
    content.heroes.clear();
    hero->LoadPlayer(nullptr);
    EXPECT_EQ(hero->HeroAsset(), nullptr);
    EXPECT_TRUE(journal.Has("Hero content not found for Ashmo"));
}

TEST_F(HeroState_, CollisionsDamageOnlyMobsThatAreNotResistant) {
    MakeHero(Content());
    auto& mob = MakeMob("Spider", {5, 0});
    auto& immune = MakeMob("Ghost", {5, 0});
    immune.resistant = true;
    auto& projectile = world.CreateObject("Projectile");
    // A reference that tests false once the object is gone, which lets the checks below ask
    // whether the projectile was used up without touching a destroyed object.
    platform::ObjectRef projectileRef(projectile);
    auto& plain = world.CreateObject("Rock");  // no collider handler: not a unit
    world.Step();

    // Fills the one shared collision event and broadcasts it. All five fields are written on each
    // call, so a hit never inherits the target or attack type of the one before. Damage is fixed
    // at 10 and the direction at LeftUp, which the health and log checks below rely on.
    auto hit = [&](platform::SceneObject& touched, AttackType type) {
        auto& e = GameSceneEvents::HeroCollisionEvent;
        e.SourceObject = projectileRef;
        e.CollisionObject = &touched;
        e.CollisionType = type;
        e.AttackDamage = 10;
        e.AttackDirection = AttackDirection::LeftUp;
        GlobalEventService::Broadcast(e);
    };
    // The object touched is a child of the mob, not its root, so the handler has to find its way
    // from the collider to the unit that owns it.
    hit(*immune.Object().GetTransform().GetChild(0), AttackType::Range);
    hit(plain, AttackType::Melee);
    // The step gives a pending destruction the chance to happen before the projectile is checked.
    world.Step();
    EXPECT_EQ(immune.Health(), 100.f);
    EXPECT_TRUE(projectileRef) << "a resistant mob leaves the projectile flying";
    // The damage message must be absent for both hits so far, the resistant mob and the rock.
    EXPECT_FALSE(journal.Has("Hero to damage"));

    hit(*mob.Object().GetTransform().GetChild(0), AttackType::Melee);
    // One hit of 10 takes the mob from 100 to 90, and the range hit further down takes it on to
    // 80.
    EXPECT_EQ(mob.Health(), 90.f);
    EXPECT_EQ(mob.DamagerAttackDirection(), AttackDirection::LeftUp);
    EXPECT_TRUE(
        journal.Has("Hero to damage << Spider >> on Melee Attack. Attack Direction: LeftUp"));
    // The event named the projectile as its source here too, but a melee hit does not use it up.
    EXPECT_TRUE(projectileRef);

    hit(*mob.Object().GetTransform().GetChild(0), AttackType::Range);
    world.Step();
    EXPECT_EQ(mob.Health(), 80.f);
    EXPECT_FALSE(projectileRef) << "a projectile that damages a mob is used up";

    // Combined is not accepted as a collision type. The exception passes out through Broadcast to
    // whoever raised the event.
    EXPECT_THROW(hit(*mob.Object().GetTransform().GetChild(0), AttackType::Combined),
                 std::invalid_argument);
}

// The killer named in the event decides the reward: the same spider is worth nothing when the bomb
// kills it and pays out when the hero does.
TEST_F(HeroState_, KillsByTheHeroGiveExperienceGoldAndScoreAndOtherKillsNothing) {
    MakeHero(Content());
    Listener<ReceiveResourceEvent> received;
    auto& snail = MakeMob("Snail", {5, 0});
    snail.mobType = 4;
    snail.reward = 7;
    auto& spider = MakeMob("Spider", {5, 0});
    auto& bomb = world.CreateObject("Bomb");

    // Only the event is raised; the mobs themselves take no damage, so the same mob can be
    // "killed" repeatedly.
    auto kill = [&](TestMob& mob, platform::SceneObject& killer) {
        auto& e = GameSceneEvents::EnemyKilledEvent;
        e.KilledEnemyUnitState = &mob;
        e.EnemyKillerObject = &killer;
        GlobalEventService::Broadcast(e);
    };
    kill(spider, bomb);
    EXPECT_TRUE(received.seen.empty());
    EXPECT_TRUE(gold.calls.empty());
    EXPECT_EQ(state->GetMobKillCount(), 0);

    kill(snail, hero->SceneObject());
    kill(spider, hero->SceneObject());
    // Each kill by the hero raises two events, experience before gold, so the snail fills entries
    // 0 and 1 and the spider entries 2 and 3.
    ASSERT_EQ(received.seen.size(), 4u);
    EXPECT_EQ(received.seen[0].ReceivedResourceType, ReceivedResourceType::Experience);
    EXPECT_EQ(received.seen[0].Value, 2.f);
    EXPECT_EQ(received.seen[1].ReceivedResourceType, ReceivedResourceType::Gold);
    EXPECT_EQ(received.seen[1].Value, 7.f);
    EXPECT_EQ(received.seen[2].Value, 1.f);
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{7, true}, {3, true}}), gold.calls);
    // The asset adds up the experience of both kills: 2 for the snail and 1 for the spider.
    EXPECT_EQ(asset->ExpValue(), 3.f);
    // The session score goes up by one per kill, whatever the mob pays: two kills give 2, although
    // they brought 3 experience and 10 gold.
    EXPECT_EQ(preferences.GetInt(Statistics::SESSION_SCORE_PREFS), 2);
    EXPECT_TRUE(journal.Has("expReceived: 2"));
}

// Every callback and sound writes to the same journal, so one list shows the order across
// delegates, bus events and audio. Code that reacts to the hero's death may depend on that order.
TEST_F(HeroState_, TheKillingBlowRunsDeathBeforeTheBlowsOwnNews) {
    MakeHero(Content());
    auto& mob = MakeMob("Spider", {5, 0});
    state->HealthChanged.Add(this, &journal,
                             [this] { journal.entries.push_back("HealthChanged"); });
    state->DamageReceived.Add(this, &gold, [this] { journal.entries.push_back("DamageReceived"); });
    Listener<HeroKilledEvent> killed;
    killed.also = [this](HeroKilledEvent&) { journal.entries.push_back("HeroKilledEvent"); };
    Listener<HeroAttackedEvent> attacked;
    attacked.also = [this](HeroAttackedEvent&) { journal.entries.push_back("HeroAttackedEvent"); };
    // Drops what loading wrote, so that the positions looked up below belong to the blow alone.
    journal.entries.clear();

    // A blow of 5 against 3 health is enough to kill in one hit.
    mob.ToDamage(&hero->SceneObject(), 5, std::nullopt, false);

    const std::vector<std::string> order = {"HealthChanged",        "DamageReceived",
                                            "played in Death",      "HeroKilledEvent",
                                            "played in TakeDamage", "HeroAttackedEvent"};
    // Starts below the first valid index, so the first step may sit at position 0. Each step must
    // then come strictly after the one before it, with other entries allowed in between.
    int last = -1;
    for (const auto& step : order) {
        const int at = journal.IndexOf(step);
        EXPECT_GT(at, last) << step;
        last = at;
    }
    ASSERT_EQ(killed.seen.size(), 1u);
    EXPECT_EQ(killed.seen[0].HeroKillerObject.Get(), &mob.Object());
    // The value is the signed change asked for by the blow, -5, and is not cut down to the 3
    // health that was left.
    EXPECT_EQ(attacked.seen[0].DamageValue, -5.f);
    EXPECT_TRUE(hero->SceneObject().ActiveSelf()) << "the dead hero stays in the scene";
}

TEST_F(HeroState_, AHealIsReportedWithoutAVoiceAndABlockedBlowAsZero) {
    MakeHero(Content());
    // Done before the listener exists, so that seen holds only the two calls to TakeDamage below.
    state->SetupHealth(1);
    Listener<HeroAttackedEvent> attacked;
    journal.entries.clear();
    // Negative damage heals. The event turns the sign round, so damage of -1 is reported as +1.
    state->TakeDamage(-1, nullptr, std::nullopt, false);
    // An absorption of 100 swallows the whole blow, so the damage of 1 below arrives as 0. The
    // event is still raised.
    state->SetDamageAbsorption(100);
    state->TakeDamage(1, nullptr, std::nullopt, false);
    ASSERT_EQ(attacked.seen.size(), 2u);
    EXPECT_EQ(attacked.seen[0].DamageValue, 1.f);
    EXPECT_EQ(attacked.seen[1].DamageValue, 0.f);
    EXPECT_FALSE(journal.Has("played in"));
    EXPECT_FALSE(journal.Has("Take Damage AudioClip Play"));
}

}  // namespace
}  // namespace sg::test

#include "core/HeroInstaller.h"
#include "units/abilities/Ability.h"
#include "units/abilities/AbilityFactory.h"
#include "units/hero/HeroCombat.h"

namespace sg::test {
namespace {

// InstallBindings makes the hero at once, before anything is resolved. The hero is then shared by
// all requests, while ability factories are made anew for each one.
TEST_F(HeroState_, TheInstallerCreatesTheCurrentHeroAtTheSpawnPointThroughTheContainer) {
    auto c = Content();
    c.heroTemplate = "AshmoHero";
    MakeHero(c);  // registers the content and the save record of Ashmo
    // The name has to match heroTemplate in the content, as that is how the installer gets from
    // the saved kind to something it can create.
    templates.Register(platform::ObjectTemplate("AshmoHero", [](platform::SceneObject& root) {
        root.AddComponent<Hero>().SetPlayerType(PlayerType::Ashmo);
        root.AddComponent<HeroState>();
    }));
    platform::di::Container container(world);
    // The services go in before InstallBindings, because the hero is created during that call and
    // needs them to load.
    container.Bind<IGameContentService>().FromInstance(&content);
    container.Bind<ISaveService>().FromInstance(&save);
    container.Bind<IResourceStorageService>().FromInstance(&gold);
    auto& spawn = world.CreateObject("HeroSpawnPoint");
    const platform::ObjectTemplate abilityFactory(
        "AbilityFactory", [](platform::SceneObject& root) { root.AddComponent<AbilityFactory>(); });
    HeroInstaller installer(templates, spawn, abilityFactory);
    installer.InstallBindings(container);
    ASSERT_NE(installer.CreatedHero(), nullptr);
    EXPECT_EQ(installer.CreatedHero()->SceneObject().GetTransform().Parent(), &spawn);
    EXPECT_EQ(container.Resolve<IHero>(), installer.CreatedHero());
    EXPECT_EQ(container.Resolve<IHero>(), installer.CreatedHero()) << "always the one hero";
    IAbilityFactory* first = container.Resolve<IAbilityFactory>();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(container.Resolve<IAbilityFactory>(), first) << "a new factory per request";
    // Loading reads the content service, so a health of 3 shows that the container handed it to
    // the hero.
    installer.CreatedHero()->LoadPlayer(nullptr);
    EXPECT_EQ(installer.CreatedHero()->HeroState()->Health(), 3.f) << "constructed with content";

    // The save now names a kind that has no template. The installer must log this and leave
    // CreatedHero null instead of failing.
    save.heroes.currentHero->currentPlayerType = "Mushembo";
    HeroInstaller missing(templates, spawn, abilityFactory);
    missing.InstallBindings(container);
    EXPECT_EQ(missing.CreatedHero(), nullptr);
    EXPECT_TRUE(journal.Has("Hero template not found for current hero \"Mushembo\""));
}

/// The hero's own ability, as the shipped ones are: an Ability component on its template's root.
class OwnAbility : public Ability {
    // Does nothing, since the test only looks at which ability the hero is given.
    void ActiveAbility() override {}
};

TEST_F(HeroState_, TheInstalledHeroCarriesTheAbilityItsSavedKindsContentNames) {
    const platform::ObjectTemplate abilityFactory(
        "AbilityFactory", [](platform::SceneObject& root) { root.AddComponent<AbilityFactory>(); });
    // HeroCombat is part of this template because the default ability is read from it.
    templates.Register(platform::ObjectTemplate("AshmoHero", [](platform::SceneObject& root) {
        root.AddComponent<Hero>().SetPlayerType(PlayerType::Ashmo);
        root.AddComponent<HeroState>();
        root.AddComponent<HeroCombat>();
    }));
    templates.Register(platform::ObjectTemplate(
        "Rage", [](platform::SceneObject& root) { root.AddComponent<OwnAbility>(); }));
    struct Case {
        std::string abilityTemplate;
        const char* shown;  // the default ability's name, or nullptr for none
        // The message expected in the journal, or nullptr when no complaint about a template may
        // appear.
        const char* logged;
    };
    const Case cases[] = {
        {"Rage", "Rage", nullptr},
        {"", nullptr, nullptr},
        {"Nowhere", nullptr, "No ability template \"Nowhere\" for hero \"Ashmo\""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.abilityTemplate);
        // Content and saves are emptied for each case, so the Ashmo of the previous round, with
        // its other ability, cannot be picked up.
        content.heroes.clear();
        save.heroes.heroesSaveDatas->clear();
        auto c = Content();
        c.heroTemplate = "AshmoHero";
        c.abilityTemplate = k.abilityTemplate;
        MakeHero(c);
        // A new container per case keeps the hero bound in the last round out of this one.
        platform::di::Container container(world);
        container.Bind<IGameContentService>().FromInstance(&content);
        container.Bind<ISaveService>().FromInstance(&save);
        container.Bind<IResourceStorageService>().FromInstance(&gold);
        auto& spawn = world.CreateObject("HeroSpawnPoint");
        HeroInstaller installer(templates, spawn, abilityFactory);
        installer.InstallBindings(container);
        ASSERT_NE(installer.CreatedHero(), nullptr) << "the hero is made with or without one";
        auto* own = installer.CreatedHero()->SceneObject().GetComponent<HeroCombat>();
        ASSERT_NE(own, nullptr);
        Ability* shown = own->DefaultFirstAbility();
        if (k.shown) {
            ASSERT_NE(shown, nullptr);
            // The ability object bears the name of the template it was made from, which tells this
            // ability from any other.
            EXPECT_EQ(shown->Object().Name(), k.shown);
        } else {
            EXPECT_EQ(shown, nullptr);
        }
        if (k.logged)
            EXPECT_TRUE(journal.Has(k.logged));
        else
            EXPECT_FALSE(journal.Has("No ability template"));  // the failing case comes last
    }
}

/// Markers the game hands the analytics service.
struct MarkerJournal : platform::IAnalyticsSink {
    std::vector<std::string> seen;
    // Flattens a marker to its name followed by key=value pairs, as in "hero_dead hero=Ashmo".
    // Pairs keep the order in which they are passed, so the expected strings depend on that order.
    void Marker(std::string_view name, const Parameters& parameters) override {
        std::string line(name);
        for (const auto& [key, value] : parameters) line += " " + std::string(key) + "=" + value;
        seen.push_back(line);
    }
};

TEST_F(HeroState_, LevelsReachedInPlayAndTheHerosDeathAreMarked) {
    MarkerJournal markers;
    // Declared after the journal, so it is destroyed first and the sink is never left pointing at
    // a dead object. It is in place before MakeHero, so a marker sent during loading would show up
    // in the exact comparison below.
    platform::ScopedAnalyticsSink scoped{markers};
    MakeHero(Content());
    auto& mob = MakeMob("Spider", {5, 0});
    // Stops at level 2, so just one level marker is due. The limit of 1000 keeps the test from
    // hanging if experience stops adding up.
    for (int i = 0; i < 1000 && asset->Level() < 2; ++i) {
        auto& e = GameSceneEvents::EnemyKilledEvent;
        e.KilledEnemyUnitState = &mob;
        e.EnemyKillerObject = &hero->SceneObject();
        GlobalEventService::Broadcast(e);
    }
    ASSERT_EQ(asset->Level(), 2);
    EXPECT_EQ(markers.seen, (std::vector<std::string>{"hero_upgrade_level hero=Ashmo level=2"}));
    mob.ToDamage(&hero->SceneObject(), 1000, std::nullopt, false);
    EXPECT_EQ(markers.seen.back(), "hero_dead hero=Ashmo");
}

}  // namespace
}  // namespace sg::test
