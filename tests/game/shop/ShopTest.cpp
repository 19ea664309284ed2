// The shop's hero and item sections and the card view, over the real content service, gold store
// and in-memory save, with cards made through the card factory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEventService.h"
#include "data/GameContentService.h"
#include "data/PlayerData.h"
#include "data/ResourceStorageService.h"
#include "data/ShopData.h"
#include "items/CardSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/di/Container.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/LocalizedText.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/Audio.h"
#include "services/MemorySaveService.h"
#include "services/Scenes.h"
#include "services/Statistics.h"
#include "services/ui/CardFactory.h"
#include "services/ui/DescriptionFollower.h"
#include "services/ui/HeroCard.h"
#include "services/ui/HeroPlate.h"
#include "services/ui/HeroesContentBlock.h"
#include "services/ui/ItemCard.h"
#include "services/ui/ItemsContentBlock.h"
#include "services/ui/ShopButtons.h"

namespace sg::test {
namespace {

using platform::SceneObject;

// A constant-level clip that needs no audio file. Tests compare clips by pointer, so a test that
// checks which clip was played must hold on to the one it handed out, as the fixture does with
// buyClip.
platform::AudioClipPtr Tone(const char* name) {
    return platform::AudioClip::FromFloat(name, std::vector<float>(100, 0.1f), 1, 1000);
}

/// A card as small as it can be and still show everything the tests look at.
void BuildCardView(SceneObject& root) {
    // The order in which the children are created is part of the contract: tests reach them by
    // position. Picture is child 0, New 1, Block 2, Price 3, Level 4, Amount 5, Name 6 and Spoiler
    // 7, so a child inserted before Amount would make GetChild(5) read another object.
    auto& world = root.GetWorld();
    CardSettings::Parts parts;
    parts.bgImage = &root.AddComponent<platform::UiImage>();
    parts.mainButton = &root.AddComponent<platform::Button>();
    auto child = [&](const char* part) -> SceneObject& { return world.CreateObject(part, &root); };
    parts.mainImage = &child("Picture").AddComponent<platform::UiImage>();
    parts.isNewObject = &child("New");
    parts.blockObject = &child("Block");
    parts.blockImage = &parts.blockObject->AddComponent<platform::UiImage>();
    parts.priceObject = &child("Price");
    parts.priceText = &parts.priceObject->AddComponent<platform::Text>();
    parts.levelValueObject = &child("Level");
    parts.levelValueText = &parts.levelValueObject->AddComponent<platform::Text>();
    parts.amountValueObject = &child("Amount");
    parts.amountValueText = &parts.amountValueObject->AddComponent<platform::Text>();
    auto& nameObject = child("Name");
    // The plain text goes on the object first, then the localized text that writes through it.
    nameObject.AddComponent<platform::Text>();
    parts.nameLocalText = &nameObject.AddComponent<platform::LocalizedText>();
    auto& spoiler = child("Spoiler");
    parts.spoilerButton = &spoiler.AddComponent<platform::Button>();
    // The spoiler starts hidden, so a test that finds it shown knows that the section under test
    // turned it on.
    spoiler.SetActive(false);
    // The parts are handed over last, when every pointer above has been filled in.
    root.AddComponent<CardSettings>().SetParts(parts);
}

// Wraps the view and one card component into a template for the factory or the container. The view
// is built first, so CardSettings is already on the root when the card component is added. The
// template's name becomes the first half of a row card's name, as in "HeroCard - Ashmo".
template <class Card>
platform::ObjectTemplate CardTemplate(const char* name) {
    return platform::ObjectTemplate(name, [](SceneObject& root) {
        BuildCardView(root);
        root.AddComponent<Card>();
    });
}

// Derives every text key and the voice path from the type's own name, so an expected value can be
// written down without a table: Mushembo gives "HERO.Mushembo", "BIO.Mushembo" and
// "voice/Mushembo". Only the type and the price differ between heroes.
HeroAssetContent Hero(PlayerType type, int price) {
    HeroAssetContent c;
    c.playerType = type;
    c.playerName = std::string(ToString(type));
    c.playerNameTranslationName = "HERO." + c.playerName;
    c.biographTranslationName = "BIO." + c.playerName;
    c.statsValues = StatsValues(4.f, 10);
    c.storePrice = price;
    c.audioClips.replicaAudioClip = "voice/" + c.playerName;
    c.leftUpAttackParameters.Damage = 12;
    c.leftUpAttackParameters.Cooldown = 0.5f;
    return c;
}

// Items follow the same naming: Bomb gives "ITEM.Bomb" and "INFO.Bomb". The description test
// supplies translations for the INFO keys.
ItemAssetContent Item(ItemType type, int price) {
    ItemAssetContent c;
    c.itemType = type;
    c.itemName = std::string(ToString(type));
    c.itemNameTranslationName = "ITEM." + c.itemName;
    c.infoTranslationName = "INFO." + c.itemName;
    c.storePrice = price;
    return c;
}

// Builds a small shop world for each test: four heroes, three items, one gold resource, a save
// kept in memory and a container that binds them. The Make functions then add a section on top. A
// test drives the section through its cards and buttons, and reads the result from the assets, the
// save, the preferences and the order of the row.
class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The event service is global to the process, so it is emptied before and after each test.
        // Otherwise a subscription left by one test could be called in the next, after its objects
        // are gone.
        GlobalEventService::Clear();
        world.AddSystem<platform::AudioSystem>();
        auto& audioObject = world.CreateObject("Audio");
        audio = &audioObject.AddComponent<Audio>();
        audio->Construct(&prefs);

