// The inventory screen's card lifting parts and slot row.
#include "authoring/InventoryScreen.h"

#include <string>
#include <vector>

#include "authoring/ItemTemplates.h"
#include "items/CardImageDragHandler.h"
#include "items/CardSettings.h"
#include "items/InventorySlot.h"
#include "items/InventorySlots.h"
#include "items/ItemActivator.h"
#include "platform/di/Container.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/Audio.h"
#include "services/ui/ItemsContentBlock.h"

namespace sg::authoring {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

// Also fixes the height of the slots' area and the hint's place in FitInventoryScreen, so a new
// height moves those along. In width, two slots with their gap take 210 + 48 + 210 = 468 units.
constexpr Vec2 kSlotSize = {210, 210};
constexpr float kSlotSpacing = 48;

// Adds the RectTransform itself and returns that instead of the object, so callers must not add a
// second one and reach the object through Object().
platform::RectTransform& Child(SceneObject& parent, const char* name) {
    return parent.GetWorld().CreateObject(name, &parent).AddComponent<platform::RectTransform>();
}

/// A one-line hint in the screen's language, following language changes.
platform::Text& HintLine(SceneObject& parent, platform::LocalizationPackage* localization,
                         const char* translationName) {
    auto& object = parent.GetWorld().CreateObject("Hint", &parent);
    object.AddComponent<platform::RectTransform>();
    auto& text = object.AddComponent<platform::Text>();
    text.SetFontSize(26);
    // Dark ink: the hint stands on the item block's light panel.
    text.SetColor(platform::Color::Hex(0x2b1a1e).WithAlpha(0.75f));
    text.SetAlignment(platform::TextAnchor::MiddleCenter);
    // Translations differ in length, so the line may shrink from 26 down to 14 points to stay
    // within its box.
    text.SetBestFit(true, 14, 26);
    text.SetRaycastTarget(false);
    auto& words = object.AddComponent<platform::LocalizedText>();
    words.Construct(localization);
    words.SetTranslationName(translationName);
    return text;
}

}  // namespace

void AddCardDragParts(SceneObject& card, CardSettings& settings, platform::AudioClipPtr liftClip) {
    auto& ring = Child(card, "HoldRing");
    ring.Stretch();
    // After Stretch the size delta is added to the card's size, so the ring reaches 12 units past
    // the card on each side whatever the card measures.
    ring.SetSizeDelta({24, 24});
    auto& ringImage = ring.Object().AddComponent<platform::UiImage>();
    ringImage.SetSpriteName("ui/skill_tree/hold_ring");
    ringImage.SetPreserveAspect(true);
    ringImage.SetRaycastTarget(false);
    ringImage.SetType(platform::ImageType::Filled);
    ringImage.SetFillMethod(platform::FillMethod::Radial360);
    ringImage.SetFillOrigin(platform::FillOrigin::RadialTop);
    // The ring starts empty and thus invisible; raising the amount draws it round from the top.
    ringImage.SetFillAmount(0);

    auto& layer = card.GetWorld().CreateObject("LiftedLayer", &card);
    layer.AddComponent<platform::RectTransform>();
    auto& layerCanvas = layer.AddComponent<platform::Canvas>();
    // A canvas of its own lets the picture rise above the card's neighbours, although it stays the
    // card's child. The value lies above the announcements' 40 and below the overlay's 100.
    layerCanvas.SetSortOrder(70);
    // The lifted picture keeps the size it has on the screen's own canvas, upright phones too.
    layerCanvas.SetTurnsWithScreen(true);
    auto& picture = Child(layer, "LiftedPicture");
    picture.SetSizeDelta({190, 190});
    auto& pictureImage = picture.Object().AddComponent<platform::UiImage>();
    pictureImage.SetPreserveAspect(true);
    pictureImage.SetRaycastTarget(false);
    picture.Object().AddComponent<platform::CanvasGroup>();
    auto& lifted = picture.Object().AddComponent<CardImageDrag>();
    lifted.SetImage(&pictureImage);
    // Hidden until a card is lifted. The parts are complete by now, and the handler below is given
    // their addresses, so they have to be built before it.
    picture.Object().SetActive(false);

    auto& drag = card.AddComponent<CardImageDragHandler>();
    // Not draggable until its block says so: only the inventory's row cards lift.
    drag.SetParts(false, &settings, &lifted, &ringImage);
    drag.SetLiftClip(std::move(liftClip));
}

