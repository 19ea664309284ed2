// Building a hero's skill tree: five branches of three talents, on the game's own templates,
// services and content, as the skill-tree screen and the run build it. The build step is timed
// without the fill animation's 0.25 s waits (the first branch's fill only starts).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Platform.h"
#include "authoring/ProjectServices.h"
#include "authoring/SkillTreeTemplates.h"
#include "data/GameContentService.h"
#include "data/HeroAsset.h"
#include "platform/di/Container.h"
#include "platform/engine/World.h"
#include "platform/render/RenderBackends.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Canvas.h"
#include "services/SaveService.h"
#include "services/ui/ISkillTreeFactory.h"
#include "services/ui/SkillTreeFactory.h"
#include "services/ui/SkillTreeLayout.h"
#include "services/ui/SkillTreeViewer.h"

namespace {

using namespace sg;

struct TreeBench {
    TreeBench() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sg-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        app::Options options;
        options.headless = true;
        options.scene = "game";
        options.dataDir = dir.string();
        device = platform::CreateNullRenderDevice(1920, 1080);
        app::PlatformDevices devices;
        devices.render = device.get();
        std::string error;
        game = app::Platform::Create(options, std::move(devices), error);
        game->Start();
        auto& world = game->GetWorld();
        for (int i = 0; i < 3; ++i) world.Step(1.f / 60.f);

        // The shipped layout, grown to five branches of three talents.
        auto& project = game->Project();
        container = std::make_unique<platform::di::Container>(world, &project.Container());
        authoring::SkillTreeTemplateSettings settings;
        settings.catalog = &project.Templates();
        settings.localization = container->Resolve<platform::LocalizationPackage>();
        authoring::InstallSkillTreeFactory(*container, game->ContentDirectory(), settings);
        auto layout =
            SkillTreeLayoutLoader::Load(game->ContentDirectory(), SkillTreeType::Default, nullptr);
        layout->skillBranchParameters.resize(5, layout->skillBranchParameters.front());
        for (auto& branch : layout->skillBranchParameters) branch.skillBranchTemplates.resize(3);
        const auto templates = authoring::MakeSkillTreeTemplates(*layout, settings);
        SkillTreeFactoryInstaller(templates.tree, templates.branch).InstallBindings(*container);
        factory = container->Resolve<ISkillTreeFactory>();

        // A hero whose fifty levels reach all five branches, on Mushriple's save entry.
        HeroAssetContent content;
        content.playerType = PlayerType::Mushriple;
        content.statsValues.maxLevel = 50;
        hero = std::make_shared<HeroAsset>(content);
        hero->Construct(&project.SaveService());
        hero->SetLevel(37);
        canvas = &world.CreateObject("BenchCanvas");
        canvas->AddComponent<platform::Canvas>();
    }
    ~TreeBench() {
        container.reset();
        game.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::filesystem::path dir;
    std::unique_ptr<platform::IRenderDevice> device;
    std::unique_ptr<app::Platform> game;
    std::unique_ptr<platform::di::Container> container;
    ISkillTreeFactory* factory = nullptr;
    std::shared_ptr<HeroAsset> hero;
    platform::SceneObject* canvas = nullptr;
};

/// Making the tree object and building it: 5 branches, 15 skills with their panels and effect
/// descriptions, the record, the labels, the pictures, and the start of the fill cascade.
void BM_SkillTreeBuild(benchmark::State& state) {
    TreeBench bench;
    auto& world = bench.game->GetWorld();
    std::size_t skills = 0;
    for (auto _ : state) {
        SkillTreeViewer* viewer =
            bench.factory->CreateSkillTreeViewer(SkillTreeType::Default, bench.canvas);
        viewer->BuildFor(*bench.hero);
        skills = viewer->AllBranchSkills().size();
        state.PauseTiming();
        viewer->DestroyObject();
        world.Step(1.f / 60.f);
        state.ResumeTiming();
    }
    state.counters["skills"] = static_cast<double>(skills);
}
BENCHMARK(BM_SkillTreeBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
