// Command-line parsing with CLI11.
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "core/GameVersion.h"
#include "data/HeroContentLoader.h"
#include "services/SceneType.h"

namespace sg::app {

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Sporeguard: a mushroom hero against waves of insects.", "sporeguard"};
    cli.set_version_flag("--version", std::string("sporeguard ") + GameVersion());
    cli.add_flag("--headless", out.headless,
                 "Run without a window or sound, in fixed 1/60 s steps");
    cli.add_flag("--autoplay", out.autoplay,
                 "Headless runs played by the bot (one JSON line per run on stdout); with "
                 "--runs, --seconds (game seconds per run), --seed and --screenshot");
    cli.add_option("--frames", out.frames, "Stop after this many frames (headless default: 600)")
        ->check(CLI::PositiveNumber);
    cli.add_option(
           "--seconds", out.seconds,
           "Stop after this many seconds (game seconds when headless, real ones in a window)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--runs", out.runs, "Autoplay: number of runs")->check(CLI::PositiveNumber);
    auto* seed =
        cli.add_option("--seed", out.seed, "Seed of the random generator (reproducible runs)");
    cli.add_option("--screenshot", out.screenshot,
                   "Write the last frame as a PNG (works without a display)");
    cli.add_option("--data-dir", out.dataDir, "Where saves and settings are kept");
    cli.add_option("--content-dir", out.contentDir, "Where the game's content is read from");
    cli.add_option("--cloud-url", out.cloudUrl,
                   "Keep progress on this CouchDB server as well (http:// or https://); "
                   "without it, cloud.json in the data directory may name one");
    cli.add_flag("--fullscreen", out.fullscreen, "Start in fullscreen (F11 toggles)");
    cli.add_option("--width", out.width, "Window width (1280), or screenshot width headless (1920)")
        ->check(CLI::Range(320, 7680));
    cli.add_option("--height", out.height,
                   "Window height (720), or screenshot height headless (1080)")
        ->check(CLI::Range(240, 4320));
    cli.add_option("--scene", out.scene,
                   "First scene: launch (the loading screen, then the game) or game (straight "
                   "into a run; --frames then counts from the run's start)")
        ->check(CLI::IsMember({"launch", "game"}));
    std::vector<std::string> heroes;
    for (const PlayerType type : HeroContentLoader::PlayableHeroes())
        heroes.emplace_back(ToString(type));
    cli.add_option("--hero", out.hero,
                   "Play with this hero instead of the saved current one (Ashmo, Mushembo, ...)")
        ->check(CLI::IsMember(heroes));
    cli.add_flag("--demo-attack", out.demoAttack,
                 "Headless: strike up-right, up-left, down-right and down-left in turn every half "
                 "second, timed so the last frame (the screenshot) is in the middle of a strike");
    cli.add_flag("--demo-ability", out.demoAbility,
                 "Headless: fire the hero's main ability one second before the last frame, so "
                 "the screenshot shows it running");
    cli.add_option("--stress-mobs", out.stressMobs,
                   "Measure: go straight into a run and keep this many mobs in view (the hero "
                   "cannot be hurt); implies --frame-report")
        ->check(CLI::Range(1, 5000));
    cli.add_flag("--frame-report", out.frameReport,
                 "Measure: print one line of frame times (mean, median, p95, p99, max in ms, "
                 "fps) at the end, with vsync off; headless, every frame is drawn offscreen");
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
    out.seedGiven = seed->count() > 0;
    if (out.autoplay) out.headless = true;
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

int FirstSceneIndex(const Options& options) {
    return static_cast<int>(options.scene == "game" ? SceneType::Game : SceneType::Launch);
}

}  // namespace sg::app
