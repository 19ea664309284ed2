// Start-up cost of the game's sounds: synthesising every recipe in content/audio, and the most
// expensive single kinds (one music loop, one short effect).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/synth/RecipeLoader.h"

namespace {

const std::filesystem::path kAudioDir = std::filesystem::path(SG_CONTENT_DIR) / "audio";

// Copies the whole stream buffer in one go, in binary so no line endings are translated. A file
// that cannot be opened gives an empty string, not an exception.
std::string ReadRecipe(const char* file) {
    std::ifstream in(kAudioDir / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_SynthesiseAllRecipes(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        const sg::platform::AudioLibrary lib = sg::platform::RecipeLoader::LoadDirectory(kAudioDir);
        // Reset on each pass, so the counter holds one library's total: three passes over 60 s of
        // clips report 60, not 180.
        seconds = 0;
        for (const auto& [name, clip] : lib.clips) seconds += clip->Length();
        benchmark::DoNotOptimize(seconds);
    }
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_SynthesiseAllRecipes)->Unit(benchmark::kMillisecond);

void BM_SynthesiseOne(benchmark::State& state, const char* file) {
    // Read before the loop, so the timing covers building the clip and not this disk read.
    const std::string text = ReadRecipe(file);
    for (auto _ : state) {
        std::vector<sg::platform::RecipeError> errors;
        auto clip = sg::platform::RecipeLoader::BuildClip(text, file, "x", errors);
        benchmark::DoNotOptimize(clip);
    }
}
// The second argument becomes the name's suffix, BM_SynthesiseOne/song, and the third is passed as
// file.
BENCHMARK_CAPTURE(BM_SynthesiseOne, song, "ForestMusic.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseOne, effect, "Hit.json")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
