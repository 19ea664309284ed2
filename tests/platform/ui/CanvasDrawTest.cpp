// Canvases drawing through the renderer: after the world, in screen space, with sprites from the
// sprite library rasterised at their on-screen size (or the stand-in for missing art), clipped
// by rect masks and inside the letterboxed viewport.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectMask.h"

using namespace sg::platform;
using namespace sg::platform::test;

namespace {

constexpr const char* kBox = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <rect width="100" height="100" fill="#ffffff"/></svg>)";

class CanvasDrawTest : public UiFixture {};

// The quad drawn with its centre at `center`, or nullptr.
const Quad* QuadAt(const std::vector<Quad>& quads, Vec2 center) {
    auto it =
        std::find_if(quads.begin(), quads.end(), [&](const Quad& q) { return q.center == center; });
    return it == quads.end() ? nullptr : &*it;
}

TEST_F(CanvasDrawTest, UiDrawsAfterTheWorldWithSpritesRasterisedAtTheirScreenSize) {
    const Sprite* box = render->Sprites().Register("ui/box", kBox);
    world.CreateObject("Camera").AddComponent<Camera>();
    world.CreateObject("Crate").AddComponent<SpriteRenderer>(box).SetSortingOrder(1000);
    auto& icon = MakeRect("Icon", {100, 0}, {64, 64});
    auto& image = icon.Object().AddComponent<UiImage>();
    image.SetSpriteName("ui/box");
    ASSERT_EQ(image.GetSprite(), box);

    world.Step();
    const auto& quads = device.LastFrame();
    ASSERT_GE(quads.size(), 2u);
    const Quad& ui = quads.back();  // the canvas draws after the crate, whatever its order
    EXPECT_EQ(ui.center, (Vec2{1060, 540}));  // screen pixels: right of the centre, y down
    EXPECT_EQ(ui.size, (Vec2{64, 64}));
    // Never blown up from a smaller bitmap; the crate's may be shared when close in size.
    const Vec2 small = device.TextureSize(ui.texture);
    EXPECT_GE(small.x, 64);
    EXPECT_LT(small.x, 128);

    // Twice the window: the icon is 128 pixels big and rasterised at that size, not stretched.
    device.Resize(3840, 2160);
    world.Step();
    const Quad* big = QuadAt(device.LastFrame(), {2120, 1080});
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->size, (Vec2{128, 128}));
    const Vec2 sharp = device.TextureSize(big->texture);
    EXPECT_GE(sharp.x, 128);
    EXPECT_LT(sharp.x, 256);
}

// Missing art shows as the library's magenta stand-in, as it does in the world, with one log
// line naming it; an empty name is how content says "no picture" and shows nothing.
TEST_F(CanvasDrawTest, AMissingSpriteShowsTheFallbackAndAnEmptyNameNothing) {
    MemoryLogSink log;
    ScopedLogSink scope(log);
    auto& icon = MakeRect("Icon", {100, 0}, {64, 64});
    auto& image = icon.Object().AddComponent<UiImage>();
    auto reports = [&] {
        return std::count_if(log.Lines().begin(), log.Lines().end(), [](const auto& l) {
            return l.text.find("ui/missing") != l.text.npos;
        });
    };

    image.SetSpriteName("ui/missing");
    world.Step();
    image.SetSpriteName("ui/missing");
    world.Step();
    EXPECT_EQ(image.GetSprite(), &render->Sprites().Fallback());
    const Quad* shown = QuadAt(device.LastFrame(), {1060, 540});
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->texture) << "the stand-in picture, not a plain block";
    EXPECT_EQ(reports(), 1);

    image.SetSpriteName("");
    world.Step();
    EXPECT_EQ(QuadAt(device.LastFrame(), {1060, 540}), nullptr);
    EXPECT_EQ(reports(), 1);
}

// A name set before any sprite library exists is looked up when one turns up.
TEST(UiImageWithoutLibrary, LooksTheNameUpAtTheFirstDrawThatHasALibrary) {
    World world;
    InstallUi(world);
    auto& root = world.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    auto& o = world.CreateObject("Icon", &root);
    o.AddComponent<RectTransform>().SetSizeDelta({64, 64});
    auto& image = o.AddComponent<UiImage>();
    image.SetSpriteName("ui/box");
    EXPECT_EQ(image.GetSprite(), nullptr);
    NullRenderDevice device;
    auto& canvases = world.System<CanvasSystem>();
    device.BeginFrame(Color::Black());
    canvases.DrawAll(device);
    device.EndFrame();
    EXPECT_TRUE(device.LastFrame().empty()) << "nothing to show yet, not a plain block";

    SpriteLibrary library;
    const Sprite* box = library.Register("ui/box", kBox);
    canvases.SetSpriteLibrary(&library);
    device.BeginFrame(Color::Black());
    canvases.DrawAll(device);
    device.EndFrame();
    EXPECT_EQ(image.GetSprite(), box);
    ASSERT_EQ(device.LastFrame().size(), 1u);
    EXPECT_TRUE(device.LastFrame()[0].texture);
    library.SetDevice(nullptr);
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
