// AudioClip: construction checks and sample access.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "platform/log/PlatformLog.h"

namespace sg::platform {

namespace {
// Builds clips from ready samples or from a render function, and reads them back as float or
// 16-bit values. All factories pass through one constructor, which checks the shape and takes a
// process-wide id from this counter. A deferred clip fills its samples through Materialise, which
// runs RunRender once and publishes the result through _ready, so readers must call Materialise
// before touching _float.
std::atomic<uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, Format format, int channels, int sampleRate, size_t samples)
    : _name(std::move(name)),
      _format(format),
      _channels(channels),
      _sampleRate(sampleRate),
      _frames(0),
      _id(g_nextClipId++) {
    // Has to precede the modulo below, where zero channels would divide by zero and a negative
    // count would turn into a huge size_t.
    if (channels < 1 || channels > 8)
        throw std::invalid_argument("AudioClip '" + _name + "': channel count out of range");
    if (sampleRate < 1 || sampleRate > 384000)
        throw std::invalid_argument("AudioClip '" + _name + "': sample rate out of range");
    // With 2 channels, 6 samples make 3 frames, while 5 leave half a frame and throw.
    if (samples % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip '" + _name + "': partial frame");
    _frames = samples / static_cast<size_t>(channels);
}

AudioClipPtr AudioClip::FromFloat(std::string name, std::vector<float> samples, int channels,
                                  int sampleRate) {
    // Plain new, because make_shared cannot reach the private constructor. The size is taken here,
    // before the samples are moved out below.
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), Format::Float32, channels, sampleRate, samples.size()));
    clip->_float = std::move(samples);
    return clip;
}

AudioClipPtr AudioClip::FromPcm16(std::string name, std::vector<int16_t> samples, int channels,
                                  int sampleRate) {
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), Format::Pcm16, channels, sampleRate, samples.size()));
    clip->_pcm16 = std::move(samples);
    return clip;
}

AudioClipPtr AudioClip::Deferred(std::string name, int channels, int sampleRate, size_t frames,
                                 std::function<std::vector<float>()> render) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), Format::Float32, channels,
                                                  sampleRate,
                                                  frames * static_cast<size_t>(channels)));
    clip->_render = std::move(render);
    return clip;
}

bool AudioClip::SamplesReady() const {
    // The acquire pairs with the release store in RunRender: a thread that sees true also sees the
    // finished samples.
    return !_render || _ready.load(std::memory_order_acquire);
}

void AudioClip::RunRender() const {
    const size_t expected = _frames * static_cast<size_t>(_channels);
    try {
        _float = _render();
    } catch (const std::exception& e) {
        PlatformLog::Error("sound " + _name + ": could not be synthesised: " + e.what());
        // Emptied so that the resize below turns a failed render into silence of the promised
        // length.
        _float.clear();
    }
    if (_float.size() != expected) {
        if (!_float.empty())
            PlatformLog::Error("sound " + _name + ": made " + std::to_string(_float.size()) +
                               " samples instead of " + std::to_string(expected));
        _float.resize(expected, 0.f);
    }
    _ready.store(true, std::memory_order_release);
}

float AudioClip::Sample(size_t frame, int channel) const {
    // Checked before Materialise, so a read outside the clip returns 0 without triggering the
    // render.
    if (frame >= _frames || channel < 0 || channel >= _channels) return 0;
    Materialise();
    const size_t i = frame * static_cast<size_t>(_channels) + static_cast<size_t>(channel);
    return _format == Format::Float32 ? _float[i] : static_cast<float>(_pcm16[i]) / 32768.f;
}

std::vector<int16_t> AudioClip::ToPcm16() const {
    if (_format == Format::Pcm16) return _pcm16;
    Materialise();
    std::vector<int16_t> out(_float.size());
    for (size_t i = 0; i < _float.size(); ++i) {
        // A NaN would pass through clamp and has no defined rounding, so it becomes silence; so do
        // infinities, rather than full scale.
        const float v = std::isfinite(_float[i]) ? std::clamp(_float[i], -1.f, 1.f) : 0.f;
        // Scales by 32767 so that 1 still fits: -1 gives -32767, and 0.5 gives 16383.5, rounded to
        // 16384.
        out[i] = static_cast<int16_t>(std::lround(v * 32767.f));
    }
    return out;
}

}  // namespace sg::platform
