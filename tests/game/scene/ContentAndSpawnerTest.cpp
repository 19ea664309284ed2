// The content service's hero order and changes, and the hero spawner's loading order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "data/GameContentService.h"
#include "data/PlayerData.h"
#include "game/hero/HeroFixture.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "services/MemorySaveService.h"
#include "services/Statistics.h"
#include "units/hero/HeroSpawner.h"

namespace sg::test {
namespace {

HeroAssetContent Hero(PlayerType type, int price) {
    HeroAssetContent c;
    c.playerType = type;
    c.playerName = std::string(ToString(type));
    c.statsValues = StatsValues(4.f, 10);
    c.storePrice = price;
    return c;
}

class ContentServiceTest : public ::testing::Test {
protected:
    /// Heroes in authored order with these prices, loaded for a new player (who owns Ashmo).
    void Load(std::vector<std::pair<PlayerType, int>> heroes) {
        // Assets keep the order of the argument, so a test can tell sorting by the service from
        // the order it was given.
        std::vector<std::shared_ptr<HeroAsset>> assets;
        for (auto [type, price] : heroes)
            assets.push_back(std::make_shared<HeroAsset>(Hero(type, price)));
        service = &world.CreateObject("Content").AddComponent<GameContentService>();
        // The service has its assets and preferences before the save service is constructed with
        // it; StartupLoad comes last because it needs heroes to apply the loaded ownership to.
        service->SetHeroAssets(assets);
        service->SetPreferences(&preferences);
        save.Construct(service);
        save.StartupLoad();
    }
    // Returns the hero names as the service lists them now. On the way it checks that the Index()
    // stored in a hero equals its position: after the third name is added, size 3 minus 1 must be
    // that hero's index 2. A sort that moved heroes without renumbering them would fail here.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const auto& hero : service->HeroAssets()) {
            names.emplace_back(hero->TypeName());
            EXPECT_EQ(hero->Index(), static_cast<int>(names.size()) - 1) << names.back();
        }
        return names;
    }

    platform::World world;
    platform::MemoryPreferenceStore prefs;
    // Built from prefs and the world's random generator, so both must be declared above it. The
    // content service gets the separate store named preferences, which keeps its values apart from
    // those of the save.
    MemorySaveService save{prefs, world.Rng()};
    // Points at a component that lives in world; null until a test creates it.
    GameContentService* service = nullptr;
    platform::MemoryPreferenceStore preferences;
};

TEST_F(ContentServiceTest, PurchasedHeroesComeFirstThenFreeOnesThenByPrice) {
    Load({{PlayerType::Ashmo, 0},
          {PlayerType::Mushembo, 500},
          {PlayerType::Mushmando, 0},
          {PlayerType::FedyaKrukov, 300}});
    // A new player owns only Ashmo, so loading already sorted: owned, free, then by price.
    EXPECT_EQ(Order(), (std::vector<std::string>{"Ashmo", "Mushmando", "FedyaKrukov", "Mushembo"}));

    // Position 3 is Mushembo only in the sorted list; in the order given to Load it would be
    // FedyaKrukov.
    service->PurchaseHero(3);  // Mushembo, 500
    EXPECT_TRUE(service->GetAssetHeroByTypeName("Mushembo")->IsPurchased());
    // Owned heroes lead, by price: Ashmo 0, Mushembo 500. The others follow: Mushmando 0,
    // FedyaKrukov 300.
    EXPECT_EQ(Order(), (std::vector<std::string>{"Ashmo", "Mushembo", "Mushmando", "FedyaKrukov"}))
        << "the bought hero moved up; cards showing the old order must be refreshed";
    EXPECT_EQ(service->GetAssetHeroByTypeName("Mushriple"), nullptr);
    EXPECT_EQ(service->GetAssetHeroByTypeName("ashmo"), nullptr) << "names compare exactly";
}

TEST_F(ContentServiceTest, TheCurrentHeroIsSavedAndBadIndexesChangeNothing) {
    Load({{PlayerType::Ashmo, 0}, {PlayerType::Mushembo, 300}});
    const std::string node =
        save.NodePath(ISavingData::SavingSource::Users, ISavingData::SavingData::Heroes);
    // The count is taken after Load, so writes made while loading cannot pass for the one
    // SetCurrentHero must cause.
    const int writes = save.WriteCount(node);
    service->SetCurrentHero(1);
    EXPECT_EQ(save.LocalHeroesData().currentHero->currentPlayerType, "Mushembo");
    EXPECT_TRUE(service->GetAssetHero(1)->IsCurrent());
    EXPECT_EQ(PlayerData::GetCurrentPlayerIndex(preferences), 1)
        << "the player data remembers the position";
    EXPECT_GT(save.WriteCount(node), writes) << "the change reached the saved heroes record";

    // The two positions just outside a list of two, whose valid indexes are 0 and 1.
    for (int bad : {-1, 2}) {
        service->SetCurrentHero(bad);
        service->PurchaseHero(bad);
        EXPECT_EQ(service->GetAssetHero(bad), nullptr);
    }
    EXPECT_EQ(save.LocalHeroesData().currentHero->currentPlayerType, "Mushembo");
    // Mushembo was made current but is still not owned: choosing a hero does not buy it, and
    // neither did the calls with bad indexes.
    EXPECT_FALSE(service->GetAssetHeroByTypeName("Mushembo")->IsPurchased());
}

