// Item, gold and package content: the stock in the save records, gold additions with the run
// multiplier, the stored shop and hero choices, and the checks of the content files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/ItemAsset.h"
#include "data/ItemContentLoader.h"
#include "data/PlayerData.h"
#include "data/ResourceAsset.h"
#include "data/ShopData.h"
#include "game/items/ItemsFixture.h"
#include "platform/storage/MemoryPreferenceStore.h"

namespace sg::test {
namespace {

// The tests run item and gold assets against in-memory save records, stored choices against a
// preference store in memory, and content texts and folders through the loader. An asset reaches
// its record through the save service given to Construct, so that call comes before any change to
// an amount, and a counting callback then shows how often listeners are told. The asset's changes
// are visible in the save double because the copies it hands out share their record lists. The
// loader tests start from a good text, alter one thing at a time and compare the start or the
// whole of the error line.
ItemAssetContent ItemOf(ItemType type) {
    ItemAssetContent c;
    c.itemType = type;
    c.itemName = std::string(ToString(type));
    return c;
}

// The records sit at index 0 (Potion, 7), 1 (Bomb, 2) and 2 (Bomb, 9), and the bomb asset may
// touch only index 1. Names must match in full: the EnergyPotion asset does not take the Potion
// record and so answers 0.
TEST(ItemAssetTest, FindsItsRecordByTypeNameAndKeepsItInStep) {
    ItemsSave save;
    save.AddItem("Potion", 7);  // no such item: every asset ignores it
    save.AddItem("Bomb", 2, true);
    save.AddItem("Bomb", 9);  // only the first matching record counts
    ItemAsset bomb(ItemOf(ItemType::Bomb));
    ItemAsset potion(ItemOf(ItemType::EnergyPotion));
    bomb.Construct(&save);
    potion.Construct(&save);
    int updates = 0;
    bomb.ItemOnUpdate.Add(&save, &updates, [&updates] { ++updates; });

    EXPECT_EQ(bomb.Amount(), 2);
    EXPECT_TRUE(bomb.IsNew());
    EXPECT_EQ(potion.Amount(), 0);

    // The stock goes 2 + 3 - 1 = 4, and each of the three calls tells the listeners once, clearing
    // the new mark included.
    bomb.AddAmount(3);
    bomb.Use(1);
    bomb.SetNotNew();
    EXPECT_EQ(updates, 3);
    EXPECT_EQ((*save.items.itemsSaveDatas)[1].amount, 4);
    EXPECT_FALSE((*save.items.itemsSaveDatas)[1].isNew);
    EXPECT_EQ((*save.items.itemsSaveDatas)[0].amount, 7);
    EXPECT_EQ((*save.items.itemsSaveDatas)[2].amount, 9);

    // A loaded record hands its values over; one without this item changes nothing.
    ItemsData loaded;
    ItemsSaveData record("Bomb");
    record.amount = 12;
    record.isNew = true;
    loaded.itemsSaveDatas->push_back(record);
    bomb.ItemUpdate(loaded);
    EXPECT_EQ(bomb.Amount(), 12);
    EXPECT_TRUE(bomb.IsNew());
    EXPECT_EQ(updates, 4);
    // Data without a Bomb record must neither reset the amount to 0 nor tell the listeners, so
    // both stay at 12 and 4.
    bomb.ItemUpdate(ItemsData{});
    EXPECT_EQ(bomb.Amount(), 12);
    EXPECT_EQ(updates, 4);
}

TEST(ItemAssetTest, WithoutARecordAnswersNothingAndChangesNothing) {
    DebugWorld w;
    ItemsSave save;
    ItemAsset orphan(ItemOf(ItemType::PotionOfSpeed));
    EXPECT_EQ(orphan.Amount(), 0);  // no save service at all
    orphan.Construct(&save);
    int updates = 0;
    orphan.ItemOnUpdate.Add(&save, &updates, [&updates] { ++updates; });
    // Both calls find no record to change, so they must leave the amount at 0, stay silent towards
    // listeners and report the gap in the log.
    orphan.Use(1);
    orphan.AddAmount(1);
    EXPECT_EQ(orphan.Amount(), 0);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(w.journal.Has("Item PotionOfSpeed has no save record"));
}

// One gold addition, starting from a balance of 50: the multiplier, the value added, whether the
// multiplier applies, and the balance and log text that must result.
struct GoldCase {
    const char* name;
    float multiplier;
    int value;
    bool isMultiply;
    float expected;
    const char* logged;
};

TEST(ResourceAssetTest, AddsGoldWithOrWithoutTheRunMultiplier) {
    // A bonus of 0.5 turns 10 into 10 * (1 + 0.5) = 15, so 50 becomes 65. With -0.3 the full 10 is
    // added and gives 60, although the log still shows the negative multiplier. Spending 250 gives
    // 50 - 250 = -200: the balance is not held at zero.
    const GoldCase cases[] = {
        {"bonus of 50 %", 0.5f, 10, true, 65,
         "Gold added with multiplier. Old Gold value: 50. [ MULTIPLIER: 0.5 ] Added value: 15. "
         "New Gold value: 65"},
        {"a negative bonus counts as none", -0.3f, 10, true, 60,
         "Old Gold value: 50. [ MULTIPLIER: -0.3 ] Added value: 10. New Gold value: 60"},
        {"spending ignores the bonus", 0.5f, -250, false, -200,
         "Gold added. Old Gold value: 50. Added value: -250. New Gold value: -200"},
    };
    for (const GoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world, save and asset for each case keep the balance at 50 and the journal free of
        // lines from the case before.
        DebugWorld w;
        ItemsSave save;
        save.AddResource("Gold", 50);
        ResourceAsset gold(
            ResourceAssetContent{"Gold", ResourceType::Gold, "hud/coin", "info", 50});
        gold.Construct(&save);
        int updates = 0;
        gold.ResourceOnUpdate.Add(&save, &updates, [&updates] { ++updates; });
        gold.SetMultiplyValue(c.multiplier);
        gold.AddAmount(c.value, c.isMultiply);
        EXPECT_FLOAT_EQ(gold.Amount(), c.expected);
        EXPECT_EQ(updates, 1);
        EXPECT_TRUE(w.journal.Has(c.logged)) << w.journal.entries.back();
        EXPECT_TRUE(w.journal.Has("[RESOURCES]"));
    }
}

TEST(ResourceAssetTest, MultiplierChangesAreRoundedToTwoDecimals) {
    ResourceAsset gold(ResourceAssetContent{"Gold", ResourceType::Gold, "hud/coin", "info", 50});
    // 0.125 is exact in binary and so a true tie: rounding half up would give 0.13 instead of
    // 0.12.
    gold.SetMultiplyValue(0.125f);  // ties go to the even digit
    EXPECT_FLOAT_EQ(gold.MultiplyValue(), 0.12f);
    gold.ChangeMultiplyValue(0.5f);
    // The change is rounded before it is added: 0.12 + 0.5 = 0.62, then 0.62 + 0.38 = 1.00. The
    // sums are compared with a small tolerance because 0.12 and 0.38 have no exact float form.
    gold.ChangeMultiplyValue(0.375f);  // an exact tie: up to the even 0.38
    EXPECT_NEAR(gold.MultiplyValue(), 1.0f, 1e-6f);
    gold.ChangeMultiplyValue(-0.5f);
    EXPECT_NEAR(gold.MultiplyValue(), 0.5f, 1e-6f);
}

TEST(ResourceAssetTest, TakesTheLoadedAmountOfItsOwnType) {
    ItemsSave save;
    save.AddResource("Gold", 5);
    ResourceAsset gold(ResourceAssetContent{"Gold", ResourceType::Gold, "hud/coin", "info", 50});
    gold.Construct(&save);
    ResourcesData loaded;
    // The foreign record comes first, so taking the first entry without looking at its type would
    // give 999.
    loaded.resourcesSaveDatas->push_back({"Silver", 999});
    loaded.resourcesSaveDatas->push_back({"Gold", 120.5f});
    gold.ResourceUpdate(loaded);
    EXPECT_FLOAT_EQ(gold.Amount(), 120.5f);
}

// Each getter runs before its HasKey check because reading is what stores the zero. The keys are
// compared letter for letter, spelling included: under a changed key, a choice stored earlier
// would no longer be found.
TEST(StoredChoicesTest, GettersOnAFreshDeviceStoreZeroFirst) {
    platform::MemoryPreferenceStore prefs;
    EXPECT_EQ(PlayerData::GetSelectedPlayerIndex(prefs), 0);
    EXPECT_TRUE(prefs.HasKey("PLAYER_DATA.LAST_SELECTED_PLAYER_SCRIPTRABLE_OBJECT"));
    EXPECT_EQ(PlayerData::GetCurrentPlayerIndex(prefs), 0);
    EXPECT_TRUE(prefs.HasKey("PLAYER_DATA.CURRENT_PLAYER_SCRIPTRABLE_OBJECT"));
    EXPECT_EQ(ShopData::GetSelectedIndex(prefs, ShopData::ShopElement::Resource), 0);
    EXPECT_TRUE(prefs.HasKey("SHOP_DATA.LAST_SELECTED_RESOURCE_SCRIPTRABLE_OBJECT"));

    // The values 4, 6 and 2 differ so that two choices sharing one key would show up; the resource
    // choice, not set here, must stay 0.
    PlayerData::SetCurrentPlayerIndex(prefs, 4);
    PlayerData::SetSelectedPlayerIndex(prefs, 6);
    ShopData::SetSelectedIndex(prefs, ShopData::ShopElement::Item, 2);
    EXPECT_EQ(PlayerData::GetCurrentPlayerIndex(prefs), 4);
    EXPECT_EQ(PlayerData::GetSelectedPlayerIndex(prefs), 6);
    EXPECT_EQ(ShopData::GetSelectedIndex(prefs, ShopData::ShopElement::Item), 2);
    EXPECT_EQ(ShopData::GetSelectedIndex(prefs, ShopData::ShopElement::Resource), 0);
    // The fallback of -1 tells a missing key apart from a stored choice.
    EXPECT_EQ(prefs.GetInt("SHOP_DATA.LAST_SELECTED_ITEM_SCRIPTRABLE_OBJECT", -1), 2);
    EXPECT_THROW((void)ShopData::KeyOf(static_cast<ShopData::ShopElement>(7)),
                 std::invalid_argument);
}

TEST(ItemContentLoaderTest, TheShippedContentLoadsCompletely) {
    const auto result = ItemContentLoader::LoadAll(SG_CONTENT_DIR);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    ASSERT_EQ(result.items.size(), static_cast<size_t>(ITEM_TYPE_COUNT));
    for (int i = 0; i < ITEM_TYPE_COUNT; ++i) {
        // The list follows the order of the enum, so an item type also serves as its index when
        // everything loads.
        EXPECT_EQ(result.items[i]->ItemTypeValue(), static_cast<ItemType>(i));
        EXPECT_GT(result.items[i]->StorePrice(), 0);
    }
    ASSERT_EQ(result.resources.size(), 1u);
    EXPECT_EQ(result.resources[0]->ResourceType(), ResourceType::Gold);
    ASSERT_EQ(result.packages.size(), 1u);
    EXPECT_TRUE(result.packages[0]->IsRewarded());
    EXPECT_EQ(result.packages[0]->Price(), 0);
}

// The base text for the refusal cases and for the folder test. The cases search it for exact
// pieces, spaces included, so a change in its layout must be carried over to them.
constexpr const char* kGoodBomb = R"({
  "itemName": "Bomb", "itemNameTranslationName": "ITEM.BOMB.NAME", "itemType": "Bomb",
  "itemTemplate": "BombItem", "mainSprite": "projectiles/bomb",
  "infoTranslationName": "ITEM.BOMB.INFO", "storePrice": 150
})";

