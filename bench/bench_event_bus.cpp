// Cost of raising a game event on the bus (and a per-unit notification) with 1, 10 and 100
// listeners, and proof that a raise allocates nothing: every heap allocation of the process is
// counted, and the allocations made inside the timed loop are reported as `allocs` (must be 0).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "HeapCounter.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "core/Notification.h"

namespace {

struct KillCounter {
    long long kills = 0;
    void OnEnemyKilled(sg::EnemyKilledEvent& e) { kills += e.IsBoss ? 10 : 1; }
    void OnHealthChanged() { ++kills; }
};

void ReportAllocations(benchmark::State& state, std::size_t before) {
    const std::size_t during = sg::bench::HeapAllocations() - before;
    state.counters["allocs"] = static_cast<double>(during);
    state.counters["listeners"] = static_cast<double>(state.range(0));
    // Time per raise is the benchmark's time per iteration; this is the same as a rate.
    state.counters["raises"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BusRaise(benchmark::State& state) {
    sg::GlobalEventService::Clear();
    std::vector<KillCounter> listeners(static_cast<std::size_t>(state.range(0)));
    // Registration may allocate (one wrapper each); shown so a dead counter cannot pass as 0.
    const std::size_t beforeAdding = sg::bench::HeapAllocations();
    for (auto& l : listeners)
        sg::GlobalEventService::AddListener<sg::EnemyKilledEvent>(&l, &KillCounter::OnEnemyKilled);
    state.counters["setup_allocs"] =
        static_cast<double>(sg::bench::HeapAllocations() - beforeAdding);
    auto& evt = sg::GameSceneEvents::EnemyKilledEvent;

    const std::size_t before = sg::bench::HeapAllocations();
    for (auto _ : state) {
        evt.IsBoss = !evt.IsBoss;
        sg::GlobalEventService::Broadcast(evt);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(listeners.data());
    sg::GlobalEventService::Clear();
}
BENCHMARK(BM_BusRaise)->Arg(1)->Arg(10)->Arg(100);

// A raise of a class nobody listens to: one failed look-up.
void BM_BusRaiseWithoutListeners(benchmark::State& state) {
    sg::GlobalEventService::Clear();
    auto& evt = sg::GameSceneEvents::GameOverEvent;
    const std::size_t before = sg::bench::HeapAllocations();
    for (auto _ : state) {
        sg::GlobalEventService::Broadcast(evt);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_BusRaiseWithoutListeners)->Arg(0);

// The per-unit notifications (HealthChanged and friends), which start with one empty handler.
void BM_NotificationRaise(benchmark::State& state) {
    sg::Notification<> notification;
    std::vector<KillCounter> handlers(static_cast<std::size_t>(state.range(0)));
    for (auto& h : handlers) notification.Add(&h, &KillCounter::OnHealthChanged);
    const std::size_t before = sg::bench::HeapAllocations();
    for (auto _ : state) {
        notification.Raise();
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(handlers.data());
}
BENCHMARK(BM_NotificationRaise)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
