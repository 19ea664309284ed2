// Render hot path: one frame of the render system collecting, culling, sorting and submitting a
// field of sprites (and a few particle effects) to the null device. The second argument says
// whether a sorting key changes every frame (a full sort each frame, as when mobs keep changing
// their order in layer) or the scene is steady (the drawing order is kept). Also counts heap
// allocations per frame, which should be zero once the reused buffers have grown.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace sg::platform;

namespace {

void BM_RenderSprites(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool resort = state.range(1) != 0;
    World w(11);
    NullRenderDevice dev(1920, 1080);
    dev.SetRecording(false);
    auto& rs = w.AddSystem<RenderSystem>(&dev, "/nonexistent");
    w.CreateObject("Camera").AddComponent<Camera>();
    // A handful of pictures, like a location's mobs, hero and props.
    const Sprite* sprites[6];
    for (int i = 0; i < 6; ++i)
        sprites[i] = rs.Sprites().Register(
            "s" + std::to_string(i),
            "<svg width=\"" + std::to_string(40 + 20 * i) + "\" height=\"60\"/>");
    const char* materials[] = {"Default", "Default", "Default", "Additive", "Flash"};
    SpriteRenderer* first = nullptr;
    for (int i = 0; i < n; ++i) {
        auto& o = w.CreateObject("sprite");
        // Spread a little past the screen so culling has work too.
        o.GetTransform().localPosition = {w.Rng().Range(-11.f, 11.f), w.Rng().Range(-6.5f, 6.5f),
                                          0};
        o.GetTransform().localEulerAngles = {0, 0, i % 7 == 0 ? w.Rng().Range(0.f, 360.f) : 0.f};
        auto& r = o.AddComponent<SpriteRenderer>(sprites[i % 6]);
        r.SetSortingLayer(w.Rng().Range(0, 4));
        r.SetSortingOrder(w.Rng().Range(-50, 50));
        r.SetFlipX(i % 3 == 0);
        r.SetMaterial(std::string_view(materials[i % 5]));
        if (!first) first = &r;
    }
    for (int i = 0; i < 4; ++i) {
        ParticleSettings fx;
        fx.emissionRate = 60;
        fx.lifetime = {1, 1.5f};
        fx.speed = {1, 3};
        fx.spread = 360;
        fx.gravity = {0, -4};
        fx.maxParticles = 128;
        w.CreateObject("fx").AddComponent<ParticleSystem>(fx);
    }
    w.RunFor(1.5f);  // particles up to speed, buffers and rasters warmed
    rs.Render();

    const long long before = g_allocations.load();
    int frame = 0;
    for (auto _ : state) {
        if (resort) first->SetSortingOrder(++frame % 100 - 50);
        rs.SetGlobalShaderValue(MaterialLibrary::kGlobalDarkness, 0.15f);  // a night tint
        rs.Render();
        benchmark::DoNotOptimize(dev.LastFrameQuads());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["sprites_drawn"] = rs.LastFrameStats().sprites;
    state.counters["culled"] = rs.LastFrameStats().culled;
    state.counters["particles"] = rs.LastFrameStats().particles;
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / frames;
    state.counters["ns_per_sprite"] =
        benchmark::Counter(frames * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderSprites)
    ->ArgNames({"sprites", "resort"})
    ->ArgsProduct({{500, 5000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
