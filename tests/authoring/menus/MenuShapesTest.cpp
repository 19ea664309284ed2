// The shop (its three sections), the inventory and the skill tree with a talent's panel on
// screens of every shape a player brings: 16:9 monitors, a 19.5:9 phone sideways, and upright
// phones (9:16 and 19.5:9). On each, every control and every text lies in the safe part of the
// screen, none covers another, none is too small to read or tap, and the arrow keys and a tap
// reach every button.
//
// Set SG_SHOT_DIR to a folder to keep each screen as a PNG (SG_SHOT_LANGUAGE picks the
// language, English by default).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "authoring/SceneTestWorld.h"
#include "items/CardImageDragHandler.h"
#include "items/CardSettings.h"
#include "items/InventorySlot.h"
#include "items/InventorySlots.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderBackends.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/sdl/SdlTextRasterizer.h"
#include "services/SceneType.h"
#include "services/ui/HeroesContentBlock.h"
#include "services/ui/ItemCard.h"
#include "services/ui/SkillTreeViewer.h"
#include "services/ui/TreeBranchSkill.h"

namespace sg::authoring {
namespace {

using platform::Rect;
using platform::SceneObject;

struct Shape {
    int width, height;
};

/// The smallest a button may be on the screen, in pixels (about 7 mm on a phone), and the
/// smallest box a line of text may have.
constexpr float kSmallestButton = 44;
constexpr float kSmallestText = 14;

class MenuShapesTest : public test::SceneTestWorld, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        const Shape shape = GetParam();
        if (std::getenv("SG_SHOT_DIR")) {
            device = platform::CreateSoftwareRenderDevice(shape.width, shape.height);
            text = platform::CreateSdlTextRasterizer();
        } else {
            device = platform::CreateNullRenderDevice(shape.width, shape.height);
        }
        options.width = shape.width;
        options.height = shape.height;
        const char* language = std::getenv("SG_SHOT_LANGUAGE");
        options.language = language ? language : "English";
        options.scene = "shop";
        Start();
        Frames(30);
    }

    void Open(SceneType scene) {
        game->GetWorld().LoadScene(static_cast<int>(scene));
        Frames(30);
    }
    void Press(const char* name) {
        SceneObject* object = game->GetWorld().FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<platform::Button>()->OnSubmit();
        Frames(10);
    }

    /// One thing a player sees: a button (with everything on it), a card, a text on its own,
    /// or a scrolling area (whose contents it clips).
    struct Piece {
        std::string name;
        Rect rect;
        bool button = false, text = false;
    };

    static bool Shown(const SceneObject& object) { return object.ActiveInHierarchy(); }
    static bool Masks(const SceneObject& object) {
        const auto* mask = object.GetComponent<platform::RectMask>();
        return mask && mask->Enabled();
    }

    /// The pieces under `scope`: each button or card counts once, with whatever is on it; the
    /// insides of a scrolling area are its own business (they scroll out of sight by design).
    std::vector<Piece> Pieces(SceneObject& scope) {
        std::vector<Piece> out;
        std::set<const SceneObject*> seen;
        auto add = [&](SceneObject& object) {
            // The topmost button or card above it (up to the scope) stands for it.
            SceneObject* owner = nullptr;
            for (SceneObject* o = &object; o && o != &scope; o = o->GetTransform().Parent()) {
                if (o != &object && Masks(*o)) return;
                if (o->GetComponent<platform::Button>() || o->GetComponent<CardSettings>())
                    owner = o;
            }
            SceneObject& piece = owner ? *owner : object;
            if (!seen.insert(&piece).second) return;
            const auto* rect = piece.GetComponent<platform::RectTransform>();
            if (!rect) return;
            out.push_back({piece.Name(), rect->ScreenRect(), owner != nullptr, owner == nullptr});
        };
        for (auto* button : scope.GetComponentsInChildren<platform::Button>())
            if (Shown(button->Object())) add(button->Object());
        for (auto* label : scope.GetComponentsInChildren<platform::Text>())
            if (Shown(label->Object()) && !label->GetText().empty()) add(label->Object());
        for (auto* mask : scope.GetComponentsInChildren<platform::RectMask>())
            if (Shown(mask->Object()) && mask->Enabled()) {
                bool nested = false;
                for (SceneObject* o = mask->Object().GetTransform().Parent(); o && o != &scope;
                     o = o->GetTransform().Parent())
                    nested = nested || Masks(*o);
                if (!nested)
                    out.push_back(
                        {mask->Object().Name(),
                         mask->Object().GetComponent<platform::RectTransform>()->ScreenRect()});
            }
        return out;
    }

