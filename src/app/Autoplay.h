// The autoplay bot: plays the game scene like a player tapping the attack zones, and reports
// each run as one JSON line.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutoplayTutorial.h"
#include "app/Options.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class InputSystem;
class SceneObject;
class World;
}  // namespace sg::platform

namespace sg {
enum class ItemType : std::int32_t;
struct AbilityActivityStatusChangedEvent;
class AbilityActivatorsContent;
class InventorySlots;
class LocationService;
class RunRecord;
}  // namespace sg

namespace sg::app {

/// What one run came to. Everything but wallMs follows from the seed alone.
struct AutoplayRunResult {
    int run = 0;
    std::uint64_t seed = 0;
    std::string hero;
    std::int32_t kills = 0;  // the hero's own kills
    std::int32_t score = 0;  // the stored run score ("STATISTICS.SESSION_SCORE")
    std::int64_t gold = 0;
    double experience = 0;
    std::int32_t level = 0;
    std::int32_t bossesDefeated = 0;
    bool bossAnnounced = false;
    std::int32_t bossAnnouncedAtScore = -1;
    bool heroDied = false;
    double gameSeconds = 0;
    std::int64_t frames = 0;
    // Read back from the saved records after the run, so consecutive runs show progress.
    std::int32_t heroLevel = 0;   // the current hero's saved level
    std::int64_t totalGold = 0;   // the saved gold
    std::int32_t totalKills = 0;  // the saved kill count of every run
    /// The saved forest boss kills of every run, by any hand: the hero's blow, his ability or a
    /// bomb. The swamp opens once it is above 0.
    std::int32_t totalBossKills = 0;
    // What the bot's hands brought about, as the game saw it.
    std::int32_t abilitiesUsed = 0;  // the hero's abilities that became active
    std::int32_t itemsUsed = 0;      // thrown items that took effect
    std::int32_t itemKills = 0;      // mobs they killed (in total_kills, not in kills)
    /// The locations the run played in, in the order they were entered (LocationType names).
    std::vector<std::string> locationsEntered;
    /// The current hero's learnt talents and the inventory slots' items, as saved after the run.
    std::int32_t talentsBought = 0;
    std::vector<std::string> slots;
    // The menus between runs: heroes owned after the run, gold spent in the shop so far, and
    // every scene loaded since the program started.
    std::int32_t heroesOwned = 0;
    std::int64_t goldSpent = 0;
    std::int32_t sceneChanges = 0;
    // The player's looked-after services, so far.
    std::int32_t dailyClaims = 0;        // daily rewards claimed ("DAILY_REWARD.CLAIM_COUNT")
    std::int32_t tutorialStepsSeen = 0;  // tutorial steps finished
    /// False when some write of progress or settings during the run failed, or the save lives
    /// in memory only: the totals above are then not all on disk.
    bool saved = true;
    double wallMs = 0;
};

/// One line of JSON, wall_ms last: {"run":1,"seed":7,"hero":"Ashmo","kills":12,...}.
std::string ToJson(const AutoplayRunResult& result);

/// The player's hands. Each frame it looks at the living mobs round the hero and picks one
/// thing to do, as a player would, in this order:
///   1. drink a healing potion when the hero's health is at HEAL_AT_HEALTH of its maximum or
///      below;
///   2. throw a crowd item (bomb, slowing potion, potion of speed) when CROWD_MOBS mobs or more
///      are within ENGAGE_RADIUS;
///   3. press the main ability's button when the ability is charged and a mob is within
///      ENGAGE_RADIUS (an ability fired at an empty field is wasted);
///   3b. press the talent ability's button (an active talent's additional ability) the same
///      way;
///   4. throw a recharging item (energy potion, ability cooldown potion) when the main ability
///      still needs at least half its kills and FIGHT_MOBS mobs or more are within
///      ENGAGE_RADIUS: the fight is on and the ability is far from back;
///   5. strike: tap the attack zone of the nearest mob's diagonal (the screen quarter on that
///      side of the hero) once that mob is within ENGAGE_RADIUS.
/// Every decision takes a reaction time drawn from the skill's [reactionMin, reactionMax] seconds
/// of game time (from its own seeded generator) before the finger moves: noticing a new mob,
/// noticing that an item or the ability is called for, and after each tap. The skill also sets
/// the aim: which diagonal a mob is on is judged from where it is seen, off by a random error of
/// the skill's aimError world units in each direction at every strike, so a novice strikes the
/// wrong quarter at a mob that comes in close to the line between two of them (a ground insect
/// near the hero's feet, a flier level with his cap), as a hurried thumb does. Items and the
/// ability are used by tapping their on-screen buttons, as a finger would; after an item the bot
/// waits ITEM_PAUSE seconds before the next, so one low moment never costs two potions while the
/// first is still in the air. It does nothing outside a running game scene or while the game is
/// paused.
///
/// It also notes every location the game scene enters, as the location service reports it,
/// and counts, from what the game did rather than from its own taps, the hero's abilities
/// that became active (AbilityActivityStatusChangedEvent) and the thrown items that took
/// effect; a press the game refused (an ability recharging, an empty item button) counts
/// nothing.
///
/// Before all of that, an open tutorial dialogue is read and closed (AutoplayTutorial).
/// How well the bot plays (`--bot-skill`). The average player is the one the content's balance
/// is measured with (content/README.md); the other two show how far the curve moves with the
/// player's hands.
struct BotSkill {
    std::string_view name;
    float reactionMin = 0.2f;  // seconds of game time
    float reactionMax = 0.35f;
    float aimError = 0;  // world units, the spread of where a mob is judged to be

