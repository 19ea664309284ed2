// The stress crowd, the frame timer and the measured headless run.
#include "app/StressRun.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "app/HeadlessRun.h"
#include "app/Platform.h"
#include "game_scene/EnemySpawner.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameRecording.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/sdl/SdlTextRasterizer.h"
#include "services/ui/EducationType.h"
#include "units/UnitState.h"
#include "units/hero/Hero.h"
#include "units/hero/PlayerColliderHandler.h"
#include "units/movement/MobMover.h"

namespace sg::app {

namespace {

/// Nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double p) {
    // The rank is one-based: for 50 values and p = 95, 0.95 * 50 = 47.5 rounds up to 48, so the
    // 48th smallest value is the answer, at index 47.
    const auto rank =
        static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    // The clamp lifts rank 0 (p = 0) to the first value. The list must not be empty, since the
    // bounds would then be 1 and 0; Summarise returns early for that case.
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

float Distance(platform::Vec2 a, platform::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// Taken by value because it is sorted here: the caller's list keeps its frame order.
FrameTimeSummary Summarise(std::vector<double> frameMs) {
    FrameTimeSummary s;
    if (frameMs.empty()) return s;
    std::sort(frameMs.begin(), frameMs.end());
    s.frames = static_cast<int>(frameMs.size());
    s.meanMs = std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / s.frames;
    const size_t mid = frameMs.size() / 2;
    // An even count has no middle value, so the two around the middle are averaged: 8, 10, 12 and
    // 20 ms give a median of 11.
    s.medianMs = frameMs.size() % 2 ? frameMs[mid] : (frameMs[mid - 1] + frameMs[mid]) / 2;
    s.p95Ms = Percentile(frameMs, 95);
    s.p99Ms = Percentile(frameMs, 99);
    s.maxMs = frameMs.back();
    // Derived from the mean time, not averaged over per-frame rates: frames of 10 and 30 ms give a
    // mean of 20 and so 50 fps, where averaging 100 and 33.3 would claim 66.7.
    s.fps = s.meanMs > 0 ? 1000.0 / s.meanMs : 0;
    return s;
}

std::string FrameReportLine(const FrameTimeSummary& s, const FrameReportContext& c) {
    std::string line = fmt::format(
        "frame report: frames={} mean_ms={:.2f} median_ms={:.2f} p95_ms={:.2f} p99_ms={:.2f} "
        "max_ms={:.2f} fps={:.1f}",
        s.frames, s.meanMs, s.medianMs, s.p95Ms, s.p99Ms, s.maxMs, s.fps);
    if (c.mobsAsked > 0)
        line += fmt::format(" mobs_on_screen={} mobs_alive={}", c.mobsOnScreenMin, c.mobsAliveMin);
    line += fmt::format(" size={}x{} renderer={}", c.width, c.height,
                        c.renderer.empty() ? "none" : c.renderer);
    // The three parts are printed together or not at all, which keeps the tail of the line in one
    // fixed shape.
    if (c.submit && c.draw && c.present)
        line += fmt::format(
            " submit_ms={:.2f} draw_ms={:.2f} draw_p99_ms={:.2f} present_ms={:.2f} "
            "present_p99_ms={:.2f}",
            c.submit->meanMs, c.draw->meanMs, c.draw->p99Ms, c.present->meanMs, c.present->p99Ms);
    return line;
}

StressRun::StressRun(const Options& options)
    : _mobs(options.stressMobs), _report(options.frameReport || options.stressMobs > 0) {
    // Without a crowd there is nothing to wait for, so the start is known at once. Frames are
    // numbered from 0: frames 0 to 29 are skipped, and a run of 100 frames counts 70.
    if (_mobs == 0) _countFromFrame = kWarmUpFrames;
}

// Works in two passes over the spawner's mobs: the first retires those that have arrived and
// counts the rest, then new ones are spawned to fill the gap, and the second pass counts again.
void StressRun::KeepCrowd(Platform& game) {
    EnemySpawner* spawner = EnemySpawner::Instance();
    if (!spawner) {
        _onScreen = _alive = 0;
        return;
    }
    if (Hero* hero = Hero::Instance()) {
        // Set again on every call, so a hero that appears after the run has begun is covered too.
        if (UnitState* state = hero->UnitState()) state->SetDamageAbsorption(100);
        // Nothing touches the hero's body, so no blow (and no hit flash) lands.
        if (PlayerColliderHandler* body = hero->PlayerCollderHandler())
            if (body->Object().ActiveSelf()) body->Object().SetActive(false);
    }

    // Without a main camera every living mob counts as in view, so the crowd can still reach its
    // size.
    const platform::Camera* camera = platform::Camera::Main(game.GetWorld());
    auto count = [&](bool recycle) {
        _alive = _onScreen = 0;
        for (platform::SceneObject* mob : spawner->SpawnedMobs()) {
            // The mover is looked up on the recycling pass only; on the second pass it stays null,
            // so the arrival test fails and the mob is simply counted.
            const MobMover* mover = recycle ? mob->GetComponent<MobMover>() : nullptr;
            // A mob that never moves (no path to walk) stays where it is.
            if (mover && mover->DistanceTravelled() > 0 &&
                (mover->DistanceCompleted() ||
                 Distance(mob->GetTransform().Position().xy(), mover->GetEndPathPoint().xy()) <
                     kArrivalRadius)) {
                if (auto* state = mob->GetComponent<UnitState>()) state->Dead();
                continue;
            }
            ++_alive;
            if (!camera || camera->IsOnScreen(mob->GetTransform().Position())) ++_onScreen;
        }
    };
    count(true);
    // The two counts stand still during the loop, so each new mob is assumed to be alive and in
    // view. With 100 asked, 90 in view and 150 alive, 10 are spawned; with 40 in view and 190
    // alive, the cap of 200 also stops it at 10; with 40 and 100 the per-frame limit of 25 does.
    for (int spawned = 0; spawned < kSpawnsPerFrame && _onScreen + spawned < _mobs &&
                          _alive + spawned < kLiveCap * _mobs;
         ++spawned) {
        // A refused spawn ends this frame's attempts; the next call starts over from fresh counts.
        if (!spawner->SpawnMob(nullptr)) break;
    }
    // Replaces the loop's assumption with where the new mobs really stand. BeforeFrame judges the
    // crowd by these figures.
    count(false);
}

void StressRun::BeforeFrame(Platform& game) {
    if (!Active()) return;
    if (_mobs > 0) {
        KeepCrowd(game);
        // Set once, so a crowd that thins out later does not restart the warm-up. A crowd first
        // complete at frame 120 is counted from frame 150; one that is never complete is counted
        // from frame 630.
        if (!_countFromFrame && (_onScreen >= _mobs || _frame >= kMaxWarmUpFrames))
            _countFromFrame = _frame + kWarmUpFrames;
        if (_countFromFrame && _frame >= *_countFromFrame) {
            // -1 means no counted frame yet, so the first count is taken as it is; a plain minimum
            // would stay at -1.
            _onScreenMin = _onScreenMin < 0 ? _onScreen : std::min(_onScreenMin, _onScreen);
            _aliveMin = _aliveMin < 0 ? _alive : std::min(_aliveMin, _alive);
        }
    }
}

void StressRun::Begin(Platform& game) {
    if (_mobs <= 0) return;
    platform::IPreferenceStore& prefs = game.Preferences();
    // A missing key is remembered as no value, distinct from a stored 0, so that End can delete
    // the key instead of leaving one that was not there before.
    if (prefs.HasKey(EDUCATION_ACTIVED_PREFS))
        _tutorialSetting = prefs.GetInt(EDUCATION_ACTIVED_PREFS, 0);
    prefs.SetInt(EDUCATION_ACTIVED_PREFS, 1);
    _tutorialSwitched = true;
}

void StressRun::End(Platform& game) {
    // Does nothing unless Begin switched the setting, and a second call changes nothing either.
    if (!_tutorialSwitched) return;
    platform::IPreferenceStore& prefs = game.Preferences();
    if (_tutorialSetting)
        prefs.SetInt(EDUCATION_ACTIVED_PREFS, *_tutorialSetting);
    else
        prefs.DeleteKey(EDUCATION_ACTIVED_PREFS);
    _tutorialSwitched = false;
}

void StressRun::FrameStarts() {
    if (Active()) _start = std::chrono::steady_clock::now();
}

void StressRun::FrameEnds(const platform::IRenderDevice* device) {
    if (!Active()) return;
    // Read before anything else, so the bookkeeping below is not part of the frame's time.
    const auto now = std::chrono::steady_clock::now();
    // The same test as in BeforeFrame, with the same frame number, because the number moves on
    // only at the end of this method. The crowd minima and the times therefore cover the same
    // frames.
    if (_countFromFrame && _frame >= *_countFromFrame) {
        _frameMs.push_back(std::chrono::duration<double, std::milli>(now - _start).count());
        if (const auto cost = device ? device->LastFrameCost() : std::nullopt) {
            _submitMs.push_back(cost->submitMs);
            _drawMs.push_back(cost->drawMs);
            _presentMs.push_back(cost->presentMs);
        }
    }
    // Warm-up frames advance the number too; otherwise counting would never begin.
    ++_frame;
}

void StressRun::Report(int width, int height, const std::string& renderer) const {
    if (!_report) return;
    FrameReportContext context;
    context.width = width;
    context.height = height;
    context.renderer = renderer;
    context.mobsAsked = _mobs;
    // A run that ended during the warm-up still holds -1 here and reports 0.
    context.mobsOnScreenMin = std::max(_onScreenMin, 0);
    context.mobsAliveMin = std::max(_aliveMin, 0);
    // Only when the device told of every counted frame, so the figures describe the same frames.
    if (!_drawMs.empty() && _drawMs.size() == _frameMs.size()) {
        context.submit = Summarise(_submitMs);
        context.draw = Summarise(_drawMs);
        context.present = Summarise(_presentMs);
    }
    std::printf("%s\n", FrameReportLine(Summarise(_frameMs), context).c_str());
    std::fflush(stdout);
}

int RunHeadlessMeasured(const Options& options) {
    const int frames = HeadlessFrames(options);
    const int width = options.width.value_or(platform::RenderSystem::kReferenceWidth);
    const int height = options.height.value_or(platform::RenderSystem::kReferenceHeight);
    if (!ScreenshotFolderExists(options)) return 1;
    // The device outlives the world: pictures and texts give their textures back on destruction.
    auto device = options.noDraw ? platform::CreateNullRenderDevice(width, height)
                                 : platform::CreateSoftwareRenderDevice(width, height);
    if (!device) {
        ErrorLine("cannot make an offscreen picture of " + std::to_string(width) + "x" +
                  std::to_string(height));
        return 1;
    }
    // With --record-frames the renderer draws through a recorder in front of the device.
    std::unique_ptr<platform::RecordingRenderDevice> recorder;
    if (!options.recordFrames.empty())
        recorder = std::make_unique<platform::RecordingRenderDevice>(*device);
    PlatformDevices devices;
    devices.render =
        recorder ? static_cast<platform::IRenderDevice*>(recorder.get()) : device.get();
    if (!options.noDraw) devices.text = platform::CreateSdlTextRasterizer();
    // Kept because `devices` is moved away below. It points at the recorder when there is one,
    // otherwise at the device; both are declared before the game and so are destroyed after it.
    const platform::IRenderDevice* const drawing = devices.render;
    auto game = CreatePlatformOrReport(options, std::move(devices));
    if (!game) return 1;
    StressRun stress(options);
    stress.Begin(*game);
    game->Start();
    for (int i = 0; i < frames; ++i) {
        stress.BeforeFrame(*game);
        // In a run of 600 frames the request comes at i = 592 and covers 592 to 599. It has one
        // chance: if the warm-up is not over by then, or the run is shorter than kRecordedFrames,
        // nothing is requested. BeforeFrame has to run first, since it can settle where counting
        // starts.
        if (recorder && i == frames - kRecordedFrames && stress.Counting())
            recorder->RecordFrames(kRecordedFrames);
        stress.FrameStarts();
        game->GetWorld().Step(kHeadlessStep);
        stress.FrameEnds(drawing);
    }
    // Comes before the early returns below, so a failed recording or screenshot still leaves the
    // player's tutorial setting restored.
    stress.End(*game);
    if (recorder) {
        const bool complete = recorder->RecordingDone();
        const platform::FrameRecording recording = recorder->TakeRecording();
        std::string why;
        if (!complete) {
            ErrorLine("--record-frames: the crowd was still gathering in the last " +
                      std::to_string(kRecordedFrames) +
                      " frames; give the run more --seconds or --frames");
            return 1;
        }
        if (!platform::SaveFrameRecording(recording, options.recordFrames, &why)) {
            ErrorLine("--record-frames: " + why);
            return 1;
        }
    }
    // Printed before the screenshot is written, so the figures are out even when that fails.
    stress.Report(width, height, options.noDraw ? "none" : "software");
    if (!options.screenshot.empty() && !device->SavePng(options.screenshot)) {
        ErrorLine("cannot write the screenshot " + options.screenshot);
        return 1;
    }
    return 0;
}

std::string WindowRendererName(unsigned windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    SDL_RendererInfo info;
    // The order matters: `info` is filled in by SDL_GetRendererInfo, so its name may be read only
    // after that call has returned 0.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

}  // namespace sg::app
