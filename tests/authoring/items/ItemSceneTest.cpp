// The items as the program builds them: every item's template, and the item buttons of a new
// player's run on the real content.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "authoring/ItemTemplates.h"
#include "authoring/SceneTestWorld.h"
#include "data/ItemAsset.h"
#include "items/AbilityCooldownPotion.h"
#include "items/BombItem.h"
#include "items/EnergyPotion.h"
#include "items/HealingPotion.h"
#include "items/ItemActivator.h"
#include "items/PotionOfSpeed.h"
#include "items/SlowingPotion.h"
#include "platform/engine/World.h"
#include "platform/render/RenderBackends.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "units/abilities/InfluenceEffect.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroState.h"

namespace sg::authoring {
namespace {

// Checks items first as bare templates and then in a running game. The table test instantiates the
// template of each listed item type in a plain world and compares the component's class, picture,
// throw time and effect. The run test starts the full scene, reads the item buttons a new player
// gets, and follows one healing potion from button press to restored health.
TEST(ItemTemplatesTest, EachItemTypeGetsTheClassThatNamesIt) {
    struct Case {
        ItemType type;
        // A reference, because std::type_info can't be copied; typeid results live until the
        // program ends.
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
        // Names the item type in each failure, since all cases share the same checks.
        SCOPED_TRACE(std::string(ToString(c.type)));
        const auto tmpl = MakeItemTemplate(c.type, {});
        EXPECT_EQ(tmpl.Name(), std::string(ToString(c.type)) + "Item");
        auto& object = world.Instantiate(tmpl);
        Item* item = object.GetComponent<Item>();
        ASSERT_NE(item, nullptr);
        // The lookup goes through the base class, while typeid on the dereferenced pointer gives
        // the exact class, so even a subclass of the expected one would fail.
        EXPECT_EQ(typeid(*item), c.item);
        EXPECT_NE(item->Image(), nullptr);
        EXPECT_GT(item->ThrowDuration(), 0.f);
        EXPECT_TRUE(item->EffectType().has_value());
        // Compared both ways: an item that should carry no effect fails if it has one.
        EXPECT_EQ(item->InfluenceEffect().Valid(), c.carriesEffect);
        if (c.carriesEffect) {
            // The effect is a template too, so it takes an instance to see its component.
            auto& effect = world.Instantiate(item->InfluenceEffect());
            EXPECT_NE(effect.GetComponent<InfluenceEffect>(), nullptr);
        }
        if (auto* potion = dynamic_cast<HealingPotion*>(item))
            EXPECT_GT(potion->RestoreHealthValue(), 0.f);
    }
}

class ItemRunTest : public test::SceneTestWorld {};

TEST_F(ItemRunTest, ANewPlayerThrowsAStarterPotionFromItsButton) {
    Start();
    Frames(3);
    std::vector<std::string> names;
    ItemActivator* healing = nullptr;
    for (auto* activator : game->GetWorld().FindComponents<ItemActivator>()) {
        ASSERT_NE(activator->CurrentItemAsset(), nullptr);
        names.emplace_back(activator->CurrentItemAsset()->TypeName());
        EXPECT_EQ(activator->Object().GetComponentInChildren<platform::Text>()->GetText(), "3");
        if (names.back() == "GreaterHealingPotion") healing = activator;
    }
    // The order counts as well as the names, because whole vectors are compared.
    EXPECT_EQ(names, (std::vector<std::string>{"GreaterHealingPotion", "EnergyPotion", "Bomb"}));
    ASSERT_NE(healing, nullptr);

    HeroState* hero = Hero::Instance()->HeroState();
    hero->TakeDamage(3, nullptr, std::nullopt, false);
    // Health is read back after the hit instead of computed, so the final check holds whatever
    // part of the 3 damage got through.
    const float hurt = hero->Health();
    healing->ActivatorButton()->OnSubmit();
    // No frame runs between the press and these checks: the amount and its label must drop from 3
    // to 2 at once.
    EXPECT_EQ(healing->CurrentItemAsset()->Amount(), 2);
    EXPECT_EQ(healing->Object().GetComponentInChildren<platform::Text>()->GetText(), "2");
    ASSERT_EQ(game->GetWorld().FindComponents<HealingPotion>().size(), 1u);
    // Gives the thrown potion sixty frames to land and heal before health is compared.
    Frames(60);
    EXPECT_FLOAT_EQ(hero->Health(),
                    hurt + ValuesOf(ItemType::GreaterHealingPotion).restoreHealthValue);
}

}  // namespace
}  // namespace sg::authoring
