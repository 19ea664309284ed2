// SilentAudioBackend: plays nothing, but runs every voice on the clock it is advanced by, so
// tests and headless runs can see what played, when, for how long and at what gain.
#pragma once

#include <map>
#include <vector>

#include "platform/audio/IAudioBackend.h"

namespace sg::platform {

/// One entry per started voice, in start order. Times are on the backend's clock (the sum of
/// Advance calls, i.e. real seconds since the backend was made).
struct PlayRecord {
    VoiceId voice = 0;
    std::string clip;
    std::string group;
    std::string source;
    float startGain = 0;
    float lastGain = 0;  // gain when it ended, or now
    float pitch = 1;
    bool loop = false;
    double clipLength = 0;
    double startTime = 0;
    double endTime = -1;   // -1 while it plays
    bool stopped = false;  // ended by Stop rather than by reaching its end
    bool Playing() const { return endTime < 0; }
    double Duration(double now) const { return (endTime < 0 ? now : endTime) - startTime; }
};

class SilentAudioBackend final : public IAudioBackend {
public:
    std::string_view Name() const override { return "silent"; }
    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetGain(VoiceId voice, float gain) override;
    VoiceState State(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void SetDevicePaused(bool paused) override { _devicePaused = paused; }
    void Advance(double realSeconds) override;

    double Clock() const { return _clock; }
    const std::vector<PlayRecord>& Log() const { return _log; }
    /// The latest record of this clip, or nullptr.
    const PlayRecord* LastPlayOf(std::string_view clip) const;
    int PlayingCount() const { return static_cast<int>(_voices.size()); }
    void ClearLog() { _log.clear(); }

private:
    struct Voice {
        AudioClipPtr clip;
        double position = 0;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        size_t record = 0;
    };
    void End(std::map<VoiceId, Voice>::iterator it, double when, bool stopped);

    std::map<VoiceId, Voice> _voices;
    std::vector<PlayRecord> _log;
    VoiceId _next = 1;
    double _clock = 0;
    bool _devicePaused = false;
};

}  // namespace sg::platform
