// The thrown items: the throw and its timing, each item's effect, and the item buttons.
#include <gtest/gtest.h>

#include "core/GameSceneEvents.h"
#include "game/SimpleEffectTemplate.h"
#include "game/items/ItemSceneFixture.h"
#include "items/AbilityCooldownPotion.h"
#include "items/EnergyPotion.h"
#include "items/HealingPotion.h"
#include "items/ItemActivator.h"
#include "items/ItemActivators.h"
#include "items/PotionOfSpeed.h"
#include "items/SlowingPotion.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "units/abilities/Ability.h"
#include "units/abilities/SimpleInfluenceEffect.h"

namespace sg::test {
namespace {

// Throws consumable items at a real hero and follows them from the throw to their removal, then
// covers the buttons that spend and throw them. ThrowItem creates an item from a template, and the
// item takes effect once its throw time has run out, so each test runs the world past that time
// before it looks at the hero, the abilities or the spawner event. The button tests add items to
// the save and the content list, bind them to buttons and count the thrown objects in the world.
class ItemsTest : public ItemSceneFixture {};

TEST_F(ItemsTest, AThrowRisesTurnsThenTakesEffectOnceAndGoesThreeSecondsLater) {
    heroState->TakeDamage(50, nullptr, std::nullopt, false);
    auto& potion = ThrowItem<HealingPotion>(ItemTemplate<HealingPotion>(
        "Heal", Throw(0.5f, 2.f), [](HealingPotion& p) { p.SetRestoreHealthValue(30); }));
    // The Ref turns empty when the object is destroyed, which the end of the test checks. The
    // plain reference potion must not be used after that.
    platform::Ref<platform::SceneObject> object(potion.Object());
    EXPECT_EQ(potion.Hero(), hero);  // injected by the factory's container

    // The throw takes 0.5 s. The checks fall at 0.25 s (in flight), 0.6 s (landed, 50 + 30 = 80
    // health), 1.1 s (faded), 3.5 s (still there) and 3.7 s (gone).
    Run(0.25f);
    EXPECT_FALSE(potion.IsActivated());
    EXPECT_FLOAT_EQ(heroState->Health(), 50);
    EXPECT_GT(object->GetTransform().LocalPosition().y, 0.f);

    Run(0.35f);
    ASSERT_TRUE(potion.IsActivated());
    EXPECT_FLOAT_EQ(heroState->Health(), 80);
    EXPECT_NEAR(object->GetTransform().LocalPosition().y, 2.f, 1e-4f);
    EXPECT_NEAR(object->GetTransform().LocalEulerAngles().z, 180.f, 1e-3f);
    EXPECT_EQ(heroState->DamagerObject(), object.Get());

    Run(0.5f);  // the picture has faded out; the heal did not repeat
    EXPECT_FLOAT_EQ(potion.Image()->GetColor().a, 0.f);
    EXPECT_FLOAT_EQ(heroState->Health(), 80);
    Run(2.4f);
    EXPECT_TRUE(object);
    Run(0.2f);
    EXPECT_FALSE(object);
}

class TestAbility : public Ability {
public:
    // Goes straight into the base class's routine, so the ability does nothing but run for its
    // duration and then wait for its cooldown.
    void ActiveAbility() override { StartActiveAbilityRoutine(); }
};

TEST_F(ItemsTest, TheEnergyPotionRechargesWaitingAbilitiesButLeavesAnActiveOneAlone) {
    auto ability = [](float duration) {
        return platform::ObjectTemplate("Ability", [duration](platform::SceneObject& root) {
            root.AddComponent<TestAbility>().Setup({AbilityType::None, "", duration, 5});
        });
    };
    // The durations put the two abilities in different states when the potion lands: the main one,
    // with 10 s, is still running, while the additional one, with 0.1 s, ended long before and is
    // waiting.
    Ability* main = heroCombat->AddAbility(ability(10), AbilityOrder::Main);
    Ability* additional = heroCombat->AddAbility(ability(0.1f), AbilityOrder::Additional);
    ASSERT_TRUE(main && additional);
    world.Step();
    heroCombat->ActiveAbility(AbilityOrder::Additional);
    Run(0.5f);  // over: now waiting five kills
    heroCombat->ActiveAbility(AbilityOrder::Main);
    world.Step();
    ASSERT_TRUE(main->IsActive());
    ASSERT_FALSE(additional->IsReady());

    ThrowItem<EnergyPotion>(ItemTemplate<EnergyPotion>("Energy", Throw(0.2f)));
    Run(0.4f);
    EXPECT_TRUE(additional->IsReady());
    // A recharged ability reads its full cooldown of 5, so the value counts up towards ready, not
    // down to zero.
    EXPECT_EQ(additional->GetCooldown(), 5);
    EXPECT_TRUE(main->IsActive());
    EXPECT_FALSE(main->IsReady());
}

TEST_F(ItemsTest, BuffPotionsPutACopyOfTheirEffectOnTheHeroWithTheItemAsSource) {
    Item::Settings s = Throw(0.2f);
    s.influenceEffect = SimpleEffectTemplate(
        "Absorption", SimpleInfluenceEffectType::DamageAbsorptionChange, 20, 2);
    auto& cooldown = ThrowItem<AbilityCooldownPotion>(ItemTemplate<AbilityCooldownPotion>("C", s));
    auto& speed = ThrowItem<PotionOfSpeed>(ItemTemplate<PotionOfSpeed>("S", s));
    // Both throws land at about 0.2 s, and the two copies of 20 add up to 40 instead of replacing
    // each other. The later 2 s bring the clock to 2.4 s, by which time both have run out.
    Run(0.4f);
    EXPECT_FLOAT_EQ(heroState->DamageAbsorption(), 40);
    ASSERT_EQ(heroState->UnderInfluenceEffects().size(), 2u);
    EXPECT_EQ(heroState->UnderInfluenceEffects()[0]->Source(), &cooldown.Object());
    EXPECT_EQ(heroState->UnderInfluenceEffects()[1]->Source(), &speed.Object());
    Run(2.f);
    EXPECT_FLOAT_EQ(heroState->DamageAbsorption(), 0);

    // Without a hero the effect has nowhere to go: reported, and the item carries on.
    auto& lost = ThrowItem<PotionOfSpeed>(ItemTemplate<PotionOfSpeed>("S", s));
    // The factory has already injected the hero, so he is taken away again here, before the item
    // lands and looks for him.
    lost.Construct(nullptr);
    Run(0.4f);
    EXPECT_TRUE(lost.IsActivated());
    EXPECT_TRUE(scene.journal.Has("Target dont Found"));
}

struct SpreadListener {
    std::vector<platform::Ref<InfluenceEffect>> received;
    void On(EnemySpawnerUnderInfluenceEvent& e) { received.push_back(e.InfluenceEffect); }
};

TEST_F(ItemsTest, TheSlowingPotionHandsItsSlowDownToTheSpawner) {
    SpreadListener listener;
    GlobalEventService::AddListener<EnemySpawnerUnderInfluenceEvent>(&listener,
                                                                     &SpreadListener::On);
    Item::Settings s = Throw(0.2f);
    s.influenceEffect =
        SimpleEffectTemplate("Slow", SimpleInfluenceEffectType::EnemyMovementChange, 30, 4);
    auto& potion = ThrowItem<SlowingPotion>(ItemTemplate<SlowingPotion>("Slow", s));
    Run(0.4f);
    // The listener lives on this function's stack and was registered by address. It is removed
    // before the ASSERT lines, because a failing ASSERT returns at once and would leave the event
    // service with a dangling pointer.
    GlobalEventService::RemoveListener<EnemySpawnerUnderInfluenceEvent>(&listener,
                                                                        &SpreadListener::On);
    ASSERT_EQ(listener.received.size(), 1u);
    InfluenceEffect* carried = listener.received[0].Get();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->Source(), &potion.Object());
    EXPECT_TRUE(carried->OriginTemplate() == s.influenceEffect);  // the spawner copies from it
    // The effect is meant for enemies, so the hero must not receive a copy.
    EXPECT_TRUE(heroState->UnderInfluenceEffects().empty());
}

/// A button as the authoring code builds it: a rect with the button, the picture and the count.
platform::ObjectTemplate ButtonTemplate() {
    return platform::ObjectTemplate("ItemButton", [](platform::SceneObject& root) {
        root.AddComponent<platform::RectTransform>();
        root.AddComponent<platform::Button>();
        auto& image = root.AddComponent<platform::UiImage>();
        auto& text = root.GetWorld().CreateObject("Amount", &root).AddComponent<platform::Text>();
        root.AddComponent<ItemActivator>().SetViews(&image, &text);
    });
}

// Adds what the buttons need: items that are both in the content list and in the save, a button
// made through the container, and a count of thrown items.
class ItemButtonsTest : public ItemsTest {
protected:
    std::shared_ptr<ItemAsset> AddItem(ItemType type, int amount, const char* itemTemplate) {
        ItemAssetContent c;
        c.itemType = type;
        c.itemTemplate = itemTemplate;
        c.mainSprite = "items/x";
        auto item = std::make_shared<ItemAsset>(c);
        item->Construct(&save);
        // The save keeps the amount under the type's name. An amount of 0 is allowed and gives an
        // item that is known but not owned.
        save.AddItem(std::string(ToString(type)), amount);
        content.items.push_back(item);
        return item;
    }
    ItemActivator& MakeButton() {
        auto& object = container.Instantiate(ButtonTemplate());
        world.Step();
        return *object.GetComponent<ItemActivator>();
    }
    int Thrown() const {
        int n = 0;
        // Thrown items are root objects, so the children need no search. The comparison adds 1 for
        // each root with an Item component.
        for (auto* o : world.Roots()) n += o->GetComponent<Item>() != nullptr;
        return n;
    }
};

TEST_F(ItemButtonsTest, APressSpendsOneAndThrowsItUntilNoneIsLeft) {
    templates.Register(ItemTemplate<HealingPotion>("HealItem", Throw(0.2f)));
    auto potion = AddItem(ItemType::LesserHealingPotion, 1, "HealItem");
    int saves = 0;
    potion->ItemOnUpdate.Add(&save, &saves, [&saves] { ++saves; });

    ItemActivator& activator = MakeButton();
    platform::Button* button = activator.ActivatorButton();
    button->OnSubmit();  // not bound yet: not interactable, nothing happens
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(Thrown(), 0);

    activator.SetItemAsset(potion);
    auto* text = activator.Object().GetComponentInChildren<platform::Text>();
    EXPECT_EQ(text->GetText(), "1");
    button->OnSubmit();
    EXPECT_EQ(potion->Amount(), 0);
    EXPECT_EQ(text->GetText(), "0");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Thrown(), 1);

