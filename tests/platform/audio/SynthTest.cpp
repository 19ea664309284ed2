// Synthesiser: lengths, determinism, envelope shape, sweeps, the sequencer's timing and loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/synth/Synthesizer.h"

namespace sg::platform {
namespace {

SoundRecipe OneLayer(Waveform wave, float duration, Envelope env) {
    SoundRecipe r;
    r.name = "Test";
    r.sampleRate = 8000;
    SynthLayer l;
    l.wave = wave;
    l.frequency = 200;
    l.duration = duration;
    l.envelope = env;
    r.layers.push_back(l);
    return r;
}

/// Peak absolute value over windows of `window` samples.
std::vector<float> Peaks(const AudioClip& clip, size_t window) {
    std::vector<float> out;
    for (size_t i = 0; i < clip.FrameCount(); i += window) {
        float p = 0;
        for (size_t j = i; j < std::min(clip.FrameCount(), i + window); ++j)
            p = std::max(p, std::abs(clip.Sample(j)));
        out.push_back(p);
    }
    return out;
}

TEST(Synthesizer, LengthIsLongestLayerAndOutputIsDeterministic) {
    SoundRecipe r = OneLayer(Waveform::Noise, 0.3f, {0.01f, 0.1f, 0.5f, 0.2f});
    SynthLayer late;
    late.wave = Waveform::Square;
    late.start = 0.4f;
    late.duration = 0.1f;
    late.envelope.release = 0.05f;
    r.layers.push_back(late);
    AudioClipPtr a = Synthesizer::Render(r);
    AudioClipPtr b = Synthesizer::Render(r);
    EXPECT_NEAR(a->Length(), 0.55f, 1.f / 8000);
    EXPECT_EQ(a->Channels(), 1);
    EXPECT_EQ(a->SampleRate(), 8000);
    EXPECT_EQ(a->Name(), "Test");
    EXPECT_EQ(a->FloatSamples(), b->FloatSamples());
    r.layers[0].seed = 2;
    EXPECT_NE(Synthesizer::Render(r)->FloatSamples(), a->FloatSamples()) << "seed changes noise";
    for (float s : a->FloatSamples()) ASSERT_LE(std::abs(s), 1.f);
}

TEST(Synthesizer, ALoopEndsAtItsLastGateAndWrapsTheTailToItsStart) {
    SoundRecipe r = OneLayer(Waveform::Square, 0.5f, {0, 0, 1, 0.1f});
    r.layers[0].start = 0.2f;  // silent start, so only a wrapped tail can sound there
    r.layers[0].duration = 0.3f;
    const AudioClipPtr once = Synthesizer::Render(r);
    r.loop = true;
    const AudioClipPtr loop = Synthesizer::Render(r);
    EXPECT_NEAR(once->Length(), 0.6f, 1e-3);
    EXPECT_NEAR(loop->Length(), 0.5f, 1e-3);
    EXPECT_EQ(once->Sample(80), 0.f);
    EXPECT_GT(std::abs(loop->Sample(80)), 0.3f) << "the release rings on at the loop's start";
    EXPECT_EQ(loop->Sample(1000), 0.f) << "after the 0.1 s tail";
}

TEST(Synthesizer, NormalizeScalesThePeakAndNeverClips) {
    SoundRecipe r = OneLayer(Waveform::Saw, 0.2f, {0, 0, 1, 0});
    r.layers.push_back(r.layers[0]);  // two in phase: a raw peak of 2 would clip
    auto peak = [](const AudioClip& c) {
        float p = 0;
        for (float s : c.FloatSamples()) p = std::max(p, std::abs(s));
        return p;
    };
    for (float db : {0.f, -6.f, -20.f}) {
        r.normalize = db;
        EXPECT_NEAR(peak(*Synthesizer::Render(r)), std::pow(10.f, db / 20), 1e-4) << db;
    }
    r.layers[0].volume = r.layers[1].volume = 0;
    EXPECT_EQ(peak(*Synthesizer::Render(r)), 0.f) << "silence stays silent";
}

TEST(Synthesizer, EnvelopePeaksAtAttackEndThenSustainsThenReleases) {
    const Envelope env{0.05f, 0.05f, 0.5f, 0.1f};
    EXPECT_EQ(Synthesizer::EnvelopeAt(env, 0.3f, 0), 0);
    EXPECT_NEAR(Synthesizer::EnvelopeAt(env, 0.3f, 0.025f), 0.5f, 1e-5);
    EXPECT_NEAR(Synthesizer::EnvelopeAt(env, 0.3f, 0.05f), 1.f, 1e-5);
    EXPECT_NEAR(Synthesizer::EnvelopeAt(env, 0.3f, 0.075f), 0.75f, 1e-5);
    EXPECT_NEAR(Synthesizer::EnvelopeAt(env, 0.3f, 0.2f), 0.5f, 1e-5);
    EXPECT_NEAR(Synthesizer::EnvelopeAt(env, 0.3f, 0.35f), 0.25f, 1e-5);
    EXPECT_EQ(Synthesizer::EnvelopeAt(env, 0.3f, 0.41f), 0);
    // A gate shorter than the attack releases from where the level got to.
    EXPECT_NEAR(Synthesizer::EnvelopeAt(env, 0.02f, 0.07f), 0.2f, 1e-5);
    EXPECT_EQ(Synthesizer::EnvelopeAt({0, 0, 1, 0}, 0.1f, 0), 1.f) << "no attack: full at once";

    // The rendered clip: the loudest 10 ms window is the one ending at the attack.
    AudioClipPtr clip = Synthesizer::Render(OneLayer(Waveform::Square, 0.3f, env));
    const auto peaks = Peaks(*clip, 80);
    const auto loudest = std::max_element(peaks.begin(), peaks.end()) - peaks.begin();
    EXPECT_TRUE(loudest == 4 || loudest == 5) << loudest;  // the windows around 50 ms
    EXPECT_LT(peaks[0], 0.25f);
    EXPECT_NEAR(peaks[20], 0.5f, 0.02f);  // sustain
    EXPECT_LT(peaks.back(), 0.1f);        // end of the release
}

TEST(Synthesizer, PitchSweepsAndFiltersShapeTheSignal) {
    auto crossings = [](const AudioClip& c, size_t from, size_t to) {
        int n = 0;
        for (size_t i = from + 1; i < to; ++i) n += (c.Sample(i - 1) < 0) != (c.Sample(i) < 0);
        return n;
    };
    SoundRecipe r = OneLayer(Waveform::Sine, 1.f, {0, 0, 1, 0});
    r.layers[0].frequency = 400;
    r.layers[0].sweepTo = 100;
    AudioClipPtr clip = Synthesizer::Render(r);
    // 0.1 s near the start: ~400 Hz, ~80 crossings; near the end ~100 Hz, ~20.
    EXPECT_NEAR(crossings(*clip, 0, 800), 76, 6);
    EXPECT_NEAR(crossings(*clip, 7200, 8000), 21, 3);

    SoundRecipe noisy = OneLayer(Waveform::Noise, 0.5f, {0, 0, 1, 0});
    noisy.layers[0].frequency = 8000;
    SoundRecipe dark = noisy;
    dark.layers[0].lowPass = 200;
    auto energy = [](const AudioClip& c) {
        double e = 0;
        for (float s : c.FloatSamples()) e += s * s;
        return e;
    };
    EXPECT_LT(energy(*Synthesizer::Render(dark)), energy(*Synthesizer::Render(noisy)) * 0.3);
}

/// Magnitude of one frequency in samples [from, to) (Goertzel), per sample.
double Level(const AudioClip& c, float hz, size_t from, size_t to) {
    const double w = 2 * std::numbers::pi * hz / c.SampleRate();
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < to; ++i) {
        const double s = c.Sample(i) + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2) / double(to - from);
}

TEST(Synthesizer, FormantsPickOutAVowelAndGlideToTheNext) {
    // A 100 Hz saw has every harmonic; a formant at 500 Hz gliding to 2000 Hz lets the
    // harmonics near the centre through and damps the rest.
    SoundRecipe r = OneLayer(Waveform::Saw, 1.f, {0, 0, 1, 0});
    r.sampleRate = 16000;
    r.layers[0].frequency = 100;
    const AudioClipPtr raw = Synthesizer::Render(r);
    r.layers[0].formants = {{500, 2000, 10, 1}};
    const AudioClipPtr vowel = Synthesizer::Render(r);
    const size_t n = vowel->FrameCount();
    auto ratio = [&](const AudioClip& c, size_t from, size_t to) {
        return Level(c, 500, from, to) / Level(c, 2000, from, to);
    };
    // The raw saw's 5th harmonic is 4x its 20th; the vowel's start boosts that, its end flips it.
    EXPECT_NEAR(ratio(*raw, 0, n / 10), 4, 0.5);
    EXPECT_GT(ratio(*vowel, 0, n / 10), 20);
    EXPECT_LT(ratio(*vowel, n * 9 / 10, n), 0.5);
    // At its centre a fixed band passes the harmonic at about its own level.
    r.layers[0].formants = {{500, 0, 10, 1}};
    EXPECT_NEAR(Level(*Synthesizer::Render(r), 500, 0, n) / Level(*raw, 500, 0, n), 1, 0.1);
    for (float s : vowel->FloatSamples()) ASSERT_LE(std::abs(s), 1.f);
}

TEST(Synthesizer, RingModulationDriveAndCrush) {
    SoundRecipe r = OneLayer(Waveform::Sine, 0.5f, {0, 0, 1, 0});
    r.layers[0].frequency = 1000;
    r.layers[0].ringFrequency = 200;
    AudioClipPtr ring = Synthesizer::Render(r);
    const size_t n = ring->FrameCount();
    // Full ring modulation moves the tone to the sum and difference and removes the carrier.
    EXPECT_GT(Level(*ring, 800, 0, n), 0.2);
    EXPECT_GT(Level(*ring, 1200, 0, n), 0.2);
    EXPECT_LT(Level(*ring, 1000, 0, n), 0.01);
    r.layers[0].ringMix = 0.5f;
    EXPECT_NEAR(Level(*Synthesizer::Render(r), 1000, 0, n), 0.25, 0.03) << "half dry";

    // Drive squares a sine off: more of its third harmonic, still within full scale.
    SoundRecipe driven = OneLayer(Waveform::Sine, 0.5f, {0, 0, 1, 0});
    const AudioClipPtr clean = Synthesizer::Render(driven);
    driven.layers[0].drive = 6;
    const AudioClipPtr hot = Synthesizer::Render(driven);
    EXPECT_GT(Level(*hot, 600, 0, n), 10 * Level(*clean, 600, 0, n) + 0.05);
    for (float s : hot->FloatSamples()) ASSERT_LE(std::abs(s), 1.f);

    // 3 bits leave 9 levels (-4/4 .. 4/4); a 1 kHz hold repeats each value 8 samples at 8 kHz.
    SoundRecipe crushed = OneLayer(Waveform::Sine, 0.5f, {0, 0, 1, 0});
    crushed.layers[0].crushBits = 3;
    crushed.layers[0].crushRate = 1000;
    const AudioClipPtr lofi = Synthesizer::Render(crushed);
    std::vector<float> levels = lofi->FloatSamples();
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    EXPECT_LE(levels.size(), 9u);
    EXPECT_GE(levels.size(), 5u);
    for (float v : levels) EXPECT_FLOAT_EQ(v * 4, std::round(v * 4));
    for (size_t i = 0; i + 8 <= lofi->FrameCount(); i += 8)
        for (size_t j = 1; j < 8; ++j) ASSERT_EQ(lofi->Sample(i + j), lofi->Sample(i)) << i;
}

TEST(Synthesizer, NoteNames) {
    const std::pair<const char*, float> cases[] = {
        {"A4", 440.f},      {"A5", 880.f},      {"C4", 261.6256f}, {"C#4", 277.1826f},
        {"Db4", 277.1826f}, {"Bb2", 116.5409f}, {"G0", 24.49971f}};
    for (auto [name, hz] : cases) EXPECT_NEAR(*Synthesizer::NoteFrequency(name), hz, 0.01) << name;
    for (const char* bad : {"", "A", "H4", "A9", "A#", "A44", "x", "-"})
        EXPECT_FALSE(Synthesizer::NoteFrequency(bad)) << bad;
}

SongRecipe TwoPatternSong() {
    SongRecipe s;
    s.name = "Song";
    s.sampleRate = 8000;
    s.tempo = 120;  // 0.125 s a step at 4 steps a beat
    s.gate = 1.f;
    SynthLayer lead;
    lead.wave = Waveform::Square;
    lead.frequency = 440;
    lead.envelope = {0, 0, 1, 0.05f};
    SynthLayer drum = lead;
    drum.wave = Waveform::Noise;
    drum.frequency = 8000;
    s.instruments = {{"lead", lead}, {"drum", drum}};
    s.patterns = {{"A", {{"lead", {"C4", "-", ".", "A4"}}, {"drum", {"x", ".", ".", "."}}}},
                  {"B", {{"lead", {".", ".", "E4", "-"}}, {"drum", {".", ".", ".", "."}}}}};
    s.order = {"A", "B", "A"};
    return s;
}

TEST(Sequencer, NotesStartOnTheirStepsAndHoldsExtendThem) {
    const SongRecipe song = TwoPatternSong();
    EXPECT_DOUBLE_EQ(Synthesizer::SongLength(song), 12 * 0.125);
    const auto notes = Synthesizer::Schedule(song);
    struct Want {
        const char* instrument;
        double start, duration;
        float hz;
    };
    const Want want[] = {
        {"lead", 0.0, 0.25, 261.63f},  {"drum", 0.0, 0.125, 8000},   {"lead", 0.375, 0.125, 440},
        {"lead", 0.75, 0.25, 329.63f}, {"lead", 1.0, 0.25, 261.63f}, {"drum", 1.0, 0.125, 8000},
        {"lead", 1.375, 0.125, 440},
    };
    ASSERT_EQ(notes.size(), std::size(want));
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].instrument, want[i].instrument) << i;
        EXPECT_DOUBLE_EQ(notes[i].start, want[i].start) << i;
        EXPECT_DOUBLE_EQ(notes[i].duration, want[i].duration) << i;
        EXPECT_NEAR(notes[i].frequency, want[i].hz, 0.01) << i;
    }
}

