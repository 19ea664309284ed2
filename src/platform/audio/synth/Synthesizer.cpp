// Synthesiser: oscillators, envelope, sweeps, vibrato, one-pole and formant filters, drive,
// ring modulation, bit crush and the step sequencer.
#include "platform/audio/synth/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace sg::platform {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// Small, fixed generator so noise is identical everywhere (no std distributions).
struct NoiseGen {
    // The state must never be zero, because the shifts and XORs would keep it at zero and the
    // noise would become a constant. That is why a seed of 0 is swapped for a fixed non-zero
    // value.
    uint32_t state;
    explicit NoiseGen(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {  // xorshift32 -> [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly. Dividing by 2^23 and subtracting 1 maps 0 to -1 and
        // 2^24 - 1 to just under 1.
        return static_cast<float>(state >> 8) / 8388608.f - 1.f;
    }
};

/// One-pole smoothing coefficient for a cut-off frequency.
float OnePole(float cutoff, int sampleRate) {
    // The result lies between 0 and 1, which keeps the one-pole filters stable. At 44100 Hz, a
    // cut-off of 1000 Hz gives about 0.133, so the filter moves 13% of the way to its input per
    // sample.
    return 1.f - std::exp(static_cast<float>(-kTwoPi * cutoff / sampleRate));
}

/// Band-pass of a formant: a trapezoidal state-variable filter, stable at any centre below
/// Nyquist, normalised to `gain` at its centre.
class FormantFilter {
public:
    // The coefficients start at zero, which makes Process return silence, so Tune has to run
    // before the first sample. RenderLayer does this at sample 0.
    FormantFilter(const Formant& f, int sampleRate) : _f(f), _sr(static_cast<float>(sampleRate)) {}

