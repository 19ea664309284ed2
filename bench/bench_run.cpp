// The game scene's cost: one frame with 50, 500 and 5,000 live mobs (per frame and per mob),
// and a whole headless run played by the autoplay bot (game time against wall time), set up as
// `sporeguard --headless --autoplay` does it: the headless render device (sizes, no drawing),
// the silent audio backend and the save file in a fresh data directory.
//
//   BM_GameSceneFrame/N  us_per_frame, us_per_mob   (target: 500 mobs under 1 ms per frame)
//   BM_AutoplayRun       game_to_wall: game seconds per wall second of the runs themselves, as
//                        the autoplay JSON's game_seconds / wall_ms (target: 3,000 or more);
//                        with_menus: the same with the start-up, the launch scene and the menus
//                        between the runs counted in
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/Platform.h"
#include "authoring/RunHud.h"
#include "game_scene/EnemySpawner.h"
#include "game_scene/GameSceneWindows.h"
#include "game_scene/RunRecord.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/World.h"
#include "platform/render/RenderBackends.h"
#include "services/SceneType.h"
#include "units/UnitState.h"
#include "units/hero/HeroState.h"
#include "units/hero/IHero.h"
#include "units/hero/PlayerColliderHandler.h"
#include "units/movement/MobMover.h"

