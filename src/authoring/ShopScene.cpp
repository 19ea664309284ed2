// The shop, inventory and skill-tree scenes.
#include "authoring/ShopScene.h"

#include <tuple>
#include <vector>

#include "authoring/InventoryScreen.h"
#include "authoring/MenuKit.h"
#include "authoring/MenuScreenShapes.h"
#include "authoring/SceneServices.h"
#include "authoring/ScreenCare.h"
#include "authoring/ShopTemplates.h"
#include "authoring/SkillTreeScreen.h"
#include "core/ObjectTemplateCatalog.h"
#include "items/InventorySlots.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContainer.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "services/ButtonClickedAudio.h"
#include "services/ui/BackKey.h"
#include "services/ui/EducationHandler.h"
#include "services/ui/HeroesContentBlock.h"
#include "services/ui/ItemsContentBlock.h"
#include "services/ui/ShopButtons.h"
#include "services/ui/ShopCanvas.h"

namespace sg::authoring {

namespace {

using namespace menu;
using platform::SceneObject;

// The card factory is installed at once, because the section builders are given this container
// next and InjectTree later draws on it.
platform::di::Container& SceneContainer(SceneObject& root, const SceneContext& context) {
    platform::di::Container& container =
        root.AddComponent<platform::di::SceneContainer>().Create(context.services);
    InstallCardFactory(container, FindService<platform::LocalizationPackage>(context));
    return container;
}

// Has to run after all buttons are built, since it visits only those present. Inactive ones are
// included, so closed sections get the sound too, and a button that already has the component
// keeps its own clip. Without a clip source the clip is null.
void AddClicks(SceneObject& root, const SceneContext& context) {
    platform::AudioClipPtr click = context.clips ? context.clips("Click") : nullptr;
    for (auto* button : root.GetComponentsInChildren<platform::Button>(true))
        if (!button->Object().GetComponent<ButtonClickedAudio>())
            button->Object().AddComponent<ButtonClickedAudio>().SetAudioClip(click);
}

/// The area under the frame's top bar that holds a section.
SceneObject& SectionArea(SceneObject& canvas, float top) {
    auto& area = Fill(canvas, "Sections");
    // Stretched over the canvas, then shortened by `top` and lowered by half of it, so the bottom
    // edge stays put. On a canvas 1000 high with top 270, the area is 730 high and 135 below
    // centre: it runs from 230 down to -500.
    area.SetAnchors({0, 0}, {1, 1});
    area.SetSizeDelta({0, -top});
    area.SetAnchoredPosition({0, -top / 2});
    return area.Object();
}

/// The object of the first T under `parent`, or nothing.
template <class T>
SceneObject* FirstWith(SceneObject& parent) {
    // Looks at inactive children too, so it works before a section has been opened.
    auto* component = parent.GetComponentInChildren<T>(true);
    return component ? &component->Object() : nullptr;
}

// Sets both the default and the current selection, so keyboard or gamepad input has a starting
// point at once. A null object is passed on as it is, and a world without an event system is left
// alone.
void SelectFirst(platform::World& world, SceneObject* object) {
    if (auto* events = world.FindSystem<platform::EventSystem>()) {
        events->SetFirstSelected(object);
        events->SetSelected(object);
    }
}

}  // namespace

// The scene is described as a template and built when Instantiate runs it. Inside, the order is
// fixed: container, frame, sections, injection, tutorial, portrait layout, opening the first
// section, click sounds, selection. The inventory and skill-tree scenes follow the same order.
void BuildShopScene(platform::World& world, const SceneContext& context) {
    const platform::ObjectTemplate scene("ShopScene", [context](SceneObject& root) {
        platform::World& world = root.GetWorld();
        platform::di::Container& container = SceneContainer(root, context);
        auto* localization = FindService<platform::LocalizationPackage>(context);
        SceneObject& canvas = BuildMenuFrame(root, context, "SHOP.TITLE");
        canvas.AddComponent<ShopCanvas>();
        ShopButtons::Parts parts;
        // The three plates are 340 wide with centres 380 apart, which leaves gaps of 40.
        parts.heroesButton = &PlateButton(canvas, "HeroesButton", {0.5f, 1}, {-380, -150},
                                          {340, 104}, localization, "SHOP.HEROES");
        parts.itemsButton = &PlateButton(canvas, "ItemsButton", {0.5f, 1}, {0, -150}, {340, 104},
                                         localization, "SHOP.ITEMS");
        parts.resourcesButton = &PlateButton(canvas, "ResourcesButton", {0.5f, 1}, {380, -150},
                                             {340, 104}, localization, "SHOP.RESOURCES");
        // The frame's back button is the shop's close button, which ShopButtons answers; the
        // frame's keys stay with BackKey.
        parts.closeShopButton = canvas.GetTransform().GetChild(0)->GetComponent<platform::Button>();
        canvas.GetComponent<BackKey>()->SetBackButton(nullptr);
        // 100 more than the 170 of the other two scenes, to leave room for the row of section
        // buttons.
        SceneObject& area = SectionArea(canvas, 270);
        HeroesContentBlock& heroes = BuildHeroesSection(area, context, container, false);
        ItemsContentBlock& items = BuildItemsSection(area, context, container, false);
        SceneObject& resources = BuildResourcesSection(area, context);
        parts.heroesContent = &heroes.Object();
        parts.itemsContent = &items.Object();
        parts.resourcesContent = &resources;
        auto& shop = canvas.AddComponent<ShopButtons>();
        // Comes after the sections are built, because the parts must hold their objects as well as
        // the buttons.
        shop.SetParts(parts);
        // Injection covers the tree as it stands, so it follows the sections and ShopButtons. The
        // tutorial steps added below get what they need as arguments.
        container.InjectTree(root);
        // The shop's tutorial: the whole shop first, then each counter the first time it opens
        // (its step waits, inactive, until the shop's own is read).
        EducationHandler& general = AddScreenTutorial(
            root, canvas, context, EducationType::Shop_General, &parts.heroesButton->Object());
        // Held as Ref rather than plain pointers, because the callback below runs much later and a
        // step may be gone by then; Get is checked before use.
        std::vector<platform::Ref<SceneObject>> sectionSteps;
        for (auto [section, type, pointAt] :
             {std::tuple{&heroes.Object(), EducationType::Shop_Heroes,
                         &parts.heroesButton->Object()},
              std::tuple{&items.Object(), EducationType::Shop_Items, &parts.itemsButton->Object()},
              std::tuple{&resources, EducationType::Shop_Resources,
                         &parts.resourcesButton->Object()}}) {
            EducationHandler& step = AddScreenTutorial(root, *section, context, type, pointAt);
            step.Object().SetActive(false);
            sectionSteps.emplace_back(&step.Object());
        }
        // Captures a copy of the list, since the local one ends with this build function.
        general.AddEducationOnComplete([sectionSteps] {
            for (const auto& step : sectionSteps)
                if (auto* object = step.Get()) object->SetActive(true);
        });
        LayOutShopForPortrait(canvas, heroes, items);
        // Only after injection and the portrait layout, so the section wakes with its services and
        // final shape. Heroes is thus the section the shop opens with, and its button is the one
        // selected below.
        heroes.Object().SetActive(true);
        AddClicks(root, context);
        SelectFirst(world, &parts.heroesButton->Object());
    });
    world.Instantiate(scene);
}

void BuildInventoryScene(platform::World& world, const SceneContext& context) {
    const platform::ObjectTemplate scene("InventoryScene", [context](SceneObject& root) {
        platform::World& world = root.GetWorld();
        platform::di::Container& container = SceneContainer(root, context);
        SceneObject& canvas = BuildMenuFrame(root, context, "INVENTORY.TITLE");
        canvas.AddComponent<ShopCanvas>();
        SceneObject& area = SectionArea(canvas, 170);
        // The same builder as the shop's items section, but with its last argument true.
        ItemsContentBlock& items = BuildItemsSection(area, context, container, true);
        // Placed before InjectTree, so that anything it adds to the section is injected too. The
        // drop sound is null when the context has no clips.
        FitInventoryScreen(items, container,
                           context.clips ? context.clips("InventoryDrop") : nullptr);
        container.InjectTree(root);
        // Points at the first slots component in the area, or at nothing if there is none.
        AddScreenTutorial(root, canvas, context, EducationType::Inventory_General,
                          FirstWith<InventorySlots>(area));
        LayOutInventoryForPortrait(canvas, items);
        items.Object().SetActive(true);
        AddClicks(root, context);
        // Child 0 is the frame's back button, so the screen starts with the way out selected.
        SelectFirst(world, canvas.GetTransform().GetChild(0));
    });
    world.Instantiate(scene);
}

void BuildSkillTreeScene(platform::World& world, const SceneContext& context) {
    const platform::ObjectTemplate scene("SkillTreeScene", [context](SceneObject& root) {
        platform::World& world = root.GetWorld();
        platform::di::Container& container = SceneContainer(root, context);
        SceneObject& canvas = BuildMenuFrame(root, context, "SKILL_TREE.TITLE");
        SceneObject& area = SectionArea(canvas, 170);
        HeroesContentBlock& heroes = BuildHeroesSection(area, context, container, true);
        // Takes the container and must precede InjectTree for the same reason as in the inventory
        // scene.
        FitSkillTreeScreen(heroes, container, context);
        container.InjectTree(root);
        // The buy-or-use button may be missing: the tutorial step then points at nothing, and the
        // selection at the end is given null.
        AddScreenTutorial(root, canvas, context, EducationType::SkillTree_General,
                          heroes.BuyOrUseButton() ? &heroes.BuyOrUseButton()->Object() : nullptr);
        LayOutSkillTreeForPortrait(canvas, heroes);
        heroes.Object().SetActive(true);
        AddClicks(root, context);
        SelectFirst(world, heroes.BuyOrUseButton() ? &heroes.BuyOrUseButton()->Object() : nullptr);
    });
    world.Instantiate(scene);
}

}  // namespace sg::authoring
