// The heroes' own sounds: every clip a hero's content names exists, each kind of clip has a
// usable level and length, and the thirteen voices are told apart by their spectra.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/synth/RecipeLoader.h"

namespace sg::platform {
namespace {

const std::filesystem::path kContent(SG_CONTENT_DIR);

const char* const kHeroes[] = {
    "Ashmo",       "Mushembo",     "Mushmando",    "MushmenatorT800", "MushmenatorT1000",
    "FedyaKrukov", "Mushpredator", "DocMushbrown", "TonyMushmano",    "Mushmask",
    "Mushnibal",   "Mushliloo",    "Mushriple"};

const AudioLibrary& Library() {
    static const AudioLibrary lib = RecipeLoader::LoadDirectory(kContent / "audio");
    return lib;
}

float Peak(const AudioClip& c) {
    float p = 0;
    for (float s : c.FloatSamples()) p = std::max(p, std::abs(s));
    return p;
}

/// Average power in 1/3-octave bands from 100 Hz to ~10 kHz (1024-sample frames) and the
/// spectral centroid in Hz.
struct Spectrum {
    std::vector<double> bands;
    double centroid = 0;
};

Spectrum Analyse(const AudioClip& c) {
    constexpr size_t N = 1024;
    constexpr int kBands = 20;
    Spectrum out;
    out.bands.assign(kBands, 0);
    double weighted = 0, total = 0;
    const std::vector<float>& x = c.FloatSamples();
    for (size_t at = 0; at + N <= x.size(); at += N) {
        std::vector<std::complex<double>> a(N);
        for (size_t i = 0; i < N; ++i)  // Hann window
            a[i] = x[at + i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (N - 1)));
        for (size_t i = 1, j = 0; i < N; ++i) {  // iterative radix-2 FFT
            size_t bit = N >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(a[i], a[j]);
        }
        for (size_t len = 2; len <= N; len <<= 1) {
            const auto w = std::polar(1.0, -2 * std::numbers::pi / double(len));
            for (size_t i = 0; i < N; i += len) {
                std::complex<double> wn(1);
                for (size_t k = 0; k < len / 2; ++k, wn *= w) {
                    const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                    a[i + k] = u + v;
                    a[i + k + len / 2] = u - v;
                }
            }
        }
        for (size_t k = 1; k < N / 2; ++k) {
            const double hz = double(k) * c.SampleRate() / N;
            const double p = std::norm(a[k]);
            weighted += hz * p;
            total += p;
            const int band = int(std::floor(3 * std::log2(hz / 100)));
            if (band >= 0 && band < kBands) out.bands[band] += p;
        }
    }
    // In decibels below the loudest band, floored at -60 dB: the spectral envelope as heard.
    const double top = *std::max_element(out.bands.begin(), out.bands.end());
    for (double& b : out.bands) b = std::max(-60.0, 10 * std::log10(b / top + 1e-12));
    out.centroid = total > 0 ? weighted / total : 0;
    return out;
}

/// Mean difference of two spectral envelopes in dB per band.
double Distance(const Spectrum& a, const Spectrum& b) {
    double dB = 0;
    for (size_t i = 0; i < a.bands.size(); ++i) dB += std::abs(a.bands[i] - b.bands[i]);
    return dB / a.bands.size();
}

TEST(HeroSounds, EveryKindHasAUsableLevelAndLength) {
    struct Kind {
        const char* suffix;
        float minSeconds, maxSeconds;
    };
    // A hurt grunt stays short so that a run of hits does not pile up into a drone.
    const Kind kinds[] = {{"Replica", 0.3f, 1.5f},
                          {"TakeDamage", 0.15f, 0.8f},
                          {"Death", 0.5f, 2.0f},
                          {"Ability", 0.2f, 1.5f},
                          {"Background", 2.0f, 8.0f}};
    const AudioLibrary& lib = Library();
    for (const auto& e : lib.errors) ADD_FAILURE() << e.Line();
    for (const char* hero : kHeroes) {
        float voicePeak = 0, backgroundPeak = 0;
        for (const Kind& k : kinds) {
            const std::string name = std::string(hero) + k.suffix;
            const AudioClipPtr clip = lib.Find(name);
            ASSERT_TRUE(clip) << name;
            const float peak = Peak(*clip);
            EXPECT_LT(peak, 0.99f) << name << " clips";
            EXPECT_GT(peak, 0.1f) << name << " is quieter than -20 dBFS";
            EXPECT_GE(clip->Length(), k.minSeconds) << name;
            EXPECT_LE(clip->Length(), k.maxSeconds) << name;
            if (k.suffix == std::string("Replica")) voicePeak = peak;
            if (k.suffix == std::string("Background")) backgroundPeak = peak;
        }
        // The background sits under the action: well below the voice.
        EXPECT_LT(backgroundPeak, voicePeak * 0.5f) << hero;
    }
}

TEST(HeroSounds, AttackFamiliesAreShortPunchyAndDistinct) {
    const char* const families[] = {"SwingLight", "SwingHeavy",  "Slash", "BladeArm", "WristBlades",
                                    "Wrench",     "Mallet",      "Bite",  "TailWhip", "ShotPistol",
                                    "ShotRifle",  "ShotShotgun", "Bow",   "Plasma",   "Laser",
                                    "Zap",        "Throw",       "Rocket"};
    std::vector<Spectrum> spectra;
    for (const char* name : families) {
        const AudioClipPtr clip = Library().Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(Peak(*clip), 0.3f) << name;
        EXPECT_LT(Peak(*clip), 0.99f) << name;
        // Attacks repeat as fast as every 0.3 s; longer tails would smear into each other.
        EXPECT_GE(clip->Length(), 0.05f) << name;
        EXPECT_LE(clip->Length(), 0.6f) << name;
        spectra.push_back(Analyse(*clip));
    }
    // Heroes are told apart by their weapons too: no two families may share a spectrum.
    for (size_t i = 0; i < spectra.size(); ++i)
        for (size_t j = i + 1; j < spectra.size(); ++j)
            EXPECT_GT(Distance(spectra[i], spectra[j]), 3.0)
                << families[i] << " and " << families[j];
}

TEST(HeroSounds, TheThirteenVoicesSoundDifferent) {
    std::vector<Spectrum> s;
    std::vector<float> lengths;
    for (const char* hero : kHeroes) {
        const AudioClipPtr clip = Library().Find(std::string(hero) + "Replica");
        ASSERT_TRUE(clip) << hero;
        s.push_back(Analyse(*clip));
        lengths.push_back(clip->Length());
    }
    // Pairwise: the band profiles (timbre and register) must differ clearly; two voices with
    // near-identical profiles would read as one character however their phrases run.
    for (size_t i = 0; i < s.size(); ++i)
        for (size_t j = i + 1; j < s.size(); ++j) {
            EXPECT_GT(Distance(s[i], s[j]), 3.0)
                << kHeroes[i] << " and " << kHeroes[j] << " share a spectrum";
        }
    // Register: from the deep voices to the squeaky ones the centroids span over two octaves.
    const auto [lo, hi] = std::minmax_element(
        s.begin(), s.end(), [](const auto& a, const auto& b) { return a.centroid < b.centroid; });
    EXPECT_GT(hi->centroid / lo->centroid, 4.0)
        << kHeroes[lo - s.begin()] << " " << lo->centroid << " Hz, " << kHeroes[hi - s.begin()]
        << " " << hi->centroid << " Hz";
    const auto [shortest, longest] = std::minmax_element(lengths.begin(), lengths.end());
    EXPECT_GT(*longest - *shortest, 0.2f) << "every phrase the same length";
}

TEST(HeroSounds, EveryClipAHeroNamesExists) {
    size_t heroes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "heroes")) {
        if (entry.path().extension() != ".json") continue;
        ++heroes;
        std::ifstream in(entry.path());
        const auto doc = nlohmann::json::parse(in);
        const std::string file = entry.path().filename().string();
        for (const auto& [key, clip] : doc.at("audioClips").items())
            EXPECT_TRUE(Library().Find(clip.get<std::string>()))
                << file << " " << key << " " << clip;
        for (const char* dir : {"rightDown", "rightUp", "leftDown", "leftUp"}) {
            const std::string clip =
                doc.at(std::string(dir) + "AttackParameters").at("AttackAudioClip");
            EXPECT_TRUE(Library().Find(clip)) << file << " " << dir << " " << clip;
        }
        // Each hero speaks with its own voice, not a shared one.
        const std::string hero = doc.at("playerType");
        EXPECT_EQ(doc.at("audioClips").at("replicaAudioClip"), hero + "Replica") << file;
    }
    EXPECT_EQ(heroes, std::size(kHeroes));
}

}  // namespace
}  // namespace sg::platform