ItemAssetContent Item(ItemType type, int price) {
    ItemAssetContent c;
    c.itemType = type;
    c.itemName = std::string(ToString(type));
    c.storePrice = price;
    return c;
}

TEST_F(ContentServiceTest, HeldItemsComeFirstAndABoughtPotionCountsForTheStatistics) {
    // Shares prefs with the save service and stays alive for the whole test, while the count is
    // read through the static GetPotionBuyAmount.
    Statistics statistics(prefs);
    std::vector<std::shared_ptr<ItemAsset>> items;
    for (auto [type, price] :
         std::vector<std::pair<ItemType, int>>{{ItemType::Bomb, 120},
                                               {ItemType::PotionOfSpeed, 0},
                                               {ItemType::LesserSlowingPotion, 80},
                                               {ItemType::LesserHealingPotion, 0}})
        items.push_back(std::make_shared<ItemAsset>(Item(type, price)));
    service = &world.CreateObject("Content").AddComponent<GameContentService>();
    service->SetItemAssets(items);
    save.Construct(service);
    save.StartupLoad();
    // The item counterpart of Order(): it reads the service's list afresh at each call and checks
    // that stored indexes match positions.
    auto names = [this] {
        std::vector<std::string> out;
        for (const auto& item : service->ItemAssets()) {
            out.emplace_back(item->TypeName());
            EXPECT_EQ(item->Index(), static_cast<int>(out.size()) - 1) << out.back();
        }
        return out;
    };
    // A new player holds bombs: they lead; then the free ones in authored order, then by price.
    EXPECT_EQ(names(), (std::vector<std::string>{"Bomb", "PotionOfSpeed", "LesserHealingPotion",
                                                 "LesserSlowingPotion"}));

    // Position 3 is LesserSlowingPotion, price 80. Once held it goes ahead of the bomb at 120, and
    // the two free potions nobody holds drop behind both.
    service->PurchaseItem(3);
    EXPECT_EQ(names(), (std::vector<std::string>{"LesserSlowingPotion", "Bomb", "PotionOfSpeed",
                                                 "LesserHealingPotion"}))
        << "held items by price";
    EXPECT_EQ(service->ItemAssets()[0]->Amount(), 1);
    EXPECT_EQ(Statistics::GetPotionBuyAmount(), 1);

    // The amount of 4 after one purchase means the new player started with 3 bombs. The order
    // stays, since 80 still comes before 120.
    service->PurchaseItem(1);  // a bomb is no potion
    EXPECT_EQ(service->ItemAssets()[1]->Amount(), 4);
    EXPECT_EQ(Statistics::GetPotionBuyAmount(), 1);

    service->PurchaseItem(2);  // PotionOfSpeed: free, so first of the held
    EXPECT_EQ(names().front(), "PotionOfSpeed");
    EXPECT_EQ(Statistics::GetPotionBuyAmount(), 2);

    service->PurchaseItem(4);  // out of the list: nothing changes
    EXPECT_EQ(Statistics::GetPotionBuyAmount(), 2);
}

TEST_F(ContentServiceTest, ResourceAndMobLookUpsFindTheFirstOfTheirType) {
    service = &world.CreateObject("Content").AddComponent<GameContentService>();
    auto gold = std::make_shared<ResourceAsset>(
        ResourceAssetContent{"Gold", ResourceType::Gold, "hud/coin", "info", 50});
    service->SetResourceAssets({gold});
    EnemyDataContent snailContent;
    snailContent.mobType = MobType::Snail;
    auto snail = std::make_shared<OrdinaryEnemyData>(snailContent);
    service->SetMobsAssets({snail});
    // The look-ups by type go through a const interface reference, so they have to be const
    // members of IGameContentService.
    const IGameContentService& content = *service;
    EXPECT_EQ(content.GetResourceAssetByType(ResourceType::Gold), gold);
    EXPECT_EQ(content.GetOrdinaryEnemyDataByType(MobType::Snail), snail);
    EXPECT_EQ(content.GetOrdinaryEnemyDataByType(MobType::Wisp), nullptr);
    EXPECT_EQ(service->GetOrdinaryEnemyDataByIndex(1), nullptr);
    // With a single mob in the list the random pick has one possible result, so no seed is needed.
    EXPECT_EQ(service->GetRandomOrdinaryEnemyData(), snail);
}

