// Render hot paths.
//
// BM_RenderSprites: one frame of the render system collecting, culling, sorting and submitting
// a field of sprites (and a few particle effects) to the null device. The second argument says
// whether a sorting key changes every frame (a full sort each frame, as when mobs keep changing
// their order in layer) or the scene is steady (the drawing order is kept). Also counts heap
// allocations per frame, which should be zero once the reused buffers have grown.
//
// BM_SoftwareFrame: the CPU drawing of one crowded game frame on the offscreen software device
// (the rasteriser a window on SDL's software renderer uses), at 1280x720 and 1920x1080. The
// frame is laid out like one taken from the game with 500 mobs: sky colour, background picture,
// sky and ground layers, about 900 mob pictures (centipedes and butterflies, mirrored and turned
// along their paths, piled up in a few spots), a few dozen upright HUD and effect pictures, an
// additive glow and a translucent night shade over the whole screen. The crowd moves a pixel
// every frame while the sky, location and ground stay, as in a run. Reports ms per frame, and,
// measured in the same run, the machine's memcpy and blend rates with the frame as a multiple of
// each: `x_blend_limit` is the fastest frame over the time the machine needs to blend the
// frame's visible texels (`visible_Mpx`) at its blend rate, `x_memcpy` over one memcpy of the
// frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderBackends.h"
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

