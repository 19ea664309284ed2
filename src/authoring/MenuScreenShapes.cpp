// Portrait placements of the shop, inventory and skill-tree screens.
#include "authoring/MenuScreenShapes.h"

#include <string_view>

#include "authoring/ShopTemplates.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShapeLayout.h"
#include "platform/ui/Text.h"
#include "services/ui/HeroCard.h"
#include "services/ui/HeroesContentBlock.h"
#include "services/ui/ItemCard.h"
#include "services/ui/ItemsContentBlock.h"

namespace sg::authoring {

namespace {

using platform::SceneObject;
using platform::Vec2;
using Place = platform::ShapeLayout::Placement;

// Portrait canvas units: the screen is 1080 wide (wider on a squarer screen) and 1920 or more
// tall.
constexpr float kSide = 40;               // margin at the screen's sides
constexpr float kInner = 30;              // margin inside a panel
constexpr float kRowHeight = 340;         // the card row: a card and its padding
constexpr float kUnderRow = 380;          // where the panel under the row starts, from the top
constexpr float kShopTop = 290;           // the shop's sections start under the bar and the tabs
constexpr float kScreenTop = 170;         // the other screens' start under the bar
constexpr float kColumn = 360;            // where the text beside the selected card starts
constexpr Vec2 kMainButton{600, 130};     // a panel's buy or use button
constexpr float kHeroPanelHeight = 1080;  // the hero's panel: his card, stats, ability and story

const Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kTop{0.5f, 1}, kBottom{0.5f, 0};

SceneObject* Child(SceneObject& parent, std::string_view name) {
    for (SceneObject* child : parent.GetTransform().Children())
        if (child->Name() == name) return child;
    return nullptr;
}

platform::RectTransform* RectOf(SceneObject* object) {
    return object ? object->GetComponent<platform::RectTransform>() : nullptr;
}

/// Places the screen's controls: those on the canvas keep off the screen's unsafe edges, those
/// inside a panel move with it.
class Shapes {
public:
    explicit Shapes(SceneObject& canvas) : _layout(canvas.AddComponent<platform::ShapeLayout>()) {
        if (auto* c = canvas.GetComponent<platform::Canvas>()) c->SetTurnsWithScreen(true);
    }
    void OnScreen(SceneObject* object, const Place& portrait) {
        if (platform::RectTransform* rect = RectOf(object))
            _layout.Add(*rect, Place::Of(*rect), portrait);
    }
    void Inside(SceneObject* object, const Place& portrait) {
        if (platform::RectTransform* rect = RectOf(object))
            _layout.AddInside(*rect, Place::Of(*rect), portrait);
    }
    /// The same for a control authored from the left edge of a 1920-wide screen that keeps to
    /// the middle of a wider one, where it stands with its neighbours.
    void InsideCentred(SceneObject* object, const Place& portrait) {
        platform::RectTransform* rect = RectOf(object);
        if (!rect) return;
        Place landscape = Place::Of(*rect);
        if (landscape.anchorMin.x == 0 && landscape.anchorMax.x == 0) {
            landscape.anchorMin.x = landscape.anchorMax.x = 0.5f;
            landscape.anchoredPosition.x -= platform::Canvas::kDefaultReference.x / 2;
        }
        _layout.AddInside(*rect, landscape, portrait);
    }

private:
    platform::ShapeLayout& _layout;
};

/// The bar along the top: back at the left, gold at the right, the title between them; the
/// sections below it start `top` units down.
void Frame(Shapes& shapes, SceneObject& canvas, float top) {
    shapes.OnScreen(Child(canvas, "BackButton"),
                    Place::At(kTopLeft, kTopLeft, {30, -30}, {116, 116}));
    shapes.OnScreen(Child(canvas, "Title"), Place::At(kTop, kTop, {0, -32}, {460, 110}));
    SceneObject* gold = Child(canvas, "GoldBlock");
    shapes.OnScreen(gold, Place::At(kTopRight, kTopRight, {-30, -36}, {270, 100}));
    if (gold) {
        const Vec2 right{1, 0.5f};
        shapes.Inside(Child(*gold, "Amount"), Place::At(right, right, {-26, 4}, {150, 70}));
    }
    shapes.OnScreen(Child(canvas, "Sections"), Place::Span({0, 0}, {1, 1}, {0, 0}, {0, -top}));
}

/// The card row under the bar, across the screen.
void RowAtTop(Shapes& shapes, platform::ScrollRect* row) {
    shapes.Inside(row ? &row->Object() : nullptr,
                  Place::Span(kTopLeft, kTopRight, {kSide, -10 - kRowHeight}, {-kSide, -10}));
}

/// The selected card in the top left corner of the panel under the row, drawn over the panel.
void CardOnPanel(Shapes& shapes, SceneObject* card, SceneObject* panel) {
    if (!card || !panel) return;
    shapes.InsideCentred(card, Place::At(kTopLeft, kTopLeft, {kSide + kInner, -kUnderRow - kInner},
                                         kPreviewCardSize));
    const int under = panel->GetTransform().SiblingIndex();
    if (card->GetTransform().SiblingIndex() < under) card->SetSiblingIndex(under);
}

/// The panel under the row, across the screen and `height` tall.
void PanelBelowRow(Shapes& shapes, SceneObject* panel, float height) {
    shapes.InsideCentred(panel, Place::Span(kTopLeft, kTopRight, {kSide, -kUnderRow - height},
                                            {-kSide, -kUnderRow}));
}

/// The text area beside the selected card (panel units): from the column to the panel's right
/// edge, the card's height.
Place BesideCard(float top, float height) {
    return Place::Span(kTopLeft, kTopRight, {kColumn, -top - height}, {-kInner, -top});
}

void WrapText(SceneObject* object) {
    if (auto* text = object ? object->GetComponent<platform::Text>() : nullptr) text->SetWrap(true);
}

void LayOutHeroes(Shapes& shapes, HeroesContentBlock& heroes) {
    SceneObject& section = heroes.Object();
    SceneObject* panel = Child(section, "Stats");
    RowAtTop(shapes, heroes.BlockScrollbar());
    PanelBelowRow(shapes, panel, kHeroPanelHeight);
    CardOnPanel(shapes, heroes.SelectedHeroCard() ? &heroes.SelectedHeroCard()->Object() : nullptr,
                panel);
    if (!panel) return;
    // Beside the card: health, then the four blows' damage and cooldowns.
    auto at = [&](const char* name, Vec2 position, Vec2 size) {
        shapes.Inside(Child(*panel, name), Place::At(kTopLeft, kTopLeft, position, size));
    };
    at("HealthCaption", {kColumn, -30}, {270, 44});
    at("Health", {kColumn + 270, -30}, {300, 44});
    at("DamageCaption", {kColumn, -84}, {580, 40});
    shapes.Inside(Child(*panel, "Damage"), BesideCard(124, 90));
    at("CooldownCaption", {kColumn, -226}, {580, 40});
    shapes.Inside(Child(*panel, "Cooldown"), BesideCard(266, 90));
    // Under the card: the ability, the biography and, at the bottom, the button.
    at("AbilityCaption", {kInner, -460}, {600, 44});
    at("AbilityIcon", {kInner, -512}, {100, 100});
    shapes.Inside(Child(*panel, "AbilityInfo"),
                  Place::Span(kTopLeft, kTopRight, {150, -622}, {-kInner, -512}));
    shapes.Inside(Child(*panel, "Biography"),
                  Place::Span({0, 0}, {1, 1}, {kInner, 200}, {-kInner, -650}));
    shapes.Inside(heroes.BuyOrUseButton() ? &heroes.BuyOrUseButton()->Object() : nullptr,
                  Place::At(kBottom, kBottom, {0, 40}, kMainButton));
}

/// The item's panel under the row, `height` tall: an item says less than a hero.
void LayOutItems(Shapes& shapes, ItemsContentBlock& items, float height) {
    SceneObject& section = items.Object();
    SceneObject* panel = Child(section, "Info");
    RowAtTop(shapes, items.BlockScrollbar());
    PanelBelowRow(shapes, panel, height);
    CardOnPanel(shapes, items.SelectedItemCard() ? &items.SelectedItemCard()->Object() : nullptr,
                panel);
    if (!panel) return;
    shapes.Inside(items.BuyButton() ? &items.BuyButton()->Object() : nullptr,
                  Place::At(kBottom, kBottom, {0, 40}, kMainButton));
}

}  // namespace

void LayOutShopForPortrait(SceneObject& canvas, HeroesContentBlock& heroes,
                           ItemsContentBlock& items) {
    Shapes shapes(canvas);
    Frame(shapes, canvas, kShopTop);
    // The three tabs side by side across the screen.
    const char* tabs[] = {"HeroesButton", "ItemsButton", "ResourcesButton"};
    for (int i = 0; i < 3; ++i)
        shapes.OnScreen(Child(canvas, tabs[i]),
                        Place::At(kTop, kTop, {static_cast<float>(i - 1) * 344, -164}, {320, 104}));
    LayOutHeroes(shapes, heroes);
    LayOutItems(shapes, items, 620);
    // The item's description: beside the card and down to the button.
    if (SceneObject* panel = Child(items.Object(), "Info"))
        shapes.Inside(Child(*panel, "Description"),
                      Place::Span({0, 0}, {1, 1}, {kColumn, 210}, {-kInner, -kInner}));
}

void LayOutInventoryForPortrait(SceneObject& canvas, ItemsContentBlock& items) {
    Shapes shapes(canvas);
    Frame(shapes, canvas, kScreenTop);
    LayOutItems(shapes, items, 890);
    SceneObject* panel = Child(items.Object(), "Info");
    if (!panel) return;
    shapes.Inside(Child(*panel, "Description"), BesideCard(kInner, 390));
    // Under the card how to fill a slot, and the slots.
    SceneObject* hint = Child(*panel, "Hint");
    WrapText(hint);
    shapes.Inside(hint, Place::Span(kTopLeft, kTopRight, {kInner, -560}, {-kInner, -450}));
    shapes.Inside(Child(*panel, "SlotsArea"),
                  Place::Span(kTopLeft, kTopRight, {kInner, -860}, {-kInner, -580}));
}

void LayOutSkillTreeForPortrait(SceneObject& canvas, HeroesContentBlock& heroes) {
    Shapes shapes(canvas);
    Frame(shapes, canvas, kScreenTop);
    SceneObject& section = heroes.Object();
    RowAtTop(shapes, heroes.BlockScrollbar());
    const float cardTop = kUnderRow;
    shapes.Inside(heroes.SelectedHeroCard() ? &heroes.SelectedHeroCard()->Object() : nullptr,
                  Place::At(kTopLeft, kTopLeft, {kSide, -cardTop}, kPreviewCardSize));
    // Beside the card the button that opens the tree.
    const float column = kSide + kPreviewCardSize.x + kInner;
    const Vec2 button{470, 130};
    shapes.Inside(heroes.BuyOrUseButton() ? &heroes.BuyOrUseButton()->Object() : nullptr,
                  Place::At(kTopLeft, kTopLeft,
                            {column, -cardTop - (kPreviewCardSize.y - button.y) / 2}, button));
    // Under the card the tree on its veil, the rule of the tree at the veil's top.
    const float treeTop = cardTop + kPreviewCardSize.y + kInner;
    constexpr float kHint = 90;
    shapes.Inside(Child(section, "TreeBacking"),
                  Place::Span({0, 0}, {1, 1}, {kSide, kSide}, {-kSide, -treeTop}));
    SceneObject* hint = Child(section, "Hint");
    WrapText(hint);
    shapes.Inside(hint, Place::Span(kTopLeft, kTopRight, {kSide + kInner, -treeTop - kHint},
                                    {-kSide - kInner, -treeTop}));
    shapes.Inside(heroes.SkillTreeTransform(),
                  Place::Span({0, 0}, {1, 1}, {kSide, kSide}, {-kSide, -treeTop - kHint}));
}

}  // namespace sg::authoring
