// Command-line parsing with CLI11.
#include "app/Options.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

#include "core/GameVersion.h"
#include "data/HeroContentLoader.h"
#include "services/SceneType.h"

namespace sg::app {

namespace {

// Numbers are read as text and converted here rather than by the parser: its conversions wrap
// "-1" into an unsigned value, take "nan", and print bounds of 310 digits.
template <class T>
std::optional<std::string> Whole(const std::string& flag, const std::string& text, T min, T max,
                                 T& out) {
    // The text is read into a local first, so `out` keeps its old value when the text is refused.
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" leaves ptr short of the end
    // and is refused. "-1" fails the lower bound for --frames and does not parse at all for the
    // unsigned --seed; a number too large for T comes back as an error code.
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max)
        return fmt::format("{}: \"{}\" is not a whole number from {} to {}", flag, text, min, max);
    out = value;
    return std::nullopt;
}

// Same scheme as Whole, for a fraction. from_chars accepts "inf" and "nan" as doubles, which is
// why the value must also be finite; 0 is refused, since a run needs some length.
std::optional<std::string> Seconds(const std::string& flag, const std::string& text, double& out) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value <= 0 ||
        value > kMaxSeconds)
        return fmt::format("{}: \"{}\" is not a number of seconds above 0 and at most {}", flag,
                           text, kMaxSeconds);
    out = value;
    return std::nullopt;
}

}  // namespace

