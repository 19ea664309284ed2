// AudioSystem: the world's audio service. It owns the mixer and the device backend and keeps
// every AudioSource's voices in step with them once per frame.
//
// Time: sound runs on real time. A time scale of 0 (a paused game) does not stop or slow the
// sources, as players expect menus and pause screens to keep their music; a source that should
// freeze with the game sets SetPauseWithTimeScale(true) and is paused while the scale is 0.
// Pitch is never bent by the time scale.
//
// Frame: at the Input phase the backend is advanced by the real time since the last frame, so
// a clip started during a frame counts from that frame on; at the Late phase each playing
// voice gets its gain (output group's effective gain x source volume, 0 when muted), so mixer
// changes made during the frame are heard at its end.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/IAudioBackend.h"
#include "platform/engine/World.h"

namespace sg::platform {

class AudioSource;

class AudioSystem : public WorldSystem {
public:
    /// A null backend means the SilentAudioBackend (headless runs and tests).
    explicit AudioSystem(std::unique_ptr<IAudioBackend> backend = nullptr);
    ~AudioSystem() override;

    AudioMixer& Mixer() { return _mixer; }
    IAudioBackend& Backend() { return *_backend; }
    /// The backend as a concrete type (tests read the silent backend's log), or nullptr.
    template <class T>
    T* BackendAs() {
        return dynamic_cast<T*>(_backend.get());
    }
    /// Swaps the device (e.g. the app opens SDL_mixer after start-up). Every voice stops;
    /// sources read as not playing until played again.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);

    /// Pauses all sound at once (the window lost focus, the app went to the background).
    void SetPaused(bool paused);
    bool Paused() const { return _paused; }

    void OnPhase(World& world, FramePhase phase) override;

    // Used by AudioSource.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    /// A source with voices joins the frame's syncing; one whose voices all ended leaves it.
    void StartSounding(AudioSource& source);
    void StopSounding(AudioSource& source);
    /// Counts the frame phases that synced the sounding sources (see AudioSource's pause).
    uint64_t SyncSerial() const { return _syncSerial; }
    bool TimeStopped() const { return _timeStopped; }

private:
    AudioMixer _mixer;
    std::unique_ptr<IAudioBackend> _backend;
    std::vector<AudioSource*> _sources;
    // Only sources with voices are synced each frame: a crowd of mobs whose sources are silent
    // costs nothing.
    std::vector<AudioSource*> _sounding;
    uint64_t _syncSerial = 0;
    bool _paused = false;
    bool _timeStopped = false;
};

}  // namespace sg::platform
