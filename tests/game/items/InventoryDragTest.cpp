// Lifting an item card by holding it and dropping it on an inventory slot, on a small screen of
// one scrolling card row and two slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/IGameContentService.h"
#include "data/ItemAsset.h"
#include "game/items/ItemsFixture.h"
#include "items/CardImageDragHandler.h"
#include "items/CardSettings.h"
#include "items/InventorySlot.h"
#include "items/InventorySlots.h"
#include "items/ItemActivator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "services/InventoryData.h"
#include "services/ui/ItemCard.h"
#include "services/ui/ShopCanvas.h"

namespace sg::test {
namespace {

// Each test presses, holds and moves a pointer over the small canvas that SetUp builds, then looks
// at the lifted picture, the hold ring and the slot records. A press goes to the card's drag
// handler, which lifts the picture once the hold is long enough; a release over a slot hands the
// item to that slot, and the change is saved. The save double only counts inventory writes, so the
// records read back change through the list that copies of InventoryData share. Holding takes game
// time, so a test has to step the world for it.
struct InventorySave : ItemsSave {
    InventoryData inventory;
    int inventoryWrites = 0;
    InventoryData LocalInventoryData() const override { return inventory; }
    const ISavingData& SaveData(const ISavingData& data) override {
        if (data.GetSavingData() == ISavingData::SavingData::Inventory) ++inventoryWrites;
        return ItemsSave::SaveData(data);
    }
};

// Only the two asset lists carry data; the other calls do nothing or answer null.
struct Content : IGameContentService {
    std::vector<std::shared_ptr<HeroAsset>> heroes;
    std::vector<std::shared_ptr<ItemAsset>> items;
    const std::vector<std::shared_ptr<HeroAsset>>& HeroAssets() const override { return heroes; }
    const std::vector<std::shared_ptr<ItemAsset>>& ItemAssets() const override { return items; }
    void ActivateAndSortingLists() override {}
    std::shared_ptr<HeroAsset> GetAssetHeroByTypeName(std::string_view) const override {
        return nullptr;
    }
    void PurchaseHero(int) override {}
    void SetCurrentHero(int) override {}
};

class InventoryDragTest : public platform::test::UiFixture {
protected:
    void SetUp() override {
        canvasObject->AddComponent<ShopCanvas>();
        // This loop fixes the list order the tests rely on: items[0] is the healing potion shown
        // on the card, items[1] the bomb used by the picker test.
        for (const char* name : {"GreaterHealingPotion", "Bomb"}) {
            save.AddItem(name, 2);
            ItemAssetContent c;
            c.itemName = name;
            c.itemType =
                std::string(name) == "Bomb" ? ItemType::Bomb : ItemType::GreaterHealingPotion;
            auto item = std::make_shared<ItemAsset>(c);
            item->Construct(&save);
            content.items.push_back(item);
        }
        // One record per slot built below, both holding the empty marker, which the picker test
        // reads back as the text "null".
        save.inventory.InventorySaveDatas->assign(2, {InventorySaveData::EMPTY_SLOT});

        // The card row: a viewport at the top with a content wider than it.
        auto& viewport = MakePanel("Row", {0, 250}, {600, 240});
        row = &viewport.Object().AddComponent<platform::ScrollRect>();
        auto& rowContent = MakeRect("Cards", {0, 0}, {1400, 220}, &viewport.Object());
        row->SetContent(&rowContent);
        row->SetVertical(false);
        // Without inertia the row stops with the pointer, and unrestricted movement does not pull
        // it back to an edge, so the swipe test can compare positions right after the release.
        row->SetInertia(false);
        row->SetMovementType(platform::ScrollMovement::Unrestricted);

        auto& card = MakePanel("ItemCard - GreaterHealingPotion", {-400, 0}, {200, 200},
                               &rowContent.Object());
        auto& settings = card.Object().AddComponent<CardSettings>();
        CardSettings::Parts parts;
        parts.mainImage = card.Object().GetComponent<platform::UiImage>();
        settings.SetParts(parts);
        itemCard = &card.Object().AddComponent<ItemCard>();
        auto& ring = MakeRect("HoldRing", {0, 0}, {220, 220}, &card.Object());
        ringImage = &ring.Object().AddComponent<platform::UiImage>();
        // The ring lies over the card and is larger, 220 against 200, so as a raycast target it
        // could catch the press meant for the card.
        ringImage->SetRaycastTarget(false);
        ringImage->SetType(platform::ImageType::Filled);
        ringImage->SetFillAmount(0);
        auto& layer = world.CreateObject("Lifted", &card.Object());
        layer.AddComponent<platform::RectTransform>();
        // A canvas with its own sort order lets the picture be drawn above the row and the slots
        // while it is dragged.
        layer.AddComponent<platform::Canvas>().SetSortOrder(50);
        auto& picture = MakeRect("Picture", {0, 0}, {200, 200}, &layer);
        picture.Object().AddComponent<platform::UiImage>();
        picture.Object().AddComponent<platform::CanvasGroup>();
        lifted = &picture.Object().AddComponent<CardImageDrag>();
        lifted->SetImage(picture.Object().GetComponent<platform::UiImage>());
        drag = &card.Object().AddComponent<CardImageDragHandler>();
        drag->SetParts(true, &settings, lifted, ringImage);
        // A drag that starts on the card reaches the card's handler, which needs the row to pass a
        // swipe on to it.
        drag->SetScrollRect(row);
        // The layer stays active and only the picture is switched off: PictureLifted reads the
        // picture's own flag, and an inactive parent would keep it hidden even with that flag on.
        layer.SetActive(true);
        picture.Object().SetActive(false);

        // The slots at the bottom, in a row that saves.
        std::vector<InventorySlot*> slotList;
        for (int i = 0; i < 2; ++i) {
            // The centres are at x = -150 and x = 150; with a width of 200 that leaves a gap of
            // 100, so a drop on one centre cannot touch the other slot.
            auto& slot =
                MakePanel("Slot" + std::to_string(i), {-150.f + 300.f * i, -300}, {200, 200});
            slot.Object().AddComponent<ItemActivator>();
            slotList.push_back(&slot.Object().AddComponent<InventorySlot>());
            slotRects.push_back(&slot);
        }
        auto& slotsObject = world.CreateObject("InventorySlots", canvasObject);
        slots = &slotsObject.AddComponent<InventorySlots>();
        slots->Construct(&save, &content);
        slots->SetSlots(slotList);
        world.Step();
        itemCard->UpdateCard(content.items[0]);
        world.Step();
    }