TEST(Sequencer, RenderedSongIsOnePassLongSilentInRestsAndWrapsItsTail) {
    SongRecipe song = TwoPatternSong();
    AudioClipPtr clip = Synthesizer::RenderSong(song);
    EXPECT_EQ(clip->FrameCount(), 12000u);  // 1.5 s at 8 kHz, to the sample
    const auto peaks = Peaks(*clip, 125);   // 1/64 s windows, 8 per step
    // Step 2 (0.25-0.375 s) only holds the 50 ms release of C4: silent after it.
    EXPECT_GT(peaks[17], 0.1f);
    EXPECT_LT(peaks[22], 1e-3f);
    EXPECT_GT(peaks[24], 0.1f) << "A4 starts on step 3";

    // A note on the last step rings past the end of the clip: its tail lands at the start, so
    // the loop point does not click. Silence the first step to see it.
    song.patterns = {{"A", {{"lead", {".", ".", ".", "A4"}}, {"drum", {".", ".", ".", "."}}}}};
    song.order = {"A"};
    AudioClipPtr loop = Synthesizer::RenderSong(song);
    EXPECT_EQ(loop->FrameCount(), 4000u);
    EXPECT_GT(std::abs(loop->Sample(10)), 0.05f);
    EXPECT_EQ(loop->Sample(600), 0.f) << "after the 50 ms tail";
}

}  // namespace
}  // namespace sg::platform
