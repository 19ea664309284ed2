// The launch scene: background, logo, loading bar, version label, hint line, the games-service
// sign-in, the failure window and the launch flow.
#include "authoring/LaunchScene.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "authoring/HudTemplates.h"
#include "authoring/NetworkScreens.h"
#include "authoring/Texts.h"
#include "core/GameVersion.h"
#include "platform/di/Container.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/LocalizedText.h"
#include "platform/services/games/IGamesService.h"
#include "platform/services/video/IntroVideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/AnalyticsMarkers.h"
#include "services/Audio.h"
#include "services/Bootstrapper.h"
#include "services/GamesService.h"
#include "services/ISaveService.h"
#include "services/LaunchSceneService.h"
#include "services/ui/LaunchCrossFade.h"
#include "services/ui/LoadingScreen.h"

namespace sg::authoring {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

// Colours of the screen, also used where a picture is missing.
constexpr Color kNightForest = Color::Hex(0x15261c);
// Shared text colour. The labels thin it with WithAlpha: 0.85 for the hint, 0.8 for window
// details, 0.6 for the version.
constexpr Color kCream = Color::Hex(0xf4ead2);
// Used for the bar's frame when its picture is missing and, at 0.96 opacity, for the window cards,
// so a change here shows in both.
constexpr Color kBarTrough = Color::Hex(0x2a1d14);
constexpr Color kBarFill = Color::Hex(0xf0a63a);

// Short lines about the game shown under the bar, one per launch.
constexpr std::array<std::string_view, 5> kHints = {
    "LAUNCH.HINT.1", "LAUNCH.HINT.2", "LAUNCH.HINT.3", "LAUNCH.HINT.4", "LAUNCH.HINT.5",
};

// Gives null both when the world has no render system and when the library returns no sprite, so
// callers need a single check before they fall back to plain shapes or text.
const platform::Sprite* FindSprite(platform::World& world, std::string_view name) {
    auto* render = world.FindSystem<platform::RenderSystem>();
    return render ? render->Sprites().Get(name) : nullptr;
}

// Both anchors are the same point, so the size delta is the rect's real size and the position is
// the offset of its pivot from that point.
platform::RectTransform& AddRect(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot,
                                 Vec2 position, Vec2 size) {
    auto& object = parent.GetWorld().CreateObject(name, &parent);
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

platform::RectTransform& AddStretched(SceneObject& parent, const char* name, Vec2 inset = {}) {
    auto& object = parent.GetWorld().CreateObject(name, &parent);
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.Stretch();
    // With stretched anchors the size delta is added to the parent's size, so an inset on both
    // sides counts twice and negative. An inset of 14 gives -28: inside the 1100x72 bar the child
    // becomes 1072x44.
    rect.SetSizeDelta(inset * -2.f);
    return rect;
}

platform::Text& AddText(SceneObject& object, std::string text, int size, Color color,
                        platform::TextAnchor alignment) {
    auto& label = object.AddComponent<platform::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    // Labels do not take pointer hits, so a caption lying over a button leaves the tap to the
    // button's image.
    label.SetRaycastTarget(false);
    return label;
}

void BuildBackground(SceneObject& root) {
    auto& world = root.GetWorld();
    auto& camera = world.CreateObject("LaunchCamera", &root).AddComponent<platform::Camera>();
    camera.SetBackgroundColor(kNightForest);
    if (const auto* sprite = FindSprite(world, "backgrounds/launch")) {
        auto& background = world.CreateObject("Background", &root);
        auto& renderer = background.AddComponent<platform::SpriteRenderer>(sprite);
        // The orthographic size is half the view's height, so doubling it fills the view from top
        // to bottom; the width follows from the reference aspect.
        const float height = platform::Camera::kDefaultOrthographicSize * 2;
        renderer.SetSizeOverride(Vec2{height * platform::RenderSystem::kReferenceAspect, height});
        // A low order keeps the picture behind sprites of the same layer that use the default
        // order.
        renderer.SetSortingOrder(-100);
    }
}

void BuildLogo(SceneObject& canvas) {
    // The rect hugs ui/logo's 1100x360 art, so what lies above it (the overlay's notices) is
    // known to be clear of it.
    auto& rect = AddRect(canvas, "Logo", {0.5f, 0.62f}, {0.5f, 0.5f}, {}, {1100, 380});
    if (const auto* sprite = FindSprite(canvas.GetWorld(), "ui/logo")) {
        auto& image = rect.Object().AddComponent<platform::UiImage>();
        image.SetSprite(sprite);
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        return;
    }
    // Reached only when the logo picture is missing; the title then takes the same rect, unwrapped
    // so the name stays on one line.
    auto& title =
        AddText(rect.Object(), "SPOREGUARD", 140, kCream, platform::TextAnchor::MiddleCenter);
    title.SetBold(true);
    title.SetWrap(false);
}

// Builds the bar from a frame and a fill under one object that also carries the LoadingScreen. The
// returned reference points to a component the world owns, on an object that is still inactive.
// The bar's centre is 250 above the bottom edge, so it covers heights 214 to 286.
LoadingScreen& BuildLoadingBar(SceneObject& canvas) {
    auto& world = canvas.GetWorld();
    auto& bar = AddRect(canvas, "LoadingBar", {0.5f, 0}, {0.5f, 0.5f}, {0, 250}, {1100, 72});
    auto& screen = bar.Object().AddComponent<LoadingScreen>();

    auto& frame = AddStretched(bar.Object(), "Frame").Object().AddComponent<platform::UiImage>();
    frame.SetRaycastTarget(false);
    const auto* frameSprite = FindSprite(world, "ui/loading_bar_frame");
    // The colour is set only when there is no sprite, so the picture is not tinted.
    if (frameSprite)
        frame.SetSprite(frameSprite);
    else
        frame.SetColor(kBarTrough);

    // The fill sits inside the frame's rim and grows from the left.
    auto& fill =
        AddStretched(bar.Object(), "Fill", {14, 14}).Object().AddComponent<platform::UiImage>();
    fill.SetRaycastTarget(false);
    if (const auto* fillSprite = FindSprite(world, "ui/loading_bar_fill"))
        fill.SetSprite(fillSprite);
    else
        fill.SetColor(kBarFill);
    // The fill amount has an effect only on a Filled image, so the type is set along with the
    // method and origin. Starting at 0 keeps the bar empty until the LoadingScreen drives the
    // image it is given below.
    fill.SetType(platform::ImageType::Filled);
    fill.SetFillMethod(platform::FillMethod::Horizontal);
    fill.SetFillOrigin(platform::FillOrigin::Left);
    fill.SetFillAmount(0);
    screen.SetLoadingFillImage(&fill);

    // The bar shows up when the load starts.
    bar.Object().SetActive(false);
    return screen;
}

/// A dark card in the middle of the screen that takes every tap meant for what is behind it.
SceneObject& BuildCard(SceneObject& canvas, const char* name, Vec2 size) {
    // The stretched window is the parent of the card and is what gets shown or hidden. The
    // function returns the card, so callers add their content to it and reach the window through
    // the card's transform parent.
    auto& window = AddStretched(canvas, name).Object();
    auto& dim = window.AddComponent<platform::UiImage>();
    dim.SetColor(Color{0, 0, 0, 0.55f});
    dim.SetRaycastTarget(true);
    // The card's centre sits 40 below the middle of the screen.
    auto& card = AddRect(window, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, size);
    auto& background = card.Object().AddComponent<platform::UiImage>();
    background.SetColor(kBarTrough.WithAlpha(0.96f));
    background.SetRaycastTarget(true);
    window.SetActive(false);
    return card.Object();
}

platform::Button& BuildCardButton(SceneObject& card, const char* name,
                                  platform::LocalizationPackage* localization,
                                  std::string captionTranslationName) {
    auto& rect = AddRect(card, name, {0.5f, 0}, {0.5f, 0}, {0, 40}, {420, 120});
    auto& image = rect.Object().AddComponent<platform::UiImage>();
    image.SetSpriteName("hud/button_wide");
    image.SetRaycastTarget(true);
    auto& button = rect.Object().AddComponent<platform::Button>();
    auto& label = AddStretched(rect.Object(), "Caption").Object();
    FollowLanguage(AddText(label, "", 48, Color::White(), platform::TextAnchor::MiddleCenter),
                   localization, std::move(captionTranslationName))
        .SetBold(true);
    return button;
}

/// What the player sees when the launch cannot go on: what went wrong and a Retry button.
void BuildFailureWindow(SceneObject& canvas, LaunchSceneService& launch,
                        platform::LocalizationPackage* localization) {
    auto& card = BuildCard(canvas, "LaunchFailure", {1240, 460});
    auto& message =
        AddText(AddRect(card, "Message", {0.5f, 1}, {0.5f, 1}, {0, -50}, {1160, 70}).Object(), "",
                46, kCream, platform::TextAnchor::MiddleCenter);
    message.SetBold(true);
    message.SetBestFit(true, 30, 46);
    auto& detail =
        AddText(AddRect(card, "Detail", {0.5f, 1}, {0.5f, 1}, {0, -140}, {1120, 140}).Object(), "",
                30, kCream.WithAlpha(0.8f), platform::TextAnchor::UpperCenter);
    detail.SetBestFit(true, 20, 30);
    auto& messageWords = message.Object().AddComponent<platform::LocalizedText>();
    messageWords.Construct(localization);
    auto& detailWords = detail.Object().AddComponent<platform::LocalizedText>();
    detailWords.Construct(localization);
    auto& retry = BuildCardButton(card, "RetryButton", localization, "LAUNCH.RETRY");
    platform::Ref<LaunchSceneService> flow = &launch;
    retry.onClick.Add(&launch, &kCream, [flow] {
        if (auto* live = flow.Get()) live->Retry();
    });
    launch.SetFailureWindow(card.GetTransform().Parent(), &messageWords, &detailWords);
}

/// The games-service sign-in object (inactive until the player's data is in) and its help
/// window, which a failed sign-in opens.
SceneObject& BuildGamesServiceSignIn(SceneObject& root, SceneObject& canvas,
                                     platform::IGamesService* gamesService,
                                     platform::LocalizationPackage* localization) {
    auto& help = BuildCard(canvas, "SignInHelp", {1240, 420});
    // Without a games service nobody signs in, so the window never opens; its headline names
    // the service the player knows from the device.
    if (localization && gamesService)
        localization->SetToken("GAMES_SERVICE", std::string(gamesService->DisplayName()));
    auto& message = FollowLanguage(
        AddText(AddRect(help, "Message", {0.5f, 1}, {0.5f, 1}, {0, -50}, {1160, 70}).Object(), "",
                46, kCream, platform::TextAnchor::MiddleCenter),
        localization, "LAUNCH.SIGN_IN.FAILED");
    message.SetBold(true);
    message.SetBestFit(true, 30, 46);
    FollowLanguage(
        AddText(AddRect(help, "Detail", {0.5f, 1}, {0.5f, 1}, {0, -140}, {1120, 110}).Object(), "",
                30, kCream.WithAlpha(0.8f), platform::TextAnchor::UpperCenter),
        localization, "LAUNCH.SIGN_IN.DETAIL")
        .SetBestFit(true, 22, 30);
    auto& ok = BuildCardButton(help, "OkButton", localization, "LAUNCH.OK");
    platform::Ref<SceneObject> window = help.GetTransform().Parent();
    ok.onClick.Add(&help, &kBarFill, [window] {
        if (auto* live = window.Get()) live->SetActive(false);
    });

    auto& signIn = root.GetWorld().CreateObject("GamesService", &root);
    signIn.SetActive(false);
    auto& component = signIn.AddComponent<GamesService>();
    component.Construct(gamesService);
    component.SetLocalization(localization);
    component.SetConnectingStatusNotificationTemplate(OverlayNoticeTemplate());
    component.SetAuthWindow(help.GetTransform().Parent());
    return signIn;
}

template <class T>
T* Find(const SceneContext& context) {
    return context.services ? context.services->Resolve<T>() : nullptr;
}

void BuildLabels(SceneObject& canvas, platform::LocalizationPackage* localization) {
    auto& world = canvas.GetWorld();
    const auto hint =
        kHints[static_cast<size_t>(world.Rng().Range(0, static_cast<int>(kHints.size())))];
    auto& hintRect = AddRect(canvas, "Hint", {0.5f, 0}, {0.5f, 0.5f}, {0, 140}, {1600, 60});
    FollowLanguage(AddText(hintRect.Object(), "", 32, kCream.WithAlpha(0.85f),
                           platform::TextAnchor::MiddleCenter),
                   localization, std::string(hint))
        .SetBestFit(true, 22, 32);

    auto& versionRect = AddRect(canvas, "VersionLabel", {1, 0}, {1, 0}, {-36, 24}, {420, 44});
    auto& version = AddText(versionRect.Object(), "v" + std::string(GameVersion()), 26,
                            kCream.WithAlpha(0.6f), platform::TextAnchor::LowerRight);
    if (localization) {
        localization->SetToken("VERSION", std::string(GameVersion()));
        FollowLanguage(version, localization, "LAUNCH.VERSION");
    }
}

}  // namespace

namespace {

/// A phone held upright gets a 1080-wide canvas (it turns with the screen): the logo and the bar
/// narrow to its width, the hint may take two lines, and the notice cards narrow with their
/// texts. Every piece at an edge keeps clear of a phone's notch on both shapes.
void LayOutForPortrait(SceneObject& canvas) {
    using Place = platform::ShapeLayout::Placement;
    auto& layout = canvas.AddComponent<platform::ShapeLayout>();
    auto find = [&canvas](const char* path) -> platform::RectTransform* {
        SceneObject* object = canvas.Find(path);
        return object ? object->GetComponent<platform::RectTransform>() : nullptr;
    };
    auto add = [&](const char* path, std::optional<Place> portrait, bool inside = false) {
        platform::RectTransform* rect = find(path);
        if (!rect) return;
        if (inside)
            layout.AddInside(*rect, Place::Of(*rect), portrait);
        else
            layout.Add(*rect, Place::Of(*rect), portrait);
    };
    const Vec2 bottom{0.5f, 0};
    add("Logo", Place::At({0.5f, 0.62f}, {0.5f, 0.5f}, {}, {1000, 345}));
    add("LoadingBar", Place::At(bottom, {0.5f, 0.5f}, {0, 330}, {940, 72}));
    add("Hint", Place::At(bottom, {0.5f, 0.5f}, {0, 190}, {960, 110}));
    add("VersionLabel", std::nullopt);
    const Vec2 top{0.5f, 1};
    for (const char* card : {"LaunchFailure/Card", "SignInHelp/Card"}) {
        platform::RectTransform* rect = find(card);
        if (!rect) continue;
        const Vec2 size = rect->SizeDelta();
        add(card, Place::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {1000, size.y + 140}), true);
        const std::string at(card);
        add((at + "/Message").c_str(), Place::At(top, top, {0, -40}, {920, 110}), true);
        add((at + "/Detail").c_str(), Place::At(top, top, {0, -170}, {920, 200}), true);
    }
}

/// Over the launch screen and its windows, under the cross-fade.
constexpr int kIntroVideoSortOrder = 140;

/// The first launch's intro clip on a canvas of its own, hidden until the flow plays it.
void BuildIntroVideo(SceneObject& root, LaunchSceneService& launch, const SceneContext& context) {
    auto& intro = root.GetWorld().CreateObject("IntroVideo", &root);
    intro.SetActive(false);
    intro.AddComponent<platform::Canvas>().SetSortOrder(kIntroVideoSortOrder);
    intro.AddComponent<platform::RectTransform>().Stretch();
    auto& player = intro.AddComponent<platform::IntroVideoPlayer>();
    player.SetPictures("heroes/Mushmando/idle", "ui/logo");
    // A wind, the hero's rise and landing, and the logo's chime (content/audio/IntroFanfare.json).
    if (context.clips)
        player.SetSoundtrack(context.clips("IntroFanfare"),
                             Audio::SetupMixer(root.GetWorld()).sound);
    launch.SetIntroVideo(true, &player, &intro);
}

/// Over the next scene's windows and overlay notices, under the network notice.
constexpr int kLaunchCrossFadeSortOrder = 150;

/// The launch picture over everything, kept past the launch scene, to fade into the next one.
void BuildLaunchCrossFade(platform::World& world) {
    auto& fade = world.CreateObject("LaunchCrossFade");
    fade.AddComponent<platform::Canvas>().SetSortOrder(kLaunchCrossFadeSortOrder);
    fade.AddComponent<platform::RectTransform>();
    auto& picture = fade.AddComponent<platform::UiImage>();
    picture.SetSpriteName("backgrounds/launch");
    picture.SetRaycastTarget(false);
    auto& group = fade.AddComponent<platform::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    fade.SetActive(false);
    fade.AddComponent<LaunchCrossFade>().SetGroup(&group);
    fade.SetActive(true);
    world.KeepAlive(fade);
}

}  // namespace

