// The menus' two timed moments: opening the shop's hero section (thirteen heroes: cards made
// through the card factory, the save reloaded, the first refresh of preview and row), and a
// scene change from the main menu to the first frame of a run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Platform.h"
#include "authoring/ProjectServices.h"
#include "authoring/SceneContext.h"
#include "authoring/ShopTemplates.h"
#include "data/GameContentService.h"
#include "game_scene/RunRecord.h"
#include "platform/di/Container.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/RenderBackends.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/Scenes.h"
#include "services/ui/HeroesContentBlock.h"

namespace {

using namespace sg;

struct MenuBench {
    explicit MenuBench(const char* scene) {
        std::string pattern = (std::filesystem::temp_directory_path() / "sg-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        app::Options options;
        options.headless = true;
        options.scene = scene;
        options.dataDir = dir.string();
        device = platform::CreateNullRenderDevice(1920, 1080);
        app::PlatformDevices devices;
        devices.render = device.get();
        std::string error;
        game = app::Platform::Create(options, std::move(devices), error);
        game->Start();
        for (int i = 0; i < 3; ++i) game->GetWorld().Step(1.f / 60.f);
    }
    ~MenuBench() {
        game.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
    std::unique_ptr<platform::IRenderDevice> device;
    std::unique_ptr<app::Platform> game;
};

/// Build, activation and first refresh of the hero section: what a tap on the shop's heroes tab
/// costs (its scene is already there).
void BM_ShopHeroSectionOpen(benchmark::State& state) {
    MenuBench bench("mainmenu");
    auto& world = bench.game->GetWorld();
    auto& project = bench.game->Project();
    authoring::SceneContext context;
    context.services = &project.Container();
    context.preferences = &bench.game->Preferences();
    context.contentDirectory = bench.game->ContentDirectory();
    std::size_t cards = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto& canvas = world.CreateObject("BenchCanvas");
        canvas.AddComponent<platform::Canvas>();
        canvas.AddComponent<platform::RectTransform>();
        auto container = std::make_unique<platform::di::Container>(world, &project.Container());
        authoring::InstallCardFactory(*container, nullptr);
        state.ResumeTiming();
        HeroesContentBlock& block =
            authoring::BuildHeroesSection(canvas, context, *container, false);
        container->InjectTree(canvas);
        block.Object().SetActive(true);
        int frames = 0;
        while (!block.IsRefreshed() && frames++ < 120) world.Step(1.f / 60.f);
        cards = block.HeroCards().size();
        state.PauseTiming();
        world.Destroy(&canvas);
        world.Step(1.f / 60.f);
        container.reset();
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(cards);
}
BENCHMARK(BM_ShopHeroSectionOpen)->Unit(benchmark::kMillisecond);

/// From the play decision in the main menu (Scenes.ChangeScene(Game)) to the first frame of the
/// run: the frame that loads the game scene and the one that starts it.
void BM_MainMenuToFirstGameFrame(benchmark::State& state) {
    MenuBench bench("mainmenu");
    auto& world = bench.game->GetWorld();
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Scenes::Instance()->ChangeScene(SceneType::MainMenu);
        for (int i = 0; i < 3; ++i) world.Step(1.f / 60.f);
        state.ResumeTiming();
        Scenes::Instance()->ChangeScene(SceneType::Game);
        frames = 0;
        do {
            world.Step(1.f / 60.f);
            ++frames;
        } while (!RunRecord::Instance() && frames < 600);
        world.Step(1.f / 60.f);
    }
    state.counters["frames"] = static_cast<double>(frames + 1);
}
BENCHMARK(BM_MainMenuToFirstGameFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
