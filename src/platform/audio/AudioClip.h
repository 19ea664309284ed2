// AudioClip: a named block of PCM samples (16-bit or float, interleaved) with its channel count
// and sample rate. Clips are shared, immutable assets: sources hold them by AudioClipPtr.
// A deferred clip knows its length at once but makes its samples the first time anything reads
// them, so a silent (headless) backend, which only needs lengths, never synthesises a sound.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sg::platform {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    enum class Format { Pcm16, Float32 };

    /// Samples are interleaved frames; their count must be a multiple of `channels`. Throws
    /// std::invalid_argument for a channel count outside 1..8, a rate outside 1..384000 or a
    /// partial frame: those are programming errors, never content problems.
    static AudioClipPtr FromFloat(std::string name, std::vector<float> samples, int channels,
                                  int sampleRate);
    static AudioClipPtr FromPcm16(std::string name, std::vector<int16_t> samples, int channels,
                                  int sampleRate);
    /// A float clip of `frames` frames whose samples `render` makes on first use (on whichever
    /// thread reads them first, once). A render that fails or gives another count of samples
    /// than frames x channels is logged once and padded with silence or cut to the length.
    static AudioClipPtr Deferred(std::string name, int channels, int sampleRate, size_t frames,
                                 std::function<std::vector<float>()> render);
    /// False while a deferred clip has not made its samples yet.
    bool SamplesReady() const;

    const std::string& Name() const { return _name; }
    Format SampleFormat() const { return _format; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    size_t FrameCount() const { return _frames; }
    /// Length in seconds at normal pitch.
    float Length() const { return static_cast<float>(static_cast<double>(_frames) / _sampleRate); }
    /// Sample of one channel of one frame in [-1, 1] (0 outside the clip).
    float Sample(size_t frame, int channel = 0) const;
    /// The samples as stored: exactly one of these is non-empty, by SampleFormat().
    const std::vector<float>& FloatSamples() const {
        Materialise();
        return _float;
    }
    const std::vector<int16_t>& Pcm16Samples() const { return _pcm16; }
    /// Samples converted to 16-bit (a copy when stored as float; clamped, rounded).
    std::vector<int16_t> ToPcm16() const;
    /// Unique for the process; backends key their caches by it.
    uint64_t Id() const { return _id; }

private:
    AudioClip(std::string name, Format format, int channels, int sampleRate, size_t samples);
    void Materialise() const {
        if (_render && !_ready.load(std::memory_order_acquire))
            std::call_once(_rendered, [this] { RunRender(); });
    }
    void RunRender() const;
    std::string _name;
    Format _format;
    int _channels;
    int _sampleRate;
    size_t _frames;
    mutable std::vector<float> _float;
    std::vector<int16_t> _pcm16;
    std::function<std::vector<float>()> _render;  // set only for deferred clips
    mutable std::once_flag _rendered;
    mutable std::atomic<bool> _ready{false};
    uint64_t _id;
};

}  // namespace sg::platform
