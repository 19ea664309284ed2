// The main menu scene.
#include "authoring/MainMenuScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "authoring/MenuKit.h"
#include "authoring/SceneServices.h"
#include "authoring/ScreenCare.h"
#include "data/HeroAsset.h"
#include "data/IGameContentService.h"
#include "data/IResourceStorageService.h"
#include "platform/di/Container.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ViewFill.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/LocalizedText.h"
#include "platform/services/games/IGamesService.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "services/AccountHandler.h"
#include "services/Audio.h"
#include "services/ButtonClickedAudio.h"
#include "services/ChoiceLanguage.h"
#include "services/GamesServiceReporter.h"
#include "services/ISaveService.h"
#include "services/Statistics.h"
#include "services/ui/DailyRewardsInterface.h"
#include "services/ui/EducationHandler.h"
#include "services/ui/HeroPlate.h"
#include "services/ui/MainMenuButtons.h"
#include "services/ui/MenuEscape.h"
#include "services/ui/StatisticsBlock.h"
#include "services/ui/UIGoldBlock.h"

namespace sg::authoring {

namespace {

using namespace menu;
using platform::Color;
using platform::SceneObject;
using platform::Vec2;

/// Every button of the menu clicks.
void AddClicks(SceneObject& root, const SceneContext& context) {
    // Without a clip source the click is null, yet the loop still adds the component to the
    // buttons, so a menu without sound is built the same way.
    platform::AudioClipPtr click = context.clips ? context.clips("Click") : nullptr;
    // Only buttons that already exist under the root are found, so this must run after the
    // windows, the tutorial and the language question have been built. The check inside keeps a
    // button that already carries a ButtonClickedAudio from getting a second one and clicking
    // twice.
    for (auto* button : root.GetComponentsInChildren<platform::Button>(true))
        if (!button->Object().GetComponent<ButtonClickedAudio>())
            button->Object().AddComponent<ButtonClickedAudio>().SetAudioClip(click);
}

/// A phone held upright: the logo at the top under the gold, the four big buttons in a column
/// down the middle, the hero below them and the round buttons in two rows of four at the
/// bottom; the location window stacks its two places. Landscape keeps the authored layout.
void LayOutForPortrait(SceneObject& canvas) {
    using Place = platform::ShapeLayout::Placement;
    // One ShapeLayout on the canvas holds a pair of placements per rect, landscape first and
    // upright second. The landscape one is read off the rect as it stands now, so every position
    // and size must be final before this function is called.
    auto& layout = canvas.AddComponent<platform::ShapeLayout>();
    // Looks an object up by its name, so the names here must match those given by the builders;
    // renaming an object there without changing it here silently drops its upright placement. If
    // several objects share a name, the last one found is used, as the loop does not stop at a
    // match.
    auto add = [&](const char* name, std::optional<Place> portrait) {
        SceneObject* object = nullptr;
        for (auto* rect : canvas.GetComponentsInChildren<platform::RectTransform>(true))
            if (rect->Object().Name() == name) object = &rect->Object();
        // An absent object is a normal case: BuildHeroShowcase creates neither HeroShowcase nor
        // HeroPlate when no hero is current.
        if (!object) return;
        auto* rect = object->GetComponent<platform::RectTransform>();
        layout.Add(*rect, Place::Of(*rect), portrait);
    };
    // Anchor and pivot are the same point in these placements, so an offset from the middle gives
    // an object's centre, and an offset from the bottom gives its lower edge.
    const Vec2 top{0.5f, 1}, middle{0.5f, 0.5f}, bottom{0.5f, 0};
    add("Logo", Place::At(top, top, {0, -190}, {760, 250}));
    // The column is packed tightly. The start button, centred at 420 and 190 high, covers 325 to
    // 515; the shop button, centred at 250 and 140 high, covers 180 to 320. Making either one
    // taller means moving its neighbours.
    add("StartButton", Place::At(middle, middle, {0, 420}, {640, 190}));
    add("ShopButton", Place::At(middle, middle, {0, 250}, {600, 140}));
    add("InventoryButton", Place::At(middle, middle, {0, 100}, {600, 140}));
    add("SkillTreeButton", Place::At(middle, middle, {0, -50}, {600, 140}));
    // Counted up from the bottom edge, the hero stands at 540 to 840 and its plate at 450 to 530.
    // The plate must stay above the volume sliders, which reach from 355 to 427.
    add("HeroShowcase", Place::At(bottom, bottom, {0, 540}, {260, 300}));
    add("HeroPlate", Place::At(bottom, bottom, {0, 450}, {400, 80}));
    // The round buttons: two rows of four, 250 apart, their captions under them.
    const char* icons[] = {"LanguagesButton",  "SoundButton",        "MusicButton",
                           "StatisticsButton", "AchievementsButton", "BestScoresButton",
                           "DeleteButton",     "DailyRewardsButton"};
    for (int i = 0; i < 8; ++i) {
        // The column index i % 4 gives -375, -125, 125 and 375, which is symmetrical about the
        // screen's centre. For i = 5 the button lands at x = -125 in the lower row.
        const float x = static_cast<float>(-375 + 250 * (i % 4));
        // Buttons are 110 high, so the lower row ends at 170 and the upper starts at 230. The 60
        // units between them are the room for the upper row's captions.
        const float y = i < 4 ? 230 : 60;
        add(icons[i], Place::At(bottom, {0.5f, 0}, {x, y}, {110, 110}));
    }
    // The volume sliders side by side between the hero's plate and the round buttons, so both
    // can be open at once.
    add("SoundSlider", Place::At(bottom, bottom, {-250, 355}, {460, 72}));
    // At 460 wide and centred 250 to either side, the sliders cover -480 to -20 and 20 to 480,
    // which leaves 40 units between them. Their lower edge at 355 clears the upper round row,
    // which ends at 340.
    add("MusicSlider", Place::At(bottom, bottom, {250, 355}, {460, 72}));
    // The gold and the player id keep their corner on both shapes, clear of a phone's notch.
    add("GoldBlock", std::nullopt);
    add("PlayerID", std::nullopt);
    // The location window: the forest above the swamp.
    add("ForestLocationStartButton", Place::At(middle, middle, {0, 230}, {580, 480}));
    // Inside the 1300 high upright panel the forest card covers -10 to 470 and the swamp card -540
    // to -60 around the centre. That leaves 180 units above the forest card for the window's
    // title.
    add("SwampLocationStartButton", Place::At(middle, middle, {0, -300}, {580, 480}));
    // The window panels share the name Panel, so a lookup by name cannot tell them apart; the name
    // of the parent, which is the window itself, does.
    for (auto* rect : canvas.GetComponentsInChildren<platform::RectTransform>(true)) {
        const std::string& name = rect->Object().Name();
        SceneObject* parent = rect->Object().GetTransform().Parent();
        if (name != "Panel" || !parent) continue;
        // The landscape size decides for windows not named below. The delete window, asked for at
        // 1100 by 600, becomes 1000 by 640 upright, while the language window at 900 wide takes
        // the last branch and keeps both its size and its title as they are.
        const Vec2 size = rect->SizeDelta();
        if (parent->Name() == "LocationChooseWindow")
            layout.Add(*rect, Place::Of(*rect), Place::At(middle, middle, {0, 0}, {760, 1300}));
        else if (parent->Name() == "StatisticsWindow")
            layout.Add(*rect, Place::Of(*rect), Place::At(middle, middle, {0, 0}, {1000, 1100}));
        else if (size.x > 1000)
            layout.Add(*rect, Place::Of(*rect),
                       Place::At(middle, middle, {0, 0}, {1000, std::max(size.y, 640.f)}));
        else
            continue;
        // The title keeps to the panel's width.
        if (SceneObject* title = rect->Object().Find("Title"))
            if (auto* titleRect = title->GetComponent<platform::RectTransform>())
                layout.AddInside(
                    *titleRect, Place::Of(*titleRect),
                    Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -22}, {-kTitleMargin * 2, 96}});
    }
}