// Replaces the first match only and works on its own copy, so the base text stays whole. If the
// searched piece is absent, replace throws std::out_of_range, so a case cannot run on unaltered
// text. Pieces that occur more than once need their key: a bare "Bomb" would hit itemName before
// itemType.
std::string With(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(ItemContentLoaderTest, RefusesBadFilesWithOneLineNamingFileAndField) {
    // Sprites are looked up in the real content folder, so projectiles/bomb has to exist there,
    // while BombItem is the one template name accepted.
    const ItemContentChecks checks{std::filesystem::path(SG_CONTENT_DIR) / "sprites",
                                   [](std::string_view name) { return name == "BombItem"; }};
    std::string error;
    // The unaltered text must pass under the same checks; otherwise the refusals below could have
    // a cause other than the altered field.
    ASSERT_NE(ItemContentLoader::ParseItem(kGoodBomb, "Bomb.json", checks, &error), nullptr)
        << error;

    struct Case {
        std::string file, text, expected;
    };
    const std::string good = kGoodBomb;
    // Each expected text is the start of an error line: file, field, then the reason. In the third
    // case the text is good but the file name calls for a different item, so the same content is
    // refused.
    const Case cases[] = {
        {"Bomb.json", "{", "Bomb.json: (file): not valid JSON"},
        {"Bomb.json", "[1]", "Bomb.json: (file): wrong type: expected an object, found array"},
        {"EnergyPotion.json", good, "EnergyPotion.json: itemType: \"Bomb\" is not the item"},
        {"Bomb.json", With(good, "\"itemType\": \"Bomb\"", "\"itemType\": \"Grenade\""),
         "Bomb.json: itemType: unknown name \"Grenade\""},
        {"Bomb.json", With(good, "150", "-5"), "Bomb.json: storePrice: must be at least 0"},
        {"Bomb.json", With(good, "150", "1.5"),
         "Bomb.json: storePrice: wrong type: expected a whole number"},
        {"Bomb.json", With(good, "\"itemTemplate\": \"BombItem\", ", ""),
         "Bomb.json: itemTemplate: missing"},
        {"Bomb.json", With(good, "BombItem", "Grenade"),
         "Bomb.json: itemTemplate: no object template \"Grenade\""},
        {"Bomb.json", With(good, "projectiles/bomb", "items/nothing_here"),
         "Bomb.json: mainSprite: no sprite \"items/nothing_here\""},
        {"Bomb.json", With(good, "\"ITEM.BOMB.INFO\"", "\"\""),
         "Bomb.json: infoTranslationName: must not be empty"},
    };
    for (const Case& c : cases) {
        // Cleared so that a message left by the previous case cannot satisfy this one.
        error.clear();
        EXPECT_EQ(ItemContentLoader::ParseItem(c.text, c.file, checks, &error), nullptr) << c.file;
        // rfind with position 0 can match only at the very start, which makes this a prefix test;
        // details after the expected text are free to vary.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
    }
}

TEST(ItemContentLoaderTest, RefusesBadResourcesAndPackages) {
    // No sprite folder or template check is given here, and hud/coin is still accepted.
    const ItemContentChecks checks{};
    const std::string gold =
        R"({"resourceName": "Gold", "resourceType": "Gold", "mainSprite": "hud/coin",
            "info": "RESOURCE.GOLD.INFO", "defaultAmount": 50})";
    const std::string package =
        R"({"productID": "rewarded_gold", "resourceNameTranslationName": "N",
            "infoTranslationName": "I", "packageType": "Gold", "mainSprite": "hud/coin",
            "price": 0, "amount": 100})";
    std::string error;
    EXPECT_NE(ItemContentLoader::ParseResource(gold, "Gold.json", checks, &error), nullptr);
    EXPECT_NE(ItemContentLoader::ParsePackage(package, "rewarded_gold.json", checks, &error),
              nullptr)
        << error;

    error.clear();
    EXPECT_EQ(ItemContentLoader::ParseResource(With(gold, "50", "-1"), "Gold.json", checks, &error),
              nullptr);
    EXPECT_EQ(error, "Gold.json: defaultAmount: must be at least 0");
    error.clear();
    EXPECT_EQ(ItemContentLoader::ParseResource(
                  With(gold, "\"resourceType\": \"Gold\"", "\"resourceType\": \"Gems\""),
                  "Gold.json", checks, &error),
              nullptr);
    EXPECT_EQ(error, "Gold.json: resourceType: unknown name \"Gems\"");
    error.clear();
    // A price of 0.99 is a valid number, but the rewarded package has to be free.
    EXPECT_EQ(ItemContentLoader::ParsePackage(With(package, "\"price\": 0", "\"price\": 0.99"),
                                              "rewarded_gold.json", checks, &error),
              nullptr);
    EXPECT_EQ(error.rfind("rewarded_gold.json: price: the rewarded package", 0), 0u) << error;
    error.clear();
    // The text is unchanged and only the file name differs: the product ID has to agree with it.
    EXPECT_EQ(ItemContentLoader::ParsePackage(package, "gold_pack.json", checks, &error), nullptr);
    EXPECT_EQ(error.rfind("gold_pack.json: productID:", 0), 0u) << error;
}

