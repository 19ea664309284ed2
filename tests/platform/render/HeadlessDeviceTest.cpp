// The device of headless runs: the renderer skips its frames, yet sizes still come from it and
// a screenshot device swapped in for the last frame gets a full picture.
#include <gtest/gtest.h>

#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/RenderSystem.h"

using namespace sg::platform;

namespace {

TEST(HeadlessDevice, FramesAreSkippedUntilADeviceThatShowsThemIsSwappedIn) {
    World w;
    std::unique_ptr<IRenderDevice> headless = CreateNullRenderDevice(2560, 1080);
    EXPECT_FALSE(headless->ShowsFrames());
    auto& rs = w.AddSystem<RenderSystem>(headless.get(), "/nonexistent");
    auto& cam = w.CreateObject("Camera").AddComponent<Camera>();
    (void)cam;
    const Sprite* box = rs.Sprites().Register("box", R"(<svg width="100" height="100"/>)");
    w.CreateObject("Box").AddComponent<SpriteRenderer>(box);
    int overlays = 0;
    rs.AddOverlay(0, [&overlays](IRenderDevice&) { ++overlays; });

    w.Step();
    EXPECT_EQ(headless->LastFrameQuads(), 0);
    EXPECT_EQ(rs.LastFrameStats().sprites, 0);
    EXPECT_EQ(overlays, 0) << "the UI is not drawn into nothing either";
    // The viewport still follows the device: layout and pointer mapping need it.
    EXPECT_FLOAT_EQ(rs.Viewport().w, 1920);
    EXPECT_FLOAT_EQ(rs.Viewport().x, 320);

    NullRenderDevice shot(2560, 1080);  // shows its frames, like the screenshot device
    rs.SetDevice(&shot);
    w.Step();
    EXPECT_EQ(rs.LastFrameStats().sprites, 1);
    EXPECT_EQ(overlays, 1);
    EXPECT_GT(shot.LastFrameQuads(), 1);
}

}  // namespace