/// The first-launch question on a canvas of its own over the glade: the logo and a window
/// with one button per language, each named in its own words. Landscape puts the buttons side
/// by side under the logo; a phone held upright stacks them.
struct LanguageChoice {
    // The pointers are plain views of objects that live in the scene and own nothing.
    // BuildLanguageChoice fills all three before returning.
    SceneObject* window = nullptr;
    platform::Button* russian = nullptr;
    platform::Button* english = nullptr;
};
// The question gets a canvas beside the menu's, not inside it, because the caller switches the
// whole menu canvas off while the question is open. For the same reason it has a ShapeLayout of
// its own, and LayOutForPortrait does not deal with it.
LanguageChoice BuildLanguageChoice(SceneObject& root, platform::LocalizationPackage* localization) {
    auto& canvas = MenuCanvas(root, "LanguageChoiceCanvas", 5);
    canvas.GetComponent<platform::Canvas>()->SetTurnsWithScreen(true);
    auto& panel =
        Window(canvas, "ChoiceLanguage", {1000, 480}, localization, "LANGUAGE.CHOOSE_TITLE");
    LanguageChoice choice;
    // Window returns the inner panel. Its parent is the full window with the backdrop, and that is
    // the object to show or hide.
    choice.window = panel.GetTransform().Parent();
    // Over the glade, not over a menu: the backdrop stays light.
    choice.window->GetComponent<platform::UiImage>()->SetColor(kShadow.WithAlpha(0.3f));
    auto& logo = Rect(*choice.window, "ChoiceLogo", {0.5f, 1}, {0, -30}, {900, 300});
    Picture(logo.Object(), "ui/logo").SetPreserveAspect(true);
    auto& russian = PlateButton(panel, "RussianChoiceButton", {0.5f, 0.5f}, {-230, -50}, {400, 140},
                                localization, "");
    auto& english = PlateButton(panel, "EnglishChoiceButton", {0.5f, 0.5f}, {230, -50}, {400, 140},
                                localization, "");
    // The captions are written straight into the Text, so they stay the same whatever language is
    // set. This relies on the first child of a plate button carrying its Text; a change in the
    // order of that button's children would break it.
    for (auto [button, caption] : {std::pair{&russian, "Русский"}, std::pair{&english, "English"}})
        button->Object().GetTransform().GetChild(0)->GetComponent<platform::Text>()->SetText(
            caption);
    choice.russian = &russian;
    choice.english = &english;

    using Place = platform::ShapeLayout::Placement;
    auto& layout = canvas.AddComponent<platform::ShapeLayout>();
    const Vec2 top{0.5f, 1}, middle{0.5f, 0.5f};
    auto* panelRect = panel.GetComponent<platform::RectTransform>();
    // The panel is lowered before layout.Add is called, because Place::Of records the present
    // position as the landscape one. Moved after it, the shift would be lost from the recorded
    // placement.
    panelRect->SetAnchoredPosition({0, -130});
    layout.Add(*panelRect, Place::Of(*panelRect), Place::At(middle, middle, {0, -80}, {940, 640}));
    layout.Add(logo, Place::Of(logo), Place::At(top, top, {0, -190}, {900, 300}));
    // In landscape the buttons sit side by side at -230 and 230. Upright they are 150 high and
    // centred at 60 and -150, so they cover -15 to 135 and -225 to -75, with 60 units between
    // them.
    layout.Add(*russian.Object().GetComponent<platform::RectTransform>(),
               Place::Of(*russian.Object().GetComponent<platform::RectTransform>()),
               Place::At(middle, middle, {0, 60}, {600, 150}));
    layout.Add(*english.Object().GetComponent<platform::RectTransform>(),
               Place::Of(*english.Object().GetComponent<platform::RectTransform>()),
               Place::At(middle, middle, {0, -150}, {600, 150}));
    return choice;
}