    // Steps whole frames of 1/60 s until the time is covered, so a wait is rounded up: 0.1 s takes
    // at least six frames. The hold tests keep about 0.1 s away from the three-second mark for
    // that reason.
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60.f) world.Step(1.f / 60.f);
    }
    platform::Vec2 CardPoint() const {
        return itemCard->Object().GetComponent<platform::RectTransform>()->ScreenRect().Center();
    }
    bool PictureLifted() const { return lifted->Object().ActiveSelf(); }

    LogJournal journal;
    // Declared after the journal it writes to, so it is destroyed first.
    platform::ScopedLogSink sink{journal};
    InventorySave save;
    Content content;
    platform::ScrollRect* row = nullptr;
    ItemCard* itemCard = nullptr;
    platform::UiImage* ringImage = nullptr;
    CardImageDrag* lifted = nullptr;
    CardImageDragHandler* drag = nullptr;
    InventorySlots* slots = nullptr;
    std::vector<platform::RectTransform*> slotRects;
};

TEST_F(InventoryDragTest, HoldingLiftsThePictureThreeSecondsAfterThePress) {
    Down(CardPoint());
    Wait(1.5f);
    EXPECT_FALSE(PictureLifted());
    EXPECT_GT(ringImage->FillAmount(), 0.f) << "the ring fills from the first second on";
    EXPECT_LT(ringImage->FillAmount(), 1.f);
    // 1.5 + 1.4 = 2.9 s, still short of the lift; the next 0.2 s takes the hold past it.
    Wait(1.4f);
    EXPECT_FALSE(PictureLifted());
    Wait(0.2f);
    EXPECT_TRUE(PictureLifted());
    EXPECT_TRUE(drag->IsDrag());
    EXPECT_FLOAT_EQ(ringImage->FillAmount(), 0.f);
    EXPECT_EQ(lifted->Image()->GetSprite(),
              itemCard->Object().GetComponent<platform::UiImage>()->GetSprite());
}

