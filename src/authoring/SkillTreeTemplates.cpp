// The skill tree's object templates and the factory installer.
#include "authoring/SkillTreeTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "authoring/Texts.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShapeLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/Audio.h"
#include "services/ui/BranchSkillInformation.h"
#include "services/ui/ScrollToSelection.h"
#include "services/ui/SkillTreeFactory.h"
#include "services/ui/SkillTreeViewer.h"
#include "services/ui/TreeBranch.h"
#include "services/ui/TreeBranchSkill.h"
#include "units/abilities/InfluenceEffectLoader.h"

namespace sg::authoring {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

// Turns a skill tree layout into object templates and binds a factory for them into a container.
// InstallSkillTreeFactory loads the layout, makes sure its effects are in the catalogue and passes
// it to MakeSkillTreeTemplates, which copies layout and settings into one shared SharedLooks. The
// tree template carries a ready skill template for each talent; the branch template is separate
// and holds no skills. Nothing is built until a template runs on a root object: then its lambda
// adds the components, creates the children and hands their pointers to the component that drives
// them.
constexpr Color kCream = Color::Hex(0xf4e6c8);
constexpr Color kGold = Color::Hex(0xffd86a);
constexpr float kBranchWidth = 460;
constexpr float kBranchHeight = 430;
constexpr float kSkillSize = 124;
constexpr float kBranchGap = 36;  // between branches stacked on an upright phone
constexpr Vec2 kBarSize = {kBranchWidth, 56};
constexpr const char* kUi = "ui/skill_tree/";

std::string UiSprite(const char* name) {
    return std::string(kUi) + name;
}

// Null when the world has no RenderSystem or the sprite is not loaded. Has() is asked before
// Get(), so a missing picture ends as a null pointer in the looks or pictures being filled.
const platform::Sprite* FindSprite(platform::World& world, const std::string& name) {
    auto* render = world.FindSystem<platform::RenderSystem>();
    return render && render->Sprites().Has(name) ? render->Sprites().Get(name) : nullptr;
}

// Both anchors sit on the same point, so `size` is the real size and `position` is the offset of
// the pivot from that point. For a rect that stretches with its parent, set the anchors again
// afterwards, as the dim does.
platform::RectTransform& Rect(SceneObject& parent, const char* name, Vec2 anchor, Vec2 size,
                              Vec2 position, Vec2 pivot = {0.5f, 0.5f}) {
    auto& object = parent.GetWorld().CreateObject(name, &parent);
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// An empty sprite name leaves the image without a picture, as a flat colour or to be filled later.
// Taps pass through by default, so a frame or icon lying over a button does not take its presses.
platform::UiImage& Image(SceneObject& object, const std::string& sprite, bool takesTaps = false) {
    auto& image = object.AddComponent<platform::UiImage>();
    if (!sprite.empty()) image.SetSpriteName(sprite);
    image.SetRaycastTarget(takesTaps);
    return image;
}

// Never a raycast target: a caption lies on top of its button and would otherwise catch the press
// meant for it.
platform::Text& Label(SceneObject& object, std::string text, int size, Color color,
                      platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter) {
    auto& label = object.AddComponent<platform::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

// Owned jointly by the template lambdas through a shared_ptr, so it lives as long as a template
// that captured it. The settings are copied but their pointers are not: the localisation package
// is read again whenever a skill is built, so it has to outlive the templates.
struct SharedLooks {
    SkillTreeLayout layout;
    SkillTreeTemplateSettings settings;
};

/// The talent's information panel: its own full-screen layer over a dim.
BranchSkillInformation& BuildInformation(SceneObject& skill, const SharedLooks& looks,
                                         TreeBranchSkill& owner) {
    auto& world = skill.GetWorld();
    auto& layer = world.CreateObject("SkillInformation", &skill);
    layer.AddComponent<platform::RectTransform>();
    auto& layerCanvas = layer.AddComponent<platform::Canvas>();
    // Above the tree's own canvas but below the tutorial dialogue, whose canvas uses
    // kDialogueSortOrder (90).
    layerCanvas.SetSortOrder(60);
    // On an upright phone the panel keeps its size: the layer turns like the screen's canvas.
    layerCanvas.SetTurnsWithScreen(true);
    // Created with no size at the centre, then its anchors are spread to the layer's corners; with
    // a size delta of zero it covers the layer exactly. It takes taps, so the controls under the
    // dim cannot be pressed.
    auto& dim = Rect(layer, "Dim", {0.5f, 0.5f}, {0, 0}, {0, 0});
    dim.SetAnchors({0, 0}, {1, 1});
    Image(dim.Object(), "", true).SetColor(Color(0, 0, 0, 0.55f));

    auto& panel = Rect(layer, "Panel", {0.5f, 0.5f}, {660, 440}, {0, 0});
    // The panel takes taps too, so a press on its empty parts does not fall through to the dim
    // behind it.
    Image(panel.Object(), UiSprite("panel"), true);
    // Clear of the cross in the top right corner.
    auto& title = Rect(panel.Object(), "Title", {0.5f, 1}, {500, 70}, {-30, -52});
    auto& titleText = Label(title.Object(), "", 46, kGold);
    titleText.SetBold(true);
    titleText.SetBestFit(true, 24, 46);
    auto& description = Rect(panel.Object(), "Description", {0.5f, 0.5f}, {600, 160}, {0, 34});
    auto& descriptionText = Label(description.Object(), "", 30, kCream);
    descriptionText.SetWrap(true);
    descriptionText.SetBestFit(true, 16, 30);

    auto& priceWord = Rect(panel.Object(), "PriceWord", {0, 0}, {220, 50}, {40, 140}, {0, 0.5f});
    FollowLanguage(Label(priceWord.Object(), "", 30, kCream, platform::TextAnchor::MiddleLeft),
                   looks.settings.localization, looks.layout.priceTranslationName);
    // The pivots are on the left edge, so x is where each part begins: the coin covers 40 to 84
    // and the price starts at 92, leaving a gap of 8. Both share y = 84 with the confirm button,
    // which puts them on one line.
    auto& coin = Rect(panel.Object(), "Coin", {0, 0}, {44, 44}, {40, 84}, {0, 0.5f});
    Image(coin.Object(), "hud/coin").SetPreserveAspect(true);
    auto& price = Rect(panel.Object(), "Price", {0, 0}, {200, 60}, {92, 84}, {0, 0.5f});
    auto& priceText = Label(price.Object(), "", 40, kGold, platform::TextAnchor::MiddleLeft);
    priceText.SetBold(true);

    auto& confirm = Rect(panel.Object(), "Confirm", {1, 0}, {260, 90}, {-36, 84}, {1, 0.5f});
    Image(confirm.Object(), UiSprite("button"), true);
    confirm.Object().AddComponent<platform::Button>();
    auto& confirmLabel = Rect(confirm.Object(), "Caption", {0.5f, 0.5f}, {240, 80}, {0, 4});
    // FollowLanguage returns the same label it was given, which is why the bold setting can be
    // chained onto it.
    FollowLanguage(Label(confirmLabel.Object(), "", 38, Color::White()),
                   looks.settings.localization, looks.layout.confirmTranslationName)
        .SetBold(true);
    auto& confirmButton = confirm.Object().AddComponent<BranchSkillConfirmButton>();

    // The panel is a window of its own: Escape and the gamepad's B close it through its cross
    // (and only a second press leaves the screen), and the arrows keep to it while it is up.
    // The cross is out of keyboard navigation: moving onto it would take the selection from
    // the confirm control, which hides the panel.
    auto& close = Rect(panel.Object(), "CloseButton", {1, 1}, {84, 84}, {-22, -22}, {1, 1});
    Image(close.Object(), "menu/icon_close", true).SetPreserveAspect(true);
    auto& closeButton = close.Object().AddComponent<platform::Button>();
    closeButton.SetNavigation(platform::Selectable::Navigation::None);
    layer.AddComponent<platform::ModalScope>().SetBackButton(&closeButton);

    auto& information = layer.AddComponent<BranchSkillInformation>();
    // The cross is also the modal scope's back button, so a click and a back press both end in
    // Hide.
    closeButton.onClick.Add(&information, &BranchSkillInformation::Hide);
    // The texts were created empty; the information component receives them here along with the
    // confirm button. The button in turn needs the panel and the owning talent, so the two are
    // linked in both directions, once both exist.
    information.SetViews(&confirmButton, &titleText, &descriptionText, &priceText);
    confirmButton.SetSkillInformation(&information);
    confirmButton.SetSkill(&owner);
    return information;
}

platform::ObjectTemplate SkillTemplate(const SkillTreeSkillLayout& skill,
                                       const std::shared_ptr<const SharedLooks>& looks) {
    // The object's name is the effect's name without the catalogue prefix. The layout's name must
    // be at least as long as the prefix, because substr throws when its start lies past the end.
    const std::string name =
        "TreeBranchSkill - " +
        skill.influenceEffectTemplate.substr(InfluenceEffectLoader::TEMPLATE_PREFIX.size());
    // Stays a default template when there is no catalogue or the name is not in it. The effect is
    // copied here, while the template is made, so later changes to the catalogue's entry are not
    // looked up again.
    platform::ObjectTemplate effect;
    if (const ObjectTemplateCatalog* catalog = looks->settings.catalog)
        if (const platform::ObjectTemplate* found = catalog->Find(skill.influenceEffectTemplate))
            effect = *found;
    platform::AudioClipPtr onClick, used;
    // Calling an empty std::function throws, so the lookup is tested first; without one both clips
    // stay null.
    if (looks->settings.clips) {
        onClick = looks->settings.clips(looks->layout.onClickAudioClip);
        used = looks->settings.clips(looks->layout.usedAudioClip);
    }
    // Effect and clips are captured by value and shared by all copies of this talent. Sprites are
    // looked up inside the lambda instead, because they come from the world of the object being
    // built.
    return platform::ObjectTemplate(name, [skill, looks, effect, onClick, used](SceneObject& root) {
        auto& world = root.GetWorld();
        auto& rect = root.AddComponent<platform::RectTransform>();
        rect.SetSizeDelta({kSkillSize, kSkillSize});
        auto& block = Image(root, UiSprite("skill_block"), true);
        auto& button = root.AddComponent<platform::Button>();
        button.SetTargetGraphic(&block);
        // The icon is 124 - 28 = 96 units square, which leaves a margin of 14 on each side for the
        // frame. The border is created after the icon and so is drawn over it.
        auto& iconRect =
            Rect(root, "Icon", {0.5f, 0.5f}, {kSkillSize - 28, kSkillSize - 28}, {0, 0});
        auto& icon = Image(iconRect.Object(), "");
        icon.SetPreserveAspect(true);
        auto& borderRect = Rect(root, "Border", {0.5f, 0.5f}, {kSkillSize, kSkillSize}, {0, 0});
        auto& border = Image(borderRect.Object(), UiSprite("skill_frame"));

        auto& talent = root.AddComponent<TreeBranchSkill>();
        talent.SetSkillType(skill.skillType);
        talent.SetPrice(skill.price);
        TreeBranchSkill::Looks state;
        state.available = looks->layout.skillAvailableColor;
        state.dontUsed = looks->layout.skillDontUsedColor;
        state.used = looks->layout.skillUsedColor;
        state.selectedBorder = FindSprite(world, UiSprite("skill_frame_taken"));
        state.deselectedBorder = FindSprite(world, UiSprite("skill_frame"));
        talent.SetLooks(state);
        talent.SetViews(&border, &block, &icon);
        talent.SetTranslationNames(looks->layout.passiveTranslationName,
                                   looks->layout.activeTranslationName);
        talent.SetAudio(Audio::SetupMixer(world).sound, onClick, used);
        talent.SetInfluenceEffectTemplate(effect);
        // Comes last because the panel's confirm button takes a reference to the talent, which has
        // to exist by then. The layer is a child of the skill, so each talent owns a panel of its
        // own.
        talent.SetSkillInformationObject(&BuildInformation(root, *looks, talent).Object());
    });
}

platform::ObjectTemplate BranchTemplate(const std::shared_ptr<const SharedLooks>& looks) {
    return platform::ObjectTemplate("TreeBranch", [looks](SceneObject& root) {
        auto& world = root.GetWorld();
        auto& rect = root.AddComponent<platform::RectTransform>();
        rect.SetSizeDelta({kBranchWidth, kBranchHeight});

        // The row is 460 wide: three badges need 3 * 124 + 2 * 24 = 420 and fit, while four would
        // need 568. Its 144 units of height, centred 100 below the top, end at 172, above the
        // arrow that starts at 191.
        auto& skills = Rect(root, "Skills", {0.5f, 1}, {kBranchWidth, kSkillSize + 20}, {0, -100});
        auto& row = skills.Object().AddComponent<platform::HorizontalLayoutGroup>();
        row.SetSpacing(24);
        row.SetChildAlignment(platform::TextAnchor::MiddleCenter);

        // Half the arrow's width is 26, so an offset of -26 puts its right edge on the branch's
        // right edge. The final level below uses the same offset and is therefore centred under
        // the arrow.
        auto& arrowRect = Rect(root, "LevelArrow", {1, 1}, {52, 58}, {-26, -220});
        auto& arrow = Image(arrowRect.Object(), UiSprite("arrow"));
        arrow.SetPreserveAspect(true);

        // The background sits on the bar itself, with the fill and then the border as children, so
        // they are drawn in that order. All three use kBarSize and must stay equal for the fill to
        // line up with its frame.
        auto& bar = Rect(root, "Bar", {0.5f, 1}, kBarSize, {0, -285});
        auto& background = Image(bar.Object(), UiSprite("branch_fill_center"));
        background.SetColor(Color(0.16f, 0.1f, 0.12f, 0.85f));
        auto& fillRect = Rect(bar.Object(), "Fill", {0.5f, 0.5f}, kBarSize, {0, 0});
        auto& fill = Image(fillRect.Object(), UiSprite("branch_fill_center"));
        fill.SetType(platform::ImageType::Filled);
        fill.SetFillMethod(platform::FillMethod::Horizontal);
        fill.SetFillOrigin(platform::FillOrigin::Left);
        // Filled from the left, the bar shows nothing until the branch sets an amount.
        fill.SetFillAmount(0);
        auto& borderRect = Rect(bar.Object(), "Border", {0.5f, 0.5f}, kBarSize, {0, 0});
        auto& border = Image(borderRect.Object(), UiSprite("branch_border_center"));

        auto& middle = Rect(root, "MiddleLevel", {0.5f, 1}, {120, 44}, {0, -340});
        auto& middleText = Label(middle.Object(), "", 32, kCream);
        middleText.SetBold(true);
        auto& final = Rect(root, "FinalLevel", {1, 1}, {120, 44}, {-26, -340});
        auto& finalText = Label(final.Object(), "", 34, kGold);
        finalText.SetBold(true);
        auto& exp = Rect(root, "ExpLine", {0.5f, 1}, {kBranchWidth - 20, 44}, {0, -392});
        auto& expText = Label(exp.Object(), "", 28, kCream);
        expText.SetBestFit(true, 16, 28);

        auto& branch = root.AddComponent<TreeBranch>();
        // The bar images above start with the centre pictures; this set gives the branch the
        // begin, centre and end variants to choose from. A picture that is not loaded is null
        // here.
        TreeBranch::Pictures pictures;
        pictures.borderBegin = FindSprite(world, UiSprite("branch_border_begin"));
        pictures.fillBegin = FindSprite(world, UiSprite("branch_fill_begin"));
        pictures.borderCenter = FindSprite(world, UiSprite("branch_border_center"));
        pictures.fillCenter = FindSprite(world, UiSprite("branch_fill_center"));
        pictures.borderEnd = FindSprite(world, UiSprite("branch_border_end"));
        pictures.fillEnd = FindSprite(world, UiSprite("branch_fill_end"));
        branch.SetPictures(pictures);
        TreeBranch::Views views;
        views.middleLevelValueText = &middleText;
        views.finalLevelValueText = &finalText;
        views.fillExpText = &expText;
        views.borderImage = &border;
        views.borderBGImage = &background;
        views.fillImage = &fill;
        views.levelArrowImage = &arrow;
        // This object carries the horizontal layout, so skills placed under it are lined up
        // without positions of their own.
        views.skillsContentTransform = &skills.Object();
        branch.SetViews(views);
        branch.SetArrowColors(looks->layout.arrowDontCurrentColor, looks->layout.arrowCurrentColor);
        branch.SetFillExpTranslationName(looks->layout.talentBranchFillExpTranslationName);
    });
}

// Skill templates are made here, once, and not each time a tree is built. Branches and skills keep
// the layout's order, and a layout without branches gives a tree with an empty row.
platform::ObjectTemplate TreeTemplate(const std::shared_ptr<const SharedLooks>& looks) {
    std::vector<SkillTreeViewer::SkillBranchParametersStruct> parameters;
    for (const SkillTreeBranchLayout& branch : looks->layout.skillBranchParameters) {
        SkillTreeViewer::SkillBranchParametersStruct entry;
        entry.isEmptyBranch = branch.isEmptyBranch;
        entry.isLearnedBranch = branch.isLearnedBranch;
        for (const SkillTreeSkillLayout& skill : branch.skillBranchTemplates)
            entry.skillBranchTemplates.push_back(SkillTemplate(skill, looks));
        parameters.push_back(std::move(entry));
    }
    return platform::ObjectTemplate("SkillTree", [parameters](SceneObject& root) {
        auto& rect = root.AddComponent<platform::RectTransform>();
        rect.Stretch();
        // The whole rect takes drags and the wheel, so the row scrolls from anywhere on it.
        Image(root, "", true).SetColor(Color(0, 0, 0, 0));
        root.AddComponent<platform::RectMask>();
        // Anchor and pivot are both at the left middle, so the row grows to the right from the
        // tree's left edge. The size of one branch is just a start; fitting to content replaces
        // it.
        auto& content =
            Rect(root, "Branches", {0, 0.5f}, {kBranchWidth, kBranchHeight}, {0, 0}, {0, 0.5f});
        auto& branches = content.Object().AddComponent<platform::GridLayoutGroup>();
        branches.SetCellSize({kBranchWidth, kBranchHeight});
        // No gap sideways: cell and bar are both 460 wide, so the bars of neighbouring branches
        // meet edge to edge as one band. The gap of 36 counts when the branches are stacked.
        branches.SetSpacing({0, kBranchGap});
        branches.SetChildAlignment(platform::TextAnchor::UpperLeft);
        branches.SetPadding({40, 40, 0, 0});
        branches.SetFitToContent(true, true);
        auto& scroll = root.AddComponent<platform::ScrollRect>();
        scroll.SetContent(&content);
        scroll.SetViewport(&rect);
        scroll.SetVertical(false);
        scroll.SetMovementType(platform::ScrollMovement::Clamped);
        scroll.SetScrollSensitivity(120);
        // The branches side by side on a wide screen, one above the other on an upright phone,
        // where the tree scrolls down from its first branch.
        using Place = platform::ShapeLayout::Placement;
        // Each call gives the wide setting first and the upright one second: one row against one
        // column, sideways scrolling against downward. Place::Of reads the content's current
        // placement, so the rect must be set up before this point.
        auto& shape = root.AddComponent<platform::ShapeLayout>();
        shape.AddGrid(branches, platform::GridConstraint::FixedRowCount, 1,
                      platform::GridConstraint::FixedColumnCount, 1);
        shape.AddInside(content, Place::Of(content),
                        Place::At({0.5f, 1}, {0.5f, 1}, {0, 0}, content.SizeDelta()));
        shape.AddScroll(scroll, {true, false}, {false, true});

        // Keyboard and gamepad players walk the talents; the row follows the selection.
        root.AddComponent<ScrollToSelection>().SetScrollRect(&scroll);
        auto& viewer = root.AddComponent<SkillTreeViewer>();
        viewer.SetSkillBranchParameters(parameters);
        viewer.SetSkillBranchContentTransform(&content.Object());
        viewer.SetHorizontalScrollbar(&scroll);
    });
}

}  // namespace

SkillTreeTemplates MakeSkillTreeTemplates(const SkillTreeLayout& layout,
                                          const SkillTreeTemplateSettings& settings) {
    // Copies both arguments, so the caller's layout may go away once the templates are returned.
    auto looks = std::make_shared<SharedLooks>(SharedLooks{layout, settings});
    return {TreeTemplate(looks), BranchTemplate(looks)};
}

void InstallSkillTreeFactory(platform::di::Container& container,
                             const std::filesystem::path& contentDirectory,
                             const SkillTreeTemplateSettings& settings) {
    ObjectTemplateCatalog* catalog = settings.catalog;
    std::optional<SkillTreeLayout> layout;
    if (!contentDirectory.empty()) {
        layout = SkillTreeLayoutLoader::Load(contentDirectory, SkillTreeType::Default, nullptr);
        // The talents' effects come with the other effect files; a scene that has not read
        // them yet (the menus) reads them now.
        const auto missing = [&] {
            if (!layout || !catalog) return false;
            // Stops at the first effect the catalogue lacks. Without a catalogue nothing counts as
            // missing, so the layout is kept and its skills get default effect templates.
            for (const auto& branch : layout->skillBranchParameters)
                for (const auto& skill : branch.skillBranchTemplates)
                    if (!catalog->Has(skill.influenceEffectTemplate)) return true;
            return false;
        };
        // The catalogue can be dereferenced here because missing() is false when it is null. The
        // check is then repeated against the refilled catalogue, and a single name still unknown
        // drops the whole layout, not just that talent.
        if (missing()) InfluenceEffectLoader::LoadInto(contentDirectory, *catalog);
        if (missing()) {
            platform::PlatformLog::Error(
                "skill tree: the layout names effects that are not in content/effects; no tree");
            layout.reset();
        }
    }
    SkillTreeTemplates templates;
    if (layout) templates = MakeSkillTreeTemplates(*layout, settings);
    // Runs in every case: with no directory or no usable layout the two templates are default
    // ones, and the container still gets its bindings.
    SkillTreeFactoryInstaller(templates.tree, templates.branch).InstallBindings(container);
}

}  // namespace sg::authoring
