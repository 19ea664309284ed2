// The game scene: backdrop, ground, hero, hearts and attack zones.
#include "authoring/GameScene.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "authoring/AbilityScene.h"
#include "authoring/ItemTemplates.h"
#include "authoring/RunScene.h"
#include "authoring/SkillTreeTemplates.h"
#include "authoring/TutorialScreens.h"
#include "authoring/WorldTemplates.h"
#include "core/EnemyFactory.h"
#include "core/HeroInstaller.h"
#include "core/ObjectTemplateCatalog.h"
#include "core/SceneInstallers.h"
#include "data/GameContentService.h"
#include "game_scene/HealthBar.h"
#include "items/ItemFactory.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContainer.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ViewFill.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FillGeometry.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeLayout.h"
#include "platform/ui/UiImage.h"
#include "services/Audio.h"
#include "services/ui/DialogueWindow.h"
#include "services/ui/EducationHandler.h"
#include "units/abilities/AbilityFactory.h"
#include "units/hero/AttackButton.h"
#include "units/hero/AttackZoneSplit.h"
#include "units/hero/HeroSpawner.h"
#include "units/hero/KeyboardInput.h"

namespace sg::authoring {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

constexpr Color kSky = Color::Hex(0x9fd4e8);
constexpr Vec2 kHeartSize = {84, 80};
constexpr float kHeartSpacing = 2;
/// The hearts row never grows wider than this, so it ends short of the score panel in the top
/// middle (its left edge is 780 px from the left); more hearts than fit are drawn smaller.
constexpr float kHeartsRowWidth = 720;

struct Zone {
    AttackDirection direction;
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 arrowAnchor;  // where the arrow sits inside the zone
};

constexpr Zone kZones[4] = {
    {AttackDirection::LeftUp, "AttackZoneLeftUp", {0, 0.5f}, {0.5f, 1}, {0.55f, 0.38f}},
    {AttackDirection::RightUp, "AttackZoneRightUp", {0.5f, 0.5f}, {1, 1}, {0.45f, 0.38f}},
    {AttackDirection::LeftDown, "AttackZoneLeftDown", {0, 0}, {0.5f, 0.5f}, {0.55f, 0.62f}},
    {AttackDirection::RightDown, "AttackZoneRightDown", {0.5f, 0}, {1, 0.5f}, {0.45f, 0.62f}},
};

/// Pictures cannot turn on screen, so each zone has its own turned copy of the drawn arrow.
std::string ArrowName(const Zone& zone) {
    return std::string("ui/attack_arrow_") + std::string(ToString(zone.direction));
}

platform::RectTransform& AddRect(SceneObject& parent, const char* name) {
    auto& object = parent.GetWorld().CreateObject(name, &parent);
    return object.AddComponent<platform::RectTransform>();
}

platform::UiImage& AddImage(SceneObject& object, std::string_view sprite) {
    auto& image = object.AddComponent<platform::UiImage>();
    image.SetRaycastTarget(false);
    // Through the render system's library: the canvases may not have met the world yet while
    // the scene is being built.
    auto* render = object.GetWorld().FindSystem<platform::RenderSystem>();
    if (!sprite.empty() && render) image.SetSprite(render->Sprites().Get(sprite));
    return image;
}

/// The stage every screen shows whole: the 16:9 picture's height, and enough of its width for the
/// hero, the top spawn points and a strike's reach on either side. A wider screen sees more of
/// the meadow at the sides; a narrower or tall one sees the stage's middle and more of the world
/// above and below it: a third of what it gains goes to the sky, the rest to the meadow, where a
/// tall screen's controls go. That keeps the hero a little above the middle of a portrait
/// screen, with the insects' paths from the sides and the top corners in view round him.
constexpr Vec2 kStage{12.8f, platform::Camera::kDefaultOrthographicSize * 2};
constexpr float kShareAbove = 1.f / 3;
/// The colour at the bottom of the meadow picture, continued below it on the tallest screens.
constexpr Color kMeadowBelow = Color::Hex(0x2f6228);

void BuildWorldScenery(SceneObject& root) {
    auto& world = root.GetWorld();
    auto& camera = world.CreateObject("MainCamera", &root).AddComponent<platform::Camera>();
    camera.SetMain(true);
    camera.SetBackgroundColor(kSky);
    camera.SetFraming(kStage, kShareAbove);

    const float height = platform::Camera::kDefaultOrthographicSize * 2;
    const float width = height * platform::RenderSystem::kReferenceAspect;
    auto& backdropObject = world.CreateObject("Backdrop", &root);
    auto& backdrop = backdropObject.AddComponent<platform::SpriteRenderer>();
    backdrop.SetSpriteName("backgrounds/forest_day");
    backdrop.SetSizeOverride(Vec2{width, height});
    backdrop.SetSortingOrder(-100);
    backdropObject.AddComponent<platform::ViewFill>().SetMirroredSides(true);

    // The ground's pivot is the spot the hero stands on; it is stretched only when the picture
    // is narrower than the 16:9 screen, and mirrored at its sides on a wider one.
    auto& groundObject = world.CreateObject("Ground", &root);
    groundObject.GetTransform().SetLocalPosition({HERO_SPAWN_POINT.x, HERO_SPAWN_POINT.y, 0});
    auto& ground = groundObject.AddComponent<platform::SpriteRenderer>();
    ground.SetSpriteName("backgrounds/forest_ground");
    ground.SetSortingOrder(-90);
    float groundBottom = HERO_SPAWN_POINT.y - height / 2;
    if (const platform::Sprite* sprite = ground.GetSprite()) {
        Vec2 size = sprite->WorldSize();
        if (size.x > 0 && size.x < width) {
            size = Vec2{width, size.y * width / size.x};
            ground.SetSizeOverride(size);
        }
        groundBottom = HERO_SPAWN_POINT.y - size.y * sprite->Pivot().y;
    }
    groundObject.AddComponent<platform::ViewFill>().SetMirroredSides(true);

    // Below the ground strip the meadow goes on (out of sight on 16:9, below the hero on a tall
    // screen), mirrored at its sides like the strip.
    auto& meadowObject = world.CreateObject("Meadow", &root);
    auto& meadow = meadowObject.AddComponent<platform::SpriteRenderer>();
    meadow.SetSpriteName("backgrounds/forest_meadow");
    meadow.SetSortingOrder(-91);
    float meadowBottom = groundBottom;
    if (const platform::Sprite* sprite = meadow.GetSprite()) {
        Vec2 size = sprite->WorldSize();
        if (size.x > 0 && size.x < width) size = Vec2{width, size.y * width / size.x};
        meadow.SetSizeOverride(size);
        // A hair of overlap with the strip, so no seam shows between them.
        meadowObject.GetTransform().SetLocalPosition({0, groundBottom + 0.02f - size.y / 2, 0});
        meadowBottom = groundBottom + 0.02f - size.y;
    }
    meadowObject.AddComponent<platform::ViewFill>().SetMirroredSides(true);

    // Past the meadow picture (only the tallest screens reach it) its last colour goes on.
    auto& belowObject = world.CreateObject("MeadowBelow", &root);
    belowObject.GetTransform().SetLocalPosition({0, meadowBottom - 0.5f + 0.05f, 0});
    auto& below = belowObject.AddComponent<platform::SpriteRenderer>();
    below.SetSpriteName(SCREEN_FILL_SPRITE);
    below.SetColor(kMeadowBelow);
    below.SetSizeOverride(Vec2{width, 1});
    below.SetSortingOrder(-92);
    belowObject.AddComponent<platform::ViewFill>().SetEdges({true, true, true, false});
}

void BuildHealthBar(SceneObject& canvas) {
    auto& bar = AddRect(canvas, "HealthBar");
    bar.SetAnchors({0, 1}, {0, 1});
    bar.SetPivot({0, 1});
    bar.SetAnchoredPosition({36, -30});
    bar.SetSizeDelta({kHeartsRowWidth, kHeartSize.y});

    auto makeGrid = [&](const char* name) -> platform::GridLayoutGroup& {
        auto& rect = AddRect(bar.Object(), name);
        rect.Stretch();
        auto& grid = rect.Object().AddComponent<platform::GridLayoutGroup>();
        grid.SetCellSize(kHeartSize);
        grid.SetSpacing({kHeartSpacing, 0});
        return grid;
    };
    auto& backdrops = makeGrid("HeartBackdrops");
    auto& hearts = makeGrid("Hearts");
    // The row's own fill picture is what the bar tweens; the hearts below it draw it.
    AddImage(hearts.Object(), "").SetColor(Color(1, 1, 1, 0));

    auto heart = [](const char* sprite, bool filled) {
        return platform::ObjectTemplate(filled ? "Heart" : "HeartBackdrop",
                                        [sprite, filled](SceneObject& root) {
                                            root.AddComponent<platform::RectTransform>();
                                            auto& image = AddImage(root, sprite);
                                            image.SetPreserveAspect(true);
                                            if (!filled) return;
                                            image.SetType(platform::ImageType::Filled);
                                            image.SetFillMethod(platform::FillMethod::Horizontal);
                                            image.SetFillOrigin(platform::FillOrigin::Left);
                                        });
    };
    auto& healthBar = bar.Object().AddComponent<HealthBar>();
    healthBar.SetTemplates(heart("ui/heart_full", true), heart("ui/heart_empty", false));
    healthBar.SetGrids(&hearts, &backdrops);
    healthBar.SetHeartLayout(kHeartSize, kHeartSpacing, kHeartsRowWidth);
}

std::vector<platform::Ref<AttackButton>> BuildAttackZones(SceneObject& canvas) {
    std::vector<platform::Ref<AttackButton>> buttons;
    auto& zones = AddRect(canvas, "AttackZones");
    zones.Stretch();
    auto& split = zones.Object().AddComponent<AttackZoneSplit>();
    for (const Zone& zone : kZones) {
        auto& rect = AddRect(zones.Object(), zone.name);
        rect.SetAnchors(zone.anchorMin, zone.anchorMax);
        rect.SetSizeDelta({0, 0});
        auto& picture = rect.Object().AddComponent<platform::UiImage>();
        picture.SetColor(Color(0, 0, 0, 0));
        // The zones are played with their own keys; menu navigation must never land on them.
        rect.Object().AddComponent<platform::Button>().SetNavigation(
            platform::Selectable::Navigation::None);
        rect.Object().AddComponent<platform::CanvasGroup>();

        auto& arrowRect = AddRect(rect.Object(), "TrainingArrow");
        arrowRect.SetAnchors(zone.arrowAnchor, zone.arrowAnchor);
        arrowRect.SetSizeDelta({220, 220});
        auto& arrow = AddImage(arrowRect.Object(), ArrowName(zone));

        auto& fillRect = AddRect(rect.Object(), "CooldownFill");
        fillRect.SetAnchors(zone.arrowAnchor, zone.arrowAnchor);
        fillRect.SetSizeDelta({220, 220});
        auto& fill = AddImage(fillRect.Object(), ArrowName(zone));
        fill.SetColor(Color(0, 0, 0, 0.45f));
        fill.SetType(platform::ImageType::Filled);
        fill.SetFillMethod(platform::FillMethod::Vertical);
        fill.SetFillOrigin(platform::FillOrigin::Bottom);

        split.SetZone(zone.direction, &rect);
        auto& button = rect.Object().AddComponent<AttackButton>();
        button.SetAttackDirection(zone.direction);
        button.SetImages(&picture, &arrow, &fill);
        buttons.emplace_back(&button);
    }
    return buttons;
}

/// The run's two tutorial steps and their dialogue window: what the game is about (pointing at the
/// hearts), then how to strike (pointing at the down-right zone's arrow). The attack training's
/// fade starts once the second is read, or at once on runs after the tutorial.
DialogueWindow& BuildGameTutorial(SceneObject& root, const SceneContext& context,
                                  SceneObject& canvas,
                                  const std::vector<platform::Ref<AttackButton>>& buttons) {
    platform::LocalizationPackage* localization =
        context.services ? context.services->TryResolve<platform::LocalizationPackage>() : nullptr;
    DialogueWindow& window = BuildDialogueWindow(root, localization);
    auto find = [&canvas](const char* path) -> SceneObject* {
        SceneObject* at = &canvas;
        for (std::string_view rest = path; at && !rest.empty();) {
            const auto slash = rest.find('/');
            const std::string_view name = rest.substr(0, slash);
            SceneObject* next = nullptr;
            for (SceneObject* child : at->GetTransform().Children())
                if (child->Name() == name) next = child;
            at = next;
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        }
        return at;
    };
    auto& steps = root.GetWorld().CreateObject("Education", &root);
    EducationHandler& fight = AddEducationStep(
        steps, EducationType::GamePlay_Fight, window, context.preferences, localization,
        find("AttackZones/AttackZoneRightDown/TrainingArrow"), "EDUCATION.BUTTON.FIGHT", true);
    fight.AddEducationOnComplete([buttons] {
        for (const auto& ref : buttons)
            if (auto* button = ref.Get()) button->TrainingBegin();
    });
    EducationHandler& general =
        AddEducationStep(steps, EducationType::GamePlay_General, window, context.preferences,
                         localization, find("HealthBar"), "EDUCATION.BUTTON.NEXT");
    platform::Ref<SceneObject> next(&fight.Object());
    general.AddEducationOnComplete([next] {
        if (auto* object = next.Get()) object->SetActive(true);
    });
    return window;
}

platform::RectTransform* ChildRect(SceneObject& canvas, std::string_view name) {
    for (SceneObject* child : canvas.GetTransform().Children())
        if (child->Name() == name) return child->GetComponent<platform::RectTransform>();
    return nullptr;
}

/// The run's controls on a landscape and on a portrait screen. The insects come in from the
/// sides between the hero's feet and a little above his cap, and from the top corners, so the
/// buttons keep to the bottom of the screen, below every path: the items in a row at the bottom
/// left, the abilities side by side at the bottom right, the ability's time between them; the
/// hearts and the active effects along the top left. On a portrait screen the hearts move under
/// the score and the buttons sit in the meadow below the hero, where a thumb reaches.
void LayOutGameControls(SceneObject& canvas) {
    using Place = platform::ShapeLayout::Placement;
    auto& layout = canvas.AddComponent<platform::ShapeLayout>();
    auto add = [&](std::string_view name, Place landscape, Place portrait) {
        if (platform::RectTransform* rect = ChildRect(canvas, name))
            layout.Add(*rect, landscape, portrait);
    };
    const Vec2 topLeft{0, 1}, bottomLeft{0, 0}, bottomRight{1, 0};
    add("HealthBar", Place::At(topLeft, topLeft, {36, -30}, {kHeartsRowWidth, kHeartSize.y}),
        Place::At(topLeft, topLeft, {36, -165}, {kHeartsRowWidth, kHeartSize.y}));
    add("ActiveEffects", Place::At(topLeft, topLeft, {36, -112}, {900, 64}),
        Place::At(topLeft, topLeft, {36, -245}, {900, 64}));
    add("InventorySlots", Place::At(bottomLeft, bottomLeft, {36, 36}, {430, 130}),
        Place::At(bottomLeft, bottomLeft, {36, 150}, {430, 130}));
    add("AbilityButtons", Place::At(bottomRight, bottomRight, {-36, 30}, {410, 190}),
        Place::At(bottomRight, bottomRight, {-46, 150}, {410, 190}));
    add("AbilityTimeRemaining", Place::At({0.5f, 0}, {0.5f, 0}, {-40, 48}, {480, 44}),
        Place::At({0.5f, 0}, {0.5f, 0}, {0, 380}, {520, 44}));
    if (platform::RectTransform* slots = ChildRect(canvas, "InventorySlots"))
        if (auto* grid = slots->Object().GetComponent<platform::GridLayoutGroup>())
            layout.AddGrid(*grid, platform::GridConstraint::FixedRowCount, 1,
                           platform::GridConstraint::FixedRowCount, 1);
}

KeyBindings LoadBindings(const SceneContext& context) {
    if (context.dataDirectory.empty()) return KeyBindings::Defaults();
    std::vector<std::string> errors;
    KeyBindings bindings = KeyBindings::Load(context.dataDirectory, errors);
    for (const auto& error : errors) platform::PlatformLog::Error(error);
    return bindings;
}

}  // namespace

