// The autoplay bot: plays the game scene like a player tapping the attack zones, and reports
// each run as one JSON line.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "app/Options.h"
#include "platform/engine/Math.h"

namespace sg::platform {
class InputSystem;
class World;
}  // namespace sg::platform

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
    double wallMs = 0;
};

/// One line of JSON, wall_ms last: {"run":1,"seed":7,"hero":"Ashmo","kills":12,...}.
std::string ToJson(const AutoplayRunResult& result);

/// The player's hands. Each frame it looks for the living mob nearest to the hero; once it has
/// noticed one (after a reaction time drawn from [REACTION_MIN, REACTION_MAX] seconds of game
/// time, from its own seeded generator) and the mob is within ENGAGE_RADIUS, it taps the attack
/// zone of the mob's diagonal, the screen quarter on that side of the hero, then takes another
/// reaction time before the next tap. It does nothing outside a running game scene or while the
/// game is paused.
class AutoplayBot {
public:
    static constexpr float REACTION_MIN = 0.2f;
    static constexpr float REACTION_MAX = 0.35f;
    static constexpr float ENGAGE_RADIUS = 5.0f;

    explicit AutoplayBot(std::uint64_t seed) : _rng(seed ^ 0x5eed'ba11'0fa1'7e55ULL) {}

    /// Looks and maybe taps; call before each frame's step. `screen` is the render size in
    /// pixels.
    void BeforeFrame(platform::World& world, platform::InputSystem& input, platform::Vec2 screen);
    /// Forgets what it was looking at (a new run).
    void Reset();
    int Taps() const { return _taps; }

private:
    float ReactionTime();

    std::mt19937_64 _rng;
    double _nextTapAt = -1;
    const void* _target = nullptr;
    int _taps = 0;
};

/// `--headless --autoplay`: from the launch scene, plays --runs runs (1), each until the hero
/// dies and the lose window is up or --seconds of game time have passed (an hour of game time
/// at most), then "play again". Prints one ToJson line per run on stdout and nothing else;
/// progress and logs go to stderr. --screenshot draws the last frame of the last run.
int RunAutoplay(const Options& options);

}  // namespace sg::app