// Sets up the camera first and the picture second, so that without a render system or without the
// picture the menu still has a camera and a plain background colour.
void BuildBackdrop(SceneObject& root) {
    auto& world = root.GetWorld();
    auto& camera = world.CreateObject("MenuCamera", &root).AddComponent<platform::Camera>();
    camera.SetBackgroundColor(Color::Hex(0x6fc3e8));
    auto* render = world.FindSystem<platform::RenderSystem>();
    const platform::Sprite* sprite = render ? render->Sprites().Get("menu/background") : nullptr;
    if (!sprite) return;
    auto& background = world.CreateObject("Background", &root);
    auto& renderer = background.AddComponent<platform::SpriteRenderer>(sprite);
    // The orthographic size is half the visible height, hence the doubling. The picture is then
    // stretched to the reference aspect whatever its pixel size: a half height of 5 at 16:9, for
    // example, would give about 17.8 by 10.
    const float height = platform::Camera::kDefaultOrthographicSize * 2;
    renderer.SetSizeOverride(Vec2{height * platform::RenderSystem::kReferenceAspect, height});
    // A low order keeps the glade behind sprites that use a higher one.
    renderer.SetSortingOrder(-100);
    // A screen wider than 16:9 sees the glade go on in mirror copies at its sides.
    background.AddComponent<platform::ViewFill>().SetMirroredSides(true);
}

/// The hero the player plays with, standing in the glade's clearing, with name and level.
void BuildHeroShowcase(SceneObject& canvas, IGameContentService* content,
                       platform::LocalizationPackage* localization) {
    // The hero stays null when there is no content service or no asset is current, and then
    // nothing is built here. Should several assets be current, the last one in the list wins. The
    // shared pointer is handed on to the plate, so both refer to the same asset.
    std::shared_ptr<HeroAsset> hero;
    if (content)
        for (const auto& each : content->HeroAssets())
            if (each->IsCurrent()) hero = each;
    if (!hero) return;
    auto& stand = Rect(canvas, "HeroShowcase", {0, 0}, {490, 250}, {480, 600});
    Picture(stand.Object(), hero->MainSprite()).SetPreserveAspect(true);
    auto& plate = Rect(canvas, "HeroPlate", {0, 0}, {530, 196}, {400, 88});
    Picture(plate.Object(), "menu/button_wood");
    auto& name = Fill(plate.Object(), "Name");
    // The name is stretched over the plate, so a negative size is an inset: 30 units at each side
    // and 17 at top and bottom. On the 400 by 88 plate this leaves 340 by 54, and it follows the
    // plate when the upright layout makes it 80 high.
    name.SetSizeDelta({-60, -34});
    auto& heroPlate = plate.Object().AddComponent<HeroPlate>();
    heroPlate.SetText(&Label(name.Object(), "", 38, kInk, true));
    heroPlate.SetHeroAsset(hero);
    heroPlate.Construct(localization);
}

