// Canvases drawing through the renderer: after the world, in screen space, with sprites from the
// sprite library, clipped by rect masks and inside the letterboxed viewport.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectMask.h"

using namespace sg::platform;
using namespace sg::platform::test;

namespace {

constexpr const char* kBox = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <rect width="100" height="100" fill="#ffffff"/></svg>)";

class CanvasDrawTest : public UiFixture {};

TEST_F(CanvasDrawTest, UiDrawsAfterTheWorldWithLibrarySprites) {
    const Sprite* box = render->Sprites().Register("ui/box", kBox);
    world.CreateObject("Camera").AddComponent<Camera>();
    world.CreateObject("Crate").AddComponent<SpriteRenderer>(box).SetSortingOrder(1000);
    auto& icon = MakeRect("Icon", {100, 0}, {64, 64});
    auto& image = icon.Object().AddComponent<UiImage>();
    image.SetSpriteName("ui/box");
    ASSERT_EQ(image.GetSprite(), box);

    world.Step();
    const auto& quads = device.LastFrame();
    const TextureId tex = render->Sprites().Texture(*box);
    std::vector<size_t> uses;
    for (size_t i = 0; i < quads.size(); ++i)
        if (quads[i].texture == tex) uses.push_back(i);
    ASSERT_EQ(uses.size(), 2u);  // the crate in the world, then the icon on the canvas
    const Quad& ui = quads[uses[1]];
    EXPECT_EQ(ui.center, (Vec2{1060, 540}));  // screen pixels: right of the centre, y down
    EXPECT_EQ(ui.size, (Vec2{64, 64}));
    EXPECT_NE(quads[uses[0]].center, ui.center);

    // An unknown sprite name shows nothing rather than a white block.
    image.SetSpriteName("ui/missing");
    world.Step();
    EXPECT_EQ(std::count_if(device.LastFrame().begin(), device.LastFrame().end(),
                            [&](const Quad& q) {
                                return q.center == Vec2{1060, 540};
                            }),
              0);
}

// Real pixels on a 256x108 window: a 192x108 picture between 32-pixel bars, scale 0.1.
TEST(CanvasPixels, MasksClipAndTheCanvasStaysInsideTheLetterbox) {
    auto device = CreateSoftwareRenderDevice(256, 108);
    ASSERT_NE(device, nullptr);
    World world;
    auto& render = world.AddSystem<RenderSystem>(device.get());
    render.SetClearColor(Color::Black());
    auto& root = world.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    auto make = [&](const char* name, SceneObject& parent, Vec2 size, Color color) -> SceneObject& {
        auto& o = world.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().SetSizeDelta(size);
        o.AddComponent<UiImage>().SetColor(color);
        return o;
    };
    auto& backdrop = make("Backdrop", root, {}, {0, 0, 1, 1});
    backdrop.GetComponent<RectTransform>()->Stretch();
    auto& view = make("View", backdrop, {960, 540}, {0, 0, 1, 1});  // screen x 80-176, y 27-81
    view.AddComponent<RectMask>();
    make("Content", view, {3000, 3000}, {1, 0, 0, 1});
    make("After", backdrop, {100, 100}, {0, 1, 0, 1})
        .GetComponent<RectTransform>()
        ->SetAnchoredPosition({-800, 0});
    world.Step();

    Image img;
    img.width = device->Width();
    img.height = device->Height();
    ASSERT_TRUE(device->ReadPixels(img.rgba));
    auto is = [&](int x, int y, Color c) {
        const Color p = img.At(x, y);
        return std::abs(p.r - c.r) < 0.05f && std::abs(p.g - c.g) < 0.05f &&
               std::abs(p.b - c.b) < 0.05f;
    };
    const Color red{1, 0, 0}, blue{0, 0, 1}, green{0, 1, 0}, black{0, 0, 0};
    EXPECT_TRUE(is(128, 54, red));
    EXPECT_TRUE(is(84, 54, red));
    EXPECT_TRUE(is(128, 29, red));
    EXPECT_TRUE(is(75, 54, blue)) << "outside the mask";
    EXPECT_TRUE(is(128, 24, blue)) << "outside the mask";
    EXPECT_TRUE(is(48, 54, green)) << "a sibling after the masked subtree is not clipped";
    EXPECT_TRUE(is(20, 54, black)) << "left bar";
    EXPECT_TRUE(is(240, 54, black)) << "right bar";
    EXPECT_TRUE(is(34, 2, blue)) << "the canvas fills the picture";
}

}  // namespace