std::string ReadSprite(const std::string& name) {
    std::ifstream in(std::filesystem::path(SG_CONTENT_DIR) / "sprites" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct CrowdFrame {
    std::unique_ptr<IRenderDevice> dev;
    std::vector<Quad> quads;
    size_t firstMob = 0, endMob = 0;  // the crowd's quads
    double visibleTexels = 0;         // texels drawn that are not transparent
};

/// The share of a picture's texels that are not transparent, by drawing it alone.
double VisibleShare(const std::string& svg, int w, int h) {
    auto alone = CreateSoftwareRenderDevice(w, h);
    if (!alone) return 1;
    const TextureId t = alone->CreateTextureFromSvg(svg, w, h);
    Quad q;
    q.texture = t;
    q.center = {w / 2.f, h / 2.f};
    q.size = {static_cast<float>(w), static_cast<float>(h)};
    q.color = Color::White();
    alone->BeginFrame({0, 0, 0, 0});
    alone->Draw(q);
    alone->EndFrame();
    std::vector<uint8_t> rgba;
    if (!alone->ReadPixels(rgba) || rgba.empty()) return 1;
    size_t visible = 0;
    for (size_t i = 3; i < rgba.size(); i += 4) visible += rgba[i] != 0;
    return static_cast<double>(visible) / static_cast<double>(rgba.size() / 4);
}

/// Pictures are rasterised at 1.065 times their drawn size, as the sprite library does for the
/// game's camera at these window sizes, so sampling steps a little over one texel a pixel.
CrowdFrame MakeCrowdFrame(int width, int height) {
    CrowdFrame f;
    f.dev = CreateSoftwareRenderDevice(width, height);
    const float k = static_cast<float>(height) / 720.f, over = 1.065f;
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    std::map<uint32_t, double> share;
    auto picture = [&](const char* name, float w, float h) {
        const std::string svg = ReadSprite(name);
        const int tw = static_cast<int>(w * over), th = static_cast<int>(h * over);
        const TextureId id = f.dev->CreateTextureFromSvg(svg, tw, th);
        share[id.id] = VisibleShare(svg, tw, th);
        return id;
    };
    auto quad = [&](TextureId t, float x, float y, float w, float h) {
        Quad q;
        q.texture = t;
        q.center = {x, y};
        q.size = {w, h};
        q.color = Color::White();
        return q;
    };
    Quad sky = quad({}, W / 2, H / 2, W, H);
    sky.color = {0.62f, 0.83f, 0.91f, 1};
    f.quads.push_back(sky);
    f.quads.push_back(quad(picture("world/day_sky.svg", W, H), W / 2, H / 2, W, H));
    f.quads.push_back(quad(picture("backgrounds/forest_day.svg", W, H), W / 2, H / 2, W, H));
    f.quads.push_back(
        quad(picture("backgrounds/forest_ground.svg", W, 467 * k), W / 2, 567 * k, W, 467 * k));
    const float cw = 213 * k, ch = 113 * k, bw = 127 * k, bh = 120 * k;
    const TextureId mobs[4] = {picture("mobs/Centipedes/move_1.svg", cw, ch),
                               picture("mobs/Centipedes/move_2.svg", cw, ch),
                               picture("mobs/GreenButterfly/move_1.svg", bw, bh),
                               picture("mobs/GreenButterfly/move_2.svg", bw, bh)};
    // Where the crowd stands (fractions of the screen) and how many stand there.
    struct Pile {
        float x, y;
        int mobs;
    };
    const Pile piles[] = {{0.05f, 0.68f, 140}, {0.95f, 0.68f, 150}, {0.30f, 0.68f, 90},
                          {0.38f, 0.68f, 90},  {0.62f, 0.68f, 90},  {0.70f, 0.68f, 85},
                          {0.05f, 0.45f, 70},  {0.95f, 0.45f, 85},  {0.30f, 0.05f, 50},
                          {0.62f, 0.05f, 60}};
    const float turns[] = {5.7f, 174.3f, -2.66f, -177.3f, 0, -180, 78.7f, 157.6f, -18.4f, 22.4f};
    f.firstMob = f.quads.size();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-40 * k, 40 * k);
    int n = 0;
    for (const Pile& p : piles)
        for (int i = 0; i < p.mobs; ++i, ++n) {
            const bool centipede = n % 3 != 2;
            Quad q = quad(mobs[(centipede ? 0 : 2) + n % 2], p.x * W + jitter(rng),
                          p.y * H + jitter(rng), centipede ? cw : bw, centipede ? ch : bh);
            q.rotation = turns[n % 10];
            q.flipX = true;
            f.quads.push_back(q);
        }
    f.endMob = f.quads.size();
    const TextureId moon = picture("world/moon.svg", 100 * k, 100 * k);
    for (int i = 0; i < 40; ++i)  // HUD icons and small effects, upright
        f.quads.push_back(
            quad(moon, (50 + 30.f * i) * k, 45 * k + (i % 3) * 120 * k, 45 * k, 45 * k));
    Quad glow = quad(picture("world/sun.svg", 147 * k, 147 * k), W / 2, H / 2, 147 * k, 147 * k);
    glow.blend = BlendMode::Additive;
    glow.color = {1, 1, 1, 0.57f};
    f.quads.push_back(glow);
    for (int i = 0; i < 4; ++i) {  // the night shade, in quarters
        Quad shade = quad({}, W / 4 + (i % 2) * W / 2, H / 4 + (i / 2) * H / 2, W / 2, H / 2);
        shade.color = {0, 0, 0, 0.14f};
        f.quads.push_back(shade);
    }
    for (const Quad& q : f.quads) {
        // On-screen part of the quad (turned ones by their upright size), times its picture's
        // visible share.
        const float x0 = std::max(0.f, q.center.x - q.size.x / 2),
                    x1 = std::min(W, q.center.x + q.size.x / 2);
        const float y0 = std::max(0.f, q.center.y - q.size.y / 2),
                    y1 = std::min(H, q.center.y + q.size.y / 2);
        if (x1 <= x0 || y1 <= y0) continue;
        const double s = q.texture ? share[q.texture.id] : 1.0;
        f.visibleTexels += static_cast<double>(x1 - x0) * (y1 - y0) * s;
    }
    return f;
}

/// Milliseconds of the fastest of `rounds` runs of fn.
template <class Fn>
double FastestMs(int rounds, Fn fn) {
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        best = std::min(best, std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - start)
                                  .count());
    }
    return best;
}