        std::vector<std::shared_ptr<HeroAsset>> heroes;
        // Two heroes are free and two have different prices, and the list is not in the order the
        // row should show. A row that merely kept this order, or sorted by price without regard to
        // ownership, would fail the order checks.
        for (auto [type, price] :
             std::vector<std::pair<PlayerType, int>>{{PlayerType::Ashmo, 0},
                                                     {PlayerType::Mushembo, 500},
                                                     {PlayerType::Mushmando, 0},
                                                     {PlayerType::FedyaKrukov, 300}})
            heroes.push_back(std::make_shared<HeroAsset>(Hero(type, price)));
        std::vector<std::shared_ptr<ItemAsset>> items;
        // The prices 120, 40 and 80 are also out of order. Bomb is the dearest, so finding it
        // first in the row shows that held items lead whatever they cost.
        for (auto [type, price] :
             std::vector<std::pair<ItemType, int>>{{ItemType::Bomb, 120},
                                                   {ItemType::PotionOfSpeed, 40},
                                                   {ItemType::LesserSlowingPotion, 80}})
            items.push_back(std::make_shared<ItemAsset>(Item(type, price)));

        content = &world.CreateObject("Content").AddComponent<GameContentService>();
        content->SetHeroAssets(heroes);
        content->SetItemAssets(items);
        // One gold asset is shared by the storage, the save and the tests. It starts at 50, and
        // tests that depend on the balance set their own.
        gold = std::make_shared<ResourceAsset>(
            ResourceAssetContent{"Gold", ResourceType::Gold, "hud/coin", "info", 50});
        storage = &world.CreateObject("Gold").AddComponent<ResourceStorageService>();
        storage->SetResourceAssets({gold});
        // The save needs the content and the resources before the startup load, which gives the
        // assets a new player's state: Ashmo owned and current, and a bomb in stock.
        save.Construct(content);
        save.SetResources({gold});
        save.StartupLoad();

        factory = &world.CreateObject("CardFactory").AddComponent<CardFactory>();
        factory->SetCardTemplates(CardTemplate<HeroCard>("HeroCard"),
                                  CardTemplate<ItemCard>("ItemCard"));
        // Everything is bound under its interface, as an instance that the fixture or the world
        // owns. The container creates none of them.
        container.Bind<ISaveService>().FromInstance(&save).AsSingle();
        container.Bind<IGameContentService>().FromInstance(content).AsSingle();
        container.Bind<IResourceStorageService>().FromInstance(storage).AsSingle();
        container.Bind<platform::IPreferenceStore>().FromInstance(&prefs).AsSingle();
        container.Bind<ICardFactory>().FromInstance(factory).AsSingle();
        // The factory receives the container after all the bindings are in place, since the cards
        // it makes are injected from there.
        factory->Construct(&container);
        world.Step();
    }
    void TearDown() override { GlobalEventService::Clear(); }

    // Writes to the shared asset directly. Call it before making a section or selecting a card, so
    // that the button label is worked out with the intended balance.
    void SetGold(float amount) { gold->SetAmount(amount); }

