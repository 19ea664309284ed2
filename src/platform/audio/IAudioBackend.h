// IAudioBackend: the device side of audio. The AudioSystem asks it to start, stop, pause and
// re-level voices (one playing clip each); it never sees sources, groups or scene objects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace sg::platform {

/// Handle of one playing clip; 0 is "no voice".
using VoiceId = uint64_t;

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceRequest {
    AudioClipPtr clip;
    float gain = 1;   // linear, group gain x source volume; the backend clamps to [0, 1]
    float pitch = 1;  // playback rate; fixed for the voice's life
    bool loop = false;
    double startAt = 0;  // seconds into the clip
    std::string group;   // mixer group path, for logs
    std::string source;  // name of the playing object, for logs
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual std::string_view Name() const = 0;
    /// Starts a voice; 0 when it could not (no clip, empty clip, device failure).
    virtual VoiceId Play(const VoiceRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    /// Stopped once the voice ended, was stopped, or was never known.
    virtual VoiceState State(VoiceId voice) const = 0;
    /// Seconds into the clip (wrapping when looped); 0 for a stopped voice.
    virtual double Position(VoiceId voice) const = 0;
    /// Pauses or resumes everything at once (the app losing focus), keeping each voice's own
    /// pause.
    virtual void SetDevicePaused(bool paused) = 0;
    /// Called once per frame with the real time since the last call: positions advance and
    /// finished voices become Stopped.
    virtual void Advance(double realSeconds) = 0;
};

}  // namespace sg::platform