// Builds two separate children of the canvas that hang from its top right corner: the gold block
// and the player id below it. The block ends 140 units down (36 + 104) and the id starts at 146,
// so a taller block needs the id moved too.
void BuildGold(SceneObject& canvas, IResourceStorageService* storage, ISaveService* save) {
    auto& block = Rect(canvas, "GoldBlock", {1, 1}, {-40, -36}, {360, 104});
    Picture(block.Object(), "menu/button_wood");
    auto& coin = Rect(block.Object(), "Coin", {0, 0.5f}, {22, 4}, {84, 84});
    Picture(coin.Object(), "hud/coin").SetPreserveAspect(true);
    // The coin ends 106 units from the block's left side (22 + 84), and the amount starts at the
    // same point (360 - 34 - 220). The two touch without overlapping, so widening either one needs
    // a wider block.
    auto& amount = Rect(block.Object(), "Amount", {1, 0.5f}, {-34, 4}, {220, 70});
    auto& text = Label(amount.Object(), "0", 52, kInk, true);
    text.SetAlignment(platform::TextAnchor::MiddleRight);
    auto& gold = block.Object().AddComponent<UIGoldBlock>();
    gold.Construct(storage);
    gold.SetGoldValueText(&text);

    auto& id = Rect(canvas, "PlayerID", {1, 1}, {-44, -146}, {560, 40});
    auto& idText = Label(id.Object(), "", 24, kInk.WithAlpha(0.75f));
    idText.SetAlignment(platform::TextAnchor::MiddleRight);
    id.Object().AddComponent<PlayerIDViewer>().Construct(save);
}

/// The location window: the forest, and the swamp behind its lock until it is open.
void BuildLocationChoice(SceneObject& canvas, platform::LocalizationPackage* localization,
                         MainMenuButtons::Parts& parts) {
    auto& panel =
        Window(canvas, "LocationChooseWindow", {1400, 760}, localization, "MENU.CHOOSE_LOCATION");
    // The window is the panel's parent; recording the panel instead would leave the backdrop
    // behind when the window is hidden.
    parts.locationChooseWindow = panel.GetTransform().Parent();
    struct Place {
        const char* name;
        const char* picture;
        const char* title;
        float x;
        // Points at a field of the caller's parts, so the loop can store the button it creates
        // there. The same address also tells the swamp row from the forest row further down.
        platform::Button** button;
    };
    for (const Place place : {Place{"ForestLocationStartButton", "backgrounds/forest_day",
                                    "LOCATION.FOREST.NAME", -320, &parts.forestLocationStartButton},
                              Place{"SwampLocationStartButton", "world/swamp_day",
                                    "LOCATION.SWAMP.NAME", 320, &parts.swampLocationStartButton}}) {
        // LayOutForPortrait finds the cards by these names. In landscape they are centred at -320
        // and 320 and 580 wide, which leaves 60 units between them.
        auto& card = Rect(panel, place.name, {0.5f, 0.5f}, {place.x, -40}, {580, 480});
        Picture(card.Object(), "menu/card", true);
        *place.button = &card.Object().AddComponent<platform::Button>();
        // The picture hangs from the card's top and covers 26 to 318. The title stands on the
        // bottom and covers 324 to 424 counted from the top, so only 6 units separate them on a
        // 480 high card.
        auto& picture = Rect(card.Object(), "Picture", {0.5f, 1}, {0, -26}, {520, 292});
        Picture(picture.Object(), place.picture);
        auto& title = Rect(card.Object(), "Title", {0.5f, 0}, {0, 56}, {520, 100});
        LocalLabel(title.Object(), localization, place.title, 54, kInk, true);
        // Only the swamp card gets a cover. It is handed out through parts.swampLock and its state
        // is not decided here: this function does not know whether the swamp is open.
        if (place.button == &parts.swampLocationStartButton) {
            auto& lock = Fill(card.Object(), "Lock", 8);
            lock.Object().AddComponent<platform::UiImage>().SetColor(kShadow.WithAlpha(0.62f));
            auto& icon = Rect(lock.Object(), "Icon", {0.5f, 0.5f}, {0, 70}, {150, 150});
            Picture(icon.Object(), "menu/lock").SetPreserveAspect(true);
            auto& why = Rect(lock.Object(), "Why", {0.5f, 0.5f}, {0, -80}, {520, 120});
            LocalLabel(why.Object(), localization, "MENU.SWAMP_LOCKED", 36, kCream, true)
                .Object()
                .GetComponent<platform::Text>()
                ->SetWrap(true);
            parts.swampLock = &lock.Object();
        }
    }
    // The close button is only recorded here; its click is left to MainMenuButtons, which receives
    // the parts. The statistics window differs, as BuildStatistics wires its own close button.
    parts.closeLocationChooseButton =
        &IconButton(panel, "CloseButton", {1, 1}, {-24, -20}, 110, "icon_close", localization);
}