    /// The hero section as the shop scene authors it: preview card, stats, button, row.
    HeroesContentBlock& MakeHeroBlock(bool skillTreeMode = false) {
        auto& object = world.CreateObject("HeroesContent");
        // The object stays inactive while it is put together. Activation is what starts the
        // section, and by then its parts, its mode and its injected services must all be there.
        object.SetActive(false);
        object.AddComponent<platform::AudioSource>().SetPlayOnAwake(false);
        auto& block = object.AddComponent<HeroesContentBlock>();
        HeroesContentBlock::Parts parts;
        // The preview hangs directly under the section and not in the row, so it does not turn up
        // in RowOrder or CardNamed.
        auto& preview = container.Instantiate(CardTemplate<HeroCard>("Preview"), &object);
        parts.selectedHeroCard = preview.GetComponent<HeroCard>();
        parts.healthValueText =
            &world.CreateObject("Health", &object).AddComponent<platform::Text>();
        parts.damageValueText =
            &world.CreateObject("Damage", &object).AddComponent<platform::Text>();
        auto& buttonObject = world.CreateObject("BuyOrUse", &object);
        parts.buyOrUseButton = &buttonObject.AddComponent<platform::Button>();
        // The label has to be the button's first child, because Label() reads child 0.
        auto& label = world.CreateObject("Label", &buttonObject);
        label.AddComponent<platform::Text>();
        parts.buyOrUseButtonLocalText = &label.AddComponent<platform::LocalizedText>();
        // The row starts empty. The block fills it with cards from the factory.
        parts.heroesContent = &world.CreateObject("Row", &object);
        block.SetParts(parts);
        block.SetSkillTreeMode(skillTreeMode);
        block.SetBuyAudioClip(buyClip);
        // Stands in for loading a voice clip: it notes the requested path and returns a tone. The
        // list of paths shows which hero was asked to speak, and how often.
        block.SetClipLookup([this](std::string_view name) {
            voiceAsked.emplace_back(name);
            return Tone("voice");
        });
        // Injection runs over the whole tree, so it has to come after the last component is added
        // and before the activation.
        container.InjectTree(object);
        object.SetActive(true);
        // Two frames pass before the block is returned, so tests start from a section that has
        // settled.
        world.Step();
        world.Step();
        return block;
    }
    // Same recipe as the hero section: build inactive, set the parts and the mode, inject,
    // activate, let two frames run. It may be called more than once in a test, and each call makes
    // a separate section over the same content and save.
    ItemsContentBlock& MakeItemBlock(bool inventoryMode = false) {
        auto& object = world.CreateObject("ItemsContent");
        object.SetActive(false);
        auto& block = object.AddComponent<ItemsContentBlock>();
        ItemsContentBlock::Parts parts;
        auto& preview = container.Instantiate(CardTemplate<ItemCard>("Preview"), &object);
        parts.selectedItemCard = preview.GetComponent<ItemCard>();
        auto& buttonObject = world.CreateObject("Buy", &object);
        parts.buyButton = &buttonObject.AddComponent<platform::Button>();
        auto& label = world.CreateObject("Label", &buttonObject);
        label.AddComponent<platform::Text>();
        parts.buyOrUseButtonLocalText = &label.AddComponent<platform::LocalizedText>();
        parts.itemsContent = &world.CreateObject("Row", &object);
        block.SetParts(parts);
        block.SetInventoryMode(inventoryMode);
        block.SetBuyAudioClip(buyClip);
        container.InjectTree(object);
        object.SetActive(true);
        world.Step();
        world.Step();
        return block;
    }
    // Looks among the row's direct children for an exact name such as "ItemCard - Bomb". It
    // returns null when there is none, and the tests use the result unchecked, so the name must be
    // one that the row currently lists.
    template <class Card>
    static Card* CardNamed(SceneObject& row, const std::string& name) {
        for (auto* child : row.GetTransform().Children())
            if (child->Name() == name) return child->GetComponent<Card>();
        return nullptr;
    }
    // Reads the order of the transforms, which is what the player sees, and not the block's own
    // list of cards. A block that sorted its list but left the objects in place would be caught
    // here.
    static std::vector<std::string> RowOrder(SceneObject& row) {
        std::vector<std::string> names;
        for (auto* child : row.GetTransform().Children()) names.push_back(child->Name());
        return names;
    }
    // The container binds no translations, so the label shows the bare key, and tests compare with
    // keys such as "SHOP.BUY".
    std::string Label(platform::Button& button) {
        return button.Object()
            .GetTransform()
            .GetChild(0)
            ->GetComponent<platform::Text>()
            ->GetText();
    }
    // Counts the writes to the heroes' place in the save. Tests take the number before an action
    // and expect a larger one after it, so they do not depend on how many writes one action makes.
    int HeroesWrites() {
        return save.WriteCount(
            save.NodePath(ISavingData::SavingSource::Users, ISavingData::SavingData::Heroes));
    }

    // The order of these members matters: the save is built from the preferences and the world,
    // and the container from the world, so those two come first. Being destroyed in reverse, they
    // also outlive the save and the container. The raw pointers below refer to components that the
    // world owns.
    platform::World world;
    platform::MemoryPreferenceStore prefs;
    MemorySaveService save{prefs, world.Rng()};
    platform::di::Container container{world};
    Audio* audio = nullptr;
    GameContentService* content = nullptr;
    ResourceStorageService* storage = nullptr;
    std::shared_ptr<ResourceAsset> gold;
    CardFactory* factory = nullptr;
    platform::AudioClipPtr buyClip = Tone("buy");
    std::vector<std::string> voiceAsked;
};

