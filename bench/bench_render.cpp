// Render hot paths.
//
// BM_RenderSprites: one frame of the render system collecting, culling, sorting and submitting
// a field of sprites (and a few particle effects) to the null device. The second argument says
// whether a sorting key changes every frame (a full sort each frame, as when mobs keep changing
// their order in layer) or the scene is steady (the drawing order is kept). Also counts heap
// allocations per frame, which should be zero once the reused buffers have grown.
//
// BM_ReplayedFrame: the CPU drawing of crowded game frames on the offscreen software device
// (the rasteriser a window on SDL's software renderer uses). The frames were recorded from the
// game itself (`sporeguard --headless --stress-mobs 500 --record-frames FILE`, see
// bench/frames/README.md): eight frames in a row of a run with 500 mobs, by day and by night,
// at 1920x1080 and 1280x720, with every picture they draw. Replaying a recording keeps the
// figure steady while the game's art and balance change. The frames are drawn in turn, as they
// followed each other in the run (the crowd walks, the sky and the location stay). Reports ms
// per frame and, measured in the same run, the machine's memcpy and blend rates with the frame
// as a multiple of each: `x_blend_limit` is the fastest frame over the time the machine needs
// to blend the frame's visible texels (`visible_Mpx`: each quad's on-screen area times the share
// of its picture that is not transparent) at its blend rate, `x_memcpy` over one memcpy of the
// frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "HeapCounter.h"
#include "platform/render/FrameRecording.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/RenderSystem.h"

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
        o.GetTransform().SetLocalPosition(
            {w.Rng().Range(-11.f, 11.f), w.Rng().Range(-6.5f, 6.5f), 0});
        o.GetTransform().SetLocalEulerAngles({0, 0, i % 7 == 0 ? w.Rng().Range(0.f, 360.f) : 0.f});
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

    const std::size_t before = sg::bench::HeapAllocations();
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
        static_cast<double>(sg::bench::HeapAllocations() - before) / frames;
    state.counters["ns_per_sprite"] =
        benchmark::Counter(frames * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderSprites)
    ->ArgNames({"sprites", "resort"})
    ->ArgsProduct({{500, 5000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

/// A recorded frame sequence made ready on an offscreen software device of its size.
struct ReplayedFrames {
    FrameRecording recording;
    std::unique_ptr<IRenderDevice> dev;
    std::unique_ptr<FrameReplay> replay;
    double visibleTexels = 0;  // texels drawn that are not transparent, per frame (mean)
    double quads = 0;          // quads per frame (mean)
};

/// The share of each texture's texels that are not transparent, by drawing it alone.
double VisibleShare(IRenderDevice& alone, TextureId t, int w, int h) {
    Quad q;
    q.texture = t;
    q.center = {w / 2.f, h / 2.f};
    q.size = {static_cast<float>(w), static_cast<float>(h)};
    q.color = Color::White();
    alone.BeginFrame({0, 0, 0, 0});
    alone.Draw(q);
    alone.EndFrame();
    std::vector<uint8_t> rgba;
    if (!alone.ReadPixels(rgba) || rgba.empty()) return 1;
    size_t visible = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            visible += rgba[(static_cast<size_t>(y) * alone.Width() + x) * 4 + 3] != 0;
    return static_cast<double>(visible) / (static_cast<double>(w) * h);
}

/// Loads bench/frames/<name> and prepares it; an empty device (with `error` set) when it
/// cannot be read.
ReplayedFrames LoadFrames(const std::string& name, std::string& error) {
    ReplayedFrames f;
    const std::string path = std::string(SG_BENCH_FRAMES_DIR) + "/" + name;
    auto rec = LoadFrameRecording(path, &error);
    if (!rec) return f;
    f.recording = std::move(*rec);
    f.dev = CreateSoftwareRenderDevice(f.recording.width, f.recording.height);
    if (!f.dev) {
        error = "no software device";
        return f;
    }
    f.replay = std::make_unique<FrameReplay>(f.recording, *f.dev);
    // Visible share of each texture, drawn alone on a device as big as the largest.
    int maxW = 1, maxH = 1;
    for (const RecordedTexture& t : f.recording.textures) {
        maxW = std::max(maxW, t.width);
        maxH = std::max(maxH, t.height);
    }
    auto alone = CreateSoftwareRenderDevice(maxW, maxH);
    std::map<uint32_t, double> share;
    for (const RecordedTexture& t : f.recording.textures) {
        const TextureId id = f.replay->DeviceTexture(t.id);
        if (id && alone) {
            // The same picture made on the measuring device.
            TextureId again;
            if (t.kind == RecordedTexture::Kind::Pixels)
                again = alone->CreateTexture(t.width, t.height,
                                             reinterpret_cast<const uint8_t*>(t.data.data()));
            else if (t.kind == RecordedTexture::Kind::Svg)
                again = alone->CreateTextureFromSvg(t.data, t.width, t.height);
            else
                again = alone->CreateSilhouetteFromSvg(t.data, t.width, t.height);
            const Vec2 size = alone->TextureSize(again);
            share[t.id] = again ? VisibleShare(*alone, again, static_cast<int>(size.x),
                                               static_cast<int>(size.y))
                                : 0;
            if (again) alone->DestroyTexture(again);
        }
    }
    const float W = static_cast<float>(f.recording.width),
                H = static_cast<float>(f.recording.height);
    for (const RecordedFrame& frame : f.recording.frames) {
        Rect clip{};
        for (const RecordedCall& c : frame.calls) {
            if (c.isClip) {
                clip = c.clip;
                continue;
            }
            const Quad& q = c.quad;
            f.quads += 1;
            // Nothing is drawn for a quad the rasteriser leaves out: fully transparent ones.
            if (q.color.a <= 0 && q.blend != BlendMode::Multiply) continue;
            // On-screen part of the quad (turned ones by their upright size), times its
            // picture's visible share.
            float x0 = std::max(0.f, q.center.x - q.size.x / 2),
                  x1 = std::min(W, q.center.x + q.size.x / 2);
            float y0 = std::max(0.f, q.center.y - q.size.y / 2),
                  y1 = std::min(H, q.center.y + q.size.y / 2);
            if (clip.w > 0 && clip.h > 0) {
                x0 = std::max(x0, clip.x);
                x1 = std::min(x1, clip.x + clip.w);
                y0 = std::max(y0, clip.y);
                y1 = std::min(y1, clip.y + clip.h);
            }
            if (x1 <= x0 || y1 <= y0) continue;
            const double s = q.texture ? share[q.texture.id] : 1.0;
            f.visibleTexels += static_cast<double>(x1 - x0) * (y1 - y0) * s;
        }
    }
    const double frames = static_cast<double>(std::max<size_t>(f.recording.frames.size(), 1));
    f.visibleTexels /= frames;
    f.quads /= frames;
    return f;
}

/// CPU time of the whole process so far, in milliseconds.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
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
/// loop: upright, one texel a pixel, all its threads). The blend rate is the limit a frame of N
/// visible texels is held to: N / rate.
struct MachineRates {
    double memcpyMpxPerMs = 0, blendMpxPerMs = 0;
};

double MemcpyMpxPerMs(int width, int height) {
    const size_t px = static_cast<size_t>(width) * height;
    std::vector<uint32_t> a(px, 0x80402010u), b(px);
    const double copyMs = FastestMs(30, [&] {
        std::memcpy(b.data(), a.data(), px * 4);
        benchmark::DoNotOptimize(b.data());
    });
    return static_cast<double>(px) / 1e6 / copyMs;
}

/// Eight full-frame layers of translucent texels on a device of the frame's size: the most
/// blending the rasteriser can do, with nothing to skip and nothing to keep between frames.
class BlendLimit {
public:
    static constexpr int kLayers = 8;
    BlendLimit(int width, int height)
        : _px(static_cast<size_t>(width) * height),
          _dev(CreateSoftwareRenderDevice(width, height)) {
        std::vector<uint8_t> half(_px * 4);
        for (size_t i = 0; i < _px; ++i) {
            half[i * 4] = static_cast<uint8_t>(i);
            half[i * 4 + 1] = 90;
            half[i * 4 + 2] = 200;
            half[i * 4 + 3] = 128;  // every texel visible and translucent: a blend, never a copy
        }
        _q.texture = _dev->CreateTexture(width, height, half.data());
        _q.center = {width / 2.f, height / 2.f};
        _q.size = {static_cast<float>(width), static_cast<float>(height)};
        _q.color = Color::White();
    }
    void Draw() {
        // A colour that changes every round: nothing of the last frame can be kept.
        _q.color.a = (++_round % 2) ? 1.f : 0.998f;
        _dev->BeginFrame(Color::Black());
        for (int i = 0; i < kLayers; ++i) _dev->Draw(_q);
        _dev->EndFrame();
    }
    double MpxPerMs(double ms) const { return static_cast<double>(_px) * kLayers / 1e6 / ms; }

private:
    size_t _px;
    std::unique_ptr<IRenderDevice> _dev;
    Quad _q;
    int _round = 0;
};

void BM_ReplayedFrame(benchmark::State& state, const char* name) {
    std::string error;
    ReplayedFrames f = LoadFrames(name, error);
    if (!f.dev) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int width = f.recording.width, height = f.recording.height;
    MachineRates rates;
    rates.memcpyMpxPerMs = MemcpyMpxPerMs(width, height);
    BlendLimit limit(width, height);
    // The recorded frames follow each other as in the run: the crowd walks while the sky, the
    // location and the ground stay put.
    int frame = 0;
    for (int i = 0; i < f.replay->Frames(); ++i) f.replay->Draw(frame++);
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state) {
        f.replay->Draw(frame++);
        benchmark::DoNotOptimize(f.dev->LastFrameQuads());
    }
    // CPU time of every drawing thread together: the work a frame takes, which a busy machine
    // does not inflate the way it does the wall-clock time.
    const double cpuMs = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
    // The fastest frame and the fastest blend of the limit, taken in turns, so that both meet
    // the same machine: on a shared one, what else runs changes from second to second.
    double frameMs = 1e30, blendMs = 1e30;
    for (int round = 0; round < 6 * f.replay->Frames(); ++round) {
        frameMs = std::min(frameMs, FastestMs(1, [&] { f.replay->Draw(frame++); }));
        blendMs = std::min(blendMs, FastestMs(1, [&] { limit.Draw(); }));
    }
    rates.blendMpxPerMs = limit.MpxPerMs(blendMs);
    const double limitMs = f.visibleTexels / 1e6 / rates.blendMpxPerMs;
    const double copyMs = static_cast<double>(width) * height / 1e6 / rates.memcpyMpxPerMs;
    state.counters["cpu_ms"] = cpuMs;
    state.counters["quads"] = f.quads;
    state.counters["visible_Mpx"] = f.visibleTexels / 1e6;
    state.counters["fastest_ms"] = frameMs;
    state.counters["blend_limit_ms"] = limitMs;
    state.counters["x_blend_limit"] = frameMs / limitMs;
    state.counters["memcpy_frame_ms"] = copyMs;
    state.counters["x_memcpy"] = frameMs / copyMs;
    state.counters["memcpy_Mpx_per_ms"] = rates.memcpyMpxPerMs;
    state.counters["blend_Mpx_per_ms"] = rates.blendMpxPerMs;
}
BENCHMARK_CAPTURE(BM_ReplayedFrame, day_1080p, "crowd_day_1080p.frames.gz")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ReplayedFrame, night_1080p, "crowd_night_1080p.frames.gz")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ReplayedFrame, night_720p, "crowd_night_720p.frames.gz")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