    Rect SafeArea() const {
        const auto w = static_cast<float>(GetParam().width);
        const auto h = static_cast<float>(GetParam().height);
        const auto inset = platform::ShapeLayout::AllowanceFor(w, h);
        return {inset.left, inset.top, w - inset.left - inset.right, h - inset.top - inset.bottom};
    }

    /// Everything under `scope` is in the safe area, apart, and big enough.
    void ExpectTidy(SceneObject& scope, const std::string& screen) {
        Shot(screen);
        const std::vector<Piece> pieces = Pieces(scope);
        ASSERT_GE(pieces.size(), 3u) << screen;
        const Rect safe = SafeArea();
        for (const Piece& p : pieces) {
            const std::string what = screen + ": " + p.name;
            EXPECT_GE(p.rect.x, safe.x - 0.5f) << what;
            EXPECT_GE(p.rect.y, safe.y - 0.5f) << what;
            EXPECT_LE(p.rect.x + p.rect.w, safe.x + safe.w + 0.5f) << what;
            EXPECT_LE(p.rect.y + p.rect.h, safe.y + safe.h + 0.5f) << what;
            if (p.button) {
                EXPECT_GE(std::min(p.rect.w, p.rect.h), kSmallestButton) << what << " is tiny";
            }
            if (p.text) {
                EXPECT_GE(p.rect.h, kSmallestText) << what << " is tiny";
            }
        }
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Rect& a = pieces[i].rect;
                const Rect& b = pieces[j].rect;
                const bool overlap = a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f &&
                                     a.y < b.y + b.h - 0.5f && b.y < a.y + a.h - 0.5f;
                EXPECT_FALSE(overlap)
                    << screen << ": " << pieces[i].name << " covers " << pieces[j].name;
            }
    }

    /// From the selected control, the arrows lead to every button under `scope` that can be
    /// pressed (cards out of sight in a row included: the row follows the selection).
    void ExpectArrowsReachEveryButton(SceneObject& scope, const std::string& screen) {
        auto* events = game->GetWorld().FindSystem<platform::EventSystem>();
        ASSERT_NE(events, nullptr);
        std::set<SceneObject*> wanted;
        for (auto* button : scope.GetComponentsInChildren<platform::Button>())
            if (Shown(button->Object()) && button->IsInteractable())
                wanted.insert(&button->Object());
        ASSERT_NE(events->GetSelected(), nullptr) << screen;
        std::vector<SceneObject*> reached{events->GetSelected()};
        const platform::MoveDirection directions[] = {
            platform::MoveDirection::Left, platform::MoveDirection::Right,
            platform::MoveDirection::Up, platform::MoveDirection::Down};
        for (std::size_t i = 0; i < reached.size(); ++i)
            for (const platform::MoveDirection direction : directions) {
                events->SetSelected(reached[i]);
                Frames(1);
                events->Move(direction);
                Frames(1);
                SceneObject* now = events->GetSelected();
                if (now && std::find(reached.begin(), reached.end(), now) == reached.end())
                    reached.push_back(now);
            }
        for (SceneObject* button : wanted)
            EXPECT_NE(std::find(reached.begin(), reached.end(), button), reached.end())
                << screen << ": the arrows never reach " << button->Name();
    }

    /// A tap in the middle of each button in sight under `scope` lands on that button, not on
    /// something drawn or laid over it.
    void ExpectTapsReachEveryButton(SceneObject& scope, const std::string& screen) {
        auto* events = game->GetWorld().FindSystem<platform::EventSystem>();
        ASSERT_NE(events, nullptr);
        const Rect safe = SafeArea();
        int tapped = 0;
        for (auto* button : scope.GetComponentsInChildren<platform::Button>()) {
            if (!Shown(button->Object()) || !button->IsInteractable()) continue;
            const Rect r = button->Object().GetComponent<platform::RectTransform>()->ScreenRect();
            const platform::Vec2 middle{r.x + r.w / 2, r.y + r.h / 2};
            // Cards scrolled out of a row's sight are reached by scrolling, not tapped here.
            if (!safe.Contains(middle) || Clipped(button->Object(), middle)) continue;
            SceneObject* hit = events->RaycastObject(middle);
            bool onIt = false;
            for (SceneObject* o = hit; o && !onIt; o = o->GetTransform().Parent())
                onIt = o == &button->Object();
            EXPECT_TRUE(onIt) << screen << ": a tap on " << button->Object().Name() << " lands on "
                              << (hit ? hit->Name() : std::string("nothing"));
            ++tapped;
        }
        EXPECT_GE(tapped, 1) << screen;
    }
    /// Whether a scrolling area above `object` hides `point` (a canvas of its own, such as a
    /// talent's panel, is drawn whole).
    static bool Clipped(const SceneObject& object, platform::Vec2 point) {
        for (const SceneObject* o = &object; o && !o->GetComponent<platform::Canvas>();
             o = o->GetTransform().Parent())
            if (o != &object && Masks(*o) &&
                !o->GetComponent<platform::RectTransform>()->ScreenRect().Contains(point))
                return true;
        return false;
    }

    SceneObject& Canvas() {
        SceneObject* canvas = game->GetWorld().FindObject("MenuCanvas");
        EXPECT_NE(canvas, nullptr);
        return *canvas;
    }

    /// The next frame drawn for real, kept under SG_SHOT_DIR.
    void Shot(const std::string& screen) {
        const char* dir = std::getenv("SG_SHOT_DIR");
        if (!dir) return;
        game->GetWorld().Step(1.f / 60);
        const std::string name = std::string(dir) + "/" + screen + "_" + options.language + "_" +
                                 std::to_string(GetParam().width) + "x" +
                                 std::to_string(GetParam().height) + ".png";
        EXPECT_TRUE(device->SavePng(name)) << name;
    }
};

