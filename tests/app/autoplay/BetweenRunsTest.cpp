// The bot between runs: the cheapest earned talent it can pay, and slots filled from its stock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayBetweenRuns.h"
#include "app/Options.h"
#include "app/Platform.h"
#include "app/TempDir.h"
#include "authoring/ProjectServices.h"
#include "data/GameContentService.h"
#include "data/HeroAsset.h"
#include "data/ItemAsset.h"
#include "data/ResourceStorageService.h"
#include "data/ResourceType.h"
#include "platform/engine/World.h"
#include "services/SaveService.h"

namespace sg::app {
namespace {

class BetweenRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options options;
        options.headless = true;
        options.scene = "game";
        options.hero = "Ashmo";
        options.dataDir = data.Path().string();
        std::string error;
        game = Platform::Create(options, {}, error);
        ASSERT_TRUE(game) << error;
        game->Start();
        for (int i = 0; i < 10; ++i) game->GetWorld().Step(1.f / 60.f);
    }
    HeroAsset& Ashmo() {
        return *game->Project().ContentService()->GetAssetHeroByTypeName("Ashmo");
    }
    float Gold() {
        return game->Project().ResourceStorage()->GetResourceAmount(ResourceType::Gold);
    }
    void AddGold(int amount) {
        game->Project().ResourceStorage()->ChangeResourceAmount(ResourceType::Gold, amount, false);
    }
    std::shared_ptr<ItemAsset> Item(std::string_view name) {
        for (const auto& item : game->Project().ContentService()->ItemAssets())
            if (item->TypeName() == name) return item;
        return nullptr;
    }

    test::TempDir data;
    std::unique_ptr<Platform> game;
};

TEST_F(BetweenRunsTest, TheCheapestEarnedTalentIsBoughtWhenTheGoldCoversIt) {
    Ashmo().SetLevel(9);
    AddGold(5000);
    EXPECT_FALSE(BuyCheapestTalent(game->GetWorld(), Ashmo())) << "no branch is full at 9";

    Ashmo().SetLevel(12);
    AddGold(200 - static_cast<int>(Gold()));
    EXPECT_FALSE(BuyCheapestTalent(game->GetWorld(), Ashmo())) << "200 gold buys nothing";
    EXPECT_FLOAT_EQ(Gold(), 200.f);

    AddGold(800);
    ASSERT_TRUE(BuyCheapestTalent(game->GetWorld(), Ashmo()));
    EXPECT_FLOAT_EQ(Gold(), 1000.f - 300.f) << "Thick Cap, the cheapest of the first branch";
    EXPECT_EQ(LearntTalents(Ashmo()), 1);
    EXPECT_FALSE(BuyCheapestTalent(game->GetWorld(), Ashmo())) << "one talent per branch";
}

TEST_F(BetweenRunsTest, SlotsTakeWhatIsHeldEachItemOnce) {
    ISaveService& save = game->Project().SaveService();
    const auto& content = *game->Project().ContentService();
    EXPECT_EQ(SlotNames(save), (std::vector<std::string>{"null", "null", "null"}));
    EXPECT_EQ(SetSlotsFromHoldings(save, content),
              (std::vector<std::string>{"GreaterHealingPotion", "EnergyPotion", "Bomb"}));

    // The bombs are gone and a slowing potion was bought: it takes the bombs' slot; the
    // others keep theirs.
    Item("Bomb")->Use(Item("Bomb")->Amount());
    Item("LesserSlowingPotion")->AddAmount(2);
    SetSlotsFromHoldings(save, content);
    const auto slots = SlotNames(save);
    EXPECT_EQ(slots[0], "GreaterHealingPotion");
    EXPECT_EQ(slots[1], "EnergyPotion");
    EXPECT_EQ(slots[2], "LesserSlowingPotion");
}

}  // namespace
}  // namespace sg::app
