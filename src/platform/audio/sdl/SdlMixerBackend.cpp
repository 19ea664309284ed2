// SDL2_mixer backend: mixer channels as voices, chunks made from clip PCM.
#include "platform/audio/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace sg::platform {

namespace {

// Plays voices as SDL_mixer channels, feeding them chunks that are built from clip PCM wrapped as
// WAV bytes. Play fetches a chunk through ChunkFor, starts it with StartOn, then records the
// pairing twice: the channel's voice in _owner and the voice's channel in _voices. The mixer ends
// sounds by itself, so the other methods ask Owns whether the pairing still holds. Advance must be
// called regularly: it moves positions, restarts some loops, drops ended voices and prunes cached
// chunks. The factory opens the device before building the backend, whose destructor closes it.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xff));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Low half first, so the bytes come out little-endian as WAV needs: 0x11223344 is written 44 33 22
// 11.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, static_cast<uint16_t>(v & 0xffff));
    Put16(b, static_cast<uint16_t>(v >> 16));
}

/// A 16-bit PCM WAV of the clip, declaring `rate` as its sample rate.
std::vector<uint8_t> MakeWav(const AudioClip& clip, uint32_t rate) {
    const std::vector<int16_t> pcm = clip.ToPcm16();
    const auto channels = static_cast<uint16_t>(clip.Channels());
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> b;
    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format block, 8 for the data
    // block's tag and size.
    b.reserve(44 + dataBytes);
    for (char c : std::string_view("RIFF")) b.push_back(static_cast<uint8_t>(c));
    // A RIFF size leaves out its own tag and size field, hence 44 - 8 = 36 plus the samples.
    Put32(b, 36 + dataBytes);
    for (char c : std::string_view("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, channels);
    Put32(b, rate);
    // Bytes per second, which must agree with the rate and frame size around it: 48000 Hz stereo
    // gives 48000 x 2 x 2 = 192000.
    Put32(b, rate * channels * 2);
    Put16(b, static_cast<uint16_t>(channels * 2));
    Put16(b, 16);
    for (char c : std::string_view("data")) b.push_back(static_cast<uint8_t>(c));
    Put32(b, dataBytes);
    for (int16_t s : pcm) Put16(b, static_cast<uint16_t>(s));
    return b;
}

class SdlMixerBackend final : public IAudioBackend {
public:
    SdlMixerBackend(const SdlMixerOptions& o, int frequency, Uint16 format, int channels)
        : _options(o), _deviceRate(frequency) {
        // 16-bit stereo gives 16 / 8 x 2 = 4 bytes per frame; Play uses this to cut chunks on
        // frame boundaries.
        _frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
        // Sized by the count the mixer reports, so that _owner has one slot per real channel.
        _owner.assign(static_cast<size_t>(Mix_AllocateChannels(std::max(1, o.initialChannels))), 0);
    }

    ~SdlMixerBackend() override {
        // Order matters: playback halts before its memory goes, the tails go before the full
        // chunks they point into, and the chunks go before the mixer closes.
        Mix_HaltChannel(-1);
        for (auto& [id, v] : _voices)
            if (v.part) Mix_FreeChunk(v.part);
        for (auto& [key, c] : _chunks) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view Name() const override { return "sdl_mixer"; }

    // Returns 0 when nothing could be started. Real ids begin at 1, which also lets 0 mark a free
    // slot in _owner.
    VoiceId Play(const VoiceRequest& r) override {
        if (!r.clip || r.clip->FrameCount() == 0) return 0;
        const float pitch = std::clamp(r.pitch, 0.05f, 4.f);
        Mix_Chunk* full = ChunkFor(r.clip, pitch);
        if (!full) return 0;
        const double length = r.clip->Length();
        const double startAt = std::clamp(r.startAt, 0.0, length);
        Mix_Chunk* part = nullptr;
        if (startAt > 0) {
            // The device-rate chunk holds length/pitch seconds; skip whole frames into it.
            const auto frames = static_cast<Uint32>(startAt / pitch * _deviceRate);
            // Starting 1 s in at pitch 2 on a 48000 Hz device skips 24000 frames, or 96000 bytes
            // at 4 bytes per frame.
            const Uint32 offset = std::min(full->alen, frames * static_cast<Uint32>(_frameBytes));
            if (offset >= full->alen) return 0;
            // The tail points into the full chunk's buffer without copying it, so `full` must
            // outlive `part`. PruneCache ensures this by keeping any chunk that a voice names as
            // its `full`.
            part = Mix_QuickLoad_RAW(full->abuf + offset, full->alen - offset);
        }
        // A tail plays once even for a looping voice, since looping it would repeat the tail
        // alone; Advance follows it with the whole chunk on a loop.
        const int channel = StartOn(part ? part : full, r.gain, part ? 0 : (r.loop ? -1 : 0));
        if (channel < 0) {
            if (part) Mix_FreeChunk(part);
            return 0;
        }
        const VoiceId id = _next++;
        _owner[static_cast<size_t>(channel)] = id;
        _voices[id] = {channel, full, part, r.loop, startAt, length, pitch, false, r.gain};
        return id;
    }

    void Stop(VoiceId id) override {
        auto it = _voices.find(id);
        if (it == _voices.end()) return;
        // A finished voice keeps its entry until the next Advance, while its channel may already
        // carry a newer voice. Owns tells the two apart.
        if (Owns(id, it->second)) Mix_HaltChannel(it->second.channel);
        Forget(it);
    }

    void SetPaused(VoiceId id, bool paused) override {
        auto it = _voices.find(id);
        if (it == _voices.end() || !Owns(id, it->second)) return;
        it->second.paused = paused;
        if (paused)
            Mix_Pause(it->second.channel);
        else if (!_devicePaused)
            Mix_Resume(it->second.channel);
    }

    void SetGain(VoiceId id, float gain) override {
        auto it = _voices.find(id);
        if (it == _voices.end() || !Owns(id, it->second)) return;
        it->second.gain = gain;
        Mix_Volume(it->second.channel, Volume(gain));
    }

    VoiceState State(VoiceId id) const override {
        auto it = _voices.find(id);
        // A voice whose sound has ended reads as Stopped at once, even before Advance removes its
        // entry.
        if (it == _voices.end() || !Owns(id, it->second)) return VoiceState::Stopped;
        return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
    }

    // Seconds within the clip as counted by Advance, not read from the mixer; 0 for an unknown
    // voice.
    double Position(VoiceId id) const override {
        auto it = _voices.find(id);
        return it == _voices.end() ? 0 : it->second.position;
    }

    void SetDevicePaused(bool paused) override {
        if (paused == _devicePaused) return;
        _devicePaused = paused;
        if (paused) {
            Mix_Pause(-1);
        } else {
            // Resuming channel -1 would also wake voices that were paused on their own, so each
            // one is checked.
            for (auto& [id, v] : _voices)
                if (!v.paused && Owns(id, v)) Mix_Resume(v.channel);
        }
    }

    void Advance(double dt) override {
        for (auto it = _voices.begin(); it != _voices.end();) {
            Voice& v = it->second;
            if (!Owns(it->first, v)) {
                // A loop that began part-way through continues from the clip's start.
                if (v.loop && v.part) {
                    const int ch = StartOn(v.full, v.gain, -1);
                    Mix_FreeChunk(v.part);
                    // Cleared before the result is tested: if no channel was free, control falls
                    // through to Forget, which must not free the tail again.
                    v.part = nullptr;
                    if (ch >= 0) {
                        v.channel = ch;
                        _owner[static_cast<size_t>(ch)] = it->first;
                        v.position = 0;
                        ++it;
                        continue;
                    }
                }
                // Step past the entry first, because Forget erases it and that invalidates its
                // iterator.
                auto dead = it++;
                Forget(dead);
                continue;
            }
            if (!v.paused && !_devicePaused && dt > 0) {
                // Real seconds become clip seconds: 0.5 s at pitch 2 moves 1 s. A 2 s loop that
                // reaches 2.3 wraps to 0.3, while a one-shot is held at its length.
                v.position += dt * v.pitch;
                if (v.position >= v.length)
                    v.position = v.loop ? std::fmod(v.position, v.length) : v.length;
            }
            ++it;
        }
        // Runs after the loop so that chunks of voices just dropped already count as unused.
        PruneCache();
    }

private:
    struct Voice {
        int channel;
        Mix_Chunk* full;  // cached, shared
        Mix_Chunk* part;  // owned: the tail of `full` when started part-way, else null
        bool loop;
        double position;
        double length;
        float pitch;
        bool paused;
        float gain;
    };
    struct Cached {
        // Weak, so the cache does not keep a clip alive; its expiry tells PruneCache that the
        // chunk can go.
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk;
    };

    static int Volume(float gain) {
        return static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
    }

    // The slot must name this voice, the channel must be active and its chunk must be the voice's
    // own. Mix_Playing also counts paused channels, so a paused voice still owns its channel.
    bool Owns(VoiceId id, const Voice& v) const {
        const auto ch = static_cast<size_t>(v.channel);
        return ch < _owner.size() && _owner[ch] == id && Mix_Playing(v.channel) &&
               Mix_GetChunk(v.channel) == (v.part ? v.part : v.full);
    }

    void Forget(std::map<VoiceId, Voice>::iterator it) {
        const auto ch = static_cast<size_t>(it->second.channel);
        // A newer voice may have taken the slot, and its id must stay.
        if (ch < _owner.size() && _owner[ch] == it->first) _owner[ch] = 0;
        if (it->second.part) {
            Mix_HaltChannel(it->second.channel);  // never free a chunk that still plays
            Mix_FreeChunk(it->second.part);
        }
        _voices.erase(it);
    }

    /// Starts `chunk` on a free channel at the gain, growing the pool when all are busy.
    int StartOn(Mix_Chunk* chunk, float gain, int loops) {
        // The first pass may find all channels busy and grow the pool, say from 32 to 64; the
        // second then finds the new ones. At maxChannels it gives up with -1.
        for (int attempt = 0; attempt < 2; ++attempt) {
            for (size_t ch = 0; ch < _owner.size(); ++ch) {
                if (Mix_Playing(static_cast<int>(ch))) continue;
                Mix_Volume(static_cast<int>(ch), Volume(gain));  // before it sounds
                if (Mix_PlayChannel(static_cast<int>(ch), chunk, loops) < 0) return -1;
                // A sound started during a device pause waits with the rest until the device
                // resumes.
                if (_devicePaused) Mix_Pause(static_cast<int>(ch));
                return static_cast<int>(ch);
            }
            const int grown = std::min(static_cast<int>(_owner.size()) * 2, _options.maxChannels);
            if (grown <= static_cast<int>(_owner.size())) return -1;
            _owner.resize(static_cast<size_t>(Mix_AllocateChannels(grown)), 0);
        }
        return -1;
    }

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch) {
        // Pitch in hundredths is part of the key, so 1.0 and 1.004 both give 100 and share a
        // chunk.
        const int cents = static_cast<int>(std::lround(pitch * 100));
        const auto key = std::make_pair(clip->Id(), cents);
        if (auto it = _chunks.find(key); it != _chunks.end()) return it->second.chunk;
        // A 44100 Hz clip at pitch 1.5 declares 66150 Hz. Converting that to the device rate while
        // loading makes it shorter and higher.
        const auto rate = static_cast<uint32_t>(
            std::max<long>(1, std::lround(clip->SampleRate() * (cents / 100.0))));
        const std::vector<uint8_t> wav = MakeWav(*clip, rate);
        Mix_Chunk* chunk =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk) return nullptr;
        _chunks[key] = {clip, chunk};
        return chunk;
    }

    /// Frees chunks no voice uses whose clip is gone, and pitched copies beyond a small budget.
    void PruneCache() {
        constexpr size_t kPitchedBudget = 96;
        size_t pitched = 0;
        for (auto& [key, c] : _chunks) pitched += key.second != 100;
        for (auto it = _chunks.begin(); it != _chunks.end();) {
            const bool inUse = std::any_of(_voices.begin(), _voices.end(), [&](const auto& kv) {
                return kv.second.full == it->second.chunk;
            });
            // `pitched` falls with each pitched copy dropped, so removal stops at the budget: of
            // 100 idle copies whose clips still live, the first 4 in key order go.
            const bool drop = !inUse && (it->second.clip.expired() ||
                                         (it->first.second != 100 && pitched > kPitchedBudget));
            if (drop) {
                if (it->first.second != 100) --pitched;
                Mix_FreeChunk(it->second.chunk);
                it = _chunks.erase(it);
            } else {
                ++it;
            }
        }
    }

    SdlMixerOptions _options;
    int _deviceRate;
    int _frameBytes = 4;
    std::vector<VoiceId> _owner;  // channel -> voice playing on it, 0 when free
    std::map<VoiceId, Voice> _voices;
    std::map<std::pair<uint64_t, int>, Cached> _chunks;
    VoiceId _next = 1;
    bool _devicePaused = false;
};

}  // namespace

std::unique_ptr<IAudioBackend> CreateSdlMixerBackend(const SdlMixerOptions& options,
                                                     std::string* error) {
    auto fail = [&](std::string what) -> std::unique_ptr<IAudioBackend> {
        if (error) *error = std::move(what);
        return nullptr;
    };
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels))
        return fail("the audio device is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("SDL audio: ") + SDL_GetError());
    if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, 2, options.chunkSize) != 0) {
        // Copy the message before shutting SDL audio down, which could replace it.
        std::string what = std::string("SDL_mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(std::move(what));
    }
    // Ask again, because the device may run at other settings than requested, and offsets depend
    // on the real ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::make_unique<SdlMixerBackend>(options, frequency, format, channels);
}

}  // namespace sg::platform
