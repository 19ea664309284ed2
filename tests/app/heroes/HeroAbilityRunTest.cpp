// Every hero's own ability in a real seeded run: the autoplay bot plays the game scene with that
// hero, presses the ability's button once it is charged and mobs are near, and what the ability
// does while it is active must show in the game (heals, absorption, damage, slowed or pushed
// back mobs, explosions, poison).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameSceneWait.h"
#include "app/Options.h"
#include "app/Platform.h"
#include "app/TempDir.h"
#include "authoring/RunHud.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "core/events/AbilityActivityStatusChangedEvent.h"
#include "core/events/EnemyAttackedEvent.h"
#include "core/events/HeroAttackedEvent.h"
#include "data/HeroAsset.h"
#include "game_scene/EnemySpawner.h"
#include "game_scene/GameSceneWindows.h"
#include "game_scene/RunRecord.h"
#include "items/Item.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/IPreferenceStore.h"
#include "services/ui/EducationType.h"
#include "units/UnitState.h"
#include "units/abilities/Ability.h"
#include "units/hero/HeroAttackHandler.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/HeroState.h"
#include "units/hero/IHero.h"
#include "units/hero/PlayerCombatTriggers.h"
#include "units/movement/MobMover.h"

namespace sg::app {
namespace {

using platform::SceneObject;
using test::TempDir;

// The game is stepped by a fixed 1/60 s and not by the clock, so machine speed does not change the
// run. The frame limit below is 60 * 45 = 2700 steps, or 45 s of game time.
constexpr float kStep = 1.f / 60.f;
// Given to both the game and the bot, so that neither brings a different random sequence to the
// next run.
constexpr std::uint64_t kSeed = 3;
/// The first mob is near within seconds; an ability that has not fired by then never will.
constexpr int kMostFrames = 60 * 45;

/// What the game showed while the hero's main ability was active.
struct Seen {
    // Set by the first activation of the main ability and not cleared again. With `ended` it marks
    // out one activation; later ones are not recorded.
    bool fired = false;
    bool ended = false;
    std::vector<float> heals;    // heals of the hero that no potion gave
    float absorption = 0;        // the most damage absorption the hero had
    float damageIncrease = 0;    // the most an attack handler's damage rose above its default
    bool cooldownsZero = false;  // every attack cooldown was 0 at once
    bool shotsSwapped = false;   // a ranged handler fired another projectile than its own
    bool glowShown = false;      // a picture of the ability's own was visible
    int mobsSlowed = 0;
    int mobsSentBack = 0;
    int nonWeaponHits = 0;    // mobs the hero hurt by other means than its attack handlers
    int mostPoisonTicks = 0;  // most hits one mob took from the ability itself
    bool fieldWiped = false;  // every mob alive at the start died with it