TEST_P(MenuShapesTest, TheShopsThreeSectionsFitTheScreen) {
    ExpectTidy(Canvas(), "shop_heroes");
    ExpectArrowsReachEveryButton(Canvas(), "shop_heroes");
    ExpectTapsReachEveryButton(Canvas(), "shop_heroes");
    Press("ItemsButton");
    ExpectTidy(Canvas(), "shop_items");
    ExpectArrowsReachEveryButton(Canvas(), "shop_items");
    ExpectTapsReachEveryButton(Canvas(), "shop_items");
    Press("ResourcesButton");
    ExpectTidy(Canvas(), "shop_gold");
    ExpectArrowsReachEveryButton(Canvas(), "shop_gold");
    ExpectTapsReachEveryButton(Canvas(), "shop_gold");
}

TEST_P(MenuShapesTest, TheInventoryFitsTheScreen) {
    Open(SceneType::Inventory);
    ExpectTidy(Canvas(), "inventory");
    ExpectArrowsReachEveryButton(Canvas(), "inventory");
    ExpectTapsReachEveryButton(Canvas(), "inventory");
}

TEST_P(MenuShapesTest, AHeldCardLiftsUnderTheFingerAndDropsOnASlot) {
    Open(SceneType::Inventory);
    auto* slots = game->GetWorld().FindComponent<InventorySlots>();
    CardImageDragHandler* drag = nullptr;
    for (auto* card : game->GetWorld().FindComponents<ItemCard>())
        if (auto* handler = card->Object().GetComponent<CardImageDragHandler>();
            handler && handler->IsDraggable() && !drag)
            drag = handler;
    ASSERT_TRUE(slots && drag);
    auto middle = [](const SceneObject& o) {
        return o.GetComponent<platform::RectTransform>()->ScreenRect().Center();
    };
    const platform::Vec2 from = middle(drag->Object());
    InventorySlot* slot = slots->Slots().at(1);
    const platform::Vec2 to = middle(slot->Object());
    game->Input().PushPointer({0, from, platform::PointerPhase::Down});
    Frames(190);  // the hold: half the delay, then the ring fills
    platform::Vec2 at = from;
    for (int step = 1; step <= 6; ++step) {
        at = platform::Vec2::Lerp(from, to, static_cast<float>(step) / 6);
        game->Input().PushPointer({0, at, platform::PointerPhase::Move});
        Frames(1);
    }
    // The lifted picture is under the finger, as big as a slot's picture.
    const SceneObject* lifted = game->GetWorld().FindObject("LiftedPicture");
    bool shown = false;
    for (auto* picture : game->GetWorld().FindComponents<CardImageDrag>())
        if (Shown(picture->Object())) {
            lifted = &picture->Object();
            shown = true;
        }
    ASSERT_TRUE(shown) << "the card lifts";
    const Rect picture = lifted->GetComponent<platform::RectTransform>()->ScreenRect();
    EXPECT_TRUE(picture.Contains(at)) << "the picture follows the finger";
    const Rect slotRect = slot->Object().GetComponent<platform::RectTransform>()->ScreenRect();
    EXPECT_GE(picture.w, 0.8f * slotRect.w) << "the lifted picture is not tiny";
    game->Input().PushPointer({0, to, platform::PointerPhase::Up});
    Frames(3);
    ASSERT_NE(slot->CurrentItemAsset(), nullptr) << "the drop fills the slot";
    EXPECT_EQ(slot->CurrentItemAsset(),
              drag->Object().GetComponent<ItemCard>()->CurrentItemAsset());
}