TEST_F(ShopTest, BuyingAHeroTakesItsPriceMovesItsCardAndKeepsTheSelectedPosition) {
    SetGold(1000);
    HeroesContentBlock& block = MakeHeroBlock();
    // The row is reached through the parent of the first card, so the section must list at least
    // one.
    SceneObject& row = *block.HeroCards().front()->Object().GetTransform().Parent();
    ASSERT_EQ(block.HeroCards().size(), 4u);
    EXPECT_EQ(RowOrder(row),
              (std::vector<std::string>{"HeroCard - Ashmo", "HeroCard - Mushmando",
                                        "HeroCard - FedyaKrukov", "HeroCard - Mushembo"}));
    EXPECT_EQ(block.SelectedHeroAsset()->TypeName(), "Ashmo") << "the current hero is preselected";
    EXPECT_EQ(Label(*block.BuyOrUseButton()), "SHOP.USED");
    EXPECT_FALSE(block.BuyOrUseButton()->Interactable());

    CardNamed<HeroCard>(row, "HeroCard - Mushembo")->Select();
    EXPECT_EQ(block.SelectedHeroAsset()->TypeName(), "Mushembo");
    EXPECT_EQ(Label(*block.BuyOrUseButton()), "SHOP.BUY");
    // Taken after the selection, so only the purchase can raise the count.
    const int writes = HeroesWrites();

    // Records each marker as its name and the value of its first parameter. A marker without
    // parameters would make at(0) throw and fail the test.
    struct Markers : platform::IAnalyticsSink {
        std::vector<std::string> seen;
        void Marker(std::string_view name, const Parameters& parameters) override {
            seen.push_back(std::string(name) + " " + parameters.at(0).second);
        }
    } markers;
    // Declared after the sink it points to, so it is taken out of use before the sink is
    // destroyed.
    platform::ScopedAnalyticsSink scopedMarkers{markers};
    block.BuyOrUseButton()->OnSubmit();
    EXPECT_EQ(markers.seen, (std::vector<std::string>{"hero_purchased Mushembo"}));
    EXPECT_FLOAT_EQ(gold->Amount(), 500) << "exactly the store price";
    EXPECT_TRUE(content->GetAssetHeroByTypeName("Mushembo")->IsPurchased());
    EXPECT_GT(HeroesWrites(), writes) << "the purchase is saved";
    // Owned heroes come first, then the others, each group by price. The purchase turns Ashmo 0 |
    // Mushmando 0, FedyaKrukov 300, Mushembo 500 into Ashmo 0, Mushembo 500 | Mushmando 0,
    // FedyaKrukov 300. Position 3 held Mushembo and now holds FedyaKrukov.
    EXPECT_EQ(RowOrder(row),
              (std::vector<std::string>{"HeroCard - Ashmo", "HeroCard - Mushembo",
                                        "HeroCard - Mushmando", "HeroCard - FedyaKrukov"}))
        << "the row follows the new order: the bought hero's card is second now";
    EXPECT_EQ(PlayerData::GetSelectedPlayerIndex(prefs), 3) << "the stored position stays";
    EXPECT_EQ(block.SelectedHeroAsset()->TypeName(), "FedyaKrukov");
    EXPECT_EQ(audio->UIAudioSource()->Clip(), buyClip);
    EXPECT_EQ(voiceAsked, (std::vector<std::string>{"voice/Mushembo"})) << "the bought hero speaks";
    auto* mushembo = CardNamed<HeroCard>(row, "HeroCard - Mushembo");
    EXPECT_FALSE(mushembo->GetCardSettings()->IsBlocked()) << "an owned hero has no overlay";

    // The button now buys whoever stands at the kept position.
    block.BuyOrUseButton()->OnSubmit();
    // FedyaKrukov costs 300, so 500 becomes 200. The owned group is now Ashmo 0, FedyaKrukov 300,
    // Mushembo 500, which leaves the free Mushmando at position 3.
    EXPECT_FLOAT_EQ(gold->Amount(), 200);
    EXPECT_TRUE(content->GetAssetHeroByTypeName("FedyaKrukov")->IsPurchased());
    EXPECT_EQ(block.SelectedHeroAsset()->TypeName(), "Mushmando") << "owned by price, then free";
    // A price of zero does not make a hero owned: he still has to be bought.
    EXPECT_EQ(Label(*block.BuyOrUseButton()), "SHOP.BUY");
}

