// The items as the program builds them: every item's template, and the item buttons of a new
// player's run on the real content.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "authoring/ItemTemplates.h"
#include "authoring/ProjectServices.h"
#include "authoring/SceneTestWorld.h"
#include "data/ItemAsset.h"
#include "items/AbilityCooldownPotion.h"
#include "items/BombItem.h"
#include "items/EnergyPotion.h"
#include "items/HealingPotion.h"
#include "items/InventorySlot.h"
#include "items/InventorySlots.h"
#include "items/ItemActivator.h"
#include "items/PotionOfSpeed.h"
#include "items/SlowingPotion.h"
#include "platform/engine/World.h"
#include "platform/render/RenderBackends.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ISaveService.h"
#include "services/InventoryData.h"
#include "services/SaveService.h"
#include "services/SceneType.h"
#include "units/abilities/InfluenceEffect.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroState.h"

namespace sg::authoring {
namespace {

TEST(ItemTemplatesTest, EachItemTypeGetsTheClassThatNamesIt) {
    struct Case {
        ItemType type;
        const std::type_info& item;
        bool carriesEffect;
    };
    const Case cases[] = {
        {ItemType::GreaterHealingPotion, typeid(HealingPotion), false},
        {ItemType::LesserHealingPotion, typeid(HealingPotion), false},
        {ItemType::GreaterSlowingPotion, typeid(SlowingPotion), true},
        {ItemType::LesserSlowingPotion, typeid(SlowingPotion), true},
        {ItemType::EnergyPotion, typeid(EnergyPotion), false},
        {ItemType::Bomb, typeid(BombItem), false},
        {ItemType::AbilityCooldownPotion, typeid(AbilityCooldownPotion), true},
        {ItemType::PotionOfSpeed, typeid(PotionOfSpeed), true},
    };
    platform::World world;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)));
        const auto tmpl = MakeItemTemplate(c.type, {});
        EXPECT_EQ(tmpl.Name(), std::string(ToString(c.type)) + "Item");
        auto& object = world.Instantiate(tmpl);
        Item* item = object.GetComponent<Item>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(typeid(*item), c.item);
        EXPECT_NE(item->Image(), nullptr);
        EXPECT_GT(item->ThrowDuration(), 0.f);
        EXPECT_TRUE(item->EffectType().has_value());
        EXPECT_EQ(item->InfluenceEffect().Valid(), c.carriesEffect);
        if (c.carriesEffect) {
            auto& effect = world.Instantiate(item->InfluenceEffect());
            EXPECT_NE(effect.GetComponent<InfluenceEffect>(), nullptr);
        }
        if (auto* potion = dynamic_cast<HealingPotion*>(item)) {
            EXPECT_GT(potion->RestoreHealthValue(), 0.f);
        }
    }
}

class ItemRunTest : public test::SceneTestWorld {
protected:
    /// Saves the slots as the inventory screen does and starts a new run once the write is in.
    /// The run's own reloads (spawner, skill tree) are let finish first: a reload still under
    /// way when the record is written would bring the older record back.
    void SetSlots(std::vector<std::string> names) {
        Frames(10);
        ISaveService& save = game->Project().SaveService();
        auto& records = *save.LocalInventoryData().InventorySaveDatas;
        records.clear();
        for (auto& name : names) records.push_back({std::move(name)});
        save.SaveData(save.LocalInventoryData());
        Frames(1);
        game->GetWorld().LoadScene(static_cast<int>(SceneType::Game));
    }
};

/// The run's item buttons are the inventory slots, filled from the saved record.
std::vector<InventorySlot*> SlotRow(platform::World& world) {
    auto* row = world.FindComponent<InventorySlots>();
    return row ? row->Slots() : std::vector<InventorySlot*>{};
}

TEST_F(ItemRunTest, SlotsShowEachHeldItemOnceInItsFirstSlot) {
    Start();
    Frames(3);
    const auto fresh = SlotRow(game->GetWorld());
    ASSERT_EQ(fresh.size(), 3u);
    for (InventorySlot* slot : fresh) {
        EXPECT_EQ(slot->CurrentItemAsset(), nullptr);
        EXPECT_FALSE(slot->Object().ActiveSelf()) << "a new player's slots are empty and hidden";
    }

    struct Case {
        std::vector<std::string> records;
        std::vector<const char*> shown;  // the item each slot shows, nullptr when hidden
    };
    const Case cases[] = {
        // The same item twice shows once, in its first slot.
        {{"GreaterHealingPotion", "GreaterHealingPotion", "Bomb"},
         {"GreaterHealingPotion", nullptr, "Bomb"}},
        // An item the player has none of, and a name the content does not know, are hidden.
        {{"LesserHealingPotion", "EnergyPotion", "NoSuchPotion"},
         {nullptr, "EnergyPotion", nullptr}},
    };
    for (const Case& c : cases) {
        SetSlots(c.records);
        Frames(3);
        const auto slots = SlotRow(game->GetWorld());
        ASSERT_EQ(slots.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(c.records[i] + " in slot " + std::to_string(i));
            EXPECT_EQ(slots[i]->Object().ActiveSelf(), c.shown[i] != nullptr);
            if (c.shown[i]) {
                EXPECT_EQ(slots[i]->CurrentItemAsset()->TypeName(), c.shown[i]);
            }
        }
    }
}

TEST_F(ItemRunTest, APotionIsThrownFromTheSlotItWasPutIn) {
    Start();
    Frames(3);
    SetSlots({"Bomb", "GreaterHealingPotion", "null"});
    Frames(8);
    InventorySlot* slot = SlotRow(game->GetWorld()).at(1);
    ItemActivator* healing = slot->Activator();
    ASSERT_NE(healing, nullptr);
    ASSERT_NE(healing->CurrentItemAsset(), nullptr);
    EXPECT_EQ(healing->CurrentItemAsset()->TypeName(), "GreaterHealingPotion");
    EXPECT_EQ(healing->Object().GetComponentInChildren<platform::Text>()->GetText(), "3");

    HeroState* hero = Hero::Instance()->HeroState();
    hero->TakeDamage(3, nullptr, std::nullopt, false);
    const float hurt = hero->Health();
    healing->ActivatorButton()->OnSubmit();
    EXPECT_EQ(healing->CurrentItemAsset()->Amount(), 2);
    EXPECT_EQ(healing->Object().GetComponentInChildren<platform::Text>()->GetText(), "2");
    ASSERT_EQ(game->GetWorld().FindComponents<HealingPotion>().size(), 1u);
    Frames(60);
    EXPECT_FLOAT_EQ(hero->Health(),
                    hurt + ValuesOf(ItemType::GreaterHealingPotion).restoreHealthValue);
}

}  // namespace
}  // namespace sg::authoring