/// What the machine does per pixel, measured beside each frame benchmark: copying a frame
/// (memcpy, one thread) and blending translucent texels into it (the rasteriser's own widest
/// loop: upright, one texel a pixel, SSE2, all its threads). The blend rate is the limit a frame
/// of N visible texels is held to: N / rate.
struct MachineRates {
    double memcpyMpxPerMs = 0, blendMpxPerMs = 0;
};

MachineRates MeasureRates(int width, int height) {
    MachineRates rates;
    const size_t px = static_cast<size_t>(width) * height;
    std::vector<uint32_t> a(px, 0x80402010u), b(px);
    const double copyMs = FastestMs(30, [&] {
        std::memcpy(b.data(), a.data(), px * 4);
        benchmark::DoNotOptimize(b.data());
    });
    rates.memcpyMpxPerMs = static_cast<double>(px) / 1e6 / copyMs;
    auto dev = CreateSoftwareRenderDevice(width, height);
    std::vector<uint8_t> half(px * 4);
    for (size_t i = 0; i < px; ++i) {
        half[i * 4] = static_cast<uint8_t>(i);
        half[i * 4 + 1] = 90;
        half[i * 4 + 2] = 200;
        half[i * 4 + 3] = 128;  // every texel visible and translucent: a blend, never a copy
    }
    const TextureId veil = dev->CreateTexture(width, height, half.data());
    constexpr int kLayers = 8;
    Quad q;
    q.texture = veil;
    q.center = {width / 2.f, height / 2.f};
    q.size = {static_cast<float>(width), static_cast<float>(height)};
    q.color = Color::White();
    int round = 0;
    const double blendMs = FastestMs(15, [&] {
        // A colour that changes every round: nothing of the last frame can be kept.
        q.color.a = (++round % 2) ? 1.f : 0.998f;
        dev->BeginFrame(Color::Black());
        for (int i = 0; i < kLayers; ++i) dev->Draw(q);
        dev->EndFrame();
    });
    rates.blendMpxPerMs = static_cast<double>(px) * kLayers / 1e6 / blendMs;
    return rates;
}

void BM_SoftwareFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    CrowdFrame f = MakeCrowdFrame(width, height);
    if (!f.dev) {
        state.SkipWithError("no software device");
        return;
    }
    const MachineRates rates = MeasureRates(width, height);
    // The crowd walks: every frame its pictures stand a pixel further (and back), while the
    // sky, the location and the ground stay put, as in a run.
    int frame = 0;
    for (auto _ : state) {
        const float step = (frame++ % 2) ? 1.f : -1.f;
        f.dev->BeginFrame(Color::Black());
        for (size_t i = 0; i < f.quads.size(); ++i) {
            Quad q = f.quads[i];
            if (i >= f.firstMob && i < f.endMob) q.center.x += step;
            f.dev->Draw(q);
        }
        f.dev->EndFrame();
        benchmark::DoNotOptimize(f.dev->LastFrameQuads());
    }
    const double frameMs = FastestMs(20, [&] {
        const float step = (frame++ % 2) ? 1.f : -1.f;
        f.dev->BeginFrame(Color::Black());
        for (size_t i = 0; i < f.quads.size(); ++i) {
            Quad q = f.quads[i];
            if (i >= f.firstMob && i < f.endMob) q.center.x += step;
            f.dev->Draw(q);
        }
        f.dev->EndFrame();
    });
    const double limitMs = f.visibleTexels / 1e6 / rates.blendMpxPerMs;
    const double copyMs = static_cast<double>(width) * height / 1e6 / rates.memcpyMpxPerMs;
    state.counters["quads"] = static_cast<double>(f.quads.size());
    state.counters["visible_Mpx"] = f.visibleTexels / 1e6;
    state.counters["fastest_ms"] = frameMs;
    state.counters["blend_limit_ms"] = limitMs;
    state.counters["x_blend_limit"] = frameMs / limitMs;
    state.counters["memcpy_frame_ms"] = copyMs;
    state.counters["x_memcpy"] = frameMs / copyMs;
}
BENCHMARK(BM_SoftwareFrame)
    ->ArgNames({"w", "h"})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