    // The amount is 0 now, so this press must stop before the update signal and the throw; both
    // counts stay at 1.
    button->OnSubmit();  // still there and pressable, but nothing is left
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(potion->Amount(), 0);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Thrown(), 1);
}

TEST_F(ItemButtonsTest, AnItemWithoutATemplateIsNotSpent) {
    auto bomb = AddItem(ItemType::Bomb, 2, "NoSuchTemplate");
    ItemActivator& activator = MakeButton();
    activator.SetItemAsset(bomb);
    // The template name was not registered, so no item can be created. The amount must stay at 2,
    // since otherwise the player would pay for a throw that did not happen.
    activator.Use();
    EXPECT_EQ(bomb->Amount(), 2);
    EXPECT_EQ(Thrown(), 0);
    EXPECT_TRUE(scene.journal.Has("no object template \"NoSuchTemplate\""));
}

TEST_F(ItemButtonsTest, OwnedItemsGetButtonsInContentOrderUpToTheLimit) {
    AddItem(ItemType::GreaterHealingPotion, 3, "");
    AddItem(ItemType::LesserHealingPotion, 0, "");
    AddItem(ItemType::EnergyPotion, 2, "");
    AddItem(ItemType::Bomb, 1, "");
    AddItem(ItemType::PotionOfSpeed, 5, "");

    auto& row = world.CreateObject("ItemActivators");
    world.CreateObject("Leftover", &row);
    auto& activators = row.AddComponent<ItemActivators>();
    activators.SetItemActivatorButtonTemplate(ButtonTemplate());
    // The row is created directly in the world, not by the container, so its dependencies have to
    // be injected by hand before the first step.
    container.InjectTree(row);
    world.Step();
    world.Step();

    std::vector<std::string> bound;
    for (auto* child : row.GetTransform().Children())
        if (auto* a = child->GetComponent<ItemActivator>()) {
            bound.emplace_back(a->CurrentItemAsset()->TypeName());
            EXPECT_TRUE(a->IsReady());
        }
    EXPECT_EQ(row.GetTransform().ChildCount(), 3);  // the leftover child is gone
    // The lesser potion has an amount of 0 and is passed over without using up a place. Three
    // buttons are the limit, so PotionOfSpeed gets none although five are owned.
    EXPECT_EQ(bound, (std::vector<std::string>{"GreaterHealingPotion", "EnergyPotion", "Bomb"}));
    // The current item is the last one that got a button, not the first.
    EXPECT_EQ(activators.CurrentItem()->ItemTypeValue(), ItemType::Bomb);
}

}  // namespace
}  // namespace sg::test