void BuildGameScene(platform::World& world, const SceneContext& context) {
    if (!context.services) {
        platform::PlatformLog::Error("game scene: no project services, nothing to build");
        return;
    }
    // The game's mixer groups: the hero, the mobs and the ambience route through them.
    Audio::SetupMixer(world);

    auto& root = world.CreateObject("GameScene");
    platform::di::Container& container =
        root.AddComponent<platform::di::SceneContainer>().Create(context.services);
    container.onError = [](const std::string& line) { platform::PlatformLog::Error(line); };

    BuildWorldScenery(root);
    auto& spawnPoint = world.CreateObject("HeroSpawnPoint", &root);
    spawnPoint.GetTransform().SetLocalPosition({HERO_SPAWN_POINT.x, HERO_SPAWN_POINT.y, 0});
    world.CreateObject("KeyboardInput", &root)
        .AddComponent<KeyboardInput>()
        .SetBindings(LoadBindings(context));

    // The scene's installers, in order; the hero is made as its installer runs.
    if (auto* content = dynamic_cast<GameContentService*>(container.Resolve<IGameContentService>()))
        GameContentInstaller(*content).InstallBindings(container);
    if (auto* templates = container.Resolve<ObjectTemplateCatalog>())
        HeroInstaller(*templates, spawnPoint,
                      platform::ObjectTemplate(
                          "AbilityFactory",
                          [](SceneObject& factory) { factory.AddComponent<AbilityFactory>(); }))
            .InstallBindings(container);
    EnemyFactoryInstaller(platform::ObjectTemplate("EnemyFactory", [](SceneObject& factory) {
        factory.AddComponent<EnemyFactory>();
    })).InstallBindings(container);
    ItemFactoryInstaller(platform::ObjectTemplate("ItemFactory", [](SceneObject& factory) {
        factory.AddComponent<ItemFactory>();
    })).InstallBindings(container);
    container.ResolveNonLazy();

    // What needs the hero is made after it, inactive, and injected before it wakes.
    auto& controls = world.CreateObject("GameControls", &root);
    controls.SetActive(false);
    auto& spawner = world.CreateObject("HeroSpawner", &controls).AddComponent<HeroSpawner>();
    auto& canvas = world.CreateObject("GameCanvas", &controls);
    canvas.AddComponent<platform::Canvas>().SetTurnsWithScreen(true);
    BuildHealthBar(canvas);
    auto buttons = BuildAttackZones(canvas);
    BuildItemButtons(canvas);
    BuildAbilityControls(world, container, canvas);
    LayOutGameControls(canvas);
    // The hero's tree is built in the run too (its talents are worked out there), outside
    // every canvas: it is never drawn.
    SkillTreeTemplateSettings treeSettings;
    treeSettings.catalog = container.Resolve<ObjectTemplateCatalog>();
    treeSettings.clips = context.clips;
    treeSettings.localization = container.Resolve<platform::LocalizationPackage>();
    InstallSkillTreeFactory(container, context.contentDirectory, treeSettings);
    spawner.SetSkillTreeTransform(&world.CreateObject("SkillTreeHolder", &root));
    container.InjectTree(controls);
    controls.SetActive(true);
    container.Bind<DialogueWindow>()
        .FromInstance(&BuildGameTutorial(root, context, canvas, buttons))
        .AsSingle();
    BuildRun(world, context, root, container);
}

}  // namespace sg::authoring
