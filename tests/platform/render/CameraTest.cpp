// Camera projection, letterboxed viewports and the main camera.
#include <gtest/gtest.h>

#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"

using namespace sg::platform;

namespace {

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(Camera, WorldAndScreenConvertBothWays) {
    World w;
    auto& camObj = w.CreateObject("Camera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.SetOrthographicSize(5);  // 10 units high
    camObj.GetTransform().SetLocalPosition({2, 1, -10});
    const Rect vp{100, 50, 1600, 900};  // 90 px per unit
    struct Case {
        Vec2 world, screen;
    } cases[] = {
        {{2, 1}, {900, 500}},              // the camera's position is the viewport centre
        {{3, 1}, {990, 500}},              // +x goes right
        {{2, 2}, {900, 410}},              // +y goes up, screen y goes down
        {{2, 6}, {900, 50}},               // top edge
        {{2 - 80.f / 9, -4}, {100, 950}},  // bottom-left corner
    };
    for (const auto& c : cases) {
        ExpectNear(cam.WorldToScreen(c.world, vp), c.screen);
        ExpectNear(cam.ScreenToWorld(c.screen, vp), c.world);
    }
    const Rect view = cam.VisibleRect(vp);
    EXPECT_NEAR(view.h, 10, 1e-4f);
    EXPECT_NEAR(view.w, 160.f / 9, 1e-3f);
    ExpectNear(view.Center(), {2, 1});
}

TEST(Camera, ViewportKeepsTheReferenceAspectWithBars) {
    struct Case {
        int w, h;
        Rect expected;
    } cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}},
        {1280, 720, {0, 0, 1280, 720}},
        {1000, 1000, {0, 218, 1000, 563}},   // bars above and below
        {2560, 1080, {320, 0, 1920, 1080}},  // bars left and right
    };
    for (const auto& c : cases) {
        const Rect vp = RenderSystem::ViewportFor(c.w, c.h, 16.f / 9);
        EXPECT_FLOAT_EQ(vp.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(vp.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(vp.w, c.expected.w) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(vp.h, c.expected.h) << c.w << "x" << c.h;
    }
    const Rect whole = RenderSystem::ViewportFor(1000, 1000, 0);
    EXPECT_FLOAT_EQ(whole.w, 1000);
    EXPECT_FLOAT_EQ(whole.h, 1000);
}

TEST(Camera, ScreenPointsUseTheRenderSystemsViewport) {
    World w;
    NullRenderDevice dev(2560, 1080);
    w.AddSystem<RenderSystem>(&dev);
    auto& cam = w.CreateObject("Camera").AddComponent<Camera>();
    // The viewport is 1920x1080 starting at x = 320; the world origin is its centre and the
    // default camera shows 19.2 x 10.8 units, 100 px each.
    EXPECT_EQ(cam.ScreenSize(), (Vec2{2560, 1080}));
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {1280, 540});
    ExpectNear(cam.WorldToScreenPoint({1, 1, 0}), {1380, 440});
    ExpectNear(cam.WorldToViewportPoint({0, 5.4f, 0}), {0.5f, 1});
    ExpectNear(cam.ScreenToWorldPoint({320, 1080}).xy(), {-9.6f, -5.4f});
    EXPECT_TRUE(cam.IsOnScreen({9.5f, 0, 0}));
    EXPECT_FALSE(cam.IsOnScreen({9.7f, 0, 0}));  // would be in the bar

    // A 4:3 window keeps the whole 16:9 picture: bars above and below, 800 / 19.2 px per unit.
    dev.Resize(800, 600);
    EXPECT_NEAR(cam.PixelsPerUnit(cam.Viewport()), 800 / 19.2f, 1e-3f);
    ExpectNear(cam.WorldToScreenPoint({-9.6f, 5.4f, 0}), {0, 75});
}

TEST(Camera, FramingKeepsTheBoxInViewOnEveryShape) {
    World w;
    auto& cam = w.CreateObject("Camera").AddComponent<Camera>();
    cam.SetFraming({12.8f, 10.8f}, 0);  // the box's top stays the view's top
    struct Case {
        float w, h;
        Rect view;  // expected visible rect, lower-left corner
    } cases[] = {
        {1920, 1080, {-9.6f, -5.4f, 19.2f, 10.8f}},              // 16:9: the box's height
        {2340, 1080, {-11.7f, -5.4f, 23.4f, 10.8f}},             // wider: more at the sides
        {1280, 1080, {-6.4f, -5.4f, 12.8f, 10.8f}},              // the box's width just fits
        {720, 1280, {-6.4f, 5.4f - 22.7556f, 12.8f, 22.7556f}},  // tall: more below
    };
    for (const Case& c : cases) {
        const Rect v = cam.VisibleRect({0, 0, c.w, c.h});
        EXPECT_NEAR(v.x, c.view.x, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(v.y, c.view.y, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(v.w, c.view.w, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(v.h, c.view.h, 1e-3f) << c.w << "x" << c.h;
        // Conversions agree with what is seen.
        ExpectNear(cam.WorldToScreen({v.x, v.y + v.h}, {0, 0, c.w, c.h}), {0, 0});
        ExpectNear(cam.ScreenToWorld({c.w, c.h}, {0, 0, c.w, c.h}), {v.x + v.w, v.y});
    }
    cam.SetFraming({0, 0});  // off: the orthographic size rules again
    EXPECT_NEAR(cam.VisibleRect({0, 0, 720, 1280}).h, 10.8f, 1e-4f);
}

TEST(Camera, MainCameraIsTheFirstMarkedMainAndFollowsActivation) {
    World w;
    w.AddSystem<RenderSystem>();
    EXPECT_EQ(Camera::Main(w), nullptr);
    auto& a = w.CreateObject("A").AddComponent<Camera>();
    a.SetMain(false);
    auto& bObj = w.CreateObject("B");
    auto& b = bObj.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(w), &b);
    bObj.SetActive(false);
    EXPECT_EQ(Camera::Main(w), &a);  // no main one left: the first camera
    bObj.SetActive(true);
    EXPECT_EQ(Camera::Main(w), &b);
}

}  // namespace