// Returns nothing when the program should go on, else its exit code: 0 after help or version, 2
// after a refused command line. The steps build on one another: CLI11 fills in texts and flags,
// the numbers are converted, options that imply others are applied, and then the combinations are
// checked. `out` is meant for use only when nothing is returned, as a refusal can leave it half
// filled.
std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Sporeguard: a mushroom hero against waves of insects.", "sporeguard"};
    cli.set_version_flag("--version", std::string("sporeguard ") + GameVersion());
    cli.add_flag("--headless", out.headless,
                 "Run without a window or sound, in fixed 1/60 s steps");
    cli.add_flag("--autoplay", out.autoplay,
                 "Headless runs played by the bot (one JSON line per run on stdout); with "
                 "--runs, --seconds (game seconds per run), --seed and --screenshot");
    // CLI11 keeps references to these strings and writes to them during parse, so they must live
    // at least as long as that call. The option pointers below belong to `cli` and serve to ask
    // later whether an option was given.
    std::string framesText, secondsText, runsText, seedText, widthText, heightText, mobsText,
        daysText;
    auto* frames = cli.add_option("--frames", framesText,
                                  fmt::format("Stop after this many frames, 1 to {} (headless "
                                              "default: 600)",
                                              kMaxFrames));
    auto* seconds = cli.add_option(
        "--seconds", secondsText,
        fmt::format("Stop after this many seconds, above 0 and at most {} (game seconds when "
                    "headless, real ones in a window)",
                    kMaxSeconds));
    auto* runs = cli.add_option("--runs", runsText,
                                fmt::format("Autoplay: number of runs, 1 to {}", kMaxRuns));
    auto* days = cli.add_option(
        "--days-between-runs", daysText,
        fmt::format("Autoplay: move the daily-rewards clock this many days forward before each "
                    "run after the first, 0 to {} (default 0)",
                    kMaxDaysBetweenRuns));
    // The bound is written out in the help text, while the check further down takes it from
    // numeric_limits; the two must agree.
    auto* seed = cli.add_option("--seed", seedText,
                                "Seed of the random generator (reproducible runs), 0 to "
                                "18446744073709551615");
    cli.add_option("--screenshot", out.screenshot,
                   "Write the last frame as a PNG (works without a display)");
    cli.add_option("--data-dir", out.dataDir, "Where saves and settings are kept");
    cli.add_option("--content-dir", out.contentDir, "Where the game's content is read from");
    cli.add_option("--cloud-url", out.cloudUrl,
                   "Keep progress on this CouchDB server as well (http:// or https://); "
                   "without it, cloud.json in the data directory may name one");
    cli.add_flag("--fullscreen", out.fullscreen, "Start in fullscreen (F11 toggles)");
    // The limits of width and height stand both in these help texts and in the Whole calls below,
    // so a change has to be made in both places.
    auto* width =
        cli.add_option("--width", widthText,
                       "Window width (1280), or screenshot width headless (1920); 320 to 7680");
    auto* height =
        cli.add_option("--height", heightText,
                       "Window height (720), or screenshot height headless (1080); 240 to 4320");
    // A scene name must be in this list to be accepted and in the table of FirstSceneIndex to be
    // found; one added only here would start the loading screen.
    cli.add_option("--scene", out.scene,
                   "First scene: launch (the loading screen, then the main menu), mainmenu, game "
                   "(straight into a run; --frames then counts from the run's start), shop, "
                   "inventory or skilltree")
        ->check(CLI::IsMember({"launch", "mainmenu", "game", "shop", "inventory", "skilltree"}));
    cli.add_option("--lang", out.language,
                   "Speak this language from now on, as if chosen in the menu: English, Russian, "
                   "Chinese or Spanish (a new player is then not asked)")
        ->check(CLI::IsMember({"English", "Russian", "Chinese", "Spanish"}));
    // The accepted names are built from the playable heroes, so a hero added there can be chosen
    // without a change here.
    std::vector<std::string> heroes;
    for (const PlayerType type : HeroContentLoader::PlayableHeroes())
        heroes.emplace_back(ToString(type));
    cli.add_option("--hero", out.hero,
                   "Play with this hero instead of the saved current one (Ashmo, Mushembo, ...)")
        ->check(CLI::IsMember(heroes));
    cli.add_flag("--demo-attack", out.demoAttack,
                 "Headless: strike up-right, up-left, down-right and down-left in turn every half "
                 "second, timed so the last frame (the screenshot) is in the middle of a strike");
    cli.add_flag("--no-shop", out.noShop,
                 "Autoplay: between runs the bot goes through the main menu but buys nothing, so "
                 "one hero's progress can be followed");
    // No default is filled in here: an empty botSkill means the option was not given, and the
    // check for --autoplay below relies on that.
    cli.add_option("--bot-skill", out.botSkill,
                   "Autoplay: how well the bot plays: novice (slow to react, misjudges which "
                   "quarter an insect is in), average (the default, the one the balance is "
                   "measured with) or expert (quicker)")
        ->check(CLI::IsMember({"novice", "average", "expert"}));
    cli.add_flag("--demo-ability", out.demoAbility,
                 "Headless: fire the hero's main ability one second before the last frame, so "
                 "the screenshot shows it running");
    // The upper bound of 5000 is repeated in the Whole call that checks it.
    auto* stressMobs =
        cli.add_option("--stress-mobs", mobsText,
                       "Measure: go straight into a run and keep this many mobs in view, 1 to "
                       "5000 (the hero cannot be hurt); implies --frame-report");
    cli.add_flag("--frame-report", out.frameReport,
                 "Measure: print one line of frame times (mean, median, p95, p99, max in ms, "
                 "fps) at the end, with vsync off; headless, every frame is drawn offscreen");
    cli.add_flag("--no-draw", out.noDraw,
                 "Measure headless without drawing: --frame-report then times the game alone");
    cli.add_option("--record-frames", out.recordFrames,
                   "Measure headless: write the run's last frames (what the renderer drew, "
                   "with its pictures) to this file, for the render benchmark to replay");
    cli.add_option("--renderer", out.renderer,
                   "Window drawing: auto (the game's own software path when the graphics "
                   "driver draws on the CPU), software or gpu")
        ->check(CLI::IsMember({"auto", "software", "gpu"}));
    // The help and version requests derive from ParseError in CLI11, so they must be caught before
    // it; otherwise asking for help would end as an error with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << cli.version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "sporeguard: %s\nTry 'sporeguard --help' for the list of options.\n",
                     e.what());
        return 2;
    }
    // Bad numbers are collected instead of ending the function at once, so a command line with a
    // wrong --frames and a wrong --seed reports both in one go. The combination checks further
    // down stop at the first one broken.
    std::vector<std::string> problems;
    // Takes the result of Whole or Seconds as it comes; an empty one means the number was fine and
    // adds nothing.
    auto note = [&](std::optional<std::string> problem) {
        if (problem) problems.push_back(std::move(*problem));
    };
    // A shared scratch value for the options whose targets are optional. After a refused number it
    // holds 0 or the value before, which may be copied into `out`, but the noted problem then ends
    // the function with 2.
    int number = 0;
    // count() asks whether the option was given, not whether its text is empty, so an empty value
    // still reaches Whole and is reported.
    if (frames->count() > 0) {
        note(Whole<int>("--frames", framesText, 1, kMaxFrames, number));
        out.frames = number;
    }
    // Both --frames and --seconds may be set; HeadlessFrames then lets the frames win.
    if (seconds->count() > 0) {
        double value = 0;
        note(Seconds("--seconds", secondsText, value));
        out.seconds = value;
    }
    // Without the option the field keeps the value `out` came in with, here and for the other
    // numbers written straight into it.
    if (runs->count() > 0) note(Whole<int>("--runs", runsText, 1, kMaxRuns, out.runs));
    if (days->count() > 0)
        note(Whole<int>("--days-between-runs", daysText, 0, kMaxDaysBetweenRuns,
                        out.daysBetweenRuns));
    if (seed->count() > 0)
        note(Whole<std::uint64_t>("--seed", seedText, 0, std::numeric_limits<std::uint64_t>::max(),
                                  out.seed));
    if (width->count() > 0) {
        note(Whole<int>("--width", widthText, 320, 7680, number));
        out.width = number;
    }
    if (height->count() > 0) {
        note(Whole<int>("--height", heightText, 240, 4320, number));
        out.height = number;
    }
    if (stressMobs->count() > 0)
        note(Whole<int>("--stress-mobs", mobsText, 1, 5000, out.stressMobs));
    // Must come before anything below reads the numbers, as those checks take the values to be in
    // range.
    if (!problems.empty()) {
        for (const auto& problem : problems)
            std::fprintf(stderr, "sporeguard: %s\n", problem.c_str());
        std::fprintf(stderr, "Try 'sporeguard --help' for the list of options.\n");
        return 2;
    }
    // Remembered apart from the value because 0 is a seed a player may ask for.
    out.seedGiven = seed->count() > 0;
    // The implied options are set before the combinations are checked, so --autoplay alone passes
    // the checks that need --headless.
    if (out.autoplay) out.headless = true;
    // --stress-mobs counts as a frame report from here on, which is how the next check refuses it
    // together with --autoplay. The scene is replaced even when --scene named another one.
    if (out.stressMobs > 0) {
        out.frameReport = true;
        out.scene = "game";
    }
    if (out.frameReport && out.autoplay) {
        std::fprintf(stderr,
                     "sporeguard: --stress-mobs and --frame-report cannot go with --autoplay\nTry "
                     "'sporeguard --help' for the list of options.\n");
        return 2;
    }
    // Leaving out the drawing makes sense only for timing the game alone, and a screenshot would
    // need the picture that is not drawn.
    if (out.noDraw && (!out.headless || !out.frameReport || !out.screenshot.empty())) {
        std::fprintf(stderr,
                     "sporeguard: --no-draw needs --headless with --frame-report or "
                     "--stress-mobs, and no --screenshot\nTry 'sporeguard --help' for the list "
                     "of options.\n");
        return 2;
    }
    // A recording holds what the renderer drew, so --no-draw is refused here even though it has
    // passed its own check.
    if (!out.recordFrames.empty() && (!out.headless || !out.frameReport || out.noDraw)) {
        std::fprintf(stderr,
                     "sporeguard: --record-frames needs --headless with --frame-report or "
                     "--stress-mobs, and drawing\nTry 'sporeguard --help' for the list of "
                     "options.\n");
        return 2;
    }
    // Tested by count and not by value, so an explicit 0 without --autoplay is refused too.
    if (days->count() > 0 && !out.autoplay) {
        std::fprintf(
            stderr,
            "sporeguard: --days-between-runs needs --autoplay\nTry 'sporeguard --help' for "
            "the list of options.\n");
        return 2;
    }
    if (!out.botSkill.empty() && !out.autoplay) {
        std::fprintf(stderr,
                     "sporeguard: --bot-skill needs --autoplay\nTry 'sporeguard --help' for the "
                     "list of options.\n");
        return 2;
    }
    // Autoplay has turned headless on by now, so this refuses windowed runs only.
    if (out.demoAttack && !out.headless) {
        std::fprintf(stderr,
                     "sporeguard: --demo-attack needs --headless\nTry 'sporeguard --help' for the "
                     "list of options.\n");
        return 2;
    }
    if (out.demoAbility && !out.headless) {
        std::fprintf(stderr,
                     "sporeguard: --demo-ability needs --headless\nTry 'sporeguard --help' for the "
                     "list of options.\n");
        return 2;
    }
    return std::nullopt;
}

// Turns the scene name into the number of its SceneType. A name that is not in the table, an empty
// one included, gives the loading screen, so the caller needs no error path.
int FirstSceneIndex(const Options& options) {
    static constexpr std::pair<std::string_view, SceneType> kScenes[] = {
        {"launch", SceneType::Launch},       {"mainmenu", SceneType::MainMenu},
        {"game", SceneType::Game},           {"shop", SceneType::Shop},
        {"inventory", SceneType::Inventory}, {"skilltree", SceneType::SkillTree},
    };
    for (const auto& [name, scene] : kScenes)
        if (options.scene == name) return static_cast<int>(scene);
    return static_cast<int>(SceneType::Launch);
}

}  // namespace sg::app
