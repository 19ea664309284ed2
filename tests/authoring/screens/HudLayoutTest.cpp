// The run's controls on screens of other shapes than the reference 16:9: a 19.5:9 phone held
// sideways and a tall 720x1280 window. Every button a player taps (pause, ability, items,
// the lose window's) must lie on the screen and must not cover another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/SceneTestWorld.h"
#include "game_scene/GameSceneWindows.h"
#include "platform/render/RenderBackends.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroState.h"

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

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(Shape{2340, 1080}, Shape{720, 1280}, Shape{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sg::authoring
