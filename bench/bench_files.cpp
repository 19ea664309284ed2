// The start-up's look at every shipped picture: reading each file through the size-limited
// reader, checking that it is a whole SVG document, and the whole sprite-library pass over them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runners.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SvgInfo.h"
#include "platform/storage/FileReader.h"

namespace {

namespace fs = std::filesystem;
using namespace sg::platform;

std::vector<std::string> ShippedPictures() {
    std::vector<std::string> texts;
    const fs::path dir = SpriteLibrary::DefaultDirectory();
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.path().extension() == ".svg")
            texts.push_back(ReadWholeFile(entry.path(), FileKind::Picture).text);
    return texts;
}

// The whole-document check alone, over the texts already in memory.
void BM_SvgDocumentCheck(benchmark::State& state) {
    const auto texts = ShippedPictures();
    std::size_t bytes = 0;
    for (const auto& t : texts) bytes += t.size();
    for (auto _ : state)
        for (const auto& t : texts) benchmark::DoNotOptimize(SvgDocumentProblem(t));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["pictures"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_SvgDocumentCheck)->Unit(benchmark::kMillisecond);

// What the start-up does: every picture read, checked and measured (no rasterising).
void BM_SpriteStartUpCheck(benchmark::State& state) {
    for (auto _ : state) {
        SpriteLibrary sprites;
        benchmark::DoNotOptimize(sprites.LoadAll());
    }
}
BENCHMARK(BM_SpriteStartUpCheck)->Unit(benchmark::kMillisecond);

// A whole headless start for comparison: platform, content, launch scene and 30 frames.
void BM_HeadlessStart(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / "sg-bench-start";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        state.ResumeTiming();
        sg::app::Options options;
        options.headless = true;
        options.frames = 30;
        options.dataDir = data.string();
        benchmark::DoNotOptimize(sg::app::RunHeadless(options));
    }
    fs::remove_all(data);
}
BENCHMARK(BM_HeadlessStart)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
