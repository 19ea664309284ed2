// SilentAudioBackend: voices advance on the driven clock; every start is logged.
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace sg::platform {

// Keeps time for voices without producing sound: Advance moves each position by the step times the
// pitch, and each successful start adds a log record that stays after its voice is gone. A voice
// holds the index of its record, through which SetGain notes the latest level and End notes when
// and how it finished. Ended voices are erased, so an id that is not found reads as stopped, and
// the calls that change a voice ignore it.
VoiceId SilentAudioBackend::Play(const VoiceRequest& r) {
    if (!r.clip || r.clip->FrameCount() == 0) return 0;
    const VoiceId id = _next++;
    Voice v;
    v.clip = r.clip;
    v.pitch = std::max(r.pitch, 0.01f);
    v.loop = r.loop;
    v.position = std::clamp(r.startAt, 0.0, static_cast<double>(r.clip->Length()));
    v.record = _log.size();
    PlayRecord rec;
    rec.voice = id;
    rec.clip = r.clip->Name();
    rec.group = r.group;
    rec.source = r.source;
    rec.startGain = rec.lastGain = std::clamp(r.gain, 0.f, 1.f);
    rec.pitch = v.pitch;
    rec.loop = r.loop;
    rec.clipLength = r.clip->Length();
    rec.startTime = _clock;
    _log.push_back(std::move(rec));
    _voices.emplace(id, std::move(v));
    return id;
}

void SilentAudioBackend::End(std::map<VoiceId, Voice>::iterator it, double when, bool stopped) {
    if (it->second.record < _log.size()) {
        PlayRecord& rec = _log[it->second.record];
        rec.endTime = when;
        rec.stopped = stopped;
    }
    _voices.erase(it);
}

void SilentAudioBackend::Stop(VoiceId voice) {
    if (auto it = _voices.find(voice); it != _voices.end()) End(it, _clock, true);
}

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = paused;
}

void SilentAudioBackend::SetGain(VoiceId voice, float gain) {
    auto it = _voices.find(voice);
    if (it != _voices.end() && it->second.record < _log.size())
        _log[it->second.record].lastGain = std::clamp(gain, 0.f, 1.f);
}

VoiceState SilentAudioBackend::State(VoiceId voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return VoiceState::Stopped;
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

double SilentAudioBackend::Position(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0 : it->second.position;
}

void SilentAudioBackend::Advance(double dt) {
    // Written this way round so that a NaN step is rejected along with zero and negative ones.
    if (!(dt > 0)) return;
    const double start = _clock;
    _clock += dt;
    // The clock has already moved: while the device is paused, time passes but positions stand
    // still.
    if (_devicePaused) return;
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& v = it->second;
        const double length = v.clip->Length();
        if (v.paused) {
            ++it;
            continue;
        }
        v.position += dt * v.pitch;
        if (v.position < length) {
            ++it;
        } else if (v.loop) {
            // Keeps the overshoot, even across several rounds: position 5.5 in a 2 s clip becomes
            // 1.5. The length is not zero, since Play refuses clips without frames.
            v.position = std::fmod(v.position, length);
            ++it;
        } else {
            // The exact moment inside this step at which the clip ran out.
            const double over = (v.position - length) / v.pitch;
            // End erases the entry and makes `it` invalid, so the next one is fetched first.
            auto next = std::next(it);
            // With the clock going from 10 to 11, a 2 s clip at position 1.5 and pitch 2 reaches
            // 3.5; it is over by 1.5 / 2 = 0.75 s, so it ended at 10.25. The max keeps rounding
            // from placing the end before this step.
            End(it, std::max(start, _clock - over), false);
            it = next;
        }
    }
}

// Searches from the newest record back, so a clip started twice yields its later start.
const PlayRecord* SilentAudioBackend::LastPlayOf(std::string_view clip) const {
    for (auto it = _log.rbegin(); it != _log.rend(); ++it)
        if (it->clip == clip) return &*it;
    return nullptr;
}

}  // namespace sg::platform