void BuildLaunchScene(platform::World& world, const SceneContext& context) {
    // The overlay stays for the whole process: the sign-in's status notice shows on it. It is a
    // root of its own, so it is built before (not inside) the scene's template.
    BuildSaveProblemNotice(BuildOverlayCanvas(world), Find<platform::LocalizationPackage>(context));
    // The connectivity check runs for the whole process too, from the launch scene's first frame.
    BuildNetwork(world, context.webProbe, ChooseEchoServer(context.preferences, context.echoServer),
                 Find<platform::LocalizationPackage>(context));
    if (!AnalyticsMarkers::Instance())
        world.CreateObject("AnalyticsMarkers").AddComponent<AnalyticsMarkers>();
    BuildLaunchCrossFade(world);
    const platform::ObjectTemplate scene("LaunchScene", [context](SceneObject& root) {
        auto& world = root.GetWorld();
        BuildBackground(root);

        auto& canvas = world.CreateObject("LaunchCanvas", &root);
        canvas.AddComponent<platform::Canvas>().SetTurnsWithScreen(true);
        BuildLogo(canvas);
        LoadingScreen& bar = BuildLoadingBar(canvas);
        auto* localization = Find<platform::LocalizationPackage>(context);
        BuildLabels(canvas, localization);

        auto* save = Find<ISaveService>(context);
        auto& flow = world.CreateObject("LaunchSceneService", &root);
        auto& launch = flow.AddComponent<LaunchSceneService>();
        launch.Construct(save);
        launch.SetPreferences(context.preferences);
        launch.SetLoadingScreen(&bar);
        launch.SetSceneLoadDuration(LAUNCH_SCENE_LOAD_DURATION);
        launch.SetGamesServiceObject(&BuildGamesServiceSignIn(
            root, canvas, Find<platform::IGamesService>(context), localization));
        BuildFailureWindow(canvas, launch, localization);
        BuildIntroVideo(root, launch, context);
        LayOutForPortrait(canvas);
        // Until the menus exist, a full bar goes straight into a run.
        const auto builds = [&world](SceneType scene) {
            const int index = static_cast<int>(scene);
            return index < world.SceneCount() && world.SceneAt(index).build != nullptr;
        };
        if (!builds(SceneType::MainMenu) && builds(SceneType::Game))
            launch.SetNextScene(SceneType::Game);
        flow.AddComponent<Bootstrapper>().Construct(save);
    });
    world.Instantiate(scene);
}

}  // namespace sg::authoring