TEST_P(MenuShapesTest, TheSkillTreeAndATalentsPanelFitTheScreen) {
    Open(SceneType::SkillTree);
    ExpectTidy(Canvas(), "skill_tree");
    ExpectArrowsReachEveryButton(Canvas(), "skill_tree");
    ExpectTapsReachEveryButton(Canvas(), "skill_tree");

    auto* heroes = game->GetWorld().FindComponent<HeroesContentBlock>();
    ASSERT_TRUE(heroes && heroes->OpenSkillTree());
    const auto& skills = heroes->OpenSkillTree()->AllBranchSkills();
    ASSERT_FALSE(skills.empty());
    // Keyboard players walk the talents: the tree scrolls (across, or down on an upright phone)
    // so the one selected is seen whole.
    const Rect view =
        heroes->OpenSkillTree()->Object().GetComponent<platform::RectTransform>()->ScreenRect();
    auto* events = game->GetWorld().FindSystem<platform::EventSystem>();
    for (const auto& skill : skills) {
        events->SetSelected(&skill.Get()->Object());
        Frames(2);
        const Rect shown =
            skill.Get()->Object().GetComponent<platform::RectTransform>()->ScreenRect();
        EXPECT_TRUE(shown.x >= view.x - 0.5f && shown.y >= view.y - 0.5f &&
                    shown.x + shown.w <= view.x + view.w + 0.5f &&
                    shown.y + shown.h <= view.y + view.h + 0.5f)
            << skill.Get()->Object().Name() << " stays out of sight when selected";
    }
    skills.back().Get()->OnSkillButtonClicked();
    Frames(5);
    SceneObject* panel = nullptr;
    for (auto* canvas : game->GetWorld().FindComponents<platform::Canvas>())
        if (canvas->Object().Name() == "SkillInformation" && Shown(canvas->Object()))
            panel = &canvas->Object();
    ASSERT_NE(panel, nullptr) << "the talent's panel opens";
    ExpectTidy(*panel, "skill_tree_talent");
    ExpectTapsReachEveryButton(*panel, "skill_tree_talent");
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuShapesTest,
                         ::testing::Values(Shape{1280, 720}, Shape{1920, 1080}, Shape{2340, 1080},
                                           Shape{720, 1280}, Shape{1080, 2340}, Shape{1200, 1400}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sg::authoring
