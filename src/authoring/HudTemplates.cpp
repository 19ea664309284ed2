// The game screen's effects and HUD, laid out on the 1920x1080 reference canvas.
#include "authoring/HudTemplates.h"

#include "authoring/Texts.h"
#include "game_scene/BossHasComeScreenEffect.h"
#include "game_scene/BossHasDefeatScreenEffect.h"
#include "game_scene/BossHealthBar.h"
#include "game_scene/BossPortrait.h"
#include "game_scene/EffectFade.h"
#include "game_scene/GameNotifications.h"
#include "game_scene/LoseWindow.h"
#include "game_scene/NewLocationHasOpenScreenEffect.h"
#include "game_scene/OverlayCanvas.h"
#include "game_scene/OverlayFilterHandler.h"
#include "game_scene/OverlayNotification.h"
#include "game_scene/OverlayNotifications.h"
#include "game_scene/OverlayScreens.h"
#include "game_scene/ScoreBar.h"
#include "game_scene/ScreenEffectService.h"
#include "game_scene/ScreenFlash.h"
#include "game_scene/VisualEffect.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/FloatingNumbers/FloatingNumbers.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/SaveProblemNotice.h"

namespace sg::authoring {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

/// A system notice: hud/notice_banner's 1160x200 art at 90 %.
constexpr Vec2 kNoticeSize{1044, 180};
/// The time unit of the boss announcements: 0.6 s makes the arrival 5.25 s of slowed game and
/// the victory 3.15 s (at 1 s they held the game for 8.75 s and 5.25 s).
constexpr float kBossAnnouncementDelay = 0.6f;

// The canvas goes on before the rect, and the caller hangs its own component on the returned root,
// so canvas and component share one object and its active state. BuildScreenEffects relies on that
// when it switches the root off during set-up.
SceneObject& CanvasRoot(platform::World& world, const char* name, int sortOrder) {
    auto& root = world.CreateObject(name);
    root.AddComponent<platform::Canvas>().SetSortOrder(sortOrder);
    root.AddComponent<platform::RectTransform>();
    return root;
}

/// A UI child at `anchor` (both anchors), `size` big, `position` from the anchor.
platform::RectTransform& Rect(SceneObject& object, Vec2 anchor, Vec2 size, Vec2 position = {}) {
    // With both anchors on one point the size delta is the whole size, and the position counts
    // from that point with y upwards. A panel hung from the top edge therefore needs a negative y
    // of at least half its height: 110 high at y -80 covers 25 to 135 units below the edge, the
    // pivot being in the middle.
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}
// Returns a bare object without a RectTransform, so each caller adds one, either through Rect or
// by stretching it.
SceneObject& Child(SceneObject& parent, const char* name) {
    return parent.GetWorld().CreateObject(name, &parent);
}
platform::UiImage& Band(SceneObject& parent, const char* name, float height, Color color,
                        bool filled) {
    auto& object = Child(parent, name);
    auto& rect = object.AddComponent<platform::RectTransform>();
    // The anchors span the parent's width at mid-height. A size delta of 0 in x then means exactly
    // as wide as the parent, while y is the real height.
    rect.SetAnchors({0, 0.5f}, {1, 0.5f});
    rect.SetSizeDelta({0, height});
    auto& image = object.AddComponent<platform::UiImage>();
    image.SetSpriteName("hud/boss_warning");
    image.SetColor(color);
    image.SetRaycastTarget(false);
    // Only a filled band can be wiped in from the side through its fill amount; the others keep
    // the default image type and stay whole.
    if (filled) {
        image.SetType(platform::ImageType::Filled);
        image.SetFillMethod(platform::FillMethod::Horizontal);
    }
    return image;
}
platform::Text& Label(SceneObject& parent, const char* name, int size, Color color) {
    auto& object = Child(parent, name);
    // The text takes its parent's whole area, so a caller sizes the parent instead. Callers that
    // want another box, such as the boss's name and the notice text, must reset the anchors
    // afterwards.
    object.AddComponent<platform::RectTransform>().Stretch();
    auto& text = object.AddComponent<platform::Text>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetBold(true);
    text.SetAlignment(platform::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    return text;
}
/// A floating text with a dark rim, so it reads over the meadow, the sky and the insects.
platform::FloatingNumberTemplate TextStyle(Color color, int size, std::string left = {},
                                           bool number = true) {
    platform::FloatingNumberTemplate t;
    t.leftText = std::move(left);
    t.enableNumber = number;
    t.color = color;
    t.fontSize = size;
    t.outlineColor = {0.12f, 0.05f, 0.03f, 0.9f};
    // The rim grows with the letters: the 62-point hit numbers get 4, the 48-point BLOCK gets 3.
    // Size 56 itself, used by the level notice, already counts as big.
    t.outlineWidth = size >= 56 ? 4.f : 3.f;
    return t;
}
/// Hit numbers: big, and spread so that a burst of blows shows as separate numbers.
platform::FloatingNumberTemplate HitStyle(Color color, std::string sign) {
    // The sign becomes the text left of the number, and the number stays on through TextStyle's
    // default.
    auto t = TextStyle(color, 62, std::move(sign));
    t.spread = {0.45f, 0.22f};
    t.offset = {0, 0.55f};
    t.riseDistance = 1.0f;
    t.lifetime = 1.0f;
    return t;
}

/// A banner across the middle of the screen (not a wash over all of it): its band, three text
/// backdrops, the boss's picture on the left and the text with the boss's name under it.
template <class T>
platform::ObjectTemplate BossAnnouncement(const char* name, const char* translationName,
                                          bool filledBands,
                                          platform::LocalizationPackage* localization) {
    // The lambda holds copies of its captures, but the names and the localization are pointers.
    // The names must be string literals or live as long, and the localization package must outlast
    // every use of the template.
    return platform::ObjectTemplate(name, [=](SceneObject& root) {
        root.AddComponent<platform::RectTransform>().Stretch();
        auto& effect = root.AddComponent<T>();
        effect.SetMainDelay(kBossAnnouncementDelay);
        auto& bg = Band(root, "Background", 460, {0.05f, 0.02f, 0.02f, 1}, false);
        // Band has already given the picture the warning sprite; clearing it leaves a plain dark
        // strip. This must follow the Band call, which would otherwise set the sprite again.
        bg.SetSprite(nullptr);
        // All bands share one centre line and shrink from 460 to 360, 260 and 170, so each leaves
        // a rim of the one behind it, 50, 50 and 45 units high. They are created from the tallest
        // to the smallest; reversed, the tall ones would cover the small ones.
        auto& b1 = Band(root, "TextBackdrop1", 360, {0.55f, 0.1f, 0.1f, 1}, filledBands);
        auto& b2 = Band(root, "TextBackdrop2", 260, {0.75f, 0.15f, 0.1f, 1}, filledBands);
        auto& b3 = Band(root, "TextBackdrop3", 170, {0.95f, 0.3f, 0.1f, 1}, filledBands);
        effect.SetPictures(&bg, &b1, &b2, &b3);
        // The picture and name come and go with the text.
        auto& content = Child(root, "MainText");
        content.AddComponent<platform::RectTransform>().Stretch();
        auto& portrait = Child(content, "Portrait");
        // The picture covers x -670 to -370 from the centre and the 1000-wide title -380 to 620,
        // so the two boxes barely meet and the pair looks centred as a whole. Widening either one
        // means moving the other.
        Rect(portrait, {0.5f, 0.5f}, {300, 300}, {-520, 0});
        auto& picture = portrait.AddComponent<platform::UiImage>();
        picture.SetPreserveAspect(true);
        picture.SetRaycastTarget(false);
        auto& title = Child(content, "Title");
        Rect(title, {0.5f, 0.5f}, {1000, 120}, {120, 36});
        auto& text = title.AddComponent<platform::Text>();
        text.SetFontSize(96);
        text.SetBestFit(true, 48, 96);  // "¡Ha llegado el jefe!" is longer than the line
        text.SetBold(true);
        text.SetAlignment(platform::TextAnchor::MiddleCenter);
        text.SetRaycastTarget(false);
        FollowLanguage(text, localization, translationName);
        auto& bossName = Label(content, "BossName", 52, {1, 0.88f, 0.6f, 1});
        // Label stretched the name over the whole content. The anchors have to shrink to a point
        // first, or the size below would be added to the parent's size instead of replacing it.
        // The box then covers y -95 to -25, just under the title's lower edge at -24.
        bossName.Object().GetComponent<platform::RectTransform>()->SetAnchors({0.5f, 0.5f},
                                                                              {0.5f, 0.5f});
        bossName.Object().GetComponent<platform::RectTransform>()->SetSizeDelta({1000, 70});
        bossName.Object().GetComponent<platform::RectTransform>()->SetAnchoredPosition({120, -60});
        effect.SetMainText(&text);
        auto& subject = content.AddComponent<BossPortrait>();
        // The effect itself is handed only the title text. The picture and the name follow its
        // fading through SetFadeWith, so dropping that link would leave them out of step with the
        // title.
        subject.Construct(localization);
        subject.SetParts(&picture, &bossName);
        subject.SetFadeWith(&text);
    });
}

platform::ObjectTemplate Flash(const char* name, Color color, float shake) {
    return platform::ObjectTemplate(name, [=](SceneObject& root) {
        root.AddComponent<platform::RectTransform>().Stretch();
        auto& image = root.AddComponent<platform::UiImage>();
        // No sprite is set, so the image is a plain sheet of colour, and the alpha in `color` sets
        // how much of the game shows through.
        image.SetColor(color);
        image.SetRaycastTarget(false);
        auto& flash = root.AddComponent<ScreenFlash>();
        flash.SetDuration(0.25f);
        flash.SetShake(shake);
    });
}

}  // namespace

platform::ObjectTemplate SpriteEffectTemplate(std::string name, const std::string& sprite,
                                              float worldSize, float seconds) {
    // Capturing by value copies the string behind `sprite`, not the reference, so the template
    // stays valid after the caller's string is gone. Nothing in the body uses `name`, which has
    // been moved away.
    return platform::ObjectTemplate(std::move(name), [=](SceneObject& root) {
        auto& renderer = root.AddComponent<platform::SpriteRenderer>();
        renderer.SetSpriteName(sprite);
        renderer.SetSizeOverride(Vec2{worldSize, worldSize});
        renderer.SetSortingLayer(5);
        root.AddComponent<EffectFade>().Set(seconds, 0.6f, 1.25f);
    });
}

platform::FloatingNumbers& BuildFloatingNumbers(platform::World& world,
                                                platform::LocalizationPackage* localization) {
    auto& root = CanvasRoot(world, "FloatingTexts", kFloatingTextSortOrder);
    auto& numbers = root.AddComponent<platform::FloatingNumbers>();
    numbers.Construct(localization);
    return numbers;
}

VisualEffect& BuildVisualEffects(platform::World& world, platform::FloatingNumbers& numbers) {
    auto& holder = world.CreateObject("VisualEffect");
    // The object stays off until every template, text style and the number display are set, and
    // goes on in the last step. Activation thus finds a complete component; new settings belong
    // before that step.
    holder.SetActive(false);
    auto& effects = holder.AddComponent<VisualEffect>();
    // One constant feeds both the effect maker's lifetime and the fade of each sprite. If the two
    // differed, a sprite could be cut off mid-fade or linger after it had faded out.
    constexpr float kLife = 0.6f;
    effects.SetLifetime(kLife);
    struct Kind {
        EffectType type;
        const char* name;
        const char* sprite;
        float size;
    };
    // Each row ties an effect type to a template name, a sprite and a size in world units. Sprites
    // may be shared: the bomb and the grenade both use explosion_2, at 2.6 and 2 units. A new
    // effect type needs its own row here to get a picture.
    for (const Kind& k :
         {Kind{EffectType::MobDead, "MobDeadEffect", "effects/death_puff", 1.2f},
          Kind{EffectType::MobExplosion, "MobExplosionEffect", "effects/explosion_1", 2.f},
          Kind{EffectType::Hit, "HitEffect", "effects/hit_spark", 0.8f},
          Kind{EffectType::Poison, "PoisonEffect", "effects/poison_drop", 0.7f},
          Kind{EffectType::ExplosionShield, "ExplosionShieldEffect", "effects/shield_bubble", 2.2f},
          Kind{EffectType::HealExplosion, "HealExplosionEffect", "effects/heal_plus", 1.6f},
          Kind{EffectType::PoisonExplosion, "PoisonExplosionEffect", "effects/poison_cloud", 2.2f},
          Kind{EffectType::BombExplosion, "BombExplosionEffect", "effects/explosion_2", 2.6f},
          Kind{EffectType::EnergyExplosion, "EnergyExplosionEffect", "effects/explosion_3", 2.4f},
          Kind{EffectType::PoisonPurifier, "PoisonPurifierEffect", "effects/purifier_ring", 1.8f},
          Kind{EffectType::GrenadeExplosion, "GrenadeExplosionEffect", "effects/explosion_2", 2.f}})
        effects.SetEffectTemplate(k.type, SpriteEffectTemplate(k.name, k.sprite, k.size, kLife));
    effects.SetDamageHitEffect(HitStyle({1, 0.3f, 0.22f, 1}, "-"));
    effects.SetHealHitEffect(HitStyle({0.35f, 1, 0.4f, 1}, "+"));
    // With the number switched off the left text is the whole message. The style is a copy, so the
    // narrower spread touches no other text.
    auto block = TextStyle({0.8f, 0.85f, 1, 1}, 48, "BLOCK", false);
    block.spread = {0.35f, 0.15f};
    effects.SetBlockTextEffect(block);
    auto boom = TextStyle({1, 0.75f, 0.2f, 1}, 64, "BOOM!", false);
    boom.punchScale = 1.8f;
    effects.SetBoomTextEffect(boom);
    effects.SetShotTextEffect(TextStyle({1, 0.9f, 0.3f, 1}, 52, "", false));
    // Only the address is handed over, so the number display has to outlive the effect maker.
    effects.SetFloatingNumbers(&numbers);
    holder.SetActive(true);
    return effects;
}

ScreenEffectService& BuildScreenEffects(platform::World& world,
                                        platform::LocalizationPackage* localization) {
    auto& root = CanvasRoot(world, "ScreenEffects", kScreenEffectSortOrder);
    // Off while the service gets its templates, for the same reason as in BuildVisualEffects: it
    // should not start without them.
    root.SetActive(false);
    auto& service = root.AddComponent<ScreenEffectService>();
    // Both boss announcements come from one layout. The arrival passes false and shows whole
    // bands; the victory passes true and gets bands that can be wiped in horizontally.
    service.SetScreenEffectTemplates(
        {BossAnnouncement<BossHasComeScreenEffect>("BossHasComeScreenEffect", "HUD.BOSS_HAS_COME",
                                                   false, localization),
         BossAnnouncement<BossHasDefeatScreenEffect>("BossHasDefeatScreenEffect",
                                                     "HUD.BOSS_DEFEATED", true, localization),
         platform::ObjectTemplate("NewLocationHasOpenScreenEffect", [localization](SceneObject& r) {
             r.AddComponent<platform::RectTransform>().Stretch();
             auto& effect = r.AddComponent<NewLocationHasOpenScreenEffect>();
             // This announcement keeps its own time unit of 1, so retuning kBossAnnouncementDelay
             // leaves it alone.
             effect.SetMainDelay(1);
             auto& b1 = Band(r, "TextBackdrop1", 220, {0.1f, 0.35f, 0.2f, 0.8f}, true);
             auto& b2 = Band(r, "TextBackdrop2", 150, {0.2f, 0.6f, 0.3f, 0.9f}, true);
             effect.SetBackdrops(&b1, &b2);
             // Stretched over the full-screen root and centred, the text lands on the bands'
             // centre line without any placing of its own.
             auto& text = Label(r, "MainText", 72, Color::White());
             FollowLanguage(text, localization, "HUD.NEW_LOCATION_OPEN");
             effect.SetMainText(&text);
         })});
    // The order matters, since both arguments have the same type: hit first, then heal. The heal
    // flash passes a shake of 0, so the camera stays still.
    service.SetOverlayTemplates(Flash("HitOverlay", {0.9f, 0.05f, 0.05f, 0.35f}, 0.08f),
                                Flash("HealOverlay", {0.1f, 0.9f, 0.2f, 0.3f}, 0));
    root.SetActive(true);
    return service;
}

ScoreBar& BuildScoreBar(SceneObject& hudRoot) {
    auto& panel = Child(hudRoot, "ScoreBar");
    Rect(panel, {0.5f, 1}, {360, 110}, {0, -80});
    auto& image = panel.AddComponent<platform::UiImage>();
    image.SetSpriteName("hud/score_panel");
    image.SetRaycastTarget(false);
    auto& text = Label(panel, "ScoreText", 64, Color::White());
    // Gives the panel something to show before the hero is handed to the bar.
    text.SetText("0");
    auto& bar = panel.AddComponent<ScoreBar>();
    bar.SetScoreBarText(&text);
    return bar;
}

BossHealthBar& BuildBossHealthBar(SceneObject& hudRoot,
                                  platform::LocalizationPackage* localization) {
    auto& holder = Child(hudRoot, "BossHealthBar");
    holder.AddComponent<platform::RectTransform>().Stretch();
    // Under the score panel, clear of the hearts and the pause button.
    auto& panel = Child(holder, "Panel");
    // Covers 157 to 253 units below the top edge, 22 under the score panel's lower edge at 135.
    // Moving or enlarging either panel must keep that gap.
    Rect(panel, {0.5f, 1}, {780, 96}, {0, -205});
    auto& back = panel.AddComponent<platform::UiImage>();
    back.SetColor({0.1f, 0.06f, 0.05f, 0.72f});
    back.SetRaycastTarget(false);
    auto& portrait = Child(panel, "Portrait");
    // Anchored to the panel's left edge, the picture runs from x -15 to 95 and, at 110 high,
    // stands out above the 96-high panel on purpose of its size. The name and the track are
    // shifted right by 40 to clear it: the track begins at 390 + 40 - 310 = 120.
    Rect(portrait, {0, 0.5f}, {110, 110}, {40, 6});
    auto& picture = portrait.AddComponent<platform::UiImage>();
    picture.SetSpriteName("mobs/ForestBoss/move_1");
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    auto& name = Child(panel, "Name");
    Rect(name, {0.5f, 1}, {600, 44}, {40, -24});
    auto& nameText = name.AddComponent<platform::Text>();
    nameText.SetFontSize(34);
    nameText.SetBold(true);
    nameText.SetColor({1, 0.9f, 0.75f, 1});
    nameText.SetAlignment(platform::TextAnchor::MiddleCenter);
    nameText.SetRaycastTarget(false);
    auto& track = Child(panel, "Track");
    Rect(track, {0.5f, 0}, {620, 26}, {40, 22});
    auto& trackImage = track.AddComponent<platform::UiImage>();
    trackImage.SetColor({0.25f, 0.05f, 0.05f, 1});
    trackImage.SetRaycastTarget(false);
    auto& fill = Child(track, "Fill");
    // The fill spans the whole track at all times; its fill amount, not its width, shows how much
    // is left.
    fill.AddComponent<platform::RectTransform>().Stretch();
    auto& fillImage = fill.AddComponent<platform::UiImage>();
    fillImage.SetColor({0.9f, 0.18f, 0.12f, 1});
    fillImage.SetType(platform::ImageType::Filled);
    fillImage.SetFillMethod(platform::FillMethod::Horizontal);
    fillImage.SetRaycastTarget(false);
    // The component sits on the holder, not on the panel it is given, so hiding the panel does not
    // switch the component off as well.
    auto& bar = holder.AddComponent<BossHealthBar>();
    bar.Construct(localization);
    bar.SetParts(&panel, &fillImage, &nameText);
    return bar;
}

LoseWindow& BuildLoseWindowScore(SceneObject& window, platform::LocalizationPackage* localization) {
    auto& row = Child(window, "BestScore");
    Rect(row, {0.5f, 0.5f}, {700, 90}, {0, 40});
    auto& text = Label(row, "BestScoreText", 56, {1, 0.9f, 0.4f, 1});
    auto& marker = Child(window, "NewBestScore");
    // Stands directly on the best-score row: the row ends at y 40 + 45 = 85 and the marker begins
    // at 120 - 35 = 85.
    Rect(marker, {0.5f, 0.5f}, {420, 70}, {0, 120});
    FollowLanguage(Label(marker, "NewBestText", 44, {1, 0.6f, 0.2f, 1}), localization,
                   "HUD.NEW_BEST")
        .SetBestFit(true, 24, 44);
    marker.SetActive(false);
    // The window is switched off while LoseWindow gets its parts, then put back as it was.
    // Restoring the saved state instead of simply switching it on keeps a closed window closed.
    const bool wasActive = window.ActiveSelf();
    window.SetActive(false);
    auto& lose = window.AddComponent<LoseWindow>();
    lose.SetBestScoreText(&text);
    lose.SetNewBestScoreObject(&marker);
    window.SetActive(wasActive);
    return lose;
}

GameNotifications& BuildGameNotifications(platform::World& world, SceneObject& heroTopPlace,
                                          platform::LocalizationPackage* localization) {
    auto& notices = world.CreateObject("GameNotifications").AddComponent<GameNotifications>();
    notices.Construct(localization);
    notices.SetHeroTopNotificationPlace(&heroTopPlace);
    auto level = TextStyle({1, 0.85f, 0.25f, 1}, 56);
    level.digits = 0;
    level.lifetime = 1.8f;
    level.riseDistance = 1.2f;
    level.fadeOutTime = 0.6f;
    // No scatter, unlike the hit numbers: a notice appears right at the place above the hero.
    level.spread = {0, 0};
    // Copied only after the level style is complete, so it inherits the lifetime, rise, fade and
    // lack of spread. Level settings added below this line would not reach it.
    auto location = level;
    location.color = {0.55f, 1, 0.6f, 1};
    // A location notice carries words only, so the number is turned off; the level notice keeps
    // its number, without decimals.
    location.enableNumber = false;
    notices.SetTemplates(level, location);
    notices.SetTranslationNames("HUD.LEVEL_UP", "HUD.RECEIVED", "HUD.NEW_LOCATION");
    return notices;
}

OverlayFilterHandler& BuildAbilityTint(SceneObject& canvasRoot,
                                       const platform::Material* defaultMaterial) {
    auto& object = Child(canvasRoot, "AbilityTint");
    // Kept off until the default material is set, so the tint never becomes active without its
    // resting look.
    object.SetActive(false);
    object.AddComponent<platform::RectTransform>().Stretch();
    // The image covers the whole screen, so it must not take touches, or nothing beneath it could
    // be pressed.
    object.AddComponent<platform::UiImage>().SetRaycastTarget(false);
    auto& tint = object.AddComponent<OverlayFilterHandler>();
    tint.SetDefaultMaterial(defaultMaterial);
    object.SetActive(true);
    return tint;
}

OverlayCanvas& BuildOverlayCanvas(platform::World& world) {
    auto& root = CanvasRoot(world, "OverlayCanvas", kOverlaySortOrder);
    auto& canvas = root.AddComponent<OverlayCanvas>();
    // System notices hang from the top edge, in the strip above the launch logo (whose art
    // starts about 230 units down), so a notice that fades out there never hides the title.
    auto& notices = Child(root, "OverlayNotifications");
    // The y works out at -16 - 90 = -106, which puts the strip 16 to 196 units below the top edge,
    // clear of the logo at 230. A taller kNoticeSize uses up that margin.
    Rect(notices, {0.5f, 1}, kNoticeSize, {0, -16 - kNoticeSize.y / 2});
    notices.AddComponent<OverlayNotifications>();
    auto& screens = Child(root, "OverlayScreens");
    screens.AddComponent<platform::RectTransform>().Stretch();
    screens.AddComponent<OverlayScreens>();
    return canvas;
}

SaveProblemNotice& BuildSaveProblemNotice(OverlayCanvas& overlay,
                                          platform::LocalizationPackage* localization) {
    // Living on the overlay's own object, the notice lasts exactly as long as the overlay does.
    auto& notice = overlay.Object().AddComponent<SaveProblemNotice>();
    notice.Construct(OverlayNoticeTemplate(), localization);
    return notice;
}

platform::ObjectTemplate OverlayNoticeTemplate() {
    return platform::ObjectTemplate("OverlayNotice", [](SceneObject& root) {
        // The notice has no size of its own and fills its container, so kNoticeSize on
        // OverlayNotifications decides how big it is.
        root.AddComponent<platform::RectTransform>().Stretch();
        // Lets the banner and its text be faded together through one alpha.
        root.AddComponent<platform::CanvasGroup>();
        auto& banner = root.AddComponent<platform::UiImage>();
        banner.SetSpriteName("hud/notice_banner");
        banner.SetRaycastTarget(false);
        // The text keeps to the ribbon's flat middle (between the star studs and inside the
        // rims of hud/notice_banner), wraps, and shrinks until it fits: a games-service name
        // and status can be long, and a translated one longer still.
        auto& text = Label(root, "NoticeText", 34, Color::White());
        auto& area = *text.Object().GetComponent<platform::RectTransform>();
        // The anchors are fractions of the banner: at 1044x180 they leave a box about 720 wide and
        // 72 high. The zero size delta below keeps the box exactly on them, so it scales with the
        // banner.
        area.SetAnchors({0.155f, 0.4f}, {0.845f, 0.8f});
        area.SetSizeDelta({0, 0});
        text.SetWrap(true);
        text.SetBestFit(true, 16, 34);
        root.AddComponent<OverlayNotification>().SetText(&text);
    });
}

}  // namespace sg::authoring
