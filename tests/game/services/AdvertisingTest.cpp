// Advertising: the facade and its workers over the local house-ad provider, on a driven clock.
#include "services/AdvertisementMediation.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/DebugService.h"
#include "data/ResourceAsset.h"
#include "data/ResourceStorageService.h"
#include "game/LogJournal.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/ads/HouseAdMediation.h"
#include "services/ISaveService.h"

namespace sg::test {
namespace {

using platform::HouseAdMediation;

// Shows ads through the AdvertisementMediation facade and follows what they do to the game: the
// loading overlay, the frozen time scale and the gold paid for a watched video. AdScene wires the
// facade, its workers, the house-ad provider and a gold asset into one world, with this save
// holding the balance. The fixture's Start() builds a fresh scene and lets the first ads load,
// after which a test asks for an ad, steps the world and closes the ad. Time moves only when the
// world is stepped, so waits of several seconds are exact and cost no real time. The last test
// checks the provider's settings parser by itself.
struct GoldOnlySave : ISaveService {
    ResourcesData resources;
    Notification<> loaded;
    std::string id = "ads";
    Notification<>& OnDataLoadedFinishEvent() override { return loaded; }
    HeroesData LocalHeroesData() const override { return {}; }
    ResourcesData LocalResourcesData() const override { return resources; }
    ItemsData LocalItemsData() const override { return {}; }
    InventoryData LocalInventoryData() const override { return {}; }
    StatisticsData LocalStatisticsData() const override { return {}; }
    const std::string& PlayerID() override { return id; }
    // Stores nothing and hands the argument back; tests look at the balance in resources instead.
    const ISavingData& SaveData(const ISavingData& data) override { return data; }
};

// The times are chosen to fall apart: an ad loads in 0.5 s, can be closed after 2 s, and a video
// is complete after 3 s. Closing between 2 and 3 s is therefore possible but too early for the
// reward. The Gems placement pays in something other than gold. With neverReady the provider has
// no ad to show.
HouseAdMediation::Settings Placements(bool neverReady = false) {
    HouseAdMediation::Settings s;
    s.appKey = "1a2b3c4d5";
    s.loadSeconds = 0.5f;
    s.closeAfterSeconds = 2;
    s.videoSeconds = 3;
    s.neverReady = neverReady;
    s.placements = {
        {"DefaultRewardedVideo", "Gold", 100}, {"ShopFreeGold", "Gold", 150}, {"Gems", "Gem", 5}};
    return s;
}

/// The facade with its workers, the provider and the gold store in one world.
struct AdScene {
    explicit AdScene(bool neverReady) {
        world.CreateObject("Debug").AddComponent<DebugService>();
        // A frame passes before Instance() is used, so that the new service has had its start.
        world.Step();
        DebugService::Instance()->SetDebugMode(true);
        ads = &world.AddSystem<HouseAdMediation>(world, Placements(neverReady));
        // The save has its Gold record of 10 before the asset is constructed on it; the rewards in
        // the tests are added to this 10.
        save.resources.resourcesSaveDatas->push_back({"Gold", 10});
        gold = std::make_shared<ResourceAsset>(
            ResourceAssetContent{"Gold", ResourceType::Gold, "hud/coin", "info", 0});
        gold->Construct(&save);
        world.CreateObject("Gold").AddComponent<ResourceStorageService>().SetResourceAssets({gold});

        auto& object = world.CreateObject("AdvertisementMediation");
        // The object stays inactive while its components are added and the facade receives its
        // provider and overlay template. Activating it last keeps the workers from starting with a
        // facade that is only half set up.
        object.SetActive(false);
        facade = &object.AddComponent<AdvertisementMediation>();
        object.AddComponent<Interstitial>();
        object.AddComponent<RewardedVideo>();
        object.AddComponent<Banner>();
        facade->Construct(ads, "1a2b3c4d5");
        facade->SetADLoaderTemplate(platform::ObjectTemplate(
            "ADLoader", [](platform::SceneObject& root) { root.AddComponent<ADLoader>(); }));
        object.SetActive(true);
    }
    platform::World world;
    GoldOnlySave save;
    std::shared_ptr<ResourceAsset> gold;
    // Both pointers refer to objects owned by world, so they are valid only as long as this scene.
    HouseAdMediation* ads = nullptr;
    AdvertisementMediation* facade = nullptr;
};

class AdvertisingTest : public ::testing::Test {
protected:
    void Start(bool neverReady = false) {
        // The old scene must be gone before the new one is built. Assigning alone would construct
        // the new facade while the old one is still the instance, and a second facade destroys
        // itself.
        scene.reset();
        scene = std::make_unique<AdScene>(neverReady);
        ads = scene->ads;
        facade = scene->facade;
        Seconds(1);  // the first interstitial and rewarded video load
    }
    void Seconds(float s) {
        // Runs 60 steps per second. Adding 0.5 rounds to the nearest step: 4.9 s is 294 steps even
        // if the float product lands just below 294 and would be cut to 293.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) scene->world.Step(1.f / 60);
    }
    // Reads the balance from the save's list rather than from the asset, so a reward counts once
    // it has reached the save data. Entry 0 is the Gold record pushed by AdScene.
    float Gold() const { return (*scene->save.resources.resourcesSaveDatas)[0].amount; }
    bool LoaderShown() const { return facade->ADLoaderObject() != nullptr; }

