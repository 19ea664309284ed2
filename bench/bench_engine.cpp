// Engine hot paths: trigger detection with many moving colliders, the per-frame overhead of
// objects that each carry an every-frame component, and component look-ups.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/engine/World.h"

using namespace sg::platform;

namespace {

/// Moves its object along a circle; keeps colliders entering and leaving each other.
struct Orbit : Component {
    float phase = 0, radius = 1, speed = 1;
    Vec2 centre{};
    void Update() override {
        phase += speed * GetWorld().GetTime().deltaTime;
        GetTransform().SetLocalPosition(
            {centre.x + radius * std::cos(phase), centre.y + radius * std::sin(phase)});
    }
};

struct Sink : Component {
    int hits = 0;
    void OnTriggerEnter(Collider2D&) override { ++hits; }
};

struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_TriggerDetection(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World w(7);
    // A field of about 40 colliders per 100 square units, like a crowded wave of mobs.
    const float side = std::sqrt(static_cast<float>(n) * 2.5f);
    w.Physics().SetCellSize(1.5f);
    for (int i = 0; i < n; ++i) {
        auto& o = w.CreateObject("c");
        auto& orbit = o.AddComponent<Orbit>();
        orbit.centre = {w.Rng().Range(0.f, side), w.Rng().Range(0.f, side)};
        orbit.phase = w.Rng().Range(0.f, 6.28f);
        orbit.speed = w.Rng().Range(0.5f, 2.f);
        if (i % 2)
            o.AddComponent<CircleCollider2D>(0.35f);
        else
            o.AddComponent<BoxCollider2D>(Vec2{0.6f, 0.6f});
        o.AddComponent<Sink>();
    }
    w.Step();
    for (auto _ : state) {
        state.PauseTiming();
        for (auto* o : w.FindComponents<Orbit>()) o->Update();
        state.ResumeTiming();
        w.Physics().Step();
    }
    state.counters["colliders"] = n;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TriggerDetection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameOverhead(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World w;
    for (int i = 0; i < n; ++i) w.CreateObject("o").AddComponent<Ticker>();
    w.Step();
    for (auto _ : state) w.Step();
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOverhead)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct ILookedUp {
    virtual ~ILookedUp() = default;
};
struct Plain : Component {};
struct Wanted : Component, ILookedUp {};

/// GetComponent on an object of six components: a hit through an interface (the last one) and
/// a miss, as the UI's tree walks and the game's collision handlers make them every frame.
void BM_GetComponent(benchmark::State& state) {
    World w;
    auto& o = w.CreateObject("o");
    for (int i = 0; i < 5; ++i) o.AddComponent<Plain>();
    o.AddComponent<Wanted>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.GetComponent<ILookedUp>());
        benchmark::DoNotOptimize(o.GetComponent<Ticker>());
    }
    state.counters["ns_per_lookup"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetComponent);

}  // namespace

BENCHMARK_MAIN();