namespace {

using namespace sg;
constexpr float kStep = 1.f / 60.f;

/// A fresh data directory per game, so every run is a first launch.
class ScratchDir {
public:
    ScratchDir() {
        static int serial = 0;
        _path = std::filesystem::temp_directory_path() /
                ("sporeguard-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    std::string Path() const { return _path.string(); }

private:
    std::filesystem::path _path;
};

std::unique_ptr<app::Platform> MakeGame(const ScratchDir& data, bool fromLaunch,
                                        platform::IRenderDevice& screen) {
    app::Options options;
    options.headless = true;
    options.dataDir = data.Path();
    options.seed = 7;
    if (!fromLaunch) options.scene = "game";
    std::string error;
    app::PlatformDevices devices;
    devices.render = &screen;
    auto game = app::Platform::Create(options, std::move(devices), error);
    if (game) game->Start();
    return game;
}

/// One frame of the game scene with `state.range(0)` mobs alive, walking in along their paths.
/// The hero cannot be touched, so the run goes on; between frames, outside the timing, mobs that
/// arrived leave and the dead are replaced.
void BM_GameSceneFrame(benchmark::State& state) {
    const auto mobs = static_cast<size_t>(state.range(0));
    ScratchDir data;
    auto screen = platform::CreateNullRenderDevice();
    auto game = MakeGame(data, false, *screen);
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    platform::World& world = game->GetWorld();
    for (int i = 0; i < 10 && !RunRecord::Instance(); ++i) world.Step(kStep);
    const RunRecord* record = RunRecord::Instance();
    EnemySpawner* spawner = EnemySpawner::Instance();
    if (!record || !record->Hero() || !record->Hero()->HeroState() || !spawner) {
        state.SkipWithError("the game scene has no hero or no spawner");
        return;
    }
    // The hero's body is left out of the physics: a crowd striking an unkillable hero would
    // measure a hit text per blow, which no real run ever sees for long.
    record->Hero()->HeroState()->SetDamageAbsorption(100);
    for (auto* body :
         record->Hero()->SceneObject().GetComponentsInChildren<PlayerColliderHandler>())
        if (auto* collider = body->Object().GetComponent<platform::Collider2D>())
            collider->SetEnabled(false);
    // The count is the benchmark's: the spawner's own loops stay out of it.
    spawner->StopAllRoutines();
    // Mobs that have reached the hero leave and new ones come in from the spawn points, so the
    // frame shows the crowd of a busy run (most on their way, a few striking) rather than a
    // heap of thousands on one spot.
    auto topUp = [&] {
        for (platform::SceneObject* mob : spawner->SpawnedMobs()) {
            auto* mover = mob->GetComponent<MobMover>();
            if (mover && mover->DistanceCompleted())
                if (auto* unit = mob->GetComponent<UnitState>()) unit->Dead();
        }
        for (size_t live = spawner->SpawnedMobs().size(); live < mobs; ++live)
            if (!spawner->SpawnMob(nullptr)) break;
    };
    // Spread them out along their paths before measuring.
    topUp();
    for (int i = 0; i < 120; ++i) {
        world.Step(kStep);
        topUp();
    }
    double stepped = 0;
    std::int64_t mobFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        topUp();
        mobFrames += static_cast<std::int64_t>(spawner->SpawnedMobs().size());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        world.Step(kStep);
        stepped +=
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["mobs"] = static_cast<double>(mobFrames) / frames;
    state.counters["us_per_frame"] = stepped / frames;
    state.counters["us_per_mob"] = mobFrames ? stepped / static_cast<double>(mobFrames) : 0;
}
BENCHMARK(BM_GameSceneFrame)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

/// The machine's own figure for the frame's growth with the crowd: the time of one dependent
/// load from memory, walking a random cycle through 1 MiB (about what 500 mobs occupy, held
/// in the core's cache) and through 64 MiB (5,000 mobs and more, out in main memory), measured
/// in the same run as the frames. A frame that touches every mob once pays the second figure
/// per object it reaches that the cache no longer holds.
void BM_MachineMemoryLatency(benchmark::State& state) {
    const auto bytes = static_cast<size_t>(state.range(0)) << 20;
    const size_t slots = bytes / 64;  // one slot per cache line
    std::vector<std::uint64_t> next(slots * 8);
    std::vector<size_t> order(slots);
    for (size_t i = 0; i < slots; ++i) order[i] = i;
    std::mt19937_64 rng(42);
    std::shuffle(order.begin() + 1, order.end(), rng);
    for (size_t i = 0; i < slots; ++i) next[order[i] * 8] = order[(i + 1) % slots] * 8;
    std::uint64_t at = 0;
    constexpr int kLoads = 1 << 20;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kLoads; ++i) at = next[at];
        benchmark::DoNotOptimize(at);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ns_per_load"] =
        seconds * 1e9 / (static_cast<double>(state.iterations()) * kLoads);
}
BENCHMARK(BM_MachineMemoryLatency)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);

/// Whole runs as `sporeguard --headless --autoplay --runs 3` plays them, from the launch scene:
/// for each run the way through the menus (and the first time the tutorial and the daily gift)
/// to the game scene, then the run until the lose window, then the shop and back to the menu.
/// game_to_wall is the autoplay JSON's game_seconds over wall_ms (the runs themselves);
/// with_menus counts everything from the launch on.
void BM_AutoplayRun(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kRuns = 3;
    double gameSeconds = 0, runSeconds = 0, allSeconds = 0;
    for (auto _ : state) {
        ScratchDir data;
        const auto launched = Clock::now();
        auto screen = platform::CreateNullRenderDevice();
        app::Options options;
        options.headless = true;
        options.autoplay = true;
        options.dataDir = data.Path();
        options.seed = 7;
        options.runs = kRuns;
        std::string error;
        app::PlatformDevices devices;
        devices.render = screen.get();
        auto game = app::Platform::Create(options, std::move(devices), error);
        if (!game) {
            state.SkipWithError("the game did not start");
            return;
        }
        app::AutoplaySession session(*game, options, {1920, 1080});
        for (int run = 1; run <= kRuns; ++run) {
            const auto result = session.PlayRun(run);
            if (!result) {
                state.SkipWithError("the game scene did not start");
                return;
            }
            gameSeconds += result->gameSeconds;
            runSeconds += result->wallMs / 1000;
            if (run < kRuns) session.LeaveRun();
        }
        allSeconds += std::chrono::duration<double>(Clock::now() - launched).count();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["game_seconds"] = gameSeconds / iterations;
    state.counters["game_to_wall"] = runSeconds > 0 ? gameSeconds / runSeconds : 0;
    state.counters["with_menus"] = allSeconds > 0 ? gameSeconds / allSeconds : 0;
}
BENCHMARK(BM_AutoplayRun)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
