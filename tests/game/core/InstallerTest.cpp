// The installers: the project-wide services in their order, once, and the scene bindings with
// their lifetimes, creation moments and Construct calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BootstrapInstaller.h"
#include "core/DebugService.h"
#include "core/EnemyFactory.h"
#include "core/GlobalEventService.h"
#include "core/SceneInstallers.h"
#include "data/GameContentService.h"
#include "data/ResourceStorageService.h"
#include "game_scene/LocationService.h"
#include "items/ItemFactory.h"
#include "platform/di/Container.h"
#include "platform/engine/World.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "services/MemorySaveService.h"
#include "services/OnlineStartupService.h"
#include "services/ScenesService.h"
#include "services/ServicesCoreInitializer.h"

namespace sg::test {
namespace {

using platform::ObjectTemplate;
using platform::SceneObject;

/// Remembers the container that constructed it: the one the factory created it through.
class ConstructProbe : public platform::Component, public platform::di::IInjectable {
public:
    void InjectFrom(platform::di::Container& container) override {
        content = container.TryResolve<IGameContentService>();
        // Awake sets the flag, so this is true just when the container's call comes first. It is
        // false too if the container does not call at all, which makes a missed call fail the
        // test.
        constructedBeforeAwake = !awake;
    }
    IGameContentService* content = nullptr;
    bool constructedBeforeAwake = false;

protected:
    void Awake() override { awake = true; }

private:
    bool awake = false;
};

class BootstrapInstallerTest : public ::testing::Test {
protected:
    // The project is wired as in the game, but each template writes its name to `created` when
    // built. The list then shows both the order of creation and whether anything was made twice.
    BootstrapInstallerTest() {
        GlobalEventService::Clear();
        // The scenes are later loaded by their index in this list: 0 is "Launch" and 2 is "Game".
        world.SetSceneList({{"Launch", {}}, {"MainMenu", {}}, {"Game", {}}});
        // Each template notes when it is made, which is when its service is created.
        auto make = [this](const char* name, auto add) {
            // `name` and `add` are copied into the lambda, because `make` has returned by the time
            // the template is built. The name is noted before `add` runs, so anything built during
            // `add` would come after it.
            return ObjectTemplate(name, [this, name, add](SceneObject& root) {
                created.emplace_back(name);
                add(root);
            });
        };
        installer.SetOnlineStartupServiceTemplate(make("IOnlineStartupService", [](SceneObject& r) {
            r.AddComponent<OnlineStartupService>();
        }));
        installer.SetGameContentServiceTemplate(make(
            "IGameContentService", [](SceneObject& r) { r.AddComponent<GameContentService>(); }));
        // The save service is given as a finished object and not as a template, so its name does
        // not appear in `created`.
        installer.SetSaveService(&save);
        installer.SetScenesServiceTemplate(make("IScenesService", [this](SceneObject& r) {
            // The save service follows the start-up service once it is constructed.
            auto* startup = container.Resolve<IOnlineStartupService>();
            // One subscriber at this moment means that the save service has already hooked itself
            // to the start-up service. The result is kept in a flag and checked once the
            // installation is over.
            saveFollowsStartupBeforeScenes = startup && startup->OnInitializedEvent().Count() == 1;
            r.AddComponent<ScenesService>();
        }));
        installer.SetResourceStorageServiceTemplate(
            make("IResourceStorageService",
                 [](SceneObject& r) { r.AddComponent<ResourceStorageService>(); }));
        installer.SetDebugServiceTemplate(
            make("IDebugService", [](SceneObject& r) { r.AddComponent<DebugService>(); }));
        installer.SetServicesCoreInitializerTemplate(
            make("ServicesCoreInitializer",
                 [](SceneObject& r) { r.AddComponent<ServicesCoreInitializer>(); }));
    }
    ~BootstrapInstallerTest() override { GlobalEventService::Clear(); }