    /// Sets the centre for the point `k` (0..1) through the gate.
    void Tune(float k) {
        float centre = _f.frequency;
        if (_f.sweepTo > 0) centre += (_f.sweepTo - _f.frequency) * k;
        // The tangent below grows without bound as the centre nears half the sample rate, so the
        // centre stops just short of it.
        centre = std::min(centre, 0.49f * _sr);
        const float g = static_cast<float>(std::tan(std::numbers::pi * centre / _sr));
        _k = 1.f / std::max(_f.q, 0.1f);
        _a1 = 1.f / (1.f + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }
    // One step of the filter. v1 is the band-pass output and v2 the low-pass output, and both feed
    // the two integrator states.
    float Process(float in) {
        const float v3 = in - _ic2;
        const float v1 = _a1 * _ic1 + _a2 * v3;
        const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2.f * v1 - _ic1;
        _ic2 = 2.f * v2 - _ic2;
        // The raw band-pass peaks at Q, so multiplying by _k = 1/Q brings the centre to 1 before
        // the formant's own gain applies.
        return _k * v1 * _f.gain;
    }

private:
    Formant _f;
    float _sr;
    float _k = 1, _a1 = 0, _a2 = 0, _a3 = 0;
    // Integrator memory. Tune leaves it alone, so a gliding formant carries on without a restart
    // every time it is retuned.
    float _ic1 = 0, _ic2 = 0;
};

/// Formant centres and vibrato move slowly, so they are refreshed every few samples only.
constexpr size_t kFormantRetune = 16;
constexpr size_t kVibratoRefresh = 8;

// RenderLayer adds voices without any limit, so the mix can pass full scale. The gain goes on
// first and the clamp then cuts whatever still exceeds it.
void Finish(std::vector<float>& samples, float gain) {
    for (float& s : samples) s = std::clamp(s * gain, -1.f, 1.f);
}

}  // namespace

// With the default envelope and a 0.2 s gate, t = 0.03 is halfway through the decay and gives
// 0.85, while t = 0.225 is halfway through the release and gives 0.35.
float Synthesizer::EnvelopeAt(const Envelope& env, float gate, float t) {
    if (t < 0) return 0;
    auto held = [&](float x) {
        if (x < env.attack) return x / env.attack;  // attack > 0 here, else x < 0 is impossible
        x -= env.attack;
        if (x < env.decay) return 1.f - (1.f - env.sustain) * (x / env.decay);
        return env.sustain;
    };
    if (t < gate) return held(t);
    if (env.release <= 0) return 0;
    const float released = t - gate;
    // The release starts from the level at the moment the gate closes, not from the sustain level.
    // A gate of 0.0025 s with a 0.005 s attack closes at 0.5 and fades from there.
    return std::max(0.f, held(gate) * (1.f - released / env.release));
}

float Synthesizer::LayerEnd(const SynthLayer& layer) {
    return layer.start + layer.duration + std::max(0.f, layer.envelope.release);
}

// Adds to what `out` already holds, so callers pass a zero-filled buffer and mix several voices
// into it. All oscillator and filter state is local, so each call starts afresh.
void Synthesizer::RenderLayer(const SynthLayer& layer, int sampleRate, float pitchRatio,
                              size_t offset, std::vector<float>& out, bool wrap) {
    // Wrapping takes the position modulo the buffer size, which must not be zero.
    if (out.empty()) return;
    const float sr = static_cast<float>(sampleRate);
    // Covers gate plus release only; the layer's start time reaches this method through `offset`.
    // A 0.2 s gate and 0.05 s release at 44100 Hz make 11025 samples.
    const auto count = static_cast<size_t>(
        std::ceil((layer.duration + std::max(0.f, layer.envelope.release)) * sr));
    const float sweepTime = layer.sweepTime >= 0 ? layer.sweepTime : layer.duration;
    const float lpA = layer.lowPass > 0 ? OnePole(layer.lowPass, sampleRate) : 0.f;
    const float hpA = layer.highPass > 0 ? OnePole(layer.highPass, sampleRate) : 0.f;
    NoiseGen noise(layer.seed);
    float noiseValue = noise.Next();
    double phase = 0;
    float lp = 0, hpState = 0;
    std::vector<FormantFilter> formants;
    formants.reserve(layer.formants.size());
    for (const Formant& f : layer.formants) formants.emplace_back(f, sampleRate);
    const float crushSteps =
        layer.crushBits > 0 ? static_cast<float>(1 << (std::min(layer.crushBits, 24) - 1)) : 0.f;
    // Share of a held sample that passes per output sample: 8000 Hz at 44100 Hz gives 0.181, a
    // fresh value about every 5.5 samples. With no rate set the step is 1, so every sample is
    // fresh and only the bit depth matters.
    const float crushStep = layer.crushRate > 0 ? layer.crushRate / sr : 1.f;
    float crushPhase = 1.f - crushStep, held = 0;  // the first sample is a fresh one
    // Start-up synthesises every clip, so the costly per-sample maths is kept out of the loop:
    // an exponential sweep advances by a constant ratio per sample, vibrato (at most 100 Hz) is
    // refreshed every few samples and the ring modulator is a rotating phasor.
    const bool exponential = layer.sweepTo > 0 && layer.sweepCurve == SweepCurve::Exponential;
    const double sweepSamples = static_cast<double>(sweepTime) * sr;
    // The ratio that, applied once per sample, reaches the target at the end of the sweep. From
    // 1800 to 600 Hz in 0.03 s is 1323 samples, so the ratio is about 0.99917.
    const double sweepRatio =
        exponential && sweepSamples > 0
            ? std::pow(static_cast<double>(layer.sweepTo) / layer.frequency, 1.0 / sweepSamples)
            : 1.0;
    // A sweep of zero length starts at its target, which also avoids dividing by zero in the ratio
    // above.
    double swept = exponential && sweepSamples <= 0 ? layer.sweepTo : layer.frequency;
    float vibrato = 1;
    const std::complex<double> ringStep =
        std::polar(1.0, kTwoPi * layer.ringFrequency / sampleRate);
    std::complex<double> ring(0, 0), ringAt(1, 0);  // ring = sin of the phasor's angle

    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / sr;
        const float env = EnvelopeAt(layer.envelope, layer.duration, t);

        float f = layer.frequency;
        if (exponential) {
            f = static_cast<float>(swept);
            // After the sweep the target is assigned directly, so the pitch holds there and
            // rounding from the repeated products does not remain.
            swept = static_cast<double>(i + 1) < sweepSamples ? swept * sweepRatio : layer.sweepTo;
        } else if (layer.sweepTo > 0) {
            const float k = sweepTime > 0 ? std::min(t / sweepTime, 1.f) : 1.f;
            f = layer.frequency + (layer.sweepTo - layer.frequency) * k;
        }
        // Scaling after the sweep moves both of its ends. At ratio 2, a sweep from 1800 to 600 Hz
        // runs from 3600 to 1200 Hz.
        f *= pitchRatio;
        if (layer.vibratoRate > 0 && layer.vibratoDepth != 0) {
            if (i % kVibratoRefresh == 0)
                vibrato =
                    std::exp2(layer.vibratoDepth *
                              static_cast<float>(std::sin(kTwoPi * layer.vibratoRate * t)) / 12.f);
            f *= vibrato;
        }

        const float p = static_cast<float>(phase);
        float v = 0;
        switch (layer.wave) {
            case Waveform::Sine:
                v = static_cast<float>(std::sin(kTwoPi * phase));
                break;
            case Waveform::Square:
                v = p < layer.duty ? 1.f : -1.f;
                break;
            case Waveform::Saw:
                v = 2.f * p - 1.f;
                break;
            case Waveform::Triangle:
                v = 1.f - 4.f * std::abs(p - 0.5f);
                break;
            case Waveform::Noise:
                v = noiseValue;
                break;
        }
        phase += f / sr;
        if (phase >= 1.0) {
            // A frequency above the sample rate advances more than one period per sample, so
            // subtracting 1 might not bring the phase back below 1.
            phase -= std::floor(phase);
            // Noise holds its value for one oscillator period: at 11025 Hz and a 44100 Hz sample
            // rate, a new one comes every four samples.
            if (layer.wave == Waveform::Noise) noiseValue = noise.Next();
        }
        if (layer.wave == Waveform::Noise && f >= sr) noiseValue = noise.Next();  // white

        if (layer.drive > 0) v = std::tanh(v * layer.drive);
        if (!formants.empty()) {
            if (i % kFormantRetune == 0) {
                // Formants glide over the gate and stay at their end position through the release,
                // where k is held at 1.
                const float k = layer.duration > 0 ? std::min(t / layer.duration, 1.f) : 1.f;
                for (auto& f : formants) f.Tune(k);
            }
            float sum = 0;
            // Every formant takes the same input `v`. Writing to `v` inside the loop would chain
            // the filters instead of running them in parallel.
            for (auto& f : formants) sum += f.Process(v);
            v = sum;
        }
        if (lpA > 0) v = lp += lpA * (v - lp);
        if (hpA > 0) {
            // The high pass is the input minus its own smoothed copy.
            hpState += hpA * (v - hpState);
            v -= hpState;
        }

        if (layer.ringFrequency > 0) {
            ring = ringAt;
            ringAt *= ringStep;
            if (i % 4096 == 4095) ringAt /= std::abs(ringAt);  // keep it on the unit circle
            v *= 1.f - layer.ringMix + layer.ringMix * static_cast<float>(ring.imag());
        }
        // The envelope comes before the crush, so fades are quantised too. At 5 bits the steps are
        // 1/16, and a tail below 1/32 rounds to silence.
        v *= env * layer.volume;
        if (crushSteps > 0 || layer.crushRate > 0) {
            crushPhase += crushStep;
            if (crushPhase >= 1.f) {  // take a fresh sample, then hold it
                crushPhase -= std::floor(crushPhase);
                held = crushSteps > 0 ? std::round(v * crushSteps) / crushSteps : v;
            }
            v = held;
        }

        size_t at = offset + i;
        if (at >= out.size()) {
            if (!wrap) break;
            // The modulo also handles a tail longer than the whole buffer, which goes round more
            // than once.
            at %= out.size();
        }
        out[at] += v;
    }
}