TEST_F(ShopTest, TheButtonSaysWhatAPressWouldDo) {
    // 350 lies between the two prices: too little for Mushembo at 500, enough for FedyaKrukov at
    // 300. Ashmo is the current hero, so there is nothing left to do with him and his button is
    // off.
    SetGold(350);
    HeroesContentBlock& block = MakeHeroBlock();
    SceneObject& row = *block.HeroCards().front()->Object().GetTransform().Parent();
    struct Case {
        const char* card;
        const char* label;
        bool interactable;
    };
    for (const Case c : {Case{"HeroCard - Mushembo", "SHOP.NOT_ENOUGH_GOLD", false},
                         Case{"HeroCard - FedyaKrukov", "SHOP.BUY", true},
                         Case{"HeroCard - Ashmo", "SHOP.USED", false}}) {
        SCOPED_TRACE(c.card);
        CardNamed<HeroCard>(row, c.card)->Select();
        EXPECT_EQ(Label(*block.BuyOrUseButton()), c.label);
        EXPECT_EQ(block.BuyOrUseButton()->Interactable(), c.interactable);
    }
    CardNamed<HeroCard>(row, "HeroCard - Mushembo")->Select();
    // The submit is sent straight to the button although it is not interactable, as a key press
    // might do.
    block.BuyOrUseButton()->OnSubmit();
    EXPECT_FLOAT_EQ(gold->Amount(), 350) << "a button that cannot pay spends nothing";

    // A free hero is bought at once and then made current.
    CardNamed<HeroCard>(row, "HeroCard - Mushmando")->Select();
    block.BuyOrUseButton()->OnSubmit();
    EXPECT_TRUE(content->GetAssetHeroByTypeName("Mushmando")->IsPurchased());
    // Selected again by name, so the next step does not depend on which card the kept position
    // points to after the purchase.
    CardNamed<HeroCard>(row, "HeroCard - Mushmando")->Select();
    EXPECT_EQ(Label(*block.BuyOrUseButton()), "SHOP.USE");
    block.BuyOrUseButton()->OnSubmit();
    EXPECT_TRUE(content->GetAssetHeroByTypeName("Mushmando")->IsCurrent());
    // The asset and the save must agree on the current hero, or the choice would be lost at the
    // next load.
    EXPECT_EQ(save.LocalHeroesData().currentHero->currentPlayerType, "Mushmando");
    EXPECT_EQ(Label(*block.BuyOrUseButton()), "SHOP.USED");
    EXPECT_EQ(CardNamed<HeroCard>(row, "HeroCard - Mushmando")->GetCardSettings()->BGImageColor().g,
              CURRENT_HERO_CARD_COLOR.g);
}

TEST_F(ShopTest, SelectingANewHeroClearsItsMarkAndSavesIt) {
    HeroesData heroes = save.LocalHeroesData();
    for (auto& entry : *heroes.heroesSaveDatas)
        if (entry.playerType == "Mushmando") entry.IsNew = true;
    // The mark is put into the save before the section exists, so the card is built with it
    // already showing.
    save.SaveData(heroes);
    HeroesContentBlock& block = MakeHeroBlock();
    SceneObject& row = *block.HeroCards().front()->Object().GetTransform().Parent();
    HeroCard* card = CardNamed<HeroCard>(row, "HeroCard - Mushmando");
    EXPECT_TRUE(card->GetCardSettings()->IsNewShown());
    const int writes = HeroesWrites();
    // Goes through the card's own button and not Select(), which also proves that a click on the
    // card reaches the section.
    card->GetCardSettings()->MainButton()->OnSubmit();
    EXPECT_FALSE(card->GetCardSettings()->IsNewShown());
    EXPECT_FALSE(content->GetAssetHeroByTypeName("Mushmando")->IsNew());
    EXPECT_GT(HeroesWrites(), writes);
    EXPECT_EQ(card->GetCardSettings()->BGImageColor().r, SELECTED_CARD_COLOR.r);
    EXPECT_EQ(card->GetCardSettings()->BGImageColor().b, SELECTED_CARD_COLOR.b);

    // The preview card is no card to select.
    block.SelectedHeroCard()->Select();
    EXPECT_EQ(block.SelectedHeroAsset()->TypeName(), "Mushmando");
}

TEST_F(ShopTest, TheSkillTreeVariantListsOwnedHeroesAndAlwaysOpensTheTree) {
    // Bought through the content service before the section is made, so the row has two owned
    // heroes. The unowned Mushembo and Mushmando must be absent.
    content->PurchaseHero(content->GetAssetHeroByTypeName("FedyaKrukov")->Index());
    HeroesContentBlock& block = MakeHeroBlock(/*skillTreeMode=*/true);
    std::vector<std::string> opened;
    block.SkillTreeOpened.Add(this, &opened, [&opened](std::shared_ptr<HeroAsset> hero) {
        opened.emplace_back(hero->TypeName());
    });
    SceneObject& row = *block.HeroCards().front()->Object().GetTransform().Parent();
    EXPECT_EQ(RowOrder(row),
              (std::vector<std::string>{"HeroCard - Ashmo", "HeroCard - FedyaKrukov"}));
    EXPECT_EQ(Label(*block.BuyOrUseButton()), "SHOP.SKILL_TREE");
    // Ashmo is preselected and current. In the shop his button would be off and say "SHOP.USED",
    // while here it opens his tree, which makes him the first entry in the list.
    block.BuyOrUseButton()->OnSubmit();
    CardNamed<HeroCard>(row, "HeroCard - FedyaKrukov")->Select();
    EXPECT_EQ(Label(*block.BuyOrUseButton()), "SHOP.SKILL_TREE") << "also for the current hero";
    block.BuyOrUseButton()->OnSubmit();
    EXPECT_EQ(opened, (std::vector<std::string>{"Ashmo", "FedyaKrukov"}));
}