/// A hero that only records what the spawner asks of it.
struct RecordingHero : IHero {
    // Keeps references, so the scene object and the log must outlive the hero. In log(log) the
    // member is set from the parameter of the same name.
    explicit RecordingHero(platform::SceneObject& o, std::vector<std::string>& log)
        : object(o), log(log) {}
    platform::SceneObject& object;
    std::vector<std::string>& log;
    std::shared_ptr<sg::HeroAsset> asset =
        std::make_shared<sg::HeroAsset>(Hero(PlayerType::Ashmo, 0));
    // The sg:: prefix is needed in these accessors: inside the struct, a method such as HeroAsset
    // hides the type of the same name.
    sg::HeroAsset* HeroAsset() const override { return asset.get(); }
    platform::SceneObject& SceneObject() const override { return object; }
    sg::HeroCombat* HeroCombat() const override { return nullptr; }
    sg::UnitState* UnitState() const override { return nullptr; }
    sg::HeroState* HeroState() const override { return nullptr; }
    sg::HeroAudio* HeroAudio() const override { return nullptr; }
    sg::HeroAnimation* HeroAnimation() const override { return nullptr; }
    platform::SpriteRenderer* HeroSpriteRenderer() const override { return nullptr; }
    PlayerType HeroType() const override { return PlayerType::Ashmo; }
    void HidePlayerSprite() override {}
    // Logs whether a viewer came along; the spawner test expects the plain "load", that is, a null
    // viewer.
    void LoadPlayer(ISkillTreeViewer* viewer) override {
        log.push_back(viewer ? "load with viewer" : "load");
    }
};

/// Clears the bus before the listeners below register on it.
struct CleanBus {
    CleanBus() { GlobalEventService::Clear(); }
    ~CleanBus() { GlobalEventService::Clear(); }
};

class SpawnerTest : public ::testing::Test {
protected:
    // Must stay the first member. It is constructed before the listeners, so its Clear() cannot
    // wipe their registrations, and destroyed after them, leaving the bus empty for the next test.
    CleanBus bus;
    platform::World world;
    std::vector<std::string> log;
    Listener<HeroLoadEvent> loads;
    Listener<HeroSpawnEvent> spawns;
};

TEST_F(SpawnerTest, LoadsTheHeroAfterTheDataAndTheSpawnActionsThenAnnouncesIt) {
    auto& heroObject = world.CreateObject("Hero");
    RecordingHero hero(heroObject, log);
    // The hook adds the event to the common log, while the listener keeps the event itself in seen
    // for the checks on its contents.
    loads.also = [&](HeroLoadEvent&) { log.push_back("HeroLoadEvent"); };
    spawns.also = [&](HeroSpawnEvent&) { log.push_back("HeroSpawnEvent"); };
    auto& spawnerObject = world.CreateObject("HeroSpawner");
    auto& spawner = spawnerObject.AddComponent<HeroSpawner>();
    spawner.Construct(nullptr, nullptr, nullptr, &hero);
    spawner.AddHeroOnSpawn([&] { log.push_back("on spawn"); });

    // The first step must leave the log empty and the second must do the whole sequence, which
    // pins the load to the second frame.
    world.Step();
    EXPECT_TRUE(log.empty()) << "the load waits for the player's data, a frame at least";
    world.Step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"on spawn", "load", "HeroLoadEvent", "HeroSpawnEvent"}));
    EXPECT_TRUE(spawner.IsSpawned());
    ASSERT_EQ(loads.seen.size(), 1u);
    // Compares addresses: the events must carry the very objects and asset of this scene, not
    // equal copies.
    EXPECT_EQ(loads.seen[0].HeroObject.Get(), &heroObject);
    EXPECT_EQ(loads.seen[0].LoadedPlayerAsset, hero.asset.get());
    ASSERT_EQ(spawns.seen.size(), 1u);
    EXPECT_EQ(spawns.seen[0].HeroSpawnerObject.Get(), &spawnerObject);
    EXPECT_EQ(spawns.seen[0].SpawnedPlayerAsset, hero.asset.get());
}

TEST_F(SpawnerTest, WithoutAHeroNothingIsAnnounced) {
    // Construct is not called here, so the spawner has no hero. The spawn action must then stay
    // unrun as well, not just the events unsent.
    auto& spawner = world.CreateObject("HeroSpawner").AddComponent<HeroSpawner>();
    spawner.AddHeroOnSpawn([&] { log.push_back("on spawn"); });
    world.RunFor(0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(loads.seen.empty());
    EXPECT_TRUE(spawns.seen.empty());
    EXPECT_FALSE(spawner.IsSpawned());
}

}  // namespace
}  // namespace sg::test