TEST_F(InventoryDragTest, LettingGoEarlyEmptiesTheRingAndLiftsNothing) {
    Down(CardPoint());
    Wait(2.0f);
    const float held = ringImage->FillAmount();
    ASSERT_GT(held, 0.3f);
    Up(CardPoint());
    EXPECT_TRUE(journal.Has("ItemCard - GreaterHealingPotion: press cenceled"));
    // The ring drains over several frames: after 0.1 s it is lower than at the release but not
    // empty, after 0.3 s it is at zero.
    Wait(0.1f);
    EXPECT_GT(ringImage->FillAmount(), 0.f);
    EXPECT_LT(ringImage->FillAmount(), held);
    Wait(0.2f);
    EXPECT_FLOAT_EQ(ringImage->FillAmount(), 0.f);
    // About 4.3 s have passed since the press by the end of this wait, so a hold timer left
    // running would have lifted the picture.
    Wait(2.0f);
    EXPECT_FALSE(PictureLifted());
}

TEST_F(InventoryDragTest, ASwipeBeforeTheLiftScrollsTheRow) {
    const platform::Vec2 start = row->Content()->AnchoredPosition();
    const platform::Vec2 from = CardPoint();
    Down(from);
    // Six moves of 40 take the pointer 240 to the left. The check below asks for only a little
    // over 100, which leaves room for movement used up before the drag is recognised.
    for (int i = 1; i <= 6; ++i) Move(from + platform::Vec2{-40.f * i, 0});
    Up(from + platform::Vec2{-240, 0});
    EXPECT_LT(row->Content()->AnchoredPosition().x, start.x - 100) << "the row moved left";
    Wait(3.5f);
    EXPECT_FALSE(PictureLifted());
    EXPECT_EQ(save.inventoryWrites, 0);
}

TEST_F(InventoryDragTest, ALiftedCardDroppedOnSlotsFillsThemAndSaves) {
    // Dropped twice, on both slots: the item is saved in both records.
    for (platform::RectTransform* slot : slotRects) {
        const platform::Vec2 from = CardPoint();
        Down(from);
        Wait(3.1f);
        ASSERT_TRUE(PictureLifted());
        const platform::Vec2 to = slot->ScreenRect().Center();
        // The last step has i / 5 = 1 and lands on the slot's centre, so the release happens over
        // the slot.
        for (int i = 1; i <= 5; ++i) Move(platform::Vec2::Lerp(from, to, i / 5.f));
        Up(to);
        EXPECT_FALSE(PictureLifted());
    }
    const auto& records = *save.inventory.InventorySaveDatas;
    EXPECT_EQ(records[0].inventoryElement, "GreaterHealingPotion");
    EXPECT_EQ(records[1].inventoryElement, "GreaterHealingPotion");
    EXPECT_EQ(save.inventoryWrites, 2);
    EXPECT_EQ(slots->Slots()[1]->CurrentItemAsset(), content.items[0]);
}

TEST_F(InventoryDragTest, PickingACardThenASlotFillsItWithoutDragging) {
    auto& picker = canvasObject->AddComponent<InventoryItemPicker>();
    // A refused placing must not write either, which is why the count at the end is 1.
    EXPECT_FALSE(picker.Place(*slots->Slots()[0])) << "nothing picked yet";
    picker.Pick(content.items[1]);
    EXPECT_TRUE(picker.Place(*slots->Slots()[1]));
    EXPECT_EQ((*save.inventory.InventorySaveDatas)[1].inventoryElement, "Bomb");
    EXPECT_EQ((*save.inventory.InventorySaveDatas)[0].inventoryElement, "null");
    EXPECT_EQ(save.inventoryWrites, 1);
}

}  // namespace
}  // namespace sg::test