TEST_F(ShopTest, TheItemSectionPreselectsTheFirstItemAndABuyReordersTheRow) {
    SetGold(100);
    // A stored position of 2 would point at LesserSlowingPotion. The section has to ignore it and
    // start at the first item.
    prefs.SetInt(ShopData::LAST_SELECTED_ITEM_SCRIPTRABLE_OBJECT_PREFS, 2);
    ItemsContentBlock& block = MakeItemBlock();
    SceneObject& row = *block.ItemCards().front()->Object().GetTransform().Parent();
    // A new player holds bombs (they lead), then by price.
    EXPECT_EQ(RowOrder(row),
              (std::vector<std::string>{"ItemCard - Bomb", "ItemCard - PotionOfSpeed",
                                        "ItemCard - LesserSlowingPotion"}));
    EXPECT_EQ(block.SelectedItem()->TypeName(), "Bomb") << "every activation starts at the first";
    // Bomb costs 120 and there is 100 gold. Holding one already does not stop the player from
    // buying more, so the label is about the price.
    EXPECT_EQ(Label(*block.BuyButton()), "SHOP.NOT_ENOUGH_GOLD");

    CardNamed<ItemCard>(row, "ItemCard - LesserSlowingPotion")->Select();
    EXPECT_EQ(Label(*block.BuyButton()), "SHOP.BUY");
    // Set up over the same preferences before the purchase. The count is read through a static
    // call afterwards.
    Statistics statistics(prefs);
    block.BuyButton()->OnSubmit();
    // 100 less 80 leaves 20. The potion is now held and cheaper than Bomb, so it leads:
    // LesserSlowingPotion 80, Bomb 120, then PotionOfSpeed 40, which is cheapest but not held.
    EXPECT_FLOAT_EQ(gold->Amount(), 20);
    EXPECT_EQ(content->ItemAssets()[0]->TypeName(), "LesserSlowingPotion");
    EXPECT_EQ(content->ItemAssets()[0]->Amount(), 1);
    EXPECT_EQ(Statistics::GetPotionBuyAmount(), 1) << "bought potions count";
    EXPECT_EQ(RowOrder(row).front(), "ItemCard - LesserSlowingPotion");
    EXPECT_FALSE(
        CardNamed<ItemCard>(row, "ItemCard - LesserSlowingPotion")->GetCardSettings()->IsBlocked())
        << "a held item has no overlay";
    EXPECT_EQ(audio->UIAudioSource()->Clip(), buyClip);

    // Back to the section: the first item again.
    block.Object().SetActive(false);
    block.Object().SetActive(true);
    world.Step();
    EXPECT_EQ(block.SelectedItem()->TypeName(), "LesserSlowingPotion");
    // The stored position was reset as well, not just the selection on screen.
    EXPECT_EQ(ShopData::GetSelectedIndex(prefs, ShopData::ShopElement::Item), 0);
}

TEST_F(ShopTest, TheInventoryVariantListsHeldItemsAndCoversAnEmptyPreview) {
    ItemsContentBlock& held = MakeItemBlock(/*inventoryMode=*/true);
    SceneObject& row = *held.ItemCards().front()->Object().GetTransform().Parent();
    EXPECT_EQ(RowOrder(row), (std::vector<std::string>{"ItemCard - Bomb"}));

    ItemsData items = save.LocalItemsData();
    // With every amount at zero the inventory has nothing to list. The change is saved before the
    // second section is made, so that one starts out empty.
    for (auto& entry : *items.itemsSaveDatas) entry.amount = 0;
    save.SaveData(items);
    ItemsContentBlock& empty = MakeItemBlock(/*inventoryMode=*/true);
    // There is no first card here, so the row cannot be reached through a card as in the other
    // tests. The preview has no item to show and is covered, and the buy button is hidden.
    EXPECT_TRUE(empty.ItemCards().empty());
    EXPECT_TRUE(empty.SelectedItemCard()->GetCardSettings()->GetSpoiler());
    EXPECT_FALSE(empty.BuyButton()->Object().ActiveSelf());
}