// Creates the language window and stores the window and its four buttons in `parts`; choosing a
// language is not handled here. The captions use Label and not LocalLabel, so they are fixed texts
// that do not go through the localization package.
void BuildLanguagePanel(SceneObject& canvas, platform::LocalizationPackage* localization,
                        MainMenuButtons::Parts& parts) {
    auto& panel = Window(canvas, "LanguageContent", {900, 720}, localization, "MENU.LANGUAGE");
    parts.languageContent = panel.GetTransform().Parent();
    // Each language is named in its own words: a player lost in a foreign one finds his own.
    struct Language {
        const char* name;
        const char* caption;
        // The address of the field in the caller's parts that receives this row's button. A new
        // language needs a field there as well as a row in the list below.
        platform::Button** button;
    };
    float y = 160;
    for (const Language language :
         {Language{"EnglishButton", "English", &parts.enLanguageButton},
          Language{"RussianButton", "Русский", &parts.ruLanguageButton},
          Language{"ChineseButton", "中文", &parts.zhLanguageButton},
          Language{"SpanishButton", "Español", &parts.esLanguageButton}}) {
        auto& rect = Rect(panel, language.name, {0.5f, 0.5f}, {0, y - 60}, {520, 120});
        Picture(rect.Object(), "menu/button_wood", true);
        *language.button = &rect.Object().AddComponent<platform::Button>();
        auto& caption = Fill(rect.Object(), "Caption", 18);
        Label(caption.Object(), language.caption, 50, kInk, true);
        y -= 140;
    }
}

// Creates the warning and its two buttons and stores them in `parts`. Nothing is deleted from
// here. The buttons cover -470 to -30 and 30 to 470, so they still fit when the upright layout
// narrows the panel from 1100 to 1000, and need no placement of their own.
void BuildDeletePanel(SceneObject& canvas, platform::LocalizationPackage* localization,
                      MainMenuButtons::Parts& parts) {
    auto& panel = Window(canvas, "DeleteBlock", {1100, 600}, localization, "MENU.DELETE.TITLE");
    parts.deleteBlock = panel.GetTransform().Parent();
    auto& text = Rect(panel, "Warning", {0.5f, 0.5f}, {0, 40}, {960, 200});
    LocalLabel(text.Object(), localization, "MENU.DELETE.TEXT", 40, kInk)
        .Object()
        .GetComponent<platform::Text>()
        ->SetWrap(true);
    parts.deleteConfirmButton = &PlateButton(panel, "DeleteConfirmButton", {0.5f, 0}, {-250, 50},
                                             {440, 130}, localization, "MENU.DELETE.CONFIRM");
    // Tints the plate of the confirm button alone, which sets it apart from the cancel button of
    // the same size beside it.
    parts.deleteConfirmButton->Object().GetComponent<platform::UiImage>()->SetColor(
        Color::Hex(0xff8a7a));
    parts.deleteCancelButton = &PlateButton(panel, "DeleteCancelButton", {0.5f, 0}, {250, 50},
                                            {440, 130}, localization, "MENU.DELETE.CANCEL", true);
}

/// A rect across `parent`, `left` and `right` in from its sides, its middle `top` down from the
/// parent's top: it follows the parent's width, whatever the screen makes of it.
platform::RectTransform& Across(SceneObject& parent, const std::string& name, float top,
                                float height, float left, float right) {
    auto& rect = Rect(parent, name, {0.5f, 1}, {0, 0}, {0, 0});
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    // With the anchors on the parent's two sides, the size is a difference from the parent's
    // width. For left 90 and right 350 in a 1300 wide panel, the width is 1300 - 440 = 860 and the
    // centre moves by -130, so the rect covers 90 to 950. At 1000 wide it covers 90 to 650.
    rect.SetSizeDelta({-(left + right), height});
    rect.SetAnchoredPosition({(left - right) / 2, -top});
    return rect;
}