TEST(ItemContentLoaderTest, AFolderWithGapsReportsEveryMissingKindAndLoadsTheRest) {
    const auto dir = std::filesystem::temp_directory_path() / "sg_items_loader_test";
    // Clears what an earlier, interrupted run may have left, since a stray file would change the
    // list of gaps.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "items");
    std::filesystem::create_directories(dir / "resources");
    std::filesystem::create_directories(dir / "sprites" / "projectiles");
    // The bomb names this sprite, so the file has to exist for the item to load. Each temporary
    // stream is closed at the end of its statement, so the files are complete before LoadAll reads
    // them.
    std::ofstream(dir / "sprites" / "projectiles" / "bomb.svg") << "<svg/>";
    std::ofstream(dir / "items" / "Bomb.json") << kGoodBomb;
    std::ofstream(dir / "items" / "EnergyPotion.json") << "{ broken";
    const auto result = ItemContentLoader::LoadAll(dir);
    // Removed before the checks, so a failed assertion, which leaves the test at once, does not
    // leave the folder behind.
    std::filesystem::remove_all(dir);

    // Refused and absent items leave no empty places: the list holds the bomb alone, so here an
    // index no longer stands for a type.
    ASSERT_EQ(result.items.size(), 1u);
    // Each argument is a path below the folder with the start of the message attached. Joining it
    // to the folder gives the beginning of a full error line, because LoadAll reports whole paths.
    auto has = [&](std::string_view line) {
        for (const auto& e : result.errors)
            if (e.starts_with((dir / line).string())) return true;
        return false;
    };
    EXPECT_TRUE(has("items/EnergyPotion.json: (file): not valid JSON"));
    EXPECT_TRUE(has("items/GreaterHealingPotion.json: (file): missing"));
    EXPECT_TRUE(has("items/PotionOfSpeed.json: (file): missing"));
    EXPECT_FALSE(has("items/EnergyPotion.json: (file): missing"));  // there, only broken
    EXPECT_TRUE(has("resources/Gold.json: (file): missing"));
}

}  // namespace
}  // namespace sg::test