TEST_F(ShopTest, APriceOverlayIsGreenWhenTheGoldCoversItAndRedWhenNot) {
    auto& card = container.Instantiate(CardTemplate<ItemCard>("Card"));
    world.Step();
    CardSettings& settings = *card.GetComponent<CardSettings>();
    struct Case {
        float gold;
        bool enough;
    };
    // The price is 120: 100 falls short, 150 covers it, and exactly 120 counts as enough. The
    // overlay stays in all three cases and only its colour changes.
    for (const Case c : {Case{100, false}, Case{150, true}, Case{120, true}}) {
        // The gold is set before the price, so the price is judged against the new balance.
        SetGold(c.gold);
        settings.SetPriceValue(120);
        EXPECT_EQ(settings.IsResourceEnough(), c.enough) << c.gold;
        EXPECT_TRUE(settings.IsBlocked());
        const platform::Color expected =
            c.enough ? CardSettings::ENOUGH_COLOR : CardSettings::NOT_ENOUGH_COLOR;
        EXPECT_EQ(settings.BlockColor().r, expected.r);
        EXPECT_EQ(settings.BlockColor().g, expected.g);
    }
    settings.SetAmountValue(3);
    settings.SetLevelValue(4);
    // Child 5 is Amount and child 3 is Price, by the order in BuildCardView.
    EXPECT_EQ(card.GetTransform().GetChild(5)->GetComponent<platform::Text>()->GetText(), "x3");
    EXPECT_EQ(card.GetTransform().GetChild(3)->GetComponent<platform::Text>()->GetText(), "120 $");
}

TEST_F(ShopTest, ACardsBusyWheelTurnsOverAFrozenGameAndStopsUprightWithThePicture) {
    auto& card = container.Instantiate(CardTemplate<ItemCard>("Card"));
    SceneObject& picture = *card.GetTransform().GetChild(0);
    auto& spinner = picture.AddComponent<platform::Spinner>();
    spinner.SetDegreesPerSecond(90);
    world.SetTimeScale(0);  // the wheel counts real time, as loading overlays freeze the game
    world.RunFor(0.5f);
    // 90 degrees a second for half a second is 45. The tolerance of 2 leaves room for time
    // advancing in whole frames.
    EXPECT_NEAR(picture.GetTransform().LocalEulerAngles().z, 45, 2);
    // Setting the picture ends the wait: it turns the spinner off and puts the rotation back to
    // exactly zero, or the picture would stay tilted at about 45 degrees.
    card.GetComponent<CardSettings>()->SetMainImageSprite(std::string("items/Bomb"));
    EXPECT_FALSE(spinner.Enabled());
    EXPECT_EQ(picture.GetTransform().LocalEulerAngles().z, 0);
    world.RunFor(0.5f);
    EXPECT_EQ(picture.GetTransform().LocalEulerAngles().z, 0) << "it stays upright";
    world.SetTimeScale(1);
}

TEST_F(ShopTest, ASectionButtonShowsOnlyItsSectionAndCloseLeaves) {
    auto& object = world.CreateObject("Shop");
    // Inactive until the parts are set, as the buttons are hooked up when the object becomes
    // active.
    object.SetActive(false);
    ShopButtons::Parts parts;
    auto button = [&](const char* name) {
        return &world.CreateObject(name, &object).AddComponent<platform::Button>();
    };
    parts.heroesButton = button("Heroes");
    parts.itemsButton = button("Items");
    parts.resourcesButton = nullptr;  // a missing button is fine
    parts.closeShopButton = button("Close");
    parts.heroesContent = &world.CreateObject("HeroesSection", &object);
    parts.itemsContent = &world.CreateObject("ItemsSection", &object);
    parts.resourcesContent = &world.CreateObject("ResourcesSection", &object);
    auto& shop = object.AddComponent<ShopButtons>();
    shop.SetParts(parts);
    auto& scenes = world.CreateObject("Scenes").AddComponent<Scenes>();
    int closed = 0;
    // The comparison adds 1 for the main menu and 0 for another scene, so a change to the wrong
    // scene leaves the count at 0.
    scenes.SceneChangedOnType.Add(
        &shop, "closed", [&closed](SceneType scene) { closed += scene == SceneType::MainMenu; });
    object.SetActive(true);
    world.Step();
    parts.itemsButton->OnSubmit();
    EXPECT_FALSE(parts.heroesContent->ActiveSelf());
    EXPECT_TRUE(parts.itemsContent->ActiveSelf());
    // The resources section is hidden along with the others even though it has no button of its
    // own.
    EXPECT_FALSE(parts.resourcesContent->ActiveSelf());
    parts.heroesButton->OnSubmit();
    EXPECT_TRUE(parts.heroesContent->ActiveSelf());
    EXPECT_FALSE(parts.itemsContent->ActiveSelf());
    parts.closeShopButton->OnSubmit();
    EXPECT_EQ(closed, 1) << "the close button goes to the main menu";
}

