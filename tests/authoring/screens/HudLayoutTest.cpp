// The run on screens of other shapes than the reference 16:9: a 19.5:9 phone held sideways, a
// 21:9 monitor and a tall 720x1280 window, with no bars: the world fills the whole screen, every
// button a player taps (pause, ability, items, the lose window's) lies on the screen and covers
// no other, and no insect on any path the spawn points hand out walks under a button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "authoring/SceneTestWorld.h"
#include "game_scene/GameSceneWindows.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackends.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroState.h"
#include "units/movement/SpawnPoint.h"

namespace sg::authoring {
namespace {

struct Shape {
    int width, height;
};

class HudLayoutTest : public test::SceneTestWorld, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        device = platform::CreateNullRenderDevice(GetParam().width, GetParam().height);
        options.width = GetParam().width;
        options.height = GetParam().height;
        Start();
        Frames(240);  // the hero, his ability and item buttons are in
    }

    struct Placed {
        std::string name;
        platform::Rect rect;
    };
    /// The buttons shown now, attack zones aside (they are the screen's quarters, under
    /// everything by design) and the hidden skill tree the run reads its talents from.
    std::vector<Placed> Buttons() {
        std::vector<Placed> out;
        for (auto* button : game->GetWorld().FindComponents<platform::Button>()) {
            const platform::SceneObject& object = button->Object();
            const bool zone = object.Name().rfind("AttackZone", 0) == 0;
            const bool talent = object.Name().rfind("TreeBranchSkill", 0) == 0;
            if (!object.ActiveInHierarchy() || !button->IsInteractable() || zone || talent)
                continue;
            if (const auto* rect = object.GetComponent<platform::RectTransform>())
                out.push_back({object.Name(), rect->ScreenRect()});
        }
        return out;
    }
    void ExpectOnScreenAndApart(const std::vector<Placed>& buttons) {
        const float w = static_cast<float>(GetParam().width);
        const float h = static_cast<float>(GetParam().height);
        for (const Placed& b : buttons) {
            EXPECT_GE(b.rect.x, -0.5f) << b.name;
            EXPECT_GE(b.rect.y, -0.5f) << b.name;
            EXPECT_LE(b.rect.x + b.rect.w, w + 0.5f) << b.name;
            EXPECT_LE(b.rect.y + b.rect.h, h + 0.5f) << b.name;
        }
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const platform::Rect& a = buttons[i].rect;
                const platform::Rect& b = buttons[j].rect;
                const bool overlap = a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f &&
                                     a.y < b.y + b.h - 0.5f && b.y < a.y + a.h - 0.5f;
                EXPECT_FALSE(overlap) << buttons[i].name << " covers " << buttons[j].name;
            }
    }
};

TEST_P(HudLayoutTest, RunButtonsStayOnScreenAndApartDuringTheRunAndOnTheLoseWindow) {
    const auto during = Buttons();
    ASSERT_GE(during.size(), 2u) << "pause and ability at least";
    ExpectOnScreenAndApart(during);

    Hero* hero = Hero::Instance();
    ASSERT_NE(hero, nullptr);
    hero->HeroState()->TakeDamage(1000, &hero->SceneObject(), std::nullopt, false);
    Frames(60 * 6);  // the stone falls and the window fades in
    ASSERT_NE(GameSceneWindows::Instance(), nullptr);
    ASSERT_TRUE(GameSceneWindows::Instance()->IsLoseShown());
    ExpectOnScreenAndApart(Buttons());
}

TEST_P(HudLayoutTest, TheWorldFillsTheScreenAndNoInsectWalksUnderAButton) {
    auto* camera = platform::Camera::Main(game->GetWorld());
    ASSERT_NE(camera, nullptr);
    const platform::Rect viewport = camera->Viewport();
    EXPECT_FLOAT_EQ(viewport.w, static_cast<float>(GetParam().width)) << "no bars at the sides";
    EXPECT_FLOAT_EQ(viewport.h, static_cast<float>(GetParam().height)) << "no bars above";
    // The whole stage the hero needs is seen: his place, a strike's reach and the top spawns.
    const platform::Rect view = camera->VisibleRect();
    EXPECT_LE(view.x, -6.3f);
    EXPECT_GE(view.x + view.w, 6.3f);
    EXPECT_GE(view.y + view.h, 5.39f);
    EXPECT_LE(view.y, -5.39f);

    // A button's screen rect in world units, grown by half an insect: a mob's picture is about
    // a unit across, so its middle keeps that far off.
    constexpr float kHalfInsect = 0.5f;
    struct Box {
        std::string name;
        platform::Rect world;
    };
    std::vector<Box> boxes;
    // Every place a button can be: the items' and abilities' slots too, whether or not a new
    // player has anything in them yet (an empty slot fills in the shop, a talent brings the
    // second ability).
    std::vector<Placed> places = Buttons();
    for (const char* slots : {"InventorySlots", "AbilityButtons"})
        if (auto* object = game->GetWorld().FindObject(slots))
            places.push_back(
                {slots, object->GetComponent<platform::RectTransform>()->ScreenRect()});
    for (const Placed& b : places) {
        const platform::Vec3 a = camera->ScreenToWorldPoint({b.rect.x, b.rect.y + b.rect.h});
        const platform::Vec3 c = camera->ScreenToWorldPoint({b.rect.x + b.rect.w, b.rect.y});
        boxes.push_back({b.name,
                         {a.x - kHalfInsect, a.y - kHalfInsect, c.x - a.x + 2 * kHalfInsect,
                          c.y - a.y + 2 * kHalfInsect}});
    }
    ASSERT_GE(boxes.size(), 2u);
    int points = 0;
    for (auto* point : game->GetWorld().FindComponents<SpawnPoint>()) {
        ++points;
        for (const MobPathShape& drawn : point->SpawnMobPaths())
            for (const float lane : SpawnPoint::LANE_OFFSETS) {
                const MobPathShape path = SpawnPoint::InLane(drawn, lane);
                ASSERT_TRUE(path);
                const auto& v = path->Vertices();
                // A mob appears at the first vertex: never on screen, or it would pop into being.
                if (std::abs(v.front().x) > 9.6f || v.front().y > 5.4f) {
                    EXPECT_FALSE(view.Contains(v.front().xy())) << point->Object().Name();
                }
                for (std::size_t i = 0; i + 1 < v.size(); ++i)
                    for (int step = 0; step <= 40; ++step) {
                        const platform::Vec3 at = v[i] + (v[i + 1] - v[i]) * (step / 40.f);
                        for (const Box& box : boxes)
                            EXPECT_FALSE(box.world.Contains(at.xy()))
                                << point->Object().Name() << " walks under " << box.name << " at "
                                << at.x << ", " << at.y;
                    }
            }
    }
    EXPECT_GE(points, 8);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(Shape{2340, 1080}, Shape{720, 1280}, Shape{1280, 720},
                                           Shape{2560, 1080}, Shape{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sg::authoring