    // Looks for a single heal of about this size: 0.5 matches 0.48 but not 1, and two heals of 0.5
    // do not add up to a heal of 1.
    bool Healed(float amount) const {
        return std::any_of(heals.begin(), heals.end(),
                           [amount](float h) { return std::abs(h - amount) < 0.05f; });
    }
};

// Prints every fact but the field comments, so that a failed expectation shows what the ability
// did instead.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    out << "fired " << s.fired << ", ended " << s.ended << ", heals";
    for (float h : s.heals) out << ' ' << h;
    return out << ", absorption " << s.absorption << ", damage +" << s.damageIncrease
               << ", cooldowns 0 " << s.cooldownsZero << ", shots swapped " << s.shotsSwapped
               << ", glow " << s.glowShown << ", slowed " << s.mobsSlowed << ", sent back "
               << s.mobsSentBack << ", other hits " << s.nonWeaponHits << ", poison ticks "
               << s.mostPoisonTicks << ", field wiped " << s.fieldWiped;
}

/// Watches one run from the bus and the scene, frame by frame.
class AbilityWatch {
public:
    // Must be built before the ability fires, since the activation event is what starts the
    // recording. The hero is kept by reference and has to outlive the watch.
    explicit AbilityWatch(IHero& hero) : _hero(hero) {
        GlobalEventService::AddListener<AbilityActivityStatusChangedEvent>(this,
                                                                           &AbilityWatch::OnStatus);
        GlobalEventService::AddListener<EnemyAttackedEvent>(this, &AbilityWatch::OnMobHit);
        GlobalEventService::AddListener<HeroAttackedEvent>(this, &AbilityWatch::OnHeroHit);
    }
    // Takes off the same three listeners the constructor added; the bus holds this object's
    // address and would otherwise call into a destroyed one.
    ~AbilityWatch() {
        GlobalEventService::RemoveListener<AbilityActivityStatusChangedEvent>(
            this, &AbilityWatch::OnStatus);
        GlobalEventService::RemoveListener<EnemyAttackedEvent>(this, &AbilityWatch::OnMobHit);
        GlobalEventService::RemoveListener<HeroAttackedEvent>(this, &AbilityWatch::OnHeroHit);
    }
    // The listeners are tied to one address, so a copy would receive no events and yet remove
    // listeners in its destructor.
    AbilityWatch(const AbilityWatch&) = delete;
    AbilityWatch& operator=(const AbilityWatch&) = delete;

    const Seen& Facts() const { return _seen; }

    /// Called after every frame.
    void Sample() {
        // Runs once, on the first sample after activation. The event arrives during a world step
        // and the sample follows that step, so the mobs must have died within the same frame. With
        // no living mob at activation the list is empty and fieldWiped stays false.
        if (!_wipeCandidates.empty() && !_wipeChecked) {
            _wipeChecked = true;
            _seen.fieldWiped =
                std::all_of(_wipeCandidates.begin(), _wipeCandidates.end(), [](const auto& mob) {
                    const UnitState* unit = mob.Get();
                    // A mob whose object is already gone counts as dead.
                    return !unit || unit->IsDead();
                });
        }
        for (SceneObject* mob : Mobs()) {
            const auto* mover = mob->GetComponent<MobMover>();
            if (!mover) continue;
            // A mob's own speed is the one it had when first seen; knock-backs only flip it.
            const float speed = std::abs(mover->GetMoveSpeed());
            // Runs while the ability is inactive too, so that mobs have a normal speed on record
            // before it fires. try_emplace leaves an existing entry alone, and a mob seen for the
            // first time has nothing to be compared with yet.
            auto [first, added] = _firstSpeed.try_emplace(mob, speed);
            if (!Active() || added) continue;
            // Leaves 5 % of slack: a mob first seen at speed 2 counts as slowed below 1.9.
            if (speed < 0.95f * first->second) _slowed.insert(mob);
            if (mover->CurrentMoveType() == MobMover::MoveType::ToSpawn) _sentBack.insert(mob);
        }
        if (!Active()) return;
        _seen.mobsSlowed = static_cast<int>(_slowed.size());
        _seen.mobsSentBack = static_cast<int>(_sentBack.size());
        if (const UnitState* unit = _hero.UnitState())
            _seen.absorption = std::max(_seen.absorption, unit->DamageAbsorption());
        // Starts true and is cleared by any handler with a cooldown left. With no handlers it
        // would stay true, which is why the list is checked for being empty below.
        bool allZero = true;
        const auto handlers = Handlers();
        for (const HeroAttackHandler* handler : handlers) {
            // The maximum starts at 0, so a drop in damage is not recorded. A handler with default
            // damage 10 that now deals 14 gives 4.
            _seen.damageIncrease =
                std::max(_seen.damageIncrease,
                         handler->AttackDamage() - handler->DefaultParameters().Damage);
            allZero = allZero && handler->AttackCooldown() == 0;
            if (handler->AttackType() != AttackType::Melee &&
                handler->Parameters().RangeAttackTemplate !=
                    handler->DefaultParameters().RangeAttackTemplate)
                _seen.shotsSwapped = true;
        }
        _seen.cooldownsZero = _seen.cooldownsZero || (allZero && !handlers.empty());
        // The reference is empty until activation and may become empty again if the ability is
        // destroyed. A picture must be more than 10 % opaque to count as shown.
        if (const Ability* ability = _ability.Get())
            for (const auto* picture :
                 ability->Object().GetComponentsInChildren<platform::SpriteRenderer>())
                if (picture->GetColor().a > 0.1f) _seen.glowShown = true;
    }

private:
    // Sample and both hit handlers use this window, so what happens before the first activation or
    // after its end is not credited to the ability.
    bool Active() const { return _seen.fired && !_seen.ended; }