TEST_F(ShopTest, TheItemDescriptionFollowsThePreviewCardInTheCurrentLanguage) {
    // Lives on the stack of this test, while the world belongs to the fixture and outlasts it.
    // That is why the listening text has to be destroyed before the test returns.
    platform::LocalizationPackage localization;
    ASSERT_TRUE(localization.LoadLanguage(
        "English", R"({"INFO.Bomb": "Blows up", "INFO.LesserSlowingPotion": "Slows"})", nullptr));
    // Spanish has no text for LesserSlowingPotion, so the test goes back to Bomb before it changes
    // the language.
    ASSERT_TRUE(localization.LoadLanguage("Spanish", R"({"INFO.Bomb": "Explota"})", nullptr));
    ASSERT_TRUE(localization.SetCurrentLanguage("English"));
    ItemsContentBlock& block = MakeItemBlock();
    auto& object = world.CreateObject("Description", &block.Object());
    auto& shown = object.AddComponent<platform::Text>();
    auto& text = object.AddComponent<platform::LocalizedText>();
    text.Construct(&localization);
    auto& follower = block.Object().AddComponent<DescriptionFollower>();
    follower.SetBlock(&block);
    follower.SetText(&text);
    // The follower picks up the preview card's item during a frame, so each selection is followed
    // by a step.
    world.Step();
    EXPECT_EQ(shown.GetText(), "Blows up") << "the first item is on the preview card";

    SceneObject& row = *block.ItemCards().front()->Object().GetTransform().Parent();
    CardNamed<ItemCard>(row, "ItemCard - LesserSlowingPotion")->Select();
    world.Step();
    EXPECT_EQ(shown.GetText(), "Slows");
    CardNamed<ItemCard>(row, "ItemCard - Bomb")->Select();
    world.Step();
    ASSERT_TRUE(localization.SetCurrentLanguage("Spanish"));
    // No frame runs in between: the localized text reacts to the change of language itself,
    // without the follower.
    EXPECT_EQ(shown.GetText(), "Explota");
    world.Destroy(&object);  // before the translations it listens to
    // Destruction is completed by the step, which therefore has to happen while the translations
    // still exist.
    world.Step();
}

TEST_F(ShopTest, TheHeroPlateFollowsTheLanguageAndTheHerosLevelWhileItShows) {
    platform::LocalizationPackage localization;
    // The backslashes belong to the JSON, so the key itself contains plain quotes around LEVEL.
    ASSERT_TRUE(localization.LoadLanguage(
        "English", R"({"HERO.Mushembo": "Mushembo", "Text/\"LEVEL\" Abbr. Text": "Lv"})", nullptr));
    ASSERT_TRUE(localization.LoadLanguage(
        "Russian", R"({"HERO.Mushembo": "Мушембо", "Text/\"LEVEL\" Abbr. Text": "ур."})", nullptr));
    ASSERT_TRUE(localization.SetCurrentLanguage("English"));
    std::shared_ptr<HeroAsset> hero;
    // Searched by name, because the place of a hero in the list depends on ownership and price.
    for (const auto& each : content->HeroAssets())
        if (each->TypeName() == "Mushembo") hero = each;
    ASSERT_NE(hero, nullptr);
    hero->SetLevel(3);

    auto& object = world.CreateObject("HeroPlate");
    auto& shown = object.AddComponent<platform::Text>();
    auto& plate = object.AddComponent<HeroPlate>();
    // The text and the hero are set before the translations arrive, so Construct can write the
    // full line at once. It is checked without running a frame.
    plate.SetText(&shown);
    plate.SetHeroAsset(hero);
    plate.Construct(&localization);
    EXPECT_EQ(shown.GetText(), "Mushembo  ·  3 Lv");

    ASSERT_TRUE(localization.SetCurrentLanguage("Russian"));
    EXPECT_EQ(shown.GetText(), "Мушембо  ·  3 ур.");
    hero->SetLevel(4);
    EXPECT_EQ(shown.GetText(), "Мушембо  ·  4 ур.") << "a level gained shows at once";

    // Hidden it does not listen; shown again it catches up.
    object.SetActive(false);
    ASSERT_TRUE(localization.SetCurrentLanguage("English"));
    // The old line staying in place is the proof that a hidden plate has stopped listening.
    EXPECT_EQ(shown.GetText(), "Мушембо  ·  4 ур.");
    object.SetActive(true);
    EXPECT_EQ(shown.GetText(), "Mushembo  ·  4 Lv");

    // Once the plate is gone, a change of language or level reaches nobody.
    world.Destroy(&object);
    world.Step();
    // There is nothing left to compare. The test passes if neither call reaches the destroyed
    // plate, while the hero and the translations are still alive to send their events.
    ASSERT_TRUE(localization.SetCurrentLanguage("Russian"));
    hero->SetLevel(5);
}

}  // namespace
}  // namespace sg::test
