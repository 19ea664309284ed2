// The hero's hearts on the run's screen read whatever lies behind them: every heart sits on a
// rim of its own that stands apart from the heart's red and from the colour behind it. The
// colours behind are the caps of the heroes as the shipped pictures draw them (the red caps of
// Ashmo and the giant mushrooms are where plain red hearts used to melt away).
//
// Set SG_SHOT_DIR to a folder to keep the frames these tests look at as PNG files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "authoring/SceneTestWorld.h"
#include "authoring/WorldTemplates.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "units/hero/Hero.h"

namespace sg::authoring {
namespace {

using platform::Color;

constexpr int kWidth = 1920, kHeight = 1080;

/// The relative luminance contrast of two colours (1 to 21), as readability guides measure it.
float Contrast(Color a, Color b) {
    auto luminance = [](Color c) {
        auto channel = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Mean(const platform::Image& image, int x, int y, int radius) {
    Color sum{0, 0, 0, 0};
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx, ++n) {
            const Color c = image.At(x + dx, y + dy);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
        }
    return {sum.r / n, sum.g / n, sum.b / n, 1};
}

class HeartsTest : public test::SceneTestWorld {
protected:
    void SetUp() override {
        Start();
        Frames(90);  // the hero is on and the hearts have filled
        // Only the pictures this test puts up and the run's screen are drawn: the world would
        // only cost time.
        for (auto* picture : game->GetWorld().FindComponents<platform::SpriteRenderer>())
            picture->SetEnabled(false);
    }
    platform::Image Shot(const std::string& name) {
        game->Render().SetDevice(shotDevice.get());
        game->GetWorld().Step(1.f / 60);
        game->Render().SetDevice(device.get());
        platform::Image image;
        image.width = kWidth;
        image.height = kHeight;
        EXPECT_TRUE(shotDevice->ReadPixels(image.rgba));
        if (const char* dir = std::getenv("SG_SHOT_DIR"))
            shotDevice->SavePng(std::string(dir) + "/" + name + ".png");
        return image;
    }
    /// The colour most of the cap of `hero`'s idle picture has, drawn over the whole world.
    Color CapColour(const std::string& hero) {
        auto& world = game->GetWorld();
        auto& object = world.CreateObject("CapProbe");
        auto& picture = object.AddComponent<platform::SpriteRenderer>();
        picture.SetSpriteName("heroes/" + hero + "/idle");
        picture.SetSortingLayer(WorldSorting::OVERLAY_LAYER);
        picture.SetSortingOrder(10000);
        const platform::Sprite* sprite = picture.GetSprite();
        EXPECT_TRUE(sprite && !sprite->IsFallback()) << hero;
        const platform::Image image = Shot("cap_" + hero);
        world.Destroy(&object);
        // The dome: down the picture's middle from above it, past the first edge (the outline)
        // and a little into the cap.
        auto* camera = platform::Camera::Main(world);
        const platform::Rect bounds = sprite ? sprite->LocalBounds() : platform::Rect{};
        const platform::Vec2 above =
            camera->WorldToScreenPoint({bounds.x + bounds.w / 2, bounds.y + bounds.h, 0});
        const int x0 = static_cast<int>(above.x);
        const Color sky = image.At(x0, std::max(0, static_cast<int>(above.y)));
        int y0 = std::max(0, static_cast<int>(above.y));
        auto differs = [](Color a, Color b) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.3f;
        };
        while (y0 < kHeight && !differs(image.At(x0, y0), sky)) ++y0;
        const platform::Vec2 topLeft{static_cast<float>(x0 - 24), static_cast<float>(y0 + 14)};
        const platform::Vec2 bottomRight{static_cast<float>(x0 + 24), static_cast<float>(y0 + 44)};
        std::map<int, std::pair<int, Color>> counts;  // by colour quantised to 4 bits a channel
        for (int y = static_cast<int>(topLeft.y); y < static_cast<int>(bottomRight.y); ++y)
            for (int x = static_cast<int>(topLeft.x); x < static_cast<int>(bottomRight.x); ++x) {
                const Color c = image.At(x, y);
                const int key = (static_cast<int>(c.r * 15) << 8) |
                                (static_cast<int>(c.g * 15) << 4) | static_cast<int>(c.b * 15);
                auto& [n, colour] = counts[key];
                ++n;
                colour = c;
            }
        const auto most = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
            return a.second.first < b.second.first;
        });
        return most == counts.end() ? Color::Clear() : most->second.second;
    }