    // Declared before the sink that writes to it, and both before the scene: the scene is
    // destroyed first and can still log while it goes.
    LogJournal journal;
    platform::ScopedLogSink sink{journal};
    std::unique_ptr<AdScene> scene;
    HouseAdMediation* ads = nullptr;
    AdvertisementMediation* facade = nullptr;
};

TEST_F(AdvertisingTest, StartsTheSdkWithAFreshUserIdAndASecondFacadeDestroysItself) {
    Start();
    EXPECT_EQ(AdvertisementMediation::Instance(), facade);
    EXPECT_EQ(ads->UserId(), facade->UserId());
    // rfind with position 0 looks only at the start of the string, so this checks a prefix.
    EXPECT_EQ(facade->UserId().rfind("user ", 0), 0u);
    EXPECT_TRUE(journal.Has("[ADS] Generated UserID: </color>" + facade->UserId()));
    EXPECT_TRUE(ads->IsInterstitialReady()) << "preloaded on the worker's first frame";
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());

    auto& second = scene->world.CreateObject("SecondAds");
    second.AddComponent<AdvertisementMediation>();
    scene->world.Step();
    EXPECT_EQ(scene->world.FindObject("SecondAds"), nullptr);
    EXPECT_EQ(AdvertisementMediation::Instance(), facade);
}

TEST_F(AdvertisingTest, AnInterstitialFreezesTheGameUntilClosedAndTheNextOneLoads) {
    Start();
    // The request takes effect during the next step, hence the Step before looking at the
    // provider.
    facade->ShowAD(AdvertisementMediation::ADsType::Intersitial);
    scene->world.Step();
    EXPECT_TRUE(ads->IsShowing());
    EXPECT_TRUE(journal.Has("Interstitial Showed"));
    EXPECT_EQ(scene->world.TimeScale(), 0);
    EXPECT_FALSE(ads->Close()) << "the close control comes after a few seconds";

    Seconds(6);  // the stop timer takes the overlay away under the ad; the game stays frozen
    EXPECT_FALSE(LoaderShown());
    EXPECT_EQ(scene->world.TimeScale(), 0) << "the ad still covers the game";
    ASSERT_TRUE(scene->world.FindObject(HouseAdMediation::CLOSE_BUTTON_NAME)->ActiveSelf());
    EXPECT_TRUE(ads->Close());
    scene->world.Step();
    EXPECT_EQ(scene->world.TimeScale(), 1);
    EXPECT_EQ(scene->world.FindObject(HouseAdMediation::OVERLAY_NAME), nullptr);
    EXPECT_EQ(journal.Count("Interstitial Showed"), 1) << "one ad per request";
    // One second is twice the load time of 0.5 s.
    Seconds(1);
    EXPECT_TRUE(ads->IsInterstitialReady()) << "the next one was asked for on close";
}

TEST_F(AdvertisingTest, WithAdsRemovedOnlyRewardedVideosAreOffered) {
    Start();
    int removed = 0;
    facade->ADsRemovedEvent.Add(this, &removed, [&removed] { ++removed; });
    facade->RemoveADs();
    EXPECT_EQ(removed, 1);
    // With ads removed the request must leave no trace: no overlay, no ad and no frozen time.
    facade->ShowAD(AdvertisementMediation::ADsType::Intersitial);
    scene->world.Step();
    EXPECT_FALSE(LoaderShown());
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(scene->world.TimeScale(), 1);

    facade->ShowAD(AdvertisementMediation::ADsType::RewardedVideo, "ShopFreeGold");
    scene->world.Step();
    EXPECT_TRUE(ads->IsShowing());
    facade->EnableADs();
    EXPECT_FALSE(facade->ADsRemoved);
}

TEST_F(AdvertisingTest, AWatchedVideoGivesThePlacementsGoldAndOnlyThen) {
    struct Case {
        const char* placement;
        float watch;  // seconds before closing
        float gold;   // what the player has afterwards
    };
    // Start() sets the balance back to 10 for each case. A full video pays 10 + 150 = 160, or 10 +
    // 100 = 110 for the default placement. Closed at 2.5 s, past the 2 s close delay but short of
    // the 3 s video, it pays nothing. Gems is watched to the end, yet its reward is no gold, so 10
    // remains.
    for (const Case c : {Case{"ShopFreeGold", 4, 160}, Case{"", 4, 110},
                         Case{"ShopFreeGold", 2.5f, 10}, Case{"Gems", 4, 10}}) {
        SCOPED_TRACE(std::string(c.placement) + " watched " + std::to_string(c.watch));
        Start();
        facade->ShowAD(AdvertisementMediation::ADsType::RewardedVideo, c.placement);
        scene->world.Step();
        ASSERT_TRUE(ads->IsShowing());
        Seconds(c.watch);
        EXPECT_TRUE(ads->Close());
        scene->world.Step();
        EXPECT_FLOAT_EQ(Gold(), c.gold);
        // Even the shortest case gets past the overlay's five seconds this way: 2.5 + 3 = 5.5 s.
        Seconds(3);  // the loading overlay's stop timer
        EXPECT_EQ(scene->world.TimeScale(), 1);
    }
}

TEST_F(AdvertisingTest, AVideoWaitsWhileTheApplicationIsPaused) {
    Start();
    facade->ShowAD(AdvertisementMediation::ADsType::RewardedVideo, "ShopFreeGold");
    scene->world.Step();
    ASSERT_TRUE(ads->IsShowing());
    Seconds(1);
    facade->OnApplicationPause(true);
    EXPECT_TRUE(ads->ApplicationPaused()) << "the facade forwards the pause to the SDK";
    Seconds(10);
    EXPECT_FLOAT_EQ(Gold(), 10) << "nobody watched while the game was away";
    // Just 1 s of the 2 s close delay has been counted. Had the 10 s of pause counted, closing
    // would be allowed by now.
    EXPECT_FALSE(ads->Close()) << "the close control's delay waits too";
    facade->OnApplicationPause(false);
    EXPECT_FALSE(ads->ApplicationPaused());
    // Together with the second before the pause this makes 4.5 s, beyond both the close delay and
    // the 3 s video.
    Seconds(3.5f);
    EXPECT_TRUE(ads->Close());
    scene->world.Step();
    EXPECT_FLOAT_EQ(Gold(), 160) << "the rest of the video, watched after the return, pays";
}

TEST_F(AdvertisingTest, WithNoAdTheOverlayGoesAfterFiveRealSecondsAndTheGameRuns) {
    Start(/*neverReady=*/true);
    for (auto type : {AdvertisementMediation::ADsType::Intersitial,
                      AdvertisementMediation::ADsType::RewardedVideo}) {
        // Cleared for each ad type, or the messages of the first round would satisfy the count in
        // the second.
        journal.entries.clear();
        facade->ShowAD(type, "ShopFreeGold");
        scene->world.Step();
        EXPECT_TRUE(LoaderShown());
        EXPECT_EQ(scene->world.TimeScale(), 0) << "the overlay stops game time";
        // With the single step above this is 295 steps, about 4.92 s, just short of the five
        // seconds. The 0.2 s below add 12 steps and reach about 5.12 s, so the overlay must go in
        // between.
        Seconds(4.9f);
        EXPECT_TRUE(LoaderShown()) << "retries run on real time while the game is frozen";
        Seconds(0.2f);
        EXPECT_FALSE(LoaderShown());
        EXPECT_EQ(scene->world.TimeScale(), 1);
        EXPECT_FALSE(ads->IsShowing());
        EXPECT_GE(journal.Count("don't available"), 4);
        // The count is taken once the overlay has gone; three more seconds must add nothing to it.
        const int retries = journal.Count("don't available");
        Seconds(3);
        EXPECT_EQ(journal.Count("don't available"), retries) << "the stop timer ended the retries";
    }
    EXPECT_FLOAT_EQ(Gold(), 10);
}

TEST(HouseAdSettingsTest, ThePlacementsFileIsCheckedAndTheShippedOneReads) {
    std::string error;
    EXPECT_FALSE(HouseAdMediation::ParseSettings("[]", "a.json", &error));
    // The key has 5 characters instead of 9. The texts from here on break one rule apiece, so the
    // message must name exactly that field. The same error string is reused, and comparing it
    // whole shows that the old message was replaced, not added to.
    EXPECT_FALSE(HouseAdMediation::ParseSettings(
        R"({"appKey":"short","placements":[{"placementName":"a","rewardName":"Gold","rewardAmount":1}]})",
        "a.json", &error));
    EXPECT_EQ(error, "a.json: appKey: must have 9 characters");
    EXPECT_FALSE(HouseAdMediation::ParseSettings(
        R"({"appKey":"123456789","placements":[{"placementName":"a","rewardName":"Gold","rewardAmount":-1}]})",
        "a.json", &error));
    // The message gives the path inside the file, with the entry's index, so a bad placement can
    // be found in a long list.
    EXPECT_EQ(error, "a.json: placements[0].rewardAmount: must be at least 0");
    EXPECT_FALSE(HouseAdMediation::ParseSettings(
        R"({"appKey":"123456789","loadSeconds":-1,"placements":[{"placementName":"a","rewardName":"Gold","rewardAmount":1}]})",
        "a.json", &error));
    EXPECT_EQ(error, "a.json: loadSeconds: must be at least 0");
    EXPECT_FALSE(HouseAdMediation::ParseSettings(R"({"appKey":"123456789","placements":[]})",
                                                 "a.json", &error));
    EXPECT_EQ(error, "a.json: placements: needs at least 1 entry");

    // Reads the real placements file from the content directory, so a change there that breaks a
    // rule fails this test.
    auto shipped = HouseAdMediation::LoadSettings(
        std::filesystem::path(SG_CONTENT_DIR) / "ads" / "placements.json", &error);
    // Must be an ASSERT: the lines below dereference the result, which is empty when loading
    // fails.
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(shipped->appKey.size(), 9u);
    EXPECT_FALSE(shipped->neverReady);
    EXPECT_FALSE(shipped->houseAds.empty());
}

}  // namespace
}  // namespace sg::test