/// The statistics window: best score, highest hero level, potions bought, total kills, and a
/// row per killed mob kind. Everything in it hangs from the panel's sides, so the tall layout
/// only gives the panel its size.
SceneObject& BuildStatistics(SceneObject& canvas, const SceneContext& context,
                             platform::LocalizationPackage* localization) {
    auto& panel = Window(canvas, "StatisticsWindow", {1300, 940}, localization, "MENU.STATISTICS");
    struct Line {
        // Serves both as the localization key and as the name of the caption's object; the value's
        // object takes the same name with a suffix.
        const char* caption;
        std::string value;
        float top;
    };
    // The first three numbers are read once, while the scene is being built, and stay as they were
    // at that moment. The total has no value here because StatisticsBlock is given its text
    // further down.
    const Line lines[] = {
        {"MENU.STATS.BEST_SCORE", fmt::format("{}", Statistics::GetBestScore()), 150},
        {"MENU.STATS.HERO_LEVEL", fmt::format("{}", Statistics::GetFirstHeroLevelGain()), 210},
        {"MENU.STATS.POTIONS", fmt::format("{}", Statistics::GetPotionBuyAmount()), 270},
        {"MENU.STATS.TOTAL_KILLS", "", 330},
    };
    constexpr float kSide = 90, kValueWidth = 240;
    platform::Text* total = nullptr;
    for (const Line& line : lines) {
        // The right inset is the side margin, the value's width and a gap of 20 (90 + 240 + 20 =
        // 350), so a long caption cannot run into the number at any panel width.
        auto& caption = Across(panel, line.caption, line.top, 56, kSide, kSide + kValueWidth + 20);
        LocalLabel(caption.Object(), localization, line.caption, 36, kInk)
            .Object()
            .GetComponent<platform::Text>()
            ->SetAlignment(platform::TextAnchor::MiddleLeft);
        // This rect hangs by its top right corner while Across places by the middle, so half the
        // height of 56 is added back. For a top of 150 both the caption and the value cover 122 to
        // 178.
        auto& value = Rect(panel, std::string(line.caption) + ".Value", {1, 1},
                           {-kSide, -line.top + 28}, {kValueWidth, 56});
        auto& text = Label(value.Object(), line.value, 40, kInk, true);
        text.SetAlignment(platform::TextAnchor::MiddleRight);
        // The line without a value marks the total. Keep exactly one such line: with a second one,
        // `total` would point at the later text and the earlier one would stay blank.
        if (line.value.empty()) total = &text;
    }
    // The rows fill the rest of the panel, down to a margin above its bottom edge.
    auto& rows = Rect(panel, "MobRows", {0.5f, 0.5f}, {0, 0}, {0, 0});
    rows.SetAnchors({0, 0}, {1, 1});
    constexpr float kRowsTop = 380, kRowsBottom = 70;
    // The stretched area is inset by 70 at each side, 380 at the top and 70 at the bottom. In the
    // 1300 by 940 panel that gives 1160 by 490, and the shift of -155 sets the unequal margins.
    // Eleven rows of 40 with gaps of 4 take 480 of those 490.
    rows.SetSizeDelta({-2 * (kSide - 20), -(kRowsTop + kRowsBottom)});
    rows.SetAnchoredPosition({0, (kRowsBottom - kRowsTop) / 2});
    auto& grid = rows.Object().AddComponent<platform::VerticalLayoutGroup>();
    grid.SetSpacing(4);
    // The group sets the rows' width and leaves their height alone. The 1160 in the row template
    // is therefore just a starting width, while its height of 40 counts.
    grid.SetChildControlSize(true, false);
    grid.SetChildForceExpand(true, false);
    // Describes how one row is built; StatisticsBlock gets it together with the object the rows go
    // into. The builder captures nothing, so it does not depend on anything local to this
    // function. The icon and texts start blank and are handed to StatisticPanel as its parts.
    const platform::ObjectTemplate row("StatisticPanel", [](SceneObject& root) {
        auto& rect = root.AddComponent<platform::RectTransform>();
        rect.SetSizeDelta({1160, 40});
        StatisticPanel::Parts parts;
        auto& icon = Rect(root, "Icon", {0, 0.5f}, {10, 0}, {40, 40});
        parts.iconImage = &Picture(icon.Object(), "");
        parts.iconImage->SetPreserveAspect(true);
        auto& name = Rect(root, "Name", {0, 0.5f}, {0, 0}, {0, 40});
        name.SetAnchors({0, 0.5f}, {1, 0.5f});
        name.SetPivot({0.5f, 0.5f});
        // The name leaves 70 units at the left for the icon and 220 at the right for the value. In
        // a row 1160 wide it covers 70 to 940, while the icon ends at 50 and the value starts at
        // 950.
        name.SetSizeDelta({-(70 + 220), 40});
        name.SetAnchoredPosition({(70 - 220) / 2.f, 0});
        parts.nameText = &Label(name.Object(), "", 30, kInk);
        parts.nameText->SetAlignment(platform::TextAnchor::MiddleLeft);
        auto& value = Rect(root, "Value", {1, 0.5f}, {-10, 0}, {200, 40});
        parts.valueText = &Label(value.Object(), "", 32, kInk, true);
        parts.valueText->SetAlignment(platform::TextAnchor::MiddleRight);
        root.AddComponent<StatisticPanel>().SetParts(parts);
    });
    auto& block = panel.AddComponent<StatisticsBlock>();
    block.Construct(FindService<IGameContentService>(context), FindService<ISaveService>(context),
                    localization);
    block.SetStatisticPanelTemplate(row);
    block.SetContent(&rows.Object());
    block.SetTotalMobKillAmountText(total);
    IconButton(panel, "CloseButton", {1, 1}, {-24, -20}, 110, "icon_close", localization)
        .onClick.Add(&panel, &panel,
                     [window = platform::Ref<SceneObject>(panel.GetTransform().Parent())] {
                         // The handler holds a Ref and asks it again on every click, so it does
                         // nothing if the window is gone by then.
                         if (auto* w = window.Get()) w->SetActive(false);
                     });
    // Returns the whole window and not the panel, because the caller toggles it and lists it among
    // the windows for MenuEscape.
    return *panel.GetTransform().Parent();
}

}  // namespace