    /// novice: half a second to react, misjudges a mob's side by up to about a unit; average:
    /// a quarter of a second, judges every mob right; expert: a sixth of a second.
    static const BotSkill* Named(std::string_view name);
    static const BotSkill& Average();
};

class AutoplayBot {
public:
    static constexpr float REACTION_MIN = 0.2f;  // the average player's
    static constexpr float REACTION_MAX = 0.35f;
    static constexpr float ENGAGE_RADIUS = 5.0f;
    static constexpr float HEAL_AT_HEALTH = 0.5f;
    static constexpr int CROWD_MOBS = 5;
    static constexpr int FIGHT_MOBS = 3;
    static constexpr float ITEM_PAUSE = 1.5f;

    explicit AutoplayBot(std::uint64_t seed, const BotSkill& skill = BotSkill::Average())
        : _skill(skill), _rng(seed ^ 0x5eed'ba11'0fa1'7e55ULL) {}
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// Looks and maybe taps; call before each frame's step. `screen` is the render size in
    /// pixels.
    void BeforeFrame(platform::World& world, platform::InputSystem& input, platform::Vec2 screen);
    /// Counts what happened since the last look (BeforeFrame does this itself); call once after
    /// a run's last frame so that frame is counted too.
    void Observe(platform::World& world);
    /// Forgets what it was looking at and what it counted (a new run).
    void Reset();
    int Taps() const { return _taps; }
    int AbilitiesUsed() const { return _abilitiesUsed; }
    int ItemsUsed() const { return _itemsUsed; }
    /// The locations the game scene has been in since the last Reset, in order.
    const std::vector<std::string>& LocationsEntered() const { return _locations; }

    void OnAbilityActivityStatusChanged(AbilityActivityStatusChangedEvent& event);

private:
    enum class Want { Nothing, Heal, Crowd, Ability, Talent, Recharge };

    static Want PurposeOf(ItemType type);
    float ReactionTime();
    void FollowScene(platform::World& world);
    /// The tap `want` calls for: the middle of a ready button, or nothing.
    const platform::SceneObject* ButtonFor(Want want) const;

    BotSkill _skill;
    std::mt19937_64 _rng;
    double _nextTapAt = -1;
    double _handFreeAt = -1;
    double _itemsFreeAt = -1;
    Want _wanted = Want::Nothing;
    double _wantedAt = -1;
    const void* _target = nullptr;
    int _taps = 0;
    int _abilitiesUsed = 0;
    int _itemsUsed = 0;
    const RunRecord* _record = nullptr;
    platform::Ref<AbilityActivatorsContent> _abilityButtons;
    platform::Ref<InventorySlots> _itemButtons;
    platform::Ref<LocationService> _locationService;
    std::vector<std::string> _locations;
    std::vector<platform::Ref<platform::SceneObject>> _countedItems;
    AutoplayTutorial _tutorial;
    AutoplayDailyReward _dailyReward;

public:
    /// Between runs (menus, loading): reads tutorial dialogues and takes the daily reward. True
    /// while one of them has the bot's hands (nothing else should be tapped this frame).
    bool BetweenRuns(platform::World& world, platform::InputSystem& input);
};

class Platform;
class MenuPilot;

/// A series of autoplay runs on one started game, as `--autoplay` plays them (and the run
/// benchmark times them): the launch flow, then for each run the menus and tutorial on the way
/// to the game scene, the run itself until it is over, and the trip back to the main menu.
class AutoplaySession {
public:
    /// Starts `game` and waits for the player's data; `screen` is the render size in pixels.
    AutoplaySession(Platform& game, const Options& options, platform::Vec2 screen);
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    /// Plays run number `run` (from 1, in order) from wherever the game is to the run's end:
    /// the way to the game scene, then the run. Nothing when the game scene did not start.
    /// `wallMs` counts the run itself, without the way there.
    std::optional<AutoplayRunResult> PlayRun(int run);
    /// After a run that is not the last: learns talents, fills the slots, shops and heads back
    /// to the main menu.
    void LeaveRun();
    AutoplayBot& Bot() { return _bot; }

private:
    bool ReachGameScene(int run);
    AutoplayRunResult Result(int run, std::uint64_t firstFrame, std::uint64_t failedWritesBefore);
    void BetweenRuns(bool inRun);

    Platform& _game;
    Options _options;
    platform::Vec2 _screen;
    AutoplayBot _bot;
    std::unique_ptr<MenuPilot> _pilot;
    int _gameScenes = 0;
    int _sceneChanges = 0;
};

/// `--headless --autoplay`: from the launch scene, plays --runs runs (1), each until the hero
/// dies and the lose window is up, --seconds of game time have passed or --frames frames have
/// been played in it (an hour of game time at most), then "play again". Prints one ToJson line per
/// run on stdout and nothing else; progress and logs go to stderr. --screenshot draws the last
/// frame of the last run.
int RunAutoplay(const Options& options);

}  // namespace sg::app
