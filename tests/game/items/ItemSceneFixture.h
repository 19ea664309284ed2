// A headless slice of the game scene for the item tests: the log in debug mode, a light hero
// (hub, state, combat), the item doubles and a factory that injects the hero into items.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GlobalEventService.h"
#include "core/ObjectTemplateCatalog.h"
#include "data/IGameContentService.h"
#include "data/ItemAsset.h"
#include "game/items/ItemsFixture.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "platform/di/Container.h"
#include "platform/render/SpriteRenderer.h"
#include "units/StatsValues.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/HeroState.h"

namespace sg::test {

// Builds a small running world where tests create items through a real factory. SetUp assembles
// the hero, binds it with the templates and the content in the container, hands the container to
// the factory and steps the world once. A test then makes a template with ItemTemplate, creates
// the item with ThrowItem and lets time pass with Run. The event bus is global state shared
// between tests, so it is cleared both before and after each one.
struct ItemsContent : IGameContentService {
    std::vector<std::shared_ptr<HeroAsset>> heroes;
    std::vector<std::shared_ptr<ItemAsset>> items;
    const std::vector<std::shared_ptr<HeroAsset>>& HeroAssets() const override { return heroes; }
    const std::vector<std::shared_ptr<ItemAsset>>& ItemAssets() const override { return items; }
    void ActivateAndSortingLists() override {}
    // Finds nothing even when `heroes` is filled, so a test that needs a lookup by name needs
    // another double.
    std::shared_ptr<HeroAsset> GetAssetHeroByTypeName(std::string_view) const override {
        return nullptr;
    }
    void PurchaseHero(int) override {}
    void SetCurrentHero(int) override {}
};

class ItemSceneFixture : public ::testing::Test {
protected:
    DebugWorld scene;
    // Members are initialized in declaration order: `scene` has to come before this reference, and
    // the reference before `container`, which takes the world in its initializer.
    platform::World& world = scene.world;
    ItemsSave save;
    ItemsContent content;
    ObjectTemplateCatalog templates;
    platform::di::Container container{world};
    platform::SceneObject* heroObject = nullptr;
    Hero* hero = nullptr;
    HeroState* heroState = nullptr;
    HeroCombat* heroCombat = nullptr;
    ItemFactory* factory = nullptr;

    void SetUp() override {
        // Must run before any component is created, or listeners registered during the setup would
        // be lost.
        GlobalEventService::Clear();
        heroObject = &world.CreateObject("Hero");
        // The hero is put together while inactive and switched on once its components and stats
        // are in place, so whatever runs on activation finds them.
        heroObject->SetActive(false);
        hero = &heroObject->AddComponent<Hero>();
        heroState = &heroObject->AddComponent<HeroState>();
        heroCombat = &heroObject->AddComponent<HeroCombat>();
        heroState->SetStats(StatsValues(100.f, 10));
        heroObject->SetActive(true);

        container.Bind<IHero>().FromInstance(hero).AsSingle();
        container.Bind<ObjectTemplateCatalog>().FromInstance(&templates).AsSingle();
        container.Bind<IGameContentService>().FromInstance(&content).AsSingle();
        factory = &world.CreateObject("ItemFactory").AddComponent<ItemFactory>();
        // The factory is itself bound just below, in this same container, so what it creates later
        // can be given it as well.
        factory->Construct(&container);
        container.Bind<IItemFactory>().FromInstance(factory).AsSingle();
        world.Step();
    }
    // gtest calls this before the fixture's members are destroyed, so no listener is left on the
    // bus to outlive them.
    void TearDown() override { GlobalEventService::Clear(); }

    /// An item template as the authoring code builds it: the item component and its picture.
    template <class T>
    static platform::ObjectTemplate ItemTemplate(const char* name, Item::Settings settings,
                                                 std::function<void(T&)> extra = {}) {
        // Both captures are by value because the template runs this after ItemTemplate has
        // returned, possibly several times. `extra` comes last and can therefore override what
        // Setup did.
        return platform::ObjectTemplate(name, [settings, extra](platform::SceneObject& root) {
            auto& picture = root.AddComponent<platform::SpriteRenderer>();
            auto& item = root.AddComponent<T>();
            item.SetImage(&picture);
            item.Setup(settings);
            if (extra) extra(item);
        });
    }
    static Item::Settings Throw(float duration = 0.5f, float height = 2.f) {
        Item::Settings s;
        s.throwDuration = duration;
        s.throwYPosition = height;
        return s;
    }

    /// Throws one item made from `tmpl` through the factory, as a button press does.
    template <class T>
    T& ThrowItem(const platform::ObjectTemplate& tmpl) {
        // The component is dereferenced unchecked, so T has to be the type the template adds.
        return *factory->Create(tmpl, {0, 0, 0}, nullptr).GetComponent<T>();
    }
    void Run(float seconds) { world.RunFor(seconds); }
};

}  // namespace sg::test
