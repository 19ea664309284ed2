// Synthesiser: oscillators, envelope, sweeps, vibrato, one-pole filters and the step sequencer.
#include "platform/audio/synth/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sg::platform {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// Small, fixed generator so noise is identical everywhere (no std distributions).
struct NoiseGen {
    uint32_t state;
    explicit NoiseGen(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {  // xorshift32 -> [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) / 8388608.f - 1.f;
    }
};

/// One-pole smoothing coefficient for a cut-off frequency.
float OnePole(float cutoff, int sampleRate) {
    return 1.f - std::exp(static_cast<float>(-kTwoPi * cutoff / sampleRate));
}

void Finish(std::vector<float>& samples, float gain) {
    for (float& s : samples) s = std::clamp(s * gain, -1.f, 1.f);
}

}  // namespace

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
    return std::max(0.f, held(gate) * (1.f - released / env.release));
}

float Synthesizer::LayerEnd(const SynthLayer& layer) {
    return layer.start + layer.duration + std::max(0.f, layer.envelope.release);
}

void Synthesizer::RenderLayer(const SynthLayer& layer, int sampleRate, float pitchRatio,
                              size_t offset, std::vector<float>& out, bool wrap) {
    if (out.empty()) return;
    const float sr = static_cast<float>(sampleRate);
    const auto count = static_cast<size_t>(
        std::ceil((layer.duration + std::max(0.f, layer.envelope.release)) * sr));
    const float sweepTime = layer.sweepTime >= 0 ? layer.sweepTime : layer.duration;
    const float lpA = layer.lowPass > 0 ? OnePole(layer.lowPass, sampleRate) : 0.f;
    const float hpA = layer.highPass > 0 ? OnePole(layer.highPass, sampleRate) : 0.f;
    NoiseGen noise(layer.seed);
    float noiseValue = noise.Next();
    double phase = 0;
    float lp = 0, hpState = 0;

    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / sr;
        const float env = EnvelopeAt(layer.envelope, layer.duration, t);

        float f = layer.frequency;
        if (layer.sweepTo > 0) {
            const float k = sweepTime > 0 ? std::min(t / sweepTime, 1.f) : 1.f;
            f = layer.sweepCurve == SweepCurve::Linear
                    ? layer.frequency + (layer.sweepTo - layer.frequency) * k
                    : layer.frequency * std::pow(layer.sweepTo / layer.frequency, k);
        }
        f *= pitchRatio;
        if (layer.vibratoRate > 0 && layer.vibratoDepth != 0)
            f *= std::exp2(layer.vibratoDepth *
                           static_cast<float>(std::sin(kTwoPi * layer.vibratoRate * t)) / 12.f);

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
            phase -= std::floor(phase);
            if (layer.wave == Waveform::Noise) noiseValue = noise.Next();
        }
        if (layer.wave == Waveform::Noise && f >= sr) noiseValue = noise.Next();  // white

        if (lpA > 0) v = lp += lpA * (v - lp);
        if (hpA > 0) {
            hpState += hpA * (v - hpState);
            v -= hpState;
        }

        size_t at = offset + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        out[at] += v * env * layer.volume;
    }
}

AudioClipPtr Synthesizer::Render(const SoundRecipe& recipe) {
    float end = 0;
    for (const auto& l : recipe.layers) end = std::max(end, LayerEnd(l));
    std::vector<float> samples(static_cast<size_t>(std::ceil(end * recipe.sampleRate)));
    for (const auto& l : recipe.layers) {
        const auto offset = static_cast<size_t>(std::lround(l.start * recipe.sampleRate));
        RenderLayer(l, recipe.sampleRate, 1.f, offset, samples, false);
    }
    Finish(samples, recipe.gain);
    return AudioClip::FromFloat(recipe.name, std::move(samples), 1, recipe.sampleRate);
}

std::optional<float> Synthesizer::NoteFrequency(std::string_view note) {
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
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return std::nullopt;
    const int midi = 12 * (note[i] - '0' + 1) + semitone;
    return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

double Synthesizer::SongLength(const SongRecipe& song) {
    const double step = 60.0 / song.tempo / song.stepsPerBeat;
    long steps = 0;
    for (const auto& name : song.order)
        for (const auto& p : song.patterns)
            if (p.name == name) steps += p.StepCount();
    return steps * step;
}

std::vector<NoteEvent> Synthesizer::Schedule(const SongRecipe& song) {
    const double step = 60.0 / song.tempo / song.stepsPerBeat;
    std::vector<NoteEvent> notes;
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
            auto flush = [&] {
                if (noteStart >= 0)
                    notes.push_back({track.instrument, (base + noteStart) * step,
                                     noteSteps * step * song.gate, noteFrequency});
                noteStart = -1;
            };
            for (size_t s = 0; s < track.steps.size(); ++s) {
                const std::string& tok = track.steps[s];
                if (tok == "-") {
                    if (noteStart >= 0) ++noteSteps;
                } else if (tok == ".") {
                    flush();
                } else {
                    flush();
                    noteStart = static_cast<long>(s);
                    noteSteps = 1;
                    noteFrequency =
                        tok == "x" ? instrumentFrequency : NoteFrequency(tok).value_or(0);
                }
            }
            flush();  // a note held to the end of the pattern stops at the pattern's end
        }
        base += pattern->StepCount();
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.start < b.start; });
    return notes;
}

AudioClipPtr Synthesizer::RenderSong(const SongRecipe& song) {
    std::vector<float> samples(
        static_cast<size_t>(std::llround(SongLength(song) * song.sampleRate)));
    for (const NoteEvent& note : Schedule(song)) {
        const SynthLayer* instrument = nullptr;
        for (const auto& [n, layer] : song.instruments)
            if (n == note.instrument) instrument = &layer;
        if (!instrument || note.frequency <= 0) continue;
        SynthLayer layer = *instrument;
        layer.duration = static_cast<float>(note.duration);
        const auto offset = static_cast<size_t>(std::llround(note.start * song.sampleRate));
        RenderLayer(layer, song.sampleRate, note.frequency / instrument->frequency, offset, samples,
                    true);
    }
    Finish(samples, song.gain);
    return AudioClip::FromFloat(song.name, std::move(samples), 1, song.sampleRate);
}

}  // namespace sg::platform