    // Gives an empty list when there is no spawner, so callers can loop without a check.
    std::vector<SceneObject*> Mobs() const {
        EnemySpawner* spawner = EnemySpawner::Instance();
        return spawner ? spawner->SpawnedMobs() : std::vector<SceneObject*>{};
    }

    // Either link to the handlers may be null; the result is then empty, which callers must not
    // mistake for "all handlers agree".
    std::vector<HeroAttackHandler*> Handlers() const {
        const HeroCombat* combat = _hero.HeroCombat();
        const PlayerCombatTriggers* triggers = combat ? combat->Triggers() : nullptr;
        return triggers ? triggers->AttackHandlers() : std::vector<HeroAttackHandler*>{};
    }

    // The bus carries the status of every ability, so events of other orders and other owners are
    // dropped first. An end that comes before any start is ignored.
    void OnStatus(AbilityActivityStatusChangedEvent& e) {
        Ability* ability = e.Ability.Get();
        if (!ability || ability->AbilityOrder() != AbilityOrder::Main ||
            ability->GetOwner() != &_hero.SceneObject())
            return;
        if (!e.ActivityStatus) {
            if (_seen.fired) _seen.ended = true;
            return;
        }
        if (_seen.fired) return;
        _seen.fired = true;
        _ability = ability;
        // Takes the mobs alive at this moment as the ones a wipe has to kill. Mobs that spawn
        // later do not count against it.
        for (SceneObject* mob : Mobs())
            if (auto* unit = mob->GetComponent<UnitState>(); unit && !unit->IsDead())
                _wipeCandidates.emplace_back(unit);
    }

    /// A mob's health before and after each hit tells what the hit was worth.
    void OnMobHit(EnemyAttackedEvent& e) {
        UnitState* unit = e.AttackedEnemyUnitState.Get();
        if (!unit) return;
        // The first hit on a mob is measured from its full health: with a maximum of 10, health 7
        // gives 3, and a next hit down to 5 gives 2.
        auto [last, added] = _mobHealth.try_emplace(unit, unit->Stats().maxHealth);
        const float damage = last->second - unit->Health();
        // Updated before the check for an active ability, so that damage from earlier hits is not
        // counted into the first hit after it fires.
        last->second = unit->Health();
        if (!Active() || damage <= 0) return;
        const SceneObject* damager = unit->DamagerObject();
        // Counts per mob: three hits on one mob give 3, one hit on each of three mobs gives 1.
        // Only hits whose damager is the ability's own object count here.
        if (_ability && damager == &_ability->Object())
            _seen.mostPoisonTicks = std::max(_seen.mostPoisonTicks, ++_abilityHits[unit]);
        if (damager != &_hero.SceneObject()) return;
        // Absorption is a percentage: a mob with 25 keeps 0.75 of a hit, so a handler with 8
        // damage is expected to take 6 off its health.
        const float kept = 1 - unit->DamageAbsorption() / 100;
        const auto handlers = Handlers();
        // A hit credited to the hero that fits no handler's damage, within 0.11, must have come
        // from something else, such as a grenade blast.
        const bool weapon =
            std::any_of(handlers.begin(), handlers.end(), [&](const HeroAttackHandler* h) {
                return std::abs(damage - h->AttackDamage() * kept) < 0.11f;
            });
        if (!weapon) ++_seen.nonWeaponHits;
    }