InventorySlotRow BuildInventorySlotRow(SceneObject& parent, ItemsContentBlock* block,
                                       platform::AudioClipPtr dropClip) {
    auto& row = Child(parent, "InventorySlots");
    row.Stretch();
    auto& layout = row.Object().AddComponent<platform::HorizontalLayoutGroup>();
    layout.SetSpacing(kSlotSpacing);
    layout.SetChildAlignment(platform::TextAnchor::MiddleCenter);
    // One picker serves the whole row; each slot's press layer gets a pointer to it.
    auto& picker = row.Object().AddComponent<InventoryItemPicker>();
    picker.SetItemsBlock(block);

    std::vector<InventorySlot*> slots;
    for (int i = 0; i < INVENTORY_SLOT_COUNT; ++i) {
        auto& slotRect = Child(row.Object(), "InventorySlot");
        slotRect.Object().SetName("InventorySlot " + std::to_string(i + 1));
        slotRect.SetSizeDelta(kSlotSize);
        auto& frame = slotRect.Object().AddComponent<platform::UiImage>();
        frame.SetSpriteName("ui/skill_tree/slot");
        frame.SetRaycastTarget(true);

        // One parent for the icon and the amount, so the slot can show or hide both through a
        // single object while its frame stays visible.
        auto& views = Child(slotRect.Object(), "Item");
        views.Stretch();
        auto& iconRect = Child(views.Object(), "ItemImage");
        // Leaves a margin of 16 % on each side, so in a 210-unit slot the icon gets about 143
        // units and stays inside the frame.
        iconRect.SetAnchors({0.16f, 0.16f}, {0.84f, 0.84f});
        iconRect.SetSizeDelta({0, 0});
        auto& icon = iconRect.Object().AddComponent<platform::UiImage>();
        icon.SetPreserveAspect(true);
        icon.SetRaycastTarget(false);
        auto& amountRect = Child(views.Object(), "ItemAmount");
        // The lower right part of the slot, over the icon's corner; it is created after the icon
        // so that the digits lie on top.
        amountRect.SetAnchors({0.5f, 0.02f}, {0.96f, 0.34f});
        amountRect.SetSizeDelta({0, 0});
        auto& amount = amountRect.Object().AddComponent<platform::Text>();
        amount.SetFontSize(40);
        amount.SetBold(true);
        amount.SetColor(Color::White());
        amount.SetAlignment(platform::TextAnchor::LowerRight);
        amount.SetRaycastTarget(false);

        // The item button shows the item; the press that picks is a layer of its own over the
        // slot, so nothing on this screen can throw an item.
        slotRect.Object().AddComponent<ItemActivator>().SetViews(&icon, &amount);
        auto& slot = slotRect.Object().AddComponent<InventorySlot>();
        slot.SetViews(&views.Object());
        // Created after the item views so that it lies over them and receives the press first.
        auto& press = Child(slotRect.Object(), "Pick");
        press.Stretch();
        auto& pressImage = press.Object().AddComponent<platform::UiImage>();
        // Fully transparent but still a touch target: unlike the pictures under it, its raycast
        // flag is left on. Switching that off would make the slot impossible to pick.
        pressImage.SetColor(Color(1, 1, 1, 0));
        auto& button = press.Object().AddComponent<platform::Button>();
        // The press layer cannot be seen, so the button's visual response goes to the slot's
        // frame.
        button.SetTargetGraphic(&frame);
        press.Object().AddComponent<InventorySlotPickButton>().Setup(&slot, &picker, &button);
        slots.push_back(&slot);
    }
    auto& inventory = row.Object().AddComponent<InventorySlots>();
    inventory.SetIsGameSlots(false);
    // Slots are passed in the order they were created, the same order in which the layout places
    // them and their names count from 1.
    inventory.SetSlots(slots);
    inventory.SetChangeClip(std::move(dropClip));
    // The scene objects own both components; the caller gets plain pointers that are valid only
    // while the row exists.
    return {&inventory, &picker};
}

InventorySlotRow FitInventoryScreen(ItemsContentBlock& items, platform::di::Container& container,
                                    platform::AudioClipPtr dropClip) {
    // The panel beside the selected item's card holds its description; the buy button there
    // is hidden in the inventory.
    SceneObject* panel = items.Object().Find("Info");
    // Without an "Info" panel the block itself becomes the host, so the hint and the slots are
    // built either way. A missing description is simply left out.
    SceneObject& host = panel ? *panel : items.Object();
    if (SceneObject* description = host.Find("Description"))
        if (auto* rect = description->GetComponent<platform::RectTransform>())
            rect->SetSizeDelta({rect->SizeDelta().x, 74});
    // How to fill a slot, between the description and the slots.
    auto& hint =
        HintLine(host, container.TryResolve<platform::LocalizationPackage>(), "INVENTORY.HINT");
    // All offsets count from the host's lower edge. The hint covers y 240 to 276, starting 2 units
    // above the slots' area, and -80 in width leaves 40 free on each side.
    if (auto* rect = hint.Object().GetComponent<platform::RectTransform>()) {
        rect->SetAnchors({0, 0}, {1, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetSizeDelta({-80, 36});
        rect->SetAnchoredPosition({0, kSlotSize.y + 30});
    }
    auto& area = Child(host, "SlotsArea");
    area.SetAnchors({0, 0}, {1, 0});
    area.SetPivot({0.5f, 0});
    area.SetAnchoredPosition({0, 12});
    // 226 high from y 12, so the area ends at 238, just below the hint. The row is centred in it,
    // which leaves 8 units above and below the 210-unit slots.
    area.SetSizeDelta({-80, kSlotSize.y + 16});
    return BuildInventorySlotRow(area.Object(), &items, std::move(dropClip));
}

}  // namespace sg::authoring