// Wraps the whole menu in a template and instantiates it once. The builder goes in a fixed order:
// first the objects and windows, which fill `parts`; then the components that need the complete
// `parts`; then the gift, the tutorial and the language question. LayOutForPortrait and AddClicks
// come near the end because they search what has been built. The context is captured by copy, so
// the builder does not hold on to the caller's object.
void BuildMainMenuScene(platform::World& world, const SceneContext& context) {
    const platform::ObjectTemplate scene("MainMenuScene", [context](SceneObject& root) {
        // Hides the outer parameter and names the world the root really lives in. The language
        // handler below captures it by reference, which refers to the world itself and not to this
        // local name, so it stays valid after the builder has returned.
        platform::World& world = root.GetWorld();
        BuildBackdrop(root);
        auto* localization = FindService<platform::LocalizationPackage>(context);
        auto* content = FindService<IGameContentService>(context);
        auto* save = FindService<ISaveService>(context);

        auto& canvas = MenuCanvas(root, "MainMenuCanvas");
        canvas.GetComponent<platform::Canvas>()->SetTurnsWithScreen(true);
        // LayOutForPortrait looks up the logo, the big buttons, the round buttons and the sliders
        // by the names given here, so a rename has to be made in both places.
        auto& logo = Rect(canvas, "Logo", {0.5f, 1}, {-230, -20}, {900, 300});
        Picture(logo.Object(), "ui/logo").SetPreserveAspect(true);
        BuildHeroShowcase(canvas, content, localization);
        BuildGold(canvas, FindService<IResourceStorageService>(context), save);

        MainMenuButtons::Parts parts;
        // The start button is wider than the other three but shares their centre line: 150 + 600 /
        // 2 and 170 + 560 / 2 are both 450 units from the right edge. Change a width and its
        // offset together.
        parts.start = &PlateButton(canvas, "StartButton", {1, 0.5f}, {-150, 220}, {600, 190},
                                   localization, "MENU.PLAY", true);
        parts.shop = &PlateButton(canvas, "ShopButton", {1, 0.5f}, {-170, 30}, {560, 140},
                                  localization, "MENU.SHOP");
        parts.inventory = &PlateButton(canvas, "InventoryButton", {1, 0.5f}, {-170, -120},
                                       {560, 140}, localization, "MENU.INVENTORY");
        parts.skillTree = &PlateButton(canvas, "SkillTreeButton", {1, 0.5f}, {-170, -270},
                                       {560, 140}, localization, "MENU.SKILL_TREE");

        // The round buttons along the bottom edge, each with its caption.
        const float size = 110;
        float x = 50;
        // Hands out the present position and moves on by 178, so the order of the calls is the
        // order of the buttons from left to right: 50, 228, 406 and so on up to 1296 for the
        // eighth.
        auto next = [&x] {
            const float at = x;
            x += 178;
            return at;
        };
        parts.languages = &IconButton(canvas, "LanguagesButton", {0, 0}, {next(), 70}, size,
                                      "icon_language", localization, "MENU.LANGUAGE");
        // Must be read before next() moves x on: it keeps the left edge of the sound button (228),
        // from which the slider is placed. The music button's edge (406) is kept the same way.
        const float soundX = x;
        parts.soundButton = &IconButton(canvas, "SoundButton", {0, 0}, {next(), 70}, size,
                                        "icon_sound", localization, "MENU.SOUND");
        const float musicX = x;
        parts.musicButton = &IconButton(canvas, "MusicButton", {0, 0}, {next(), 70}, size,
                                        "icon_music", localization, "MENU.MUSIC");
        // This button and those for achievements, best scores and the gift are not part of
        // `parts`, so they are connected in this function and not by MainMenuButtons.
        auto& statisticsButton = IconButton(canvas, "StatisticsButton", {0, 0}, {next(), 70}, size,
                                            "icon_stats", localization, "MENU.STATISTICS");
        // The name steps up out of the folder the other icons come from and into the hud pictures.
        auto& achievements = IconButton(canvas, "AchievementsButton", {0, 0}, {next(), 70}, size,
                                        "../hud/trophy", localization, "HUD.ACHIEVEMENTS");
        auto& bestScores = IconButton(canvas, "BestScoresButton", {0, 0}, {next(), 70}, size,
                                      "../hud/podium", localization, "HUD.BEST_SCORES");
        parts.deleteButton = &IconButton(canvas, "DeleteButton", {0, 0}, {next(), 70}, size,
                                         "icon_delete", localization, "MENU.DELETE.BUTTON");
        auto& giftButton = IconButton(canvas, "DailyRewardsButton", {0, 0}, {next(), 70}, size,
                                      "icon_gift", localization, "DAILY_REWARD.BUTTON");
        // The sliders stand over the left of the round row, one above the other and clear of
        // the hero's plate, so both can be open at once.
        parts.soundSlider = &VolumeSlider(canvas, "SoundSlider", {0, 0}, {soundX - 135, 236}, 380);
        // The left edge comes to 406 + 110 - 380 - 26 = 110, so the slider covers 110 to 490 and
        // stays 40 short of the hero's plate at 530.
        parts.musicSlider =
            &VolumeSlider(canvas, "MusicSlider", {0, 0}, {musicX + size - 380 - 26, 324}, 380);
        // Sets the height to 72, so the sound slider ends at 236 + 72 = 308, below the music
        // slider's start at 324. This has to happen before LayOutForPortrait, which records the
        // size as the landscape one.
        for (platform::Slider* slider : {parts.soundSlider, parts.musicSlider})
            if (auto* rect = slider->Object().GetComponent<platform::RectTransform>())
                rect->SetSizeDelta({380, 72});

        auto& account = canvas.AddComponent<AccountHandler>();
        // The leaderboard id stays empty when there is no reporter; the account handler is
        // constructed either way, so both buttons keep a target.
        std::string leaderboard;
        if (auto* reporter = FindService<GamesServiceReporter>(context))
            leaderboard = reporter->Achievements().BestScoreLeaderboard().id;
        account.Construct(FindService<platform::IGamesService>(context), std::move(leaderboard));
        achievements.onClick.Add(&account, &AccountHandler::ShowAchievments);
        bestScores.onClick.Add(&account, &AccountHandler::ShowLeaderboard);

        // These three calls write windows and buttons into `parts`, so they must come before
        // MainMenuButtons and MenuEscape receive them.
        BuildLocationChoice(canvas, localization, parts);
        BuildLanguagePanel(canvas, localization, parts);
        BuildDeletePanel(canvas, localization, parts);
        SceneObject& statistics = BuildStatistics(canvas, context, localization);
        // The same button opens and closes the window: each click flips its own active flag.
        statisticsButton.onClick.Add(&statistics, &statistics,
                                     [window = platform::Ref<SceneObject>(statistics)] {
                                         if (auto* w = window.Get()) w->SetActive(!w->ActiveSelf());
                                     });

        auto& buttons = canvas.AddComponent<MainMenuButtons>();
        buttons.SetParts(parts);
        buttons.Construct(save, context.preferences, localization);

        auto& escape = canvas.AddComponent<MenuEscape>();
        escape.SetWindows(
            {parts.locationChooseWindow, parts.languageContent, parts.deleteBlock, &statistics});
        SceneObject& start = parts.start->Object();
        escape.SetFirstSelected(&start);
        // Makes the start button both the fallback and the present selection. For a player who
        // still has to choose a language, the end of this builder moves the present selection to
        // the question.
        if (auto* events = world.FindSystem<platform::EventSystem>()) {
            events->SetFirstSelected(&start);
            events->SetSelected(&start);
        }
        // The menu's tutorial step waits for the language question and points at the play
        // button; the daily gift (whose window opens by itself when a day is claimable) comes
        // once the step is read, or at once when it was read before.
        DailyRewardsInterface& daily = AddDailyRewards(root, context, giftButton);
        EducationHandler& step =
            AddScreenTutorial(root, canvas, context, EducationType::MainMenuEducation_General,
                              &parts.start->Object());
        // Without a preference store there is no saved answer to read, so the question is asked.
        // The default of 0 treats an absent key like an unanswered one.
        const bool asking =
            !context.preferences ||
            context.preferences->GetInt(ChoiceLanguage::FIRST_LANGUAGE_SELECTED, 0) == 0;
        daily.Object().SetActive(false);
        // While the question is open the tutorial step is off, and the chooser's handler turns it
        // on after the answer. Otherwise it starts active.
        step.Object().SetActive(!asking);
        step.AddEducationOnComplete([gift = platform::Ref<SceneObject>(&daily.Object())] {
            if (auto* object = gift.Get()) object->SetActive(true);
        });
        // A new player first says which language he reads, as a step of its own: the glade,
        // the logo and the question, with the menu put away until he has answered, so nothing
        // under the question waits for a tap. The question never comes back.
        LanguageChoice choice = BuildLanguageChoice(root, localization);
        auto& chooser = choice.window->AddComponent<ChoiceLanguage>();
        chooser.Construct(context.preferences);
        chooser.SetButtons(choice.russian, choice.english);
        // The order matters: the menu canvas is switched on before its start button is selected,
        // as the button lies inside it. The objects are held as Refs and looked up when the answer
        // comes, so one that has gone by then is not activated.
        chooser.SetLanguageOnSelectedEvent([window = platform::Ref<SceneObject>(choice.window),
                                            menu = platform::Ref<SceneObject>(canvas),
                                            start = platform::Ref<SceneObject>(start), &world,
                                            step = platform::Ref<SceneObject>(&step.Object())] {
            if (auto* w = window.Get()) w->SetActive(false);
            if (auto* m = menu.Get()) m->SetActive(true);
            if (auto* o = step.Get()) o->SetActive(true);
            if (auto* events = world.FindSystem<platform::EventSystem>())
                events->SetSelected(start.Get());
        });
        // Runs after the last change to a position or size on the menu canvas, and reaches only
        // that canvas.
        LayOutForPortrait(canvas);
        // Starts from the root and not from the canvas, so the buttons of the language question,
        // which has its own canvas, click as well.
        AddClicks(root, context);
        // Shown when the chooser does not hide it (the key is missing or 0). The chooser decides
        // when it wakes, after this; the menu and the selection go by the same key, or a
        // returning player would start with the selection on the hidden question and Enter
        // would do nothing.
        choice.window->SetActive(true);
        // Replaces the selection made on the start button earlier, which is now inside an inactive
        // canvas. The English button takes it, so the question can be answered with the keyboard
        // at once.
        if (asking) {
            canvas.SetActive(false);
            if (auto* events = world.FindSystem<platform::EventSystem>())
                events->SetSelected(&choice.english->Object());
        }
    });
    // The builder above does its work through this call; until then the template only describes
    // the scene.
    world.Instantiate(scene);
}

}  // namespace sg::authoring
