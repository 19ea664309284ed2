// AudioSource: a component that plays clips through a mixer group. One main clip (Play, Stop,
// Pause, loop, time) plus any number of overlapping PlayOneShot sounds.
//
// - Play() restarts the clip from its start (or from SetTime's position); it does nothing
//   without a clip.
// - Stop() ends the main clip and the one-shots; Pause()/UnPause() hold the main clip only.
// - Setting a new clip stops the main clip, as a different sound cannot go on where the old one
//   was.
// - Volume (0..1), mute and the output group apply to playing voices from the next frame at the
//   latest; pitch (0.05..4) applies from the next Play or PlayOneShot.
// - Play on awake: the clip starts each time the component becomes active, and playback stops
//   when it becomes inactive or is destroyed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/IAudioBackend.h"
#include "platform/engine/Component.h"

namespace sg::platform {

class AudioMixerGroup;
class AudioSystem;

class AudioSource : public Component {
public:
    const AudioClipPtr& Clip() const { return _clip; }
    void SetClip(AudioClipPtr clip);
    /// Output group; nullptr plays straight to the device at full level.
    AudioMixerGroup* OutputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { _group = group; }

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    /// See AudioSystem: pause while the world's time scale is 0.
    bool PauseWithTimeScale() const { return _pauseWithTimeScale; }
    void SetPauseWithTimeScale(bool pause) { _pauseWithTimeScale = pause; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// The main clip is playing (not paused, not finished).
    bool IsPlaying() const;
    bool IsPaused() const;
    /// Plays `clip` once on top of whatever plays, at `volumeScale` x Volume(). Without a clip
    /// nothing happens.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);
    int PlayingOneShots() const;

    /// Seconds into the main clip; while stopped, where the next Play starts.
    float GetTime() const;
    void SetTime(float seconds);

    /// Linear gain the voices get now: group chain x volume (x volume scale for one-shots).
    float CurrentGain() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    IAudioBackend* Backend() const;
    VoiceRequest Request(const AudioClipPtr& clip, bool loop, double startAt) const;
    void Sync(bool timeStopped);  // called by the AudioSystem every frame
    void ApplyGain();
    void StopAllVoices();
    void Detach() {
        _system = nullptr;
        _systemSlot = -1;
        _soundingSlot = -1;
        _voice = 0;
        _oneShots.clear();
    }
    /// Brings the time-scale pause up to date for a source about to sound again: while silent it
    /// is not synced, and the flag is what the syncs it missed would have left.
    void CatchUpPause();

    AudioSystem* _system = nullptr;
    int _systemSlot = -1;       // index in the system's list of sources
    int _soundingSlot = -1;     // index in its list of sources with voices, while there
    uint64_t _silentSince = 0;  // the system's sync serial when the last voice went
    AudioClipPtr _clip;
    AudioMixerGroup* _group = nullptr;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;
    bool _pauseWithTimeScale = false;
    bool _paused = false;        // paused by Pause()
    bool _pausedByTime = false;  // paused by the time scale
    float _startTime = 0;        // where the next Play starts
    VoiceId _voice = 0;
    std::vector<OneShot> _oneShots;
};

}  // namespace sg::platform