    std::unique_ptr<platform::IRenderDevice> shotDevice =
        platform::CreateSoftwareRenderDevice(kWidth, kHeight);
};

TEST_F(HeartsTest, EveryHeartHasARimThatReadsOnEveryHerosCap) {
    auto& world = game->GetWorld();
    platform::SceneObject* bar = world.FindObject("HealthBar");
    ASSERT_NE(bar, nullptr);
    platform::SceneObject* hearts = world.FindObject("Hearts");
    ASSERT_NE(hearts, nullptr);
    // A patch of the cap's colour right behind the hearts, under both rows of the bar.
    auto& patchObject = world.CreateObject("CapPatch", bar);
    patchObject.SetSiblingIndex(0);
    auto& patch = patchObject.AddComponent<platform::RectTransform>();
    patch.Stretch();
    patch.SetSizeDelta({60, 60});
    auto& patchImage = patchObject.AddComponent<platform::UiImage>();
    patchImage.SetRaycastTarget(false);

    const char* heroes[] = {
        "Ashmo",       "Mushembo",     "Mushmando",    "MushmenatorT800", "MushmenatorT1000",
        "FedyaKrukov", "Mushpredator", "DocMushbrown", "TonyMushmano",    "Mushmask",
        "Mushnibal",   "Mushliloo",    "Mushriple"};
    for (const char* hero : heroes) {
        SCOPED_TRACE(hero);
        const Color cap = CapColour(hero);
        patchImage.SetColor(cap);
        const platform::Image image = Shot(std::string("hearts_") + hero);
        const auto cells = hearts->GetTransform().Children();
        ASSERT_FALSE(cells.empty());
        for (platform::SceneObject* cell : cells) {
            auto* rect = cell->GetComponent<platform::RectTransform>();
            ASSERT_NE(rect, nullptr);
            // A heart picture is a square box of 96 units, drawn as large as its cell allows; at
            // its widest, 36 units down, the heart's own outline ends 38 units either side of
            // the middle, and the rim (a light band, then a dark edge) runs 6 units further.
            const platform::Rect r = rect->ScreenRect();
            const float side = std::min(r.w, r.h);
            const float left = r.x + (r.w - side) / 2, top = r.y + (r.h - side) / 2;
            const float u = side / 96;
            const int row = static_cast<int>(top + 36 * u);
            const Color red =
                Mean(image, static_cast<int>(left + 62 * u), static_cast<int>(top + 55 * u), 1);
            ASSERT_GT(red.r, red.g + 0.3f) << "a full red heart";
            for (const float outside : {8.2f, 87.8f}) {
                // Just outside the heart's own outline, on either side.
                const Color rim = Mean(image, static_cast<int>(left + outside * u), row, 0);
                EXPECT_GE(Contrast(rim, red), 3.f)
                    << "the rim round the heart stands apart from its red (" << rim.r << ", "
                    << rim.g << ", " << rim.b << ") on a cap of " << cap.r << ", " << cap.g << ", "
                    << cap.b;
                // And something of the rim stands apart from the cap: its light band or its
                // dark edge.
                const float edgeAt = outside < 48 ? outside - 3.5f : outside + 3.5f;
                const Color edge = Mean(image, static_cast<int>(left + edgeAt * u), row, 0);
                EXPECT_GE(std::max(Contrast(rim, cap), Contrast(edge, cap)), 3.f)
                    << "the rim stands apart from the cap";
            }
        }
    }
}

}  // namespace
}  // namespace sg::authoring
