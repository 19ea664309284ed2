// The shop's cards and sections, and the frame of the menu scenes.
#include "authoring/ShopTemplates.h"

#include "authoring/InventoryScreen.h"

#include <memory>
#include <string>

#include "authoring/MenuKit.h"
#include "authoring/SceneServices.h"
#include "core/ObjectTemplateCatalog.h"
#include "data/IResourceStorageService.h"
#include "data/ItemAsset.h"
#include "data/ItemContentLoader.h"
#include "items/CardSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/Container.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ViewFill.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/LocalizedText.h"
#include "platform/storage/ContentReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/ui/BackKey.h"
#include "services/ui/CardFactory.h"
#include "services/ui/DescriptionFollower.h"
#include "services/ui/HeroCard.h"
#include "services/ui/HeroesContentBlock.h"
#include "services/ui/ItemCard.h"
#include "services/ui/ItemsContentBlock.h"
#include "services/ui/ResourceCard.h"
#include "services/ui/RowFollowsSelection.h"
#include "services/ui/UIGoldBlock.h"

namespace sg::authoring {

namespace {

using namespace menu;
using platform::Color;
using platform::SceneObject;
using platform::Vec2;

// Builds on LocalLabel and then sets up the Text on the same object, so LocalLabel must leave a
// Text there: the pointer is used without a test. The LocalizedText is returned because that is
// what the card and block parts store; a caller that needs more text settings fetches the Text
// from the object again, as the biography does for its best fit.
platform::LocalizedText& WrapLabel(SceneObject& object, platform::LocalizationPackage* localization,
                                   const std::string& name, int size, Color color,
                                   platform::TextAnchor anchor) {
    auto& label = LocalLabel(object, localization, name, size, color);
    auto* text = object.GetComponent<platform::Text>();
    text->SetWrap(true);
    text->SetAlignment(anchor);
    return label;
}

// For values written at run time, such as health, price or gold: the label starts empty and has no
// translation name. The Text itself is returned, so the parts can keep it and write to it
// directly.
platform::Text& PlainText(SceneObject& object, int size, Color color, platform::TextAnchor anchor,
                          bool bold = false) {
    auto& text = Label(object, "", size, color, bold);
    text.SetAlignment(anchor);
    return text;
}

/// The row: a masked viewport with a horizontal scroll of cards laid out side by side.
struct Row {
    // Sits on the row object itself, which is also the viewport. Both pointers refer to scene
    // objects and own nothing.
    platform::ScrollRect* scroll;
    // The parent for the cards; it is the object that slides inside the viewport.
    SceneObject* content;
};

// The row object carries the backing, the mask and the scroll, while the cards go on a child that
// moves under the mask. Hero and item sections both use it, so a change here alters both rows.
Row BuildRow(SceneObject& parent, Vec2 position, Vec2 size) {
    auto& rowRect = Rect(parent, "Row", {0.5f, 0}, position, size);
    auto& back = rowRect.Object().AddComponent<platform::UiImage>();
    back.SetColor(kShadow.WithAlpha(0.35f));
    // The backing takes pointer hits, so the gaps between the cards belong to the row as well.
    back.SetRaycastTarget(true);
    rowRect.Object().AddComponent<platform::RectMask>();
    // The width of 100 is only a start value, since the layout below fits the width to the cards;
    // the height stays that of a row card. Six cards need 24 + 6 * 230 + 5 * 22 + 24 = 1538 and
    // fit a row 1780 wide, while seven need 1790 and make it scroll.
    auto& content = Rect(rowRect.Object(), "Content", {0, 0.5f}, {0, 0}, {100, kRowCardSize.y});
    auto& layout = content.Object().AddComponent<platform::HorizontalLayoutGroup>();
    layout.SetSpacing(22);
    layout.SetPadding({24, 24, 0, 0});
    // The layout only places the cards. Their size comes from the card template, and controlling
    // or stretching them here would break the proportions worked out there.
    layout.SetChildControlSize(false, false);
    layout.SetChildForceExpand(false, false);
    layout.SetChildAlignment(platform::TextAnchor::MiddleLeft);
    layout.SetFitToContent(true, false);
    auto& scroll = rowRect.Object().AddComponent<platform::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetViewport(&rowRect);
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    scroll.SetMovementType(platform::ScrollMovement::Elastic);
    scroll.SetScrollSensitivity(90);
    rowRect.Object().AddComponent<RowFollowsSelection>().SetScrollRect(&scroll);
    return {&scroll, &content.Object()};
}

}  // namespace

// Nothing is built here: the returned template runs the lambda for each card it makes. The lambda
// outlives this call, so it captures by value, and the localization package behind the copied
// pointer must live as long as the template is in use.
platform::ObjectTemplate CardTemplate(bool hero, Vec2 size,
                                      platform::LocalizationPackage* localization) {
    return platform::ObjectTemplate(hero ? "HeroCard" : "ItemCard", [hero, size, localization](
                                                                        SceneObject& root) {
        // All measures below are written for a card 230 wide and multiplied by k. For the preview
        // k is 300 / 230, about 1.304, so the 176 wide picture becomes about 230 and the name's
        // font size 30 becomes 39 after truncation. Height has no factor of its own, so a new card
        // size must keep nearly the same proportions: 300 * 1.304 is about 391 against the
        // preview's 390.
        const float k = size.x / kRowCardSize.x;
        auto& rect = root.AddComponent<platform::RectTransform>();
        rect.SetSizeDelta(size);
        CardSettings::Parts parts;
        parts.bgImage = &Picture(root, "menu/card", true);
        parts.mainButton = &root.AddComponent<platform::Button>();

        auto& picture = Rect(root, "Picture", {0.5f, 1}, {0, -46 * k}, {176 * k, 134 * k});
        // Until the card is filled in its picture is the turning busy wheel.
        parts.mainImage = &Picture(picture.Object(), "ui/busy_wheel");
        parts.mainImage->SetPreserveAspect(true);
        picture.Object().AddComponent<platform::Spinner>();

        auto& name = Rect(root, "Name", {0.5f, 0}, {0, 70 * k}, {206 * k, 46 * k});
        // The translation name stays empty because the template knows only the kind of card, not
        // which hero or item it will show.
        parts.nameLocalText =
            &LocalLabel(name.Object(), localization, "", static_cast<int>(30 * k), kInk, true);

        auto& level = Rect(root, "Level", {0, 1}, {14 * k, -12 * k}, {90 * k, 34 * k});
        parts.levelValueObject = &level.Object();
        parts.levelValueText = &PlainText(level.Object(), static_cast<int>(24 * k), kInk,
                                          platform::TextAnchor::MiddleLeft, true);
        auto& amount = Rect(root, "Amount", {1, 1}, {-14 * k, -12 * k}, {90 * k, 34 * k});
        parts.amountValueObject = &amount.Object();
        parts.amountValueText = &PlainText(amount.Object(), static_cast<int>(26 * k), kInk,
                                           platform::TextAnchor::MiddleRight, true);
        // The amount, the block, the price, the badge and the spoiler all start hidden. Until
        // something turns them on, a card shows its paper, picture, name and level.
        amount.Object().SetActive(false);

        // The block overlay: a veil over the picture and the price ribbon it tints.
        auto& block = Rect(root, "Block", {0.5f, 0}, {0, 16 * k}, {206 * k, 52 * k});
        // The ribbon has the same anchor and offset as the price but is 206 wide against 196, so
        // it shows past the price. It is created first, so that the price is drawn over it.
        parts.blockObject = &block.Object();
        parts.blockImage = &block.Object().AddComponent<platform::UiImage>();
        // A child of the block, so it appears and vanishes with the ribbon. It is as wide as the
        // picture, 176, and a little taller, 150 against 134.
        auto& veil = Rect(block.Object(), "Veil", {0.5f, 0}, {0, 90 * k}, {176 * k, 150 * k});
        veil.Object().AddComponent<platform::UiImage>().SetColor(kShadow.WithAlpha(0.28f));
        block.Object().SetActive(false);
        auto& price = Rect(root, "Price", {0.5f, 0}, {0, 16 * k}, {196 * k, 52 * k});
        // The price is a sibling of the block, not a child, so it can be shown while the block is
        // hidden.
        parts.priceObject = &price.Object();
        auto& coin = Rect(price.Object(), "Coin", {0, 0.5f}, {6 * k, 0}, {40 * k, 40 * k});
        Picture(coin.Object(), "hud/coin").SetPreserveAspect(true);
        auto& priceText = Rect(price.Object(), "Text", {1, 0.5f}, {-8 * k, 0}, {146 * k, 48 * k});
        // Dark on the green or red ribbon, and on the paper of a held item's card.
        parts.priceText = &PlainText(priceText.Object(), static_cast<int>(30 * k), kInk,
                                     platform::TextAnchor::MiddleRight, true);
        price.Object().SetActive(false);

        // The positive offsets from the top right corner push the badge out past the card's edge.
        auto& badge = Rect(root, "New", {1, 1}, {8 * k, 14 * k}, {100 * k, 50 * k});
        Picture(badge.Object(), "menu/new_badge");
        auto& badgeText = Fill(badge.Object(), "Text", 6 * k);
        LocalLabel(badgeText.Object(), localization, "SHOP.NEW", static_cast<int>(24 * k),
                   Color::White(), true);
        // The badge's words are fixed, so the card needs only this object to switch it on and off.
        parts.isNewObject = &badge.Object();
        badge.Object().SetActive(false);

        // Created after the other children, so it covers them when shown. It has a button of its
        // own, separate from the card's main button.
        auto& spoiler = Fill(root, "Spoiler", 6 * k);
        parts.spoilerBGImage = &spoiler.Object().AddComponent<platform::UiImage>();
        parts.spoilerBGImage->SetColor(kShadow.WithAlpha(0.85f));
        parts.spoilerButton = &spoiler.Object().AddComponent<platform::Button>();
        auto& question = Fill(spoiler.Object(), "Text", 20 * k);
        Label(question.Object(), "?", static_cast<int>(120 * k), kCream, true);
        spoiler.Object().SetActive(false);

        // The parts are handed over once every widget exists, and before the hero or item
        // component and the drag parts, which work on this view, are added.
        auto& view = root.AddComponent<CardSettings>();
        view.SetParts(parts);
        if (hero) {
            // The flag decides which component the card has. The sections fetch HeroCard or
            // ItemCard from their preview, so a template made with the wrong flag would give them
            // a null pointer.
            root.AddComponent<HeroCard>();
        } else {
            root.AddComponent<ItemCard>();
            // Lifted and dragged onto a slot in the inventory (its block makes it draggable).
            AddCardDragParts(root, view, nullptr);
        }
    });
}

void InstallCardFactory(platform::di::Container& container,
                        platform::LocalizationPackage* localization) {
    // The hero template comes first and the item template second. Both have the same type, so
    // swapping them would still compile. Only row-sized cards go through the factory; the sections
    // instantiate their larger preview themselves.
    CardFactoryInstaller(CardTemplate(true, kRowCardSize, localization),
                         CardTemplate(false, kRowCardSize, localization))
        .InstallBindings(container);
}

// Builds the widgets from the preview to the row, gathers pointers to them in the parts, and gives
// them to the block at the end. The section is left inactive, so the caller has to show it. The
// same layout serves both modes; for the skill-tree screen FitSkillTreeScreen rearranges it
// afterwards.
HeroesContentBlock& BuildHeroesSection(SceneObject& parent, const SceneContext& context,
                                       platform::di::Container& container, bool skillTreeMode) {
    auto* localization = FindService<platform::LocalizationPackage>(context);
    auto& section =
        Fill(parent, skillTreeMode ? "HeroesSkillTreeContent" : "HeroesContent").Object();
    section.SetActive(false);
    // With play on awake off, showing the section does not start the source by itself.
    section.AddComponent<platform::AudioSource>().SetPlayOnAwake(false);
    HeroesContentBlock::Parts parts;

    // Made through the container, as the preview is a full card and not a plain picture.
    auto& preview =
        container.Instantiate(CardTemplate(true, kPreviewCardSize, localization), &section);
    auto& previewRect = *preview.GetComponent<platform::RectTransform>();
    // The template sets a size but no place. Anchors and pivot both go to the top left, so the
    // position is that of the card's corner. FitSkillTreeScreen counts on this when it takes the
    // tree's left edge as 70 + 300 + 24 = 394.
    previewRect.SetAnchors({0, 1}, {0, 1});
    previewRect.SetPivot({0, 1});
    previewRect.SetAnchoredPosition({70, -20});
    parts.selectedHeroCard = preview.GetComponent<HeroCard>();
    preview.GetComponent<HeroCard>()->SetNoSelectable(true);

    // The panel is as tall as the preview card, 390, and starts at the same height. The buy button
    // must stay its direct child: FitSkillTreeScreen takes the button's parent as the panel, moves
    // the button out and hides the rest, stats included.
    auto& panel = Rect(section, "Stats", {0, 1}, {420, -20}, {1430, 390}).Object();
    Picture(panel, "menu/panel", true);
    // Makes a dimmed, translated caption aligned left. It captures by reference, which is fine
    // only because it is called within this function.
    auto caption = [&](const char* name, const char* translation, Vec2 at, Vec2 size) {
        auto& rect = Rect(panel, name, {0, 1}, at, size);
        LocalLabel(rect.Object(), localization, translation, 30, kInk.WithAlpha(0.7f), true)
            .Object()
            .GetComponent<platform::Text>()
            ->SetAlignment(platform::TextAnchor::MiddleLeft);
    };
    caption("HealthCaption", "SHOP.HEALTH", {40, -22}, {260, 44});
    // Health stands beside its caption, which ends at 40 + 260 = 300. Damage and cooldown hold
    // longer texts and stand under theirs.
    auto& health = Rect(panel, "Health", {0, 1}, {300, -22}, {200, 44});
    parts.healthValueText =
        &PlainText(health.Object(), 36, kInk, platform::TextAnchor::MiddleLeft, true);
    caption("DamageCaption", "SHOP.DAMAGE", {40, -70}, {420, 40});
    auto& damage = Rect(panel, "Damage", {0, 1}, {40, -112}, {600, 80});
    parts.damageValueText = &PlainText(damage.Object(), 28, kInk, platform::TextAnchor::UpperLeft);
    // Rich text lets the values for the directions carry colour marks; best fit shrinks the text
    // from 28 down to 16 when it would not fit the 600 by 80 box.
    parts.damageValueText->SetRichText(true);
    parts.damageValueText->SetBestFit(true, 16, 28);
    caption("CooldownCaption", "SHOP.COOLDOWN", {40, -196}, {420, 40});
    auto& cooldown = Rect(panel, "Cooldown", {0, 1}, {40, -238}, {600, 80});
    parts.attackCooldownValueText =
        &PlainText(cooldown.Object(), 28, kInk, platform::TextAnchor::UpperLeft);
    parts.attackCooldownValueText->SetRichText(true);
    parts.attackCooldownValueText->SetBestFit(true, 16, 28);

    caption("AbilityCaption", "SHOP.ABILITY", {680, -22}, {400, 44});
    auto& abilityIcon = Rect(panel, "AbilityIcon", {0, 1}, {680, -68}, {80, 80});
    // The icon has no sprite yet, as it depends on the selected hero.
    parts.abilityImage = &Picture(abilityIcon.Object(), "");
    parts.abilityImage->SetPreserveAspect(true);
    auto& abilityInfo = Rect(panel, "AbilityInfo", {0, 1}, {776, -66}, {620, 84});
    parts.abilityInfoText = &WrapLabel(abilityInfo.Object(), localization, "", 26, kInk,
                                       platform::TextAnchor::UpperLeft);
    auto& bio = Rect(panel, "Biography", {0, 1}, {680, -156}, {716, 88});
    parts.heroBioText = &WrapLabel(bio.Object(), localization, "", 24, kInk.WithAlpha(0.85f),
                                   platform::TextAnchor::UpperLeft);
    // The biography ends 156 + 88 = 244 below the panel's top, and the button starts at 390 - 22 -
    // 120 = 248. Best fit keeps a long text from running down onto the button.
    bio.Object().GetComponent<platform::Text>()->SetBestFit(true, 14, 24);

    auto& buy = PlateButton(panel, "BuyOrUseButton", {1, 0}, {-30, 22}, {470, 120}, localization,
                            "SHOP.BUY", true);
    parts.buyOrUseButton = &buy;
    // Relies on the label being the button's first child. If PlateButton put another child before
    // it, this would no longer find the text.
    parts.buyOrUseButtonLocalText =
        buy.Object().GetTransform().GetChild(0)->GetComponent<platform::LocalizedText>();

    // The extra 40 leaves 20 free above and below the cards.
    const Row row = BuildRow(section, {0, 30}, {1780, kRowCardSize.y + 40});
    parts.heroesContent = row.content;
    // Created in both modes and filling the whole section at first. FitSkillTreeScreen narrows it
    // to the space beside the card and gives up its rearranging if this area is absent.
    auto& tree = Fill(section, "SkillTreeTransform").Object();
    parts.skillTreeTransform = &tree;

    auto& block = section.AddComponent<HeroesContentBlock>();
    block.SetParts(parts);
    block.SetBlockScrollbar(row.scroll);
    block.SetSkillTreeMode(skillTreeMode);
    // The clip lookup may be empty, and calling it then would fail, so the block gets a null clip
    // instead.
    block.SetBuyAudioClip(context.clips ? context.clips("Purchase") : nullptr);
    block.SetUseAudioClip(context.clips ? context.clips("Click") : nullptr);
    block.SetClipLookup(context.clips);
    return block;
}

// Follows the hero section's plan: preview, panel, row, then the block that receives the parts.
// Here too the section is returned hidden, through its block.
ItemsContentBlock& BuildItemsSection(SceneObject& parent, const SceneContext& context,
                                     platform::di::Container& container, bool inventoryMode) {
    auto* localization = FindService<platform::LocalizationPackage>(context);
    auto& section = Fill(parent, inventoryMode ? "InventoryItemsContent" : "ItemsContent").Object();
    section.SetActive(false);
    ItemsContentBlock::Parts parts;
    auto& preview =
        container.Instantiate(CardTemplate(false, kPreviewCardSize, localization), &section);
    auto& previewRect = *preview.GetComponent<platform::RectTransform>();
    previewRect.SetAnchors({0, 1}, {0, 1});
    previewRect.SetPivot({0, 1});
    previewRect.SetAnchoredPosition({70, -20});
    parts.selectedItemCard = preview.GetComponent<ItemCard>();

    auto& panel = Rect(section, "Info", {0, 1}, {420, -20}, {1430, 390}).Object();
    Picture(panel, "menu/panel", true);
    // The preview's name and description, larger, beside the card.
    auto& info = Rect(panel, "Description", {0, 1}, {40, -40}, {860, 300});
    // Starts empty and is filled through the DescriptionFollower below. Its box ends at 40 + 860 =
    // 900, which leaves 30 before the buy button at 1430 - 30 - 470 = 930.
    auto& infoText =
        WrapLabel(info.Object(), localization, "", 36, kInk, platform::TextAnchor::UpperLeft);
    auto& buy = PlateButton(panel, "BuyButton", {1, 0}, {-30, 22}, {470, 120}, localization,
                            "SHOP.BUY", true);
    parts.buyButton = &buy;
    parts.buyOrUseButtonLocalText =
        buy.Object().GetTransform().GetChild(0)->GetComponent<platform::LocalizedText>();
    // The button is built and then hidden, not left out, so the block's pointers to it and its
    // label are valid in both modes.
    if (inventoryMode) buy.Object().SetActive(false);

    const Row row = BuildRow(section, {0, 30}, {1780, kRowCardSize.y + 40});
    parts.itemsContent = row.content;
    parts.scrollRect = row.scroll;

    auto& block = section.AddComponent<ItemsContentBlock>();
    block.SetParts(parts);
    // The block receives this scroll a second time, besides the one in its parts; both must belong
    // to the same row.
    block.SetBlockScrollbar(row.scroll);
    block.SetInventoryMode(inventoryMode);
    block.SetBuyAudioClip(context.clips ? context.clips("Purchase") : nullptr);
    // Sits beside the block on the section and links it to the large description text, so it is
    // added once both exist.
    auto& follow = section.AddComponent<DescriptionFollower>();
    follow.SetBlock(&block);
    follow.SetText(&infoText);
    return block;
}

// Reads one package from the content directory and builds its card. If that fails the section is
// still returned, empty, so the caller has a valid object for the tab either way.
SceneObject& BuildResourcesSection(SceneObject& parent, const SceneContext& context) {
    auto* localization = FindService<platform::LocalizationPackage>(context);
    auto& section = Fill(parent, "ResourcesContent").Object();
    section.SetActive(false);
    std::shared_ptr<ResourcePackageAsset> package;
    const auto file = context.contentDirectory / "resources" / "packages" / "rewarded_gold.json";
    platform::ContentProblems unread(file.filename().string());
    const auto text = platform::ReadContentFile(file, platform::FileKind::Content, unread);
    // A failed read must have left at least one line in the problem list, because the first is
    // taken without a test.
    std::string error = text ? std::string() : unread.Lines().front();
    // Parsing runs only when the text was read, so a read error is not overwritten. Both kinds of
    // failure leave the package null and meet in the one check below.
    if (text) package = ItemContentLoader::ParsePackage(*text, "rewarded_gold.json", {}, &error);
    if (!package) {
        platform::PlatformLog::Error("shop: no free gold package (" + error + ")");
        return section;
    }
    auto& card = Rect(section, "RewardedGoldCard", {0.5f, 0.5f}, {0, 0}, {560, 720});
    Picture(card.Object(), "menu/card", true);
    ResourceCard::Parts parts;
    auto& picture = Rect(card.Object(), "Picture", {0.5f, 1}, {0, -40}, {260, 260});
    // The picture, title, description and price are left blank here, since they depend on the
    // package.
    parts.spriteRenderer = &Picture(picture.Object(), "");
    parts.spriteRenderer->SetPreserveAspect(true);
    auto& title = Rect(card.Object(), "Title", {0.5f, 1}, {0, -312}, {500, 64});
    parts.titleText = &LocalLabel(title.Object(), localization, "", 48, kInk, true);
    auto& description = Rect(card.Object(), "Description", {0.5f, 1}, {0, -384}, {480, 110});
    parts.descriptionText = &WrapLabel(description.Object(), localization, "", 30, kInk,
                                       platform::TextAnchor::UpperCenter);
    auto& price = Rect(card.Object(), "Price", {0.5f, 0}, {0, 164}, {400, 56});
    // Unlike the price on hero and item cards, this is a translated label and not a plain number,
    // and its green is fixed.
    parts.priceText = &LocalLabel(price.Object(), localization, "", 44, Color::Hex(0x2a8a2e), true);
    parts.button = &PlateButton(card.Object(), "WatchButton", {0.5f, 0}, {0, 36}, {460, 120},
                                localization, "SHOP.WATCH_AD", true);
    auto& component = card.Object().AddComponent<ResourceCard>();
    // The widgets go in before the package, so they are in place when the component learns what to
    // show.
    component.SetParts(parts);
    component.SetResourcePackageAsset(package);
    component.SetAdPlacement("ShopFreeGold");
    return section;
}

// Sets up the camera and the backdrop in the world, and the back button, title and gold on a
// canvas. The canvas is returned so that the scene can put its own content under it.
SceneObject& BuildMenuFrame(SceneObject& root, const SceneContext& context,
                            const char* titleTranslationName) {
    platform::World& world = root.GetWorld();
    auto& camera = world.CreateObject("MenuCamera", &root).AddComponent<platform::Camera>();
    camera.SetBackgroundColor(Color::Hex(0x6fc3e8));
    // The backdrop is optional: without a render system or without the sprite it is skipped, and
    // the camera's background colour shows instead.
    if (auto* render = world.FindSystem<platform::RenderSystem>())
        if (const auto* sprite = render->Sprites().Get("menu/background")) {
            auto& background = world.CreateObject("Background", &root);
            auto& renderer = background.AddComponent<platform::SpriteRenderer>(sprite);
            // The orthographic size is half the visible height, hence the doubling. The width
            // follows from the reference aspect; a size of 5, for example, would give 10 high and,
            // at 16:9, about 17.8 wide.
            const float height = platform::Camera::kDefaultOrthographicSize * 2;
            renderer.SetSizeOverride(
                Vec2{height * platform::RenderSystem::kReferenceAspect, height});
            // The low order puts the backdrop behind sprites with a higher one.
            renderer.SetSortingOrder(-100);
            // A screen wider than 16:9 sees the glade go on in mirror copies at its sides.
            background.AddComponent<platform::ViewFill>().SetMirroredSides(true);
            renderer.SetColor(Color{0.72f, 0.78f, 0.72f, 1});
        }
    auto* localization = FindService<platform::LocalizationPackage>(context);
    auto& canvas = MenuCanvas(root, "MenuCanvas");
    auto& back =
        IconButton(canvas, "BackButton", {0, 1}, {40, -30}, 120, "icon_back", localization);
    // The key handler gets the very button shown on screen, so key and click lead to the same
    // action.
    canvas.AddComponent<BackKey>().SetBackButton(&back);
    auto& title = Rect(canvas, "Title", {0.5f, 1}, {0, -30}, {800, 110});
    LocalLabel(title.Object(), localization, titleTranslationName, 76, Color::White(), true);
    auto& gold = Rect(canvas, "GoldBlock", {1, 1}, {-40, -36}, {360, 104});
    Picture(gold.Object(), "menu/button_wood");
    auto& coin = Rect(gold.Object(), "Coin", {0, 0.5f}, {22, 4}, {84, 84});
    Picture(coin.Object(), "hud/coin").SetPreserveAspect(true);
    auto& amount = Rect(gold.Object(), "Amount", {1, 0.5f}, {-34, 4}, {220, 70});
    auto& text = PlainText(amount.Object(), 52, kInk, platform::TextAnchor::MiddleRight, true);
    auto& block = gold.Object().AddComponent<UIGoldBlock>();
    // This function has no container to inject through, so the resource service is looked up in
    // the context and passed by hand.
    block.Construct(FindService<IResourceStorageService>(context));
    block.SetGoldValueText(&text);
    return canvas;
}

}  // namespace sg::authoring
