// AudioSource: voice bookkeeping for one component.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace sg::platform {

namespace {
// Plays one main clip and any number of overlapping one-shots for a scene object, through the
// voices of the audio backend. Awake must run first, since without the AudioSystem there is no
// backend and playback calls do nothing. Play and PlayOneShot report the source as sounding; Sync
// drops finished voices and withdraws it once none are left. Pausing has two independent causes,
// _paused for the caller and _pausedByTime for a stopped time scale, and the main voice runs only
// when neither holds.
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 4.f;
}  // namespace

IAudioBackend* AudioSource::Backend() const {
    return _system ? &_system->Backend() : nullptr;
}

void AudioSource::Awake() {
    _system = &GetWorld().System<AudioSystem>();
    _system->Register(*this);
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Comes before the system pointer is cleared, because Stop reaches the backend and the
    // sounding list through it.
    Stop();
    if (_system) _system->Unregister(*this);
    _system = nullptr;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == _clip) return;
    if (_voice) {
        // Only the main voice is stopped; one-shots carry their own clips and play on.
        if (auto* b = Backend()) b->Stop(_voice);
        _voice = 0;
    }
    _clip = std::move(clip);
    _startTime = 0;
    _paused = false;
}

void AudioSource::SetVolume(float volume) {
    // clamp would pass a NaN on to the backend, so it is turned into silence first.
    _volume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch)) return;
    // Read when a voice is requested, so a voice already playing keeps its old pitch until the
    // next Play.
    _pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    ApplyGain();
}

float AudioSource::CurrentGain() const {
    if (_mute) return 0;
    // A volume of 0.5 in a group whose effective gain is 0.5 gives 0.25.
    return (_group ? _group->EffectiveGain() : 1.f) * _volume;
}

VoiceRequest AudioSource::Request(const AudioClipPtr& clip, bool loop, double startAt) const {
    VoiceRequest r;
    r.clip = clip;
    r.gain = CurrentGain();
    r.pitch = _pitch;
    r.loop = loop;
    r.startAt = startAt;
    r.group = _group ? _group->Path() : std::string();
    r.source = Object().Name();
    return r;
}

void AudioSource::Play() {
    IAudioBackend* b = Backend();
    if (!_clip || !b || !IsActiveAndEnabled()) return;
    if (_voice) b->Stop(_voice);
    _voice = b->Play(Request(_clip, _loop, _startTime));
    if (_voice) _system->StartSounding(*this);
    // The offset serves one start only; the next Play begins at 0 unless SetTime is called again.
    _startTime = 0;
    _paused = false;
    _pausedByTime = false;
    // Holds the new voice at once when time already stands still, instead of letting it sound
    // until the next Sync.
    if (_voice && _pauseWithTimeScale && GetWorld().TimeScale() <= 0) {
        b->SetPaused(_voice, true);
        _pausedByTime = true;
    }
}

void AudioSource::StopAllVoices() {
    if (IAudioBackend* b = Backend()) {
        if (_voice) b->Stop(_voice);
        for (auto& s : _oneShots) b->Stop(s.voice);
    }
    _voice = 0;
    _oneShots.clear();
    _paused = false;
    _pausedByTime = false;
    if (_system) _system->StopSounding(*this);
}

void AudioSource::Stop() {
    StopAllVoices();
    _startTime = 0;
}

void AudioSource::Pause() {
    // Acts on the main voice alone; one-shots are not affected by Pause.
    if (!_voice || _paused) return;
    _paused = true;
    if (auto* b = Backend()) b->SetPaused(_voice, true);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    // While time is stopped only the caller's flag is cleared. Sync resumes the voice when time
    // runs again.
    if (auto* b = Backend(); b && _voice && !_pausedByTime) b->SetPaused(_voice, false);
}

bool AudioSource::IsPlaying() const {
    auto* b = Backend();
    return b && _voice && !_paused && !_pausedByTime && b->State(_voice) == VoiceState::Playing;
}

bool AudioSource::IsPaused() const {
    auto* b = Backend();
    // Reports the caller's pause only: a voice held just by the time scale is neither playing nor
    // paused.
    return b && _voice && _paused && b->State(_voice) != VoiceState::Stopped;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    IAudioBackend* b = Backend();
    if (!clip || !b || !IsActiveAndEnabled()) return;
    // There is no upper limit, so a scale of 2 doubles the one-shot's gain.
    const float scale = std::isnan(volumeScale) ? 0.f : std::max(volumeScale, 0.f);
    VoiceRequest r = Request(clip, false, 0);
    r.gain *= scale;
    if (VoiceId v = b->Play(r)) {
        // Must precede StartSounding, as it acts only while the source has no sounding slot.
        CatchUpPause();
        _oneShots.push_back({v, scale});
        _system->StartSounding(*this);
    }
}

void AudioSource::CatchUpPause() {
    // A source that went silent may hold an outdated time flag. If the system's serial has moved
    // on since then, the flag is refreshed, so the next Sync does not take an old stop or resume
    // for a new one.
    if (_soundingSlot >= 0 || !_system || _system->SyncSerial() <= _silentSince) return;
    _pausedByTime = _pauseWithTimeScale && _system->TimeStopped();
}

int AudioSource::PlayingOneShots() const {
    auto* b = Backend();
    if (!b) return 0;
    return static_cast<int>(
        std::count_if(_oneShots.begin(), _oneShots.end(),
                      [&](const OneShot& s) { return b->State(s.voice) != VoiceState::Stopped; }));
}

float AudioSource::GetTime() const {
    auto* b = Backend();
    if (b && _voice && b->State(_voice) != VoiceState::Stopped)
        return static_cast<float>(b->Position(_voice));
    // With no live voice, this is the offset the next Play will use.
    return _startTime;
}

void AudioSource::SetTime(float seconds) {
    const float length = _clip ? _clip->Length() : 0.f;
    // On a 2 second clip, 5 becomes 2 and -1 becomes 0; without a clip the result is 0.
    _startTime = std::isnan(seconds) ? 0.f : std::clamp(seconds, 0.f, length);
    // A playing clip jumps: the backends start voices at an offset, so restart there.
    if (IsPlaying()) Play();
}

void AudioSource::Sync(bool timeStopped) {
    IAudioBackend* b = Backend();
    if (!b) return;
    if (_voice && b->State(_voice) == VoiceState::Stopped) {
        _voice = 0;
        _paused = false;
        _pausedByTime = false;
    }
    std::erase_if(_oneShots,
                  [&](const OneShot& s) { return b->State(s.voice) == VoiceState::Stopped; });
    const bool holdForTime = _pauseWithTimeScale && timeStopped;
    // The backend is called only when the hold changes, not on every pass.
    if (holdForTime != _pausedByTime) {
        _pausedByTime = holdForTime;
        // A voice the caller paused is left alone, so the return of time does not restart it.
        if (_voice && !_paused) b->SetPaused(_voice, holdForTime);
        for (auto& s : _oneShots) b->SetPaused(s.voice, holdForTime);
    }
    // Tested last, after finished voices are gone, so the source leaves the list in the same pass.
    if (!_voice && _oneShots.empty()) _system->StopSounding(*this);
}

void AudioSource::ApplyGain() {
    IAudioBackend* b = Backend();
    if (!b) return;
    const float gain = CurrentGain();
    if (_voice) b->SetGain(_voice, gain);
    // Each one-shot keeps its own scale, so a later volume or mute change preserves its relative
    // loudness: gain 0.5 with scale 0.5 gives 0.25.
    for (auto& s : _oneShots) b->SetGain(s.voice, gain * s.volumeScale);
}

}  // namespace sg::platform