// Render sizes its buffer with this and RenderDeferred announces it as the clip length, so the two
// agree. A recipe without layers gives 0 frames.
size_t Synthesizer::FrameCount(const SoundRecipe& recipe) {
    float end = 0;
    for (const auto& l : recipe.layers)
        end = std::max(end, recipe.loop ? l.start + l.duration : LayerEnd(l));
    return static_cast<size_t>(std::ceil(end * static_cast<float>(recipe.sampleRate)));
}

AudioClipPtr Synthesizer::RenderDeferred(SoundRecipe recipe) {
    const size_t frames = FrameCount(recipe);
    // Name and rate are copied out first because the recipe is moved into the lambda within the
    // call below, and the order in which arguments are evaluated is not fixed.
    std::string name = recipe.name;
    const int rate = recipe.sampleRate;
    return AudioClip::Deferred(std::move(name), 1, rate, frames, [recipe = std::move(recipe)] {
        return Render(recipe)->FloatSamples();
    });
}

size_t Synthesizer::SongFrameCount(const SongRecipe& song) {
    return static_cast<size_t>(std::llround(SongLength(song) * song.sampleRate));
}

AudioClipPtr Synthesizer::RenderSongDeferred(SongRecipe song) {
    const size_t frames = SongFrameCount(song);
    std::string name = song.name;
    const int rate = song.sampleRate;
    return AudioClip::Deferred(std::move(name), 1, rate, frames, [song = std::move(song)] {
        return RenderSong(song)->FloatSamples();
    });
}

AudioClipPtr Synthesizer::Render(const SoundRecipe& recipe) {
    std::vector<float> samples(FrameCount(recipe));
    for (const auto& l : recipe.layers) {
        const auto offset =
            static_cast<size_t>(std::lround(l.start * static_cast<float>(recipe.sampleRate)));
        RenderLayer(l, recipe.sampleRate, 1.f, offset, samples, recipe.loop);
    }
    float gain = recipe.gain;
    if (recipe.normalize) {
        float peak = 0;
        for (float v : samples) peak = std::max(peak, std::abs(v));
        // The peak is measured on the mix before any clamping. For -3 dBFS the target is 0.708, so
        // a peak of 1.6 gives a gain of 0.44. A silent mix gets gain 0 instead of a division by
        // zero.
        gain = peak > 0 ? std::pow(10.f, *recipe.normalize / 20.f) / peak : 0.f;
    }
    Finish(samples, gain);
    return AudioClip::FromFloat(recipe.name, std::move(samples), 1, recipe.sampleRate);
}