    // The same event reports healing, as a positive value, so zero and negative values are
    // skipped. An item as the source means a potion; a heal without a source still counts.
    void OnHeroHit(HeroAttackedEvent& e) {
        const SceneObject* damager = e.DamagerObject.Get();
        if (!Active() || e.DamageValue <= 0) return;
        if (damager && damager->GetComponent<Item>()) return;
        _seen.heals.push_back(e.DamageValue);
    }

    IHero& _hero;
    Seen _seen;
    // References that can be asked whether their object still exists, because abilities and mobs
    // may be destroyed while the watch still runs.
    platform::Ref<Ability> _ability;
    std::vector<platform::Ref<UnitState>> _wipeCandidates;
    bool _wipeChecked = false;
    // The maps and sets use addresses purely as identities and do not read through them, so an
    // entry may outlast its mob.
    std::map<const void*, float> _firstSpeed;
    std::map<const void*, float> _mobHealth;
    std::map<const void*, int> _abilityHits;
    // Sets, so that a mob slowed for many frames is counted once.
    std::set<const void*> _slowed;
    std::set<const void*> _sentBack;
};

// `observed` is a plain function pointer, so the lambdas in the table cannot capture anything and
// judge by the recorded facts alone. `effect` is used just in the failure message.
struct HeroCase {
    const char* hero;
    const char* effect;
    bool (*observed)(const Seen&);
};

// Lets the test framework show the hero's name for a parameter instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const HeroCase& c) {
    return out << c.hero;
}

// Each row must hold for facts gathered up to some frame, not all in one frame. Damage is compared
// with a small tolerance because it is a float difference. Mushriple needs two hits on the same
// mob, since one would not show that the poison goes on.
const HeroCase kHeroes[] = {
    {"Ashmo", "a glow shows and each kill heals half a heart",
     [](const Seen& s) { return s.glowShown && s.Healed(0.5f); }},
    {"Mushembo", "its grenades blow up the mobs on their side",
     [](const Seen& s) { return s.shotsSwapped && s.nonWeaponHits > 0; }},
    {"Mushmando", "bombs thrown over the field blow up the mobs",
     [](const Seen& s) { return s.nonWeaponHits > 0; }},
    {"MushmenatorT800", "60 % absorption and +8 damage",
     [](const Seen& s) { return s.absorption == 60 && std::abs(s.damageIncrease - 8) < 1e-3f; }},
    {"MushmenatorT1000", "50 % absorption and +5 damage",
     [](const Seen& s) { return s.absorption == 50 && std::abs(s.damageIncrease - 5) < 1e-3f; }},
    {"FedyaKrukov", "+4 damage and a thorn area that slows and wears mobs down",
     [](const Seen& s) {
         return std::abs(s.damageIncrease - 4) < 1e-3f && s.mobsSlowed > 0 && s.nonWeaponHits > 0;
     }},
    {"Mushpredator", "an area that sends mobs back towards their spawn",
     [](const Seen& s) { return s.mobsSentBack > 0; }},
    {"DocMushbrown", "a heal of one heart and an area that slows mobs",
     [](const Seen& s) { return s.Healed(1) && s.mobsSlowed > 0; }},
    {"TonyMushmano", "golden bullets and no attack cooldowns",
     [](const Seen& s) { return s.shotsSwapped && s.cooldownsZero; }},
    {"Mushmask", "a heal of two hearts", [](const Seen& s) { return s.Healed(2); }},
    {"Mushnibal", "a glow, +6 damage and each kill heals half a heart",
     [](const Seen& s) {
         return s.glowShown && std::abs(s.damageIncrease - 6) < 1e-3f && s.Healed(0.5f);
     }},
    {"Mushliloo", "every mob blown up, a heal of one heart and no attack cooldowns",
     [](const Seen& s) { return s.fieldWiped && s.Healed(1) && s.cooldownsZero; }},
    {"Mushriple", "an acid pool whose poison keeps hurting the mobs in it",
     [](const Seen& s) { return s.mostPoisonTicks >= 2; }},
};

