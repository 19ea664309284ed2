// The abilities in the game scene.
#include "authoring/AbilityScene.h"

#include <string>

#include "authoring/HudTemplates.h"
#include "core/ObjectTemplateCatalog.h"
#include "data/HeroAsset.h"
#include "data/IGameContentService.h"
#include "data/IResourceStorageService.h"
#include "game_scene/OverlayFilterHandler.h"
#include "platform/di/Container.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "units/abilities/Ability.h"
#include "units/abilities/AbilityActivator.h"
#include "units/abilities/AbilityActivatorsContent.h"
#include "units/abilities/AbilityTimeRemaining.h"
#include "units/abilities/ActiveInfluenceEffectsViewer.h"
#include "units/abilities/InfluenceEffect.h"
#include "units/abilities/MobActionEffects.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/IHero.h"

namespace sg::authoring {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

constexpr Vec2 kButtonSize = {190, 190};
constexpr float kButtonSpacing = 30;
constexpr Vec2 kEffectIconSize = {64, 64};

// Creates a child object under `parent` and returns its rectangle; callers reach the object itself
// through Object().
platform::RectTransform& AddRect(SceneObject& parent, const char* name) {
    return parent.GetWorld().CreateObject(name, &parent).AddComponent<platform::RectTransform>();
}

// For decoration: with the raycast target off, an icon or overlay lying on a button does not take
// the pointer from it. A null `sprite` leaves the image without a picture.
platform::UiImage& AddImage(SceneObject& object, const char* sprite) {
    auto& image = object.AddComponent<platform::UiImage>();
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    if (sprite) image.SetSpriteName(sprite);
    return image;
}

/// One ability button: the border ring, the icon, and the overlay (a dark radial fill of the
/// same icon with the kill count on top) shown while active and recharging.
platform::ObjectTemplate AbilityButtonTemplate() {
    // The builder captures nothing, so the template does not depend on anything local to this
    // function.
    return platform::ObjectTemplate("AbilityActivatorButton", [](SceneObject& root) {
        root.AddComponent<platform::RectTransform>();
        // Not made with AddImage, which would switch its raycast target off: this is the one
        // graphic of the button that can still be hit.
        auto& border = root.AddComponent<platform::UiImage>();
        border.SetSpriteName("abilities/button_border");
        border.SetPreserveAspect(true);
        root.AddComponent<platform::Button>().SetNavigation(platform::Selectable::Navigation::None);

        auto& iconRect = AddRect(root, "AbilityImage");
        // With a size delta of zero the anchors alone set the size: 0.86 - 0.14 = 0.72 of the
        // button, or 136.8 units in a slot of 190, which leaves the ring visible around the icon.
        iconRect.SetAnchors({0.14f, 0.14f}, {0.86f, 0.86f});
        iconRect.SetSizeDelta({0, 0});
        auto& icon = AddImage(iconRect.Object(), nullptr);

        auto& overlayRect = AddRect(root, "AbilityCooldown");
        // The same anchors as the icon, so the dark fill lies exactly over it. Change both
        // together.
        overlayRect.SetAnchors({0.14f, 0.14f}, {0.86f, 0.86f});
        overlayRect.SetSizeDelta({0, 0});
        auto& fill = AddImage(overlayRect.Object(), nullptr);
        fill.SetColor(Color(0.05f, 0.05f, 0.1f, 0.72f));
        fill.SetType(platform::ImageType::Filled);
        fill.SetFillMethod(platform::FillMethod::Radial360);

        // A child of the overlay rather than of the button, so switching the overlay off hides the
        // fill and the count at once.
        auto& textRect = AddRect(overlayRect.Object(), "AbilityCooldownValue");
        textRect.Stretch();
        auto& count = textRect.Object().AddComponent<platform::Text>();
        count.SetFontSize(64);
        count.SetBold(true);
        count.SetAlignment(platform::TextAnchor::MiddleCenter);
        count.SetColor(Color::White());
        count.SetRaycastTarget(false);
        overlayRect.Object().SetActive(false);

        auto& activator = root.AddComponent<AbilityActivator>();
        // The pointers lead to parts of this same button, so they have to be built before this
        // call. The overlay is passed as an object because it is shown and hidden as a whole.
        activator.SetControls(&icon, &overlayRect.Object(), &fill, &count, &border);
        activator.SetBorderLooks(Color(1, 1, 1, 1), Color::Hex(0xffd23f),
                                 Color(0.42f, 0.42f, 0.46f, 1));
    });
}

void BuildAbilityButtons(SceneObject& canvas) {
    // A pair side by side, the hero's own ability at the outer (right) end, a talent's beside it.
    auto& column = AddRect(canvas, "AbilityButtons");
    // Anchors and pivot share the bottom right corner, so the position below reads as the margin
    // to the screen's edges: 36 from the right and 30 from the bottom.
    column.SetAnchors({1, 0}, {1, 0});
    column.SetPivot({1, 0});
    column.SetAnchoredPosition({-36, 30});
    // Two buttons and the gap between them: 2 * 190 + 30 = 410 wide, 190 high.
    column.SetSizeDelta({2 * kButtonSize.x + kButtonSpacing, kButtonSize.y});
    auto& main = AddRect(column.Object(), "MainAbility");
    // Fixed to the right edge and stretched over the column's height, hence the 0 in the size's y.
    main.SetAnchors({1, 0}, {1, 1});
    main.SetPivot({1, 0.5f});
    main.SetSizeDelta({kButtonSize.x, 0});
    auto& additional = AddRect(column.Object(), "AdditionalAbility");
    // Mirrors the main slot at the left edge. Nothing lays out the column itself: the gap is what
    // the two slots leave free, 410 - 2 * 190 = 30, so a wider button needs the wider column that
    // kButtonSize already gives it.
    additional.SetAnchors({0, 0}, {0, 1});
    additional.SetPivot({0, 0.5f});
    additional.SetSizeDelta({kButtonSize.x, 0});
    // Each slot holds one button that fills it.
    for (auto* slot : {&main, &additional}) {
        auto& grid = slot->Object().AddComponent<platform::GridLayoutGroup>();
        grid.SetCellSize(kButtonSize);
    }
    auto& content = column.Object().AddComponent<AbilityActivatorsContent>();
    content.SetAbilityActivatorTemplate(AbilityButtonTemplate());
    content.SetSlots(&main.Object(), &additional.Object());
}

/// The time left of an active ability, at the bottom middle of the screen, under the hero (at the
/// top it sat behind the score panel, where nobody saw it).
void BuildTimeRemaining(SceneObject& canvas) {
    // The component goes on this holder and is handed the panel as a child, so switching the panel
    // off leaves the component's own object active.
    auto& holder = AddRect(canvas, "AbilityTimeRemaining");
    holder.SetAnchors({0.5f, 0}, {0.5f, 0});
    holder.SetPivot({0.5f, 0});
    holder.SetAnchoredPosition({0, 48});
    holder.SetSizeDelta({520, 44});
    auto& panel = AddRect(holder.Object(), "Panel");
    panel.Stretch();
    auto& frame = panel.Object().AddComponent<platform::UiImage>();
    frame.SetSpriteName("abilities/time_frame");
    frame.SetRaycastTarget(false);
    auto& fillRect = AddRect(panel.Object(), "Fill");
    // Insets the bar within the frame: 0.96 of 520 is 499.2 units wide and 0.64 of 44 is 28.16
    // high.
    fillRect.SetAnchors({0.02f, 0.18f}, {0.98f, 0.82f});
    fillRect.SetSizeDelta({0, 0});
    auto& fill = fillRect.Object().AddComponent<platform::UiImage>();
    fill.SetSpriteName("abilities/time_fill");
    fill.SetRaycastTarget(false);
    // The bar is cut by its fill amount instead of being resized, so its picture is not squeezed;
    // filling from the left makes the right end recede as the amount falls.
    fill.SetType(platform::ImageType::Filled);
    fill.SetFillMethod(platform::FillMethod::Horizontal);
    fill.SetFillOrigin(platform::FillOrigin::Left);
    holder.Object().AddComponent<AbilityTimeRemaining>().SetControls(&panel.Object(), &fill);
}

void BuildEffectsViewer(SceneObject& canvas) {
    auto& row = AddRect(canvas, "ActiveEffects");
    row.SetAnchors({0, 1}, {0, 1});
    row.SetPivot({0, 1});
    // Measured from the top left corner, with y pointing up, so -112 is 112 units below the top
    // edge.
    row.SetAnchoredPosition({36, -112});
    // Room for twelve icons in one row: 12 * 64 + 11 * 10 = 878, while a thirteenth would need
    // 952.
    row.SetSizeDelta({900, kEffectIconSize.y});
    auto& grid = row.Object().AddComponent<platform::GridLayoutGroup>();
    grid.SetCellSize(kEffectIconSize);
    grid.SetSpacing({10, 0});
    auto& viewer = row.Object().AddComponent<ActiveInfluenceEffectsViewer>();
    viewer.SetEffectsContentTransform(&row.Object());
    // Each view is a bare image without a sprite; like the button icons it ignores the pointer.
    viewer.SetEffectViewTemplate(platform::ObjectTemplate("EffectView", [](SceneObject& root) {
        root.AddComponent<platform::RectTransform>();
        AddImage(root, nullptr);
    }));
}

/// The screen tint is a vignette (scripts/art/gen_abilities.py): clear round the hero, the
/// ability's colour towards the edges, so the field stays readable while the whole screen takes
/// the colour.
constexpr const char* kTintSprite = "abilities/screen_tint";
/// Under the game canvas: over the field and the hero, under the hearts and buttons.
constexpr int kTintCanvasOrder = -10;

void BuildScreenTint(platform::World& world, SceneObject& parent) {
    // A separate canvas, because the sort order applies to a whole canvas and the tint has to lie
    // below the game's own.
    auto& root = world.CreateObject("AbilityTintCanvas", &parent);
    root.AddComponent<platform::Canvas>().SetSortOrder(kTintCanvasOrder);
    root.AddComponent<platform::RectTransform>();
    const platform::Material* rest = nullptr;
    // Without a render system `rest` stays null and is passed on like that to BuildAbilityTint.
    if (auto* render = world.FindSystem<platform::RenderSystem>()) {
        platform::Material material;
        material.name = "AbilityTint";
        material.tint = Color::Hex(0xfff0b0);
        // Looked up by name before adding, so building the scene again with the same library
        // reuses the material. In that case the stored one keeps its own tint and the local one is
        // dropped.
        rest = render->Materials().Find(material.name);
        if (!rest) rest = &render->Materials().Add(std::move(material));
    }
    OverlayFilterHandler& tint = BuildAbilityTint(root, rest);
    if (platform::UiImage* image = tint.Object().GetComponent<platform::UiImage>())
        image->SetSpriteName(kTintSprite);
}

/// The hero spawner adds the hero's default abilities when it loads the hero, a frame or more
/// after the scene is built; the hero's content names the one it carries.
void GiveHeroItsAbility(platform::di::Container& container, const ObjectTemplateCatalog& catalog) {
    // Whatever is missing here, be it the hero, its combat part, the content service or the asset,
    // ends the function quietly. Only a template that is named but not in the catalog is logged as
    // an error.
    IHero* hero = container.TryResolve<IHero>();
    auto* content = container.TryResolve<IGameContentService>();
    sg::HeroCombat* combat = hero ? hero->HeroCombat() : nullptr;
    if (!combat || !content) return;
    const auto asset = content->GetAssetHeroByTypeName(ToString(hero->HeroType()));
    if (!asset || asset->AbilityTemplate().empty()) return;
    if (const platform::ObjectTemplate* tmpl = catalog.Find(asset->AbilityTemplate()))
        combat->SetDefaultAbilityTemplates({*tmpl});
    else
        platform::PlatformLog::Error("game scene: no ability template \"" +
                                     asset->AbilityTemplate() + "\" for " +
                                     std::string(ToString(hero->HeroType())));
}

}  // namespace

// The effects and the hero's ability need the catalog, while the controls are built without it as
// well. The hero's templates are set here, while the scene is being built, so that they are in
// place when the spawner loads the hero later.
void BuildAbilityControls(platform::World& world, platform::di::Container& container,
                          SceneObject& canvas) {
    auto* catalog = container.Resolve<ObjectTemplateCatalog>();
    if (catalog) {
        // Hung next to the canvas under the same parent, not inside it, as is the tint's canvas
        // below.
        auto& bridge = world.CreateObject("AbilityEffects", canvas.GetTransform().Parent());
        bridge.AddComponent<MobActionEffects>().SetTemplates(catalog);
        GiveHeroItsAbility(container, *catalog);
    }

    // A canvas without a parent gets no tint; the other controls sit on the canvas itself and do
    // not depend on one.
    if (SceneObject* controls = canvas.GetTransform().Parent()) BuildScreenTint(world, *controls);
    BuildEffectsViewer(canvas);
    BuildTimeRemaining(canvas);
    BuildAbilityButtons(canvas);
}

}  // namespace sg::authoring
