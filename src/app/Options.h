// Command-line options of sporeguard.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sg::app {

/// Ranges of the numbers on the command line; anything outside (or not a plain decimal number)
/// is refused with exit code 2. A million seconds is eleven and a half days of game time, whose
/// frames still fit the frame counters.
inline constexpr double kMaxSeconds = 1000000;
inline constexpr int kMaxFrames = 60000000;  // kMaxSeconds at 60 frames a second
inline constexpr int kMaxRuns = 100000;
inline constexpr int kMaxDaysBetweenRuns = 3650;

struct Options {
    bool headless = false;
    bool autoplay = false;
    std::optional<int> frames;      // stop after this many frames
    std::optional<double> seconds;  // stop after this many seconds (game seconds headless)
    int runs = 1;
    int daysBetweenRuns = 0;  // autoplay: the daily-rewards clock moves this many days a run
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string screenshot;  // write the last frame here as PNG
    std::string dataDir;     // overrides the default data directory
    std::string contentDir;  // overrides the built-in content directory
    std::string cloudUrl;    // keep progress on this CouchDB server too (app/CloudSetup.h)
    bool fullscreen = false;
    std::optional<int> width, height;  // window size (1280x720) or screenshot size (1920x1080)
    std::string scene = "launch";      // first scene: "launch" or "game"
    std::string hero;          // play with this hero (a PlayerType name) instead of the saved one
    std::string language;      // speak this language (English, Russian, Chinese, Spanish)
    bool demoAttack = false;   // headless: strike on a timer so screenshots show an attack
    bool demoAbility = false;  // headless: fire the main ability so screenshots show it
    bool noShop = false;       // autoplay: the bot goes straight back to play, buying nothing
    std::string botSkill;      // autoplay: "novice", "average" (empty: the same) or "expert"
    int stressMobs = 0;        // keep this many mobs in view, hero unhurt (StressRun.h)
    bool frameReport = false;  // print the frame-time line at the end, vsync off
    bool noDraw = false;       // headless measured run: step the game without drawing
    std::string recordFrames;  // headless measured run: record counted frames into this file
    std::string renderer = "auto";  // window: "auto", "software" or "gpu" (WindowOptions)
};

/// Scene-list position of the scene `--scene` names (0 for "launch", 2 for "game").
int FirstSceneIndex(const Options& options);

/// Parses argv. Returns an exit code when the program should stop at once (--help, --version:
/// 0; a bad flag: 2, after printing why), or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace sg::app