    // The order of the members matters: the save service takes the preferences and the world's
    // random source, and the container takes the world, so those come first and are destroyed
    // last.
    platform::World world;
    platform::MemoryPreferenceStore preferences;
    MemorySaveService save{preferences, world.Rng()};
    platform::di::Container container{world};
    BootstrapInstaller installer;
    std::vector<std::string> created;
    bool saveFollowsStartupBeforeScenes = false;
};

TEST_F(BootstrapInstallerTest, MakesEveryServiceAtOnceInItsOrderOnceAndKeepsThemAcrossScenes) {
    installer.Install(container);
    const std::vector<std::string> order = {"IOnlineStartupService", "IGameContentService",
                                            "IScenesService",        "IResourceStorageService",
                                            "IDebugService",         "ServicesCoreInitializer"};
    EXPECT_EQ(created, order) << "all made by the installer, none at a request";
    EXPECT_TRUE(saveFollowsStartupBeforeScenes)
        << "the save service is constructed with the start-up service, before the scenes";
    // The installer also binds itself, and as the same instance, not a copy.
    EXPECT_EQ(container.Resolve<BootstrapInstaller>(), &installer);

    // Single: every request answers the instance made at once.
    auto* startup = container.Resolve<IOnlineStartupService>();
    auto* scenes = container.Resolve<IScenesService>();
    auto* debug = container.Resolve<IDebugService>();
    EXPECT_EQ(container.Resolve<IOnlineStartupService>(), startup);
    EXPECT_EQ(container.Resolve<ISaveService>(), &save);
    EXPECT_EQ(container.Resolve<IScenesService>(), scenes);
    // The requests above must not have built anything more, so the count stays at six.
    EXPECT_EQ(created.size(), order.size());

    // Once per process: a second run changes nothing.
    installer.Install(container);
    EXPECT_EQ(created.size(), order.size());

    // The project's services outlive the scenes.
    world.LoadSceneNow(0);
    world.LoadSceneNow(2);
    world.Step();
    EXPECT_EQ(container.Resolve<IDebugService>(), debug);
    // The initializer is searched for in the world itself, which shows that its object survived
    // both scene changes and not merely that the container still holds a pointer.
    EXPECT_NE(world.FindComponent<ServicesCoreInitializer>(), nullptr);
    EXPECT_EQ(created.size(), order.size());
}

class SceneInstallerTest : public ::testing::Test {
protected:
    // The content service is bound in the project container alone. A scene object that receives it
    // must therefore have got it through the scene container's parent.
    SceneInstallerTest() {
        GlobalEventService::Clear();
        content = &world.CreateObject("Content").AddComponent<GameContentService>();
        project.Bind<IGameContentService>().FromInstance(content).AsSingle();
    }
    ~SceneInstallerTest() override { GlobalEventService::Clear(); }

    static ObjectTemplate Probed(const char* name) {
        return ObjectTemplate(name, [](SceneObject& root) { root.AddComponent<ConstructProbe>(); });
    }

    platform::World world;
    GameContentService* content = nullptr;
    platform::di::Container project{world};
    // It is declared after its parent, so it is destroyed first and does not outlive the container
    // it falls back on.
    platform::di::Container scene{world, &project};
};

TEST_F(SceneInstallerTest, FactoriesAreSingleMadeAtOnceOrOnRequestAndCreateThroughTheContainer) {
    EnemyFactoryInstaller(ObjectTemplate("EnemyFactory", [](SceneObject& r) {
        r.AddComponent<EnemyFactory>();
    })).InstallBindings(scene);
    ItemFactoryInstaller(ObjectTemplate("ItemFactory", [](SceneObject& r) {
        r.AddComponent<ItemFactory>();
    })).InstallBindings(scene);
    // This builds the bindings marked to be made at once. The two checks after it must come before
    // the first Resolve of the enemy factory, since that request is what creates it.
    scene.ResolveNonLazy();
    EXPECT_NE(world.FindComponent<ItemFactory>(), nullptr) << "the item factory: at once";
    EXPECT_EQ(world.FindComponent<EnemyFactory>(), nullptr) << "the enemy factory: on request";

    IEnemyFactory* enemies = scene.Resolve<IEnemyFactory>();
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(scene.Resolve<IEnemyFactory>(), enemies) << "single";
    EXPECT_EQ(world.FindComponents<EnemyFactory>().size(), 1u);
    EXPECT_EQ(scene.Resolve<IItemFactory>(), scene.Resolve<IItemFactory>());

    // What a factory makes is constructed by the container, with its bindings, before it wakes.
    SceneObject& mob = enemies->Create(Probed("Mob"), nullptr);
    auto* probe = mob.GetComponent<ConstructProbe>();
    EXPECT_EQ(probe->content, content);
    EXPECT_TRUE(probe->constructedBeforeAwake);
    SceneObject& item = scene.Resolve<IItemFactory>()->Create(Probed("Potion"), {1, 2, 0}, nullptr);
    EXPECT_EQ(item.GetComponent<ConstructProbe>()->content, content);
}

TEST_F(SceneInstallerTest, TheLocationServiceIsTheScenesOwnAndTheContentServiceIsGivenOnRequest) {
    auto& location = world.CreateObject("LocationService").AddComponent<LocationService>();
    // Both installers take objects that already exist, so resolving must return the same
    // addresses. The count at the end would be 2 if the location service had been built anew.
    LocationServiceInstaller(location).InstallBindings(scene);
    GameContentInstaller(*content).InstallBindings(scene);
    scene.ResolveNonLazy();
    EXPECT_EQ(scene.Resolve<ILocationService>(), &location);
    EXPECT_EQ(scene.Resolve<GameContentService>(), content);
    EXPECT_EQ(world.FindComponents<LocationService>().size(), 1u) << "no copy is made";
}

}  // namespace
}  // namespace sg::test
