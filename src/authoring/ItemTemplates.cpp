// The consumable item templates: which class each item carries, its picture, sound, throw and
// the influence effects of the potions.
#include "authoring/ItemTemplates.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "data/ItemAsset.h"
#include "data/ItemContentLoader.h"
#include "game_scene/EffectType.h"
#include "items/AbilityCooldownPotion.h"
#include "items/BombItem.h"
#include "items/EnergyPotion.h"
#include "items/HealingPotion.h"
#include "items/InventorySlot.h"
#include "items/InventorySlots.h"
#include "items/ItemActivator.h"
#include "items/ItemActivators.h"
#include "items/ItemFactory.h"
#include "items/PotionOfSpeed.h"
#include "items/SlowingPotion.h"
#include "platform/di/Container.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "units/abilities/SimpleInfluenceEffect.h"

namespace sg::authoring {

namespace {

// Builds the object templates of the consumable items and the column of buttons that stands for
// the player's inventory during a run. RegisterItemTemplates walks the item types, and
// MakeItemTemplate gathers each one's values, explosion effect and influence effect up front; the
// builder it returns only adds the components and hands those settings over. What sets the items
// apart sits in four separate switches over ItemType, so a new type has to be considered in each
// of them. Registration comes before LoadItemAssets, which checks template names against the same
// catalog. BuildItemButtons depends on neither.
constexpr float kThrowHeight = 2.2f;
constexpr float kThrowDuration = 0.45f;
constexpr platform::Vec2 kButtonSize = {130, 130};
// Used for the grid's gaps and again for the column's height in BuildItemButtons, so the two stay
// in step when it changes.
constexpr float kButtonSpacing = 20;

/// One item button: the round backdrop, the item's picture and its count in the corner.
platform::ObjectTemplate ItemButtonTemplate() {
    return platform::ObjectTemplate("ItemActivatorButton", [](platform::SceneObject& root) {
        platform::World& world = root.GetWorld();
        root.AddComponent<platform::RectTransform>();
        auto& backdrop = root.AddComponent<platform::UiImage>();
        backdrop.SetSpriteName("ui/button_round");
        backdrop.SetPreserveAspect(true);
        root.AddComponent<platform::Button>();

        auto& iconRect =
            world.CreateObject("ItemImage", &root).AddComponent<platform::RectTransform>();
        // With a zero size delta the rect is exactly its anchor box, so the picture scales with
        // the button: on a 130-unit button it gets 0.64 * 130 = 83.2 by 0.72 * 130 = 93.6.
        iconRect.SetAnchors({0.18f, 0.14f}, {0.82f, 0.86f});
        iconRect.SetSizeDelta({0, 0});
        auto& icon = iconRect.Object().AddComponent<platform::UiImage>();
        icon.SetPreserveAspect(true);

        auto& textRect =
            world.CreateObject("ItemAmount", &root).AddComponent<platform::RectTransform>();
        // The box runs from 0.55 to 1.05 of the width, so on a 130-unit button the count reaches
        // 6.5 units past the right edge, clear of the middle of the picture.
        textRect.SetAnchors({0.55f, 0}, {1.05f, 0.38f});
        textRect.SetSizeDelta({0, 0});
        auto& amount = textRect.Object().AddComponent<platform::Text>();
        amount.SetFontSize(42);
        amount.SetBold(true);
        amount.SetAlignment(platform::TextAnchor::LowerRight);
        amount.SetColor(platform::Color::White());

        // The activator gets pointers to the two views, so both children have to exist before this
        // step. They hang under the same root as the activator.
        root.AddComponent<ItemActivator>().SetViews(&icon, &amount);
    });
}

// Wraps one influence effect in a template. The values are captured by copy because the builder
// runs when the template is instantiated, after this call's arguments are gone. `title` is a key
// prefix: "ITEM.POTION_OF_SPEED" gives "ITEM.POTION_OF_SPEED.NAME" and
// "ITEM.POTION_OF_SPEED.INFO".
platform::ObjectTemplate Effect(std::string name, SimpleInfluenceEffectType type, float value,
                                float duration, const std::string& title) {
    return platform::ObjectTemplate(std::move(name),
                                    [type, value, duration, title](platform::SceneObject& root) {
                                        SimpleInfluenceEffect::Settings s;
                                        s.effectType = type;
                                        s.effectValue = value;
                                        // A duration of 0 marks an effect without a time span, as
                                        // the ability cooldown potion has; the speed potion's 10
                                        // makes this true.
                                        s.isHaveDuration = duration > 0;
                                        s.effectDuration = duration;
                                        s.effectTitleTranslationName = title + ".NAME";
                                        s.effectDescriptionTranslationName = title + ".INFO";
                                        root.AddComponent<SimpleInfluenceEffect>().Setup(s);
                                    });
}

// The unit and sign of the value depend on the effect type: 50 takes 50 % off the mobs' speed, -50
// halves the remaining kill counts, and -0.3 is seconds off the attack cooldown.
platform::ObjectTemplate EffectOf(ItemType itemType) {
    switch (itemType) {
        case ItemType::GreaterSlowingPotion:
            return Effect("GreaterSlowingPotionEffect",
                          SimpleInfluenceEffectType::EnemyMovementChange, 50, 6,
                          "ITEM.GREATER_SLOWING_POTION");
        case ItemType::LesserSlowingPotion:
            return Effect("LesserSlowingPotionEffect",
                          SimpleInfluenceEffectType::EnemyMovementChange, 30, 4,
                          "ITEM.LESSER_SLOWING_POTION");
        case ItemType::AbilityCooldownPotion:
            return Effect("AbilityCooldownPotionEffect",
                          SimpleInfluenceEffectType::AbilityCooldownChangeByPercent, -50, 0,
                          "ITEM.ABILITY_COOLDOWN_POTION");
        case ItemType::PotionOfSpeed:
            return Effect("PotionOfSpeedEffect", SimpleInfluenceEffectType::AttackCooldownChange,
                          -0.3f, 10, "ITEM.POTION_OF_SPEED");
        default:
            // Healing potions, the energy potion and the bomb carry no influence effect, so they
            // get an empty template.
            return {};
    }
}

// Potions of one family share an explosion, whatever their strength. The switch has no default, so
// a value without a case ends up at nullopt and the item simply has no effect type.
std::optional<EffectType> LandingEffectOf(ItemType itemType) {
    switch (itemType) {
        case ItemType::GreaterHealingPotion:
        case ItemType::LesserHealingPotion:
            return EffectType::HealExplosion;
        case ItemType::EnergyPotion:
        case ItemType::AbilityCooldownPotion:
        case ItemType::PotionOfSpeed:
            return EffectType::EnergyExplosion;
        case ItemType::GreaterSlowingPotion:
        case ItemType::LesserSlowingPotion:
            return EffectType::PoisonExplosion;
        case ItemType::Bomb:
            return EffectType::BombExplosion;
    }
    return std::nullopt;
}

// Returns the concrete component as its Item base, so that MakeItemTemplate can set up every kind
// the same way. `restore` matters to the healing potions only; the other cases ignore it.
Item& AddItemComponent(platform::SceneObject& root, ItemType itemType, float restore) {
    switch (itemType) {
        case ItemType::GreaterHealingPotion:
        case ItemType::LesserHealingPotion: {
            auto& potion = root.AddComponent<HealingPotion>();
            potion.SetRestoreHealthValue(restore);
            return potion;
        }
        case ItemType::GreaterSlowingPotion:
        case ItemType::LesserSlowingPotion:
            return root.AddComponent<SlowingPotion>();
        case ItemType::EnergyPotion:
            return root.AddComponent<EnergyPotion>();
        case ItemType::Bomb:
            return root.AddComponent<BombItem>();
        case ItemType::AbilityCooldownPotion:
            return root.AddComponent<AbilityCooldownPotion>();
        case ItemType::PotionOfSpeed:
            return root.AddComponent<PotionOfSpeed>();
    }
    // Reached only by a value without a case above. This runs inside the template's builder, so
    // such a type fails when its item is built, not when its template is made.
    throw std::invalid_argument("unknown ItemType value " +
                                std::to_string(static_cast<int>(itemType)));
}

}  // namespace

ItemTemplateValues ValuesOf(ItemType itemType) {
    ItemTemplateValues v;
    // These three are defaults for all kinds, set before the switch so that a case names only what
    // differs. Just the bomb overrides any of them: its own clip, and a throw height of 2.2 + 0.6
    // = 2.8.
    v.throwYPosition = kThrowHeight;
    v.throwDuration = kThrowDuration;
    v.activateClip = "PotionDrink";
    switch (itemType) {
        case ItemType::GreaterHealingPotion:
            v.sprite = "items/greater_healing_potion";
            v.restoreHealthValue = 2;
            break;
        case ItemType::LesserHealingPotion:
            v.sprite = "items/lesser_healing_potion";
            v.restoreHealthValue = 1;
            break;
        case ItemType::GreaterSlowingPotion:
            v.sprite = "items/greater_slowing_potion";
            break;
        case ItemType::LesserSlowingPotion:
            v.sprite = "items/lesser_slowing_potion";
            break;
        case ItemType::EnergyPotion:
            v.sprite = "items/energy_potion";
            break;
        case ItemType::AbilityCooldownPotion:
            v.sprite = "items/ability_cooldown_potion";
            break;
        case ItemType::PotionOfSpeed:
            v.sprite = "items/potion_of_speed";
            break;
        case ItemType::Bomb:
            v.sprite = "projectiles/bomb";
            v.activateClip = "Swing";
            v.throwYPosition = kThrowHeight + 0.6f;  // a bomb is lobbed higher
            break;
    }
    return v;
}

std::string ItemTemplateName(ItemType itemType) {
    return std::string(ToString(itemType)) + "Item";
}

platform::ObjectTemplate MakeItemTemplate(ItemType itemType, const ItemTemplateSettings& settings) {
    const ItemTemplateValues values = ValuesOf(itemType);
    Item::Settings s;
    s.sprite = values.sprite;
    s.effectType = LandingEffectOf(itemType);
    // The look-up may be unset, in which case the item is set up with a null clip; calling an
    // empty look-up would throw.
    s.activateAudioClip = settings.clips ? settings.clips(values.activateClip) : nullptr;
    s.influenceEffect = EffectOf(itemType);
    s.throwYPosition = values.throwYPosition;
    s.throwDuration = values.throwDuration;
    const float restore = values.restoreHealthValue;
    // The builder holds its own copies of the settings and the restore value, so neither
    // `settings` nor the local values need to outlive this call, and each instance starts from the
    // same data.
    return platform::ObjectTemplate(
        ItemTemplateName(itemType), [itemType, s, restore](platform::SceneObject& root) {
            auto& picture = root.AddComponent<platform::SpriteRenderer>();
            picture.SetSortingLayer(ITEM_SORTING_LAYER);
            Item& item = AddItemComponent(root, itemType, restore);
            // The picture is handed over first, so the item already has its renderer when Setup
            // brings the sprite name.
            item.SetImage(&picture);
            item.Setup(s);
        });
}

void RegisterItemTemplates(ObjectTemplateCatalog& catalog, const ItemTemplateSettings& settings) {
    // The cast relies on the ItemType values running from 0 to ITEM_TYPE_COUNT - 1 without gaps.
    // The clip look-up is also called here, once per type, through MakeItemTemplate.
    for (std::int32_t i = 0; i < ITEM_TYPE_COUNT; ++i)
        catalog.Register(MakeItemTemplate(static_cast<ItemType>(i), settings));
}

std::vector<std::shared_ptr<ItemAsset>> LoadItemAssets(
    const std::filesystem::path& contentDirectory, const ObjectTemplateCatalog& templates) {
    return ItemContentLoader::LoadAll(
               contentDirectory,
               [&templates](std::string_view name) { return templates.Has(name); })
        .items;
}

void BuildItemButtons(platform::SceneObject& canvas) {
    auto& rect = canvas.GetWorld()
                     .CreateObject("InventorySlots", &canvas)
                     .AddComponent<platform::RectTransform>();
    // Anchor and pivot both sit at the middle of the left edge, so the column stays vertically
    // centred at any canvas height, 36 units in from the side.
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rect.SetPivot({0, 0.5f});
    rect.SetAnchoredPosition({36, 0});
    // The height is the cells plus the gaps between them, one fewer than the cells: 3 * 130 + 2 *
    // 20 = 430.
    rect.SetSizeDelta({kButtonSize.x, INVENTORY_SLOT_COUNT * kButtonSize.y +
                                          (INVENTORY_SLOT_COUNT - 1) * kButtonSpacing});
    auto& grid = rect.Object().AddComponent<platform::GridLayoutGroup>();
    grid.SetCellSize(kButtonSize);
    grid.SetSpacing({kButtonSpacing, kButtonSpacing});
    grid.SetConstraint(platform::GridConstraint::FixedColumnCount);
    grid.SetConstraintCount(1);
    // The run's item buttons are the player's inventory slots, in slot order.
    std::vector<InventorySlot*> slots;
    const platform::ObjectTemplate button = ItemButtonTemplate();
    for (int i = 0; i < INVENTORY_SLOT_COUNT; ++i) {
        auto& slot = canvas.GetWorld().Instantiate(button, &rect.Object());
        slot.SetName("InventorySlot " + std::to_string(i + 1));
        // The slot component joins the button after the template's builder has run, so the
        // ItemActivator and the Button are already on the object. The order of this list is the
        // slot order.
        slots.push_back(&slot.AddComponent<InventorySlot>());
    }
    // Added once the list is complete, on the same object that carries the grid, since the row is
    // given all its slots in one call.
    auto& row = rect.Object().AddComponent<InventorySlots>();
    row.SetIsGameSlots(true);
    row.SetSlots(slots);
}

}  // namespace sg::authoring