class HeroAbilityRunTest : public ::testing::TestWithParam<HeroCase> {};

// Starts the real game with the hero of the row, lets the bot play until the effect has shown, the
// ability has ended or time is up, and then judges the recorded facts.
TEST_P(HeroAbilityRunTest, TheBotFiresTheAbilityFromItsButtonAndItsEffectShows) {
    const HeroCase& row = GetParam();
    TempDir data;
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.dataDir = data.Path().string();
    options.seed = kSeed;
    options.seedGiven = true;
    options.scene = "game";
    options.hero = row.hero;
    std::string error;
    auto game = Platform::Create(options, {}, error);
    ASSERT_TRUE(game) << error;
    platform::World& world = game->GetWorld();
    // Set before Start, so the value is in place when the game begins to run.
    game->Preferences().SetInt(EDUCATION_ACTIVED_PREFS,
                               1);  // the ability is tested, not the tutorial
    game->Start();

    int frames = 0;
    // Steps through the scenes before the run; the run record and hero read next exist only once
    // the game scene is there.
    test::StepUntilGameScene(world, frames);
    ASSERT_NE(RunRecord::Instance(), nullptr);
    IHero* hero = RunRecord::Instance()->Hero();
    ASSERT_NE(hero, nullptr);
    while (hero->HeroState()->Health() <= 0 && ++frames < 60 * 20) world.Step(kStep);
    // Makes sure that the hero asked for is the one in play, so a row cannot pass with another
    // hero's ability.
    ASSERT_EQ(hero->HeroAsset()->TypeName(), row.hero);
    // A hero hurt to 60 %: above the bot's potion threshold, and with room for the heals to show.
    HeroState& state = *hero->HeroState();
    // Works in tenths: a maximum of 3 gives round(18) / 10 = 1.8, and 3.5 gives 2.1.
    state.SetupHealth(std::round(state.Stats().maxHealth * 6) / 10);

    // Created before the first bot frame, so that mob speeds and health are followed from the
    // start, and after the game, so that it unregisters before the game is destroyed.
    AbilityWatch watch(*hero);
    AutoplayBot bot(kSeed);
    const platform::Vec2 screen{1920, 1080};
    for (frames = 0; frames < kMostFrames && !watch.Facts().ended; ++frames) {
        // The order matters: the bot sets the input, the step acts on it, and the sample reads the
        // result of that same frame.
        bot.BeforeFrame(world, game->Input(), screen);
        world.Step(kStep);
        watch.Sample();
        // The facts only build up, so a row that needs several effects may see them in different
        // frames. Stopping here saves playing out the rest of the ability.
        if (watch.Facts().fired && row.observed(watch.Facts())) break;
    }
    const Seen& seen = watch.Facts();
    // Checked separately from the effect, so that an ability that did not start is not reported as
    // one with a missing effect.
    ASSERT_TRUE(seen.fired) << row.hero << "'s ability never fired in " << frames << " frames";
    EXPECT_TRUE(row.observed(seen)) << row.hero << ": expected " << row.effect << "; saw " << seen;
    // The loop can stop right after a step, so the bot looks at the world once more before its
    // count is read.
    bot.Observe(world);
    EXPECT_GE(bot.AbilitiesUsed(), 1);
}

// Names each test after its hero, so one can be run by filter. The framework needs these names to
// be unique and free of spaces, which the hero names are.
INSTANTIATE_TEST_SUITE_P(EveryHero, HeroAbilityRunTest, ::testing::ValuesIn(kHeroes),
                         [](const auto& info) { return std::string(info.param.hero); });

}  // namespace
}  // namespace sg::app
