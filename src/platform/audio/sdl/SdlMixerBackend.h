// Factory of the SDL2_mixer audio backend. No SDL types here: the app holds it as an
// IAudioBackend and hands it to the AudioSystem.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/IAudioBackend.h"

namespace sg::platform {

struct SdlMixerOptions {
    int frequency = 48000;
    int chunkSize = 1024;  // samples per device buffer: latency against underruns
    int initialChannels = 32;
    int maxChannels = 256;  // the channel pool doubles up to this when sounds pile up
};

/// Opens the audio device through SDL_mixer (16-bit stereo). Each voice is one mixer channel;
/// clips become Mix_Chunks built from an in-memory WAV of their PCM, cached per clip and pitch
/// (pitch is a resample: the WAV declares rate x pitch, rounded to 1/100). Looping clips, music
/// included, play on a looping channel. Volume is the request's gain (group chain x source
/// volume) clamped to the channel's 0..128, so levels above 0 dB cannot be louder than full.
/// SDL_mixer has one device per process: a second backend while one is open fails.
/// Returns nullptr and fills `error` when the device cannot be opened.
std::unique_ptr<IAudioBackend> CreateSdlMixerBackend(const SdlMixerOptions& options = {},
                                                     std::string* error = nullptr);

}  // namespace sg::platform
