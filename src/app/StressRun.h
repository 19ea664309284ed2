// The frame-time measurement: --stress-mobs keeps a crowd of real mobs in the game scene and
// --frame-report prints one line of frame-time figures at the end of the run.
//
// The crowd: mobs come from the scene's own enemy spawner (SpawnMob), so each one is a full mob
// with its art, animation, sounds and path. Every frame, as long as fewer than the asked number
// are inside the camera's view, up to kSpawnsPerFrame more are spawned (at most kLiveCap times
// the number alive, since each walks in from beyond the edge or the sky). A mob that has walked
// to within kArrivalRadius of its path's end, next to the hero, vanishes (with the game's own puff)
// and is replaced the same way. The hero's body collider is switched off and its damage absorption
// held at 100 %, so nothing can hurt it and the run never ends in the lose window: a crowd left to
// attack the hero would pile up on one spot and cover the screen in hit flashes (one per blow,
// blocked or not), which is neither a game anyone plays nor a fair load.
//
// The measurement: the time of each frame itself (input, update, drawing and presenting
// together), from FrameStarts to FrameEnds; keeping the crowd happens before the clock starts,
// since it is the measurement's own work and would overstate large crowds. The first frames, while
// the crowd builds up and the art is rasterised for the first time, are not counted: counting
// starts kWarmUpFrames frames after the whole crowd is first in the camera's view (or
// kMaxWarmUpFrames frames in, if it never is), and after kWarmUpFrames frames without a crowd.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace sg::platform {
class IRenderDevice;
}

namespace sg::app {

class Platform;

/// Mean, median, 95th and 99th percentile (nearest rank) and maximum of a set of frame times.
struct FrameTimeSummary {
    int frames = 0;
    double meanMs = 0, medianMs = 0, p95Ms = 0, p99Ms = 0, maxMs = 0;
    double fps = 0;  // frames per second of the mean frame time
};

/// Summarises frame times in milliseconds; all zero for none.
FrameTimeSummary Summarise(std::vector<double> frameMs);

/// What the report line says besides the times.
struct FrameReportContext {
    int width = 0, height = 0;  // drawable size in pixels
    std::string renderer;       // the SDL renderer's name, or "none"
    int mobsAsked = 0;          // --stress-mobs (0: no crowd)
    int mobsOnScreenMin = 0;    // fewest mobs in view over the counted frames
    int mobsAliveMin = 0;       // fewest living mobs over the counted frames
    // Where the counted frames' time went on the render device (taking the quads, drawing,
    // presenting), when it measures that.
    std::optional<FrameTimeSummary> submit, draw, present;
};

/// "frame report: frames=1140 mean_ms=9.81 median_ms=9.70 p95_ms=11.20 p99_ms=12.01
/// max_ms=15.30 fps=101.9 mobs_on_screen=500 mobs_alive=517 size=1280x720 renderer=software"
/// (one line; the mob fields only with a crowd), followed, when the render device measures
/// them, by " submit_ms=0.95 draw_ms=7.10 draw_p99_ms=9.02 present_ms=0.81 present_p99_ms=1.60"
/// (means and 99th percentiles of the device's own parts of the frame).
std::string FrameReportLine(const FrameTimeSummary& summary, const FrameReportContext& context);

/// Keeps the crowd and takes the times; RunWindowed and the measured headless run drive it. It
/// does nothing when the options ask for neither a crowd nor a report.
class StressRun {
public:
    static constexpr int kSpawnsPerFrame = 25;
    static constexpr int kLiveCap = 2;
    /// Mobs stop at the hero's body, short of their path's end.
    static constexpr float kArrivalRadius = 1.6f;
    static constexpr int kWarmUpFrames = 30;
    /// A crowd that never fits in view (too few ways in) is measured as it is from here on.
    static constexpr int kMaxWarmUpFrames = 600;

    explicit StressRun(const Options& options);

    bool Active() const { return _mobs > 0 || _report; }
    /// Before the game starts: a crowd run switches the first run's tutorial off (its dialogue
    /// stops game time, which would measure a frozen crowd). End puts the setting back.
    void Begin(Platform& game);
    void End(Platform& game);
    /// Call before every frame, outside the timed part: tops up the crowd and holds the hero's
    /// absorption.
    void BeforeFrame(Platform& game);
    /// The frame's clock: from just before the world steps to just after it (and presents).
    /// FrameEnds also takes the render device's account of the frame, when there is one.
    void FrameStarts();
    void FrameEnds(const platform::IRenderDevice* device = nullptr);
    /// Prints the report line on stdout (with --frame-report or --stress-mobs).
    void Report(int width, int height, const std::string& renderer) const;

    /// Whether the coming frame is one of the counted ones (the warm-up is over).
    bool Counting() const { return _countFromFrame && _frame >= *_countFromFrame; }
    /// Mobs in view and alive at the last BeforeFrame.
    int OnScreen() const { return _onScreen; }
    int Alive() const { return _alive; }
    const std::vector<double>& CountedFrameMs() const { return _frameMs; }

private:
    void KeepCrowd(Platform& game);

    int _mobs = 0;
    bool _report = false;
    int _onScreen = 0, _alive = 0;
    int _onScreenMin = -1, _aliveMin = -1;
    std::optional<int> _countFromFrame;  // frame number counting starts at
    int _frame = 0;
    std::chrono::steady_clock::time_point _start;
    std::optional<int> _tutorialSetting;  // the stored switch before Begin, when there was one
    bool _tutorialSwitched = false;
    std::vector<double> _frameMs;
    std::vector<double> _submitMs, _drawMs, _presentMs;  // counted frames the device measured
};

/// Frames --record-frames keeps: enough that the crowd moves between them, as in play.
inline constexpr int kRecordedFrames = 8;

/// `--headless` with --stress-mobs or --frame-report: fixed 1/60 s steps as fast as the machine
/// goes, each frame drawn by the offscreen software renderer at --width x --height (1920x1080),
/// so the figures include drawing (with --no-draw nothing is drawn, and the figures are the
/// game's alone); ends with the report line (and --screenshot of the last frame). With
/// --record-frames, the last kRecordedFrames frames (counted ones) are written to that file as a
/// frame recording (platform/render/FrameRecording.h). Returns 0, or 1
/// after one line on stderr when the game cannot start.
int RunHeadlessMeasured(const Options& options);

/// The name of the SDL renderer drawing into the window with this id ("software", "opengl",
/// ...), or "unknown".
std::string WindowRendererName(unsigned windowId);

}  // namespace sg::app