std::optional<float> Synthesizer::NoteFrequency(std::string_view note) {
    // Semitones above C, since octave numbers change at C and not at A.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (note[i] == '#')
        ++semitone, ++i;
    else if (note[i] == 'b')
        --semitone, ++i;
    // Exactly one octave digit must remain. The length test comes first, so "C#" is rejected
    // before reading past its end.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return std::nullopt;
    // "Bb2" gives 12 * 3 + 10 = 46, about 116.5 Hz. "Cb4" has semitone -1 and lands on 59, the
    // same note as B3.
    const int midi = 12 * (note[i] - '0' + 1) + semitone;
    return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

// Tempo and steps per beat must not be zero. Pattern names need to be unique: every match adds its
// steps here, while Schedule plays the first match.
double Synthesizer::SongLength(const SongRecipe& song) {
    const double step = 60.0 / song.tempo / song.stepsPerBeat;
    long steps = 0;
    for (const auto& name : song.order)
        for (const auto& p : song.patterns)
            if (p.name == name) steps += p.StepCount();
    return static_cast<double>(steps) * step;
}

std::vector<NoteEvent> Synthesizer::Schedule(const SongRecipe& song) {
    const double step = 60.0 / song.tempo / song.stepsPerBeat;
    std::vector<NoteEvent> notes;
    // Position is counted in whole steps and turned into seconds per note, so rounding does not
    // build up over a long song.
    long base = 0;
    for (const auto& name : song.order) {
        const auto* pattern = [&]() -> const SongRecipe::Pattern* {
            for (const auto& p : song.patterns)
                if (p.name == name) return &p;
            return nullptr;
        }();
        if (!pattern) continue;
        for (const auto& track : pattern->tracks) {
            float instrumentFrequency = 0;
            for (const auto& [n, layer] : song.instruments)
                if (n == track.instrument) instrumentFrequency = layer.frequency;
            long noteStart = -1, noteSteps = 0;
            float noteFrequency = 0;
            // Closes the open note, if there is one. At tempo 110 with 4 steps per beat a step is
            // 0.136 s, so a two-step note at gate 0.9 sounds for about 0.245 s.
            auto flush = [&] {
                if (noteStart >= 0)
                    notes.push_back({track.instrument, static_cast<double>(base + noteStart) * step,
                                     static_cast<double>(noteSteps) * step * song.gate,
                                     noteFrequency});
                noteStart = -1;
            };
            for (size_t s = 0; s < track.steps.size(); ++s) {
                const std::string& tok = track.steps[s];
                if (tok == "-") {
                    // A hold with no open note, such as one after a rest, has no effect.
                    if (noteStart >= 0) ++noteSteps;
                } else if (tok == ".") {
                    flush();
                } else {
                    flush();
                    noteStart = static_cast<long>(s);
                    noteSteps = 1;
                    // A name that does not parse becomes frequency 0, which RenderSong skips.
                    noteFrequency =
                        tok == "x" ? instrumentFrequency : NoteFrequency(tok).value_or(0);
                }
            }
            flush();  // a note held to the end of the pattern stops at the pattern's end
        }
        // The step count comes from the first track, so all tracks of a pattern need the same
        // length or a longer one would run into the next pattern.
        base += pattern->StepCount();
    }
    // Notes were gathered track by track, so they need sorting; a stable sort keeps the track
    // order for equal starts.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.start < b.start; });
    return notes;
}

AudioClipPtr Synthesizer::RenderSong(const SongRecipe& song) {
    std::vector<float> samples(SongFrameCount(song));
    for (const NoteEvent& note : Schedule(song)) {
        const SynthLayer* instrument = nullptr;
        for (const auto& [n, layer] : song.instruments)
            if (n == note.instrument) instrument = &layer;
        if (!instrument || note.frequency <= 0) continue;
        // A copy, because each note sets its own gate. A negative sweep time then follows that
        // note's length as well.
        SynthLayer layer = *instrument;
        layer.duration = static_cast<float>(note.duration);
        const auto offset = static_cast<size_t>(std::llround(note.start * song.sampleRate));
        // Pitch is relative to the instrument's own frequency, so an "x" hit gets ratio 1 and C2
        // on a 440 Hz instrument about 0.149.
        RenderLayer(layer, song.sampleRate, note.frequency / instrument->frequency, offset, samples,
                    true);
    }
    Finish(samples, song.gain);
    return AudioClip::FromFloat(song.name, std::move(samples), 1, song.sampleRate);
}

}  // namespace sg::platform
