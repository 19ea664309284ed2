// The offscreen software device: real pixels for quads and SVG sprites, PNG output, batching.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/render/RenderBackends.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/sdl/SdlRenderDevice.h"
#include "platform/render/sdl/SdlWindow.h"

using namespace sg::platform;

namespace {

// Draws through the software device and checks the resulting pixels, draw call counts and failure
// results. Some tests send quads straight to the device between BeginFrame and EndFrame; others
// let a world with a render system do it in Step(). Read() then fetches the finished frame and
// ExpectPixel() samples points well inside a shape, away from smoothed edges. The last tests deal
// with windows: when none can be made, which OpenGL drivers count as software, and whether a
// window shows the same picture as the offscreen device.
SpriteOptions PerUnit(float ppu) {
    SpriteOptions o;
    o.pixelsPerUnit = ppu;
    return o;
}

// Left half red, right half blue, so mirroring shows in the pixels.
constexpr const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
  <rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
  <rect x="20" y="0" width="20" height="20" fill="#0000ff"/>
</svg>)";

// Alpha is not compared. The tolerance of 0.06 is about 15 of 255 levels, enough for rounding in
// blending and scaling but not for a wrong colour.
void ExpectPixel(const Image& img, int x, int y, Color c, float tol = 0.06f) {
    const Color p = img.At(x, y);
    EXPECT_NEAR(p.r, c.r, tol) << "at " << x << "," << y;
    EXPECT_NEAR(p.g, c.g, tol) << "at " << x << "," << y;
    EXPECT_NEAR(p.b, c.b, tol) << "at " << x << "," << y;
}

// Call it after EndFrame. The size comes from the device because ReadPixels fills only the bytes,
// and At() needs both to find a pixel.
Image Read(IRenderDevice& dev) {
    Image img;
    img.width = dev.Width();
    img.height = dev.Height();
    EXPECT_TRUE(dev.ReadPixels(img.rgba));
    return img;
}

TEST(SoftwareDevice, DrawsColouredQuadsWithClipAndBlending) {
    auto dev = CreateSoftwareRenderDevice(64, 32);
    ASSERT_TRUE(dev);
    EXPECT_EQ(dev->Width(), 64);
    dev->BeginFrame({0, 0, 0, 1});
    Quad green;
    green.center = {16, 16};
    green.size = {16, 16};
    green.color = {0, 1, 0, 1};
    dev->Draw(green);
    // The green square covers x 8 to 24 and this one 16 to 32, so samples at 12, 20 and 28 see
    // green alone, the sum, and red alone.
    Quad add = green;  // additive red over the green square's right half
    add.center = {24, 16};
    add.color = {1, 0, 0, 1};
    add.blend = BlendMode::Additive;
    dev->Draw(add);
    dev->SetClip({40, 0, 8, 32});  // only x in [40, 48) of this wide bar shows
    // The bar covers x 32 to 64, so the samples at 36 and 52 lie inside it and stay black only
    // because of the clip. Its colour is left at the default, white.
    Quad white;
    white.center = {48, 16};
    white.size = {32, 8};
    dev->Draw(white);
    dev->SetClip({});
    dev->EndFrame();

    const Image img = Read(*dev);
    ExpectPixel(img, 12, 16, {0, 1, 0});
    ExpectPixel(img, 20, 16, {1, 1, 0});  // green + red
    ExpectPixel(img, 28, 16, {1, 0, 0});
    ExpectPixel(img, 2, 2, {0, 0, 0});
    ExpectPixel(img, 44, 16, {1, 1, 1});
    ExpectPixel(img, 36, 16, {0, 0, 0});  // clipped away
    ExpectPixel(img, 52, 16, {0, 0, 0});
}

TEST(SoftwareDevice, RendersSvgSpritesThroughTheRenderSystemIntoAPng) {
    auto dev = CreateSoftwareRenderDevice(320, 180);
    ASSERT_TRUE(dev);
    World w;
    auto& rs = w.AddSystem<RenderSystem>(dev.get(), "/nonexistent");
    auto& cam = w.CreateObject("Camera").AddComponent<Camera>();
    cam.SetBackgroundColor({1, 1, 1, 1});
    cam.SetOrthographicSize(5);                                                    // 18 px per unit
    // 40 x 20 px at 10 px per unit make 4 x 2 units, which is 72 x 36 px on this screen.
    const Sprite* halves = rs.Sprites().Register("halves", kHalves, PerUnit(10));  // 4 x 2
    auto& left = w.CreateObject("left");
    left.GetTransform().SetLocalPosition({-4, 0, 0});
    left.AddComponent<SpriteRenderer>(halves);
    auto& right = w.CreateObject("right");
    right.GetTransform().SetLocalPosition({4, 0, 0});
    auto& mirrored = right.AddComponent<SpriteRenderer>(halves);
    mirrored.SetFlipX(true);
    auto& flash = w.CreateObject("flash");
    flash.GetTransform().SetLocalPosition({0, 3, 0});
    auto& f = flash.AddComponent<SpriteRenderer>(halves);
    // The sprite covers x 124 to 196, so the samples at 145 and 175 fall in its red and its blue
    // half. Both must come out green, as the material takes only the shape from the picture.
    f.SetMaterial(std::string_view("Flash"));
    f.SetColor({0, 1, 0, 1});
    w.Step();

    // The process id keeps test processes that run at the same time from writing to the same file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("sg_render_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(dev->SavePng(path.string()));
    Image img;
    ASSERT_TRUE(LoadPngFile(path.string(), img));
    std::filesystem::remove(path);
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 180);
    // Left sprite spans x 160-72-36 .. 160-72+36 = 52..124, y 72..108; red then blue.
    ExpectPixel(img, 70, 90, {1, 0, 0});
    ExpectPixel(img, 106, 90, {0, 0, 1});
    // Mirrored: blue then red.
    ExpectPixel(img, 214, 90, {0, 0, 1});
    ExpectPixel(img, 250, 90, {1, 0, 0});
    // The flash material paints the whole shape flat green.
    ExpectPixel(img, 145, 36, {0, 1, 0});
    ExpectPixel(img, 175, 36, {0, 1, 0});
    ExpectPixel(img, 160, 150, {1, 1, 1});  // background
}

TEST(SoftwareDevice, BatchesConsecutiveQuadsOfOneTextureAndBlend) {
    auto dev = CreateSoftwareRenderDevice(64, 64);
    ASSERT_TRUE(dev);
    const uint8_t px[4] = {255, 255, 255, 255};
    // Two textures with the same content: batches are split by texture id, not by what the pixels
    // look like.
    const TextureId a = dev->CreateTexture(1, 1, px), b = dev->CreateTexture(1, 1, px);
    auto frame = [&](auto&& pick) {
        dev->BeginFrame(Color::Black());
        for (int i = 0; i < 100; ++i) {
            Quad q;
            q.center = {static_cast<float>(i % 60), 10};
            q.size = {2, 2};
            pick(i, q);
            dev->Draw(q);
        }
        dev->EndFrame();
        EXPECT_EQ(dev->LastFrameQuads(), 100);
        return dev->LastFrameDrawCalls();
    };
    EXPECT_EQ(frame([&](int, Quad& q) { q.texture = a; }), 1);
    EXPECT_EQ(frame([&](int i, Quad& q) { q.texture = i < 50 ? a : b; }), 2);
    // Switching texture on each quad is the worst case. Quads are not regrouped, since that would
    // change what covers what, so 100 quads take 100 calls.
    EXPECT_EQ(frame([&](int i, Quad& q) { q.texture = i % 2 ? a : b; }), 100);
    EXPECT_EQ(frame([&](int i, Quad& q) {
                  q.texture = a;
                  q.blend = i < 30 ? BlendMode::Alpha : BlendMode::Additive;
              }),
              2);
}

TEST(SoftwareDevice, SpritesOfOneTextureShareDrawCallsAndSurviveADeviceReset) {
    auto dev = CreateSoftwareRenderDevice(320, 180);
    ASSERT_TRUE(dev);
    World w;
    auto& rs = w.AddSystem<RenderSystem>(dev.get(), "/nonexistent");
    w.CreateObject("Camera").AddComponent<Camera>().SetBackgroundColor({1, 1, 1, 1});
    const Sprite* halves = rs.Sprites().Register("halves", kHalves);
    const Sprite* box = rs.Sprites().Register(
        "box",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><rect width="20" height="20" fill="#00ff00"/></svg>)");
    for (int i = 0; i < 40; ++i) {
        // Created interleaved, but sorted into one run per layer and so one run per texture.
        auto& o = w.CreateObject("s");
        // x runs from -8 to 7.6, inside the visible 9.6 on either side, so no sprite is culled and
        // the count of 41 holds.
        o.GetTransform().SetLocalPosition({-8 + 0.4f * i, i % 2 ? 2.f : -2.f, 0});
        auto& r = o.AddComponent<SpriteRenderer>(i % 2 ? box : halves);
        r.SetSortingLayer(i % 2);
    }
    w.Step();
    EXPECT_EQ(dev->LastFrameQuads(), 41);     // the background and the sprites
    EXPECT_EQ(dev->LastFrameDrawCalls(), 3);  // background, the halves, the boxes

    // A graphics reset throws every texture away; the next frame makes them again.
    auto* sdl = dynamic_cast<SdlRenderDevice*>(dev.get());
    ASSERT_NE(sdl, nullptr);
    const uint64_t before = dev->Generation();
    sdl->NotifyDeviceReset();
    EXPECT_GT(dev->Generation(), before);
    w.Step();
    // A quad with an unknown texture is not counted, so 41 shows that no id from before the reset
    // was used.
    EXPECT_EQ(dev->LastFrameQuads(), 41);
    // The green sample also rules out the magenta quad that replaces art without a texture. It is
    // taken at (286, 57), inside a box only 3.3 px wide.
    const Image img = Read(*dev);
    // The last box (i = 39) sits at x = 7.6, y = 2: 160 + 7.6 * 16.7, 90 - 2 * 16.7.
    ExpectPixel(img, 160 + static_cast<int>(7.6f * 180 / 10.8f),
                90 - static_cast<int>(2 * 180 / 10.8f), {0, 1, 0});
}

TEST(SoftwareDevice, RejectsBadInput) {
    EXPECT_FALSE(CreateSoftwareRenderDevice(0, 10));
    auto dev = CreateSoftwareRenderDevice(8, 8);
    ASSERT_TRUE(dev);
    EXPECT_FALSE(dev->CreateTextureFromSvg("definitely not svg", 8, 8));
    EXPECT_FALSE(dev->CreateTexture(0, 4, nullptr));
    Image img;
    EXPECT_FALSE(LoadPngFile("/nonexistent/file.png", img));
    dev->BeginFrame(Color::Black());
    Quad q;
    q.texture = TextureId{12345};  // unknown: nothing drawn, no crash
    q.size = {8, 8};
    dev->Draw(q);
    dev->EndFrame();
    EXPECT_EQ(dev->LastFrameQuads(), 0);
}

TEST(SdlWindow, NoWindowWithoutADisplay) {
    // ctest runs with SDL_VIDEODRIVER=dummy: the window factory must refuse, with a reason.
    if (const char* d = std::getenv("SDL_VIDEODRIVER"); !d || std::string(d) != "dummy")
        GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    std::string why;
    EXPECT_FALSE(DisplayAvailable(&why));
    EXPECT_FALSE(why.empty());
    std::string error;
    EXPECT_EQ(CreateSdlWindow({}, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace

// The names overlap: a hardware driver also mentions LLVM and another one Mesa, so neither word
// alone may decide. An empty name counts as hardware.
TEST(SdlWindow, TellsCpuDrawnOpenGlDriversFromGpuOnes) {
    struct Case {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Microsoft Basic Render Driver", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSoftwareGlRenderer(c.glRenderer), c.software) << c.glRenderer;
}

// A window on SDL's software renderer (SDL's dummy video driver gives it a framebuffer like
// X11's, 32-bit without alpha): the game's rasteriser draws the frame straight onto the window's
// surface, which must hold the same picture as the offscreen device draws, and again after the
// window changes size.
TEST(SoftwareDevice, AWindowShowsTheRasterisedFrameOnItsOwnSurface) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block destroys the window and its device before SDL's video subsystem is shut
        // down below.
        WindowOptions options;
        options.width = 400;
        options.height = 240;
        options.vsync = false;
        options.renderer = RendererChoice::Software;
        SdlWindow window(options);
        IRenderDevice& dev = window.Device();
        for (const auto& [w, h] : {std::pair{400, 240}, std::pair{360, 200}}) {
            SDL_Window* sdl = SDL_GetWindowFromID(window.WindowId());
            ASSERT_NE(sdl, nullptr);
            SDL_SetWindowSize(sdl, w, h);
            // Lets SDL deliver the size change, so that the device reports the new width before
            // anything is drawn.
            SDL_PumpEvents();
            ASSERT_EQ(dev.Width(), w);
            auto offscreen = CreateSoftwareRenderDevice(w, h);
            ASSERT_TRUE(offscreen);
            for (IRenderDevice* d : {&dev, offscreen.get()}) {
                // Texture ids belong to one device, so each makes its own copy. It is released
                // only after EndFrame, when the batched quads that use it have been drawn.
                const TextureId pic = d->CreateTextureFromSvg(kHalves, 40, 20);
                d->BeginFrame({0.1f, 0.2f, 0.3f, 1});
                Quad q;
                q.texture = pic;
                q.center = {30, 25};
                q.size = {40, 20};
                q.rotation = 20;
                q.color = Color::White();
                d->Draw(q);
                // A translucent quad over the whole frame sends each pixel through blending, the
                // background included.
                Quad wash;
                wash.center = {w / 2.f, h / 2.f};
                wash.size = {static_cast<float>(w), static_cast<float>(h)};
                wash.color = {0, 0, 0.2f, 0.3f};
                d->Draw(wash);
                d->EndFrame();
                d->DestroyTexture(pic);
            }
            std::vector<uint8_t> want;
            ASSERT_TRUE(offscreen->ReadPixels(want));
            // Fetched anew for each size, because SDL invalidates a window's surface when the
            // window is resized.
            SDL_Surface* shown = SDL_GetWindowSurface(sdl);
            ASSERT_NE(shown, nullptr);
            ASSERT_EQ(shown->w, w);
            std::vector<uint8_t> got(want.size());
            // Brings the window's own pixel format into the byte order of ReadPixels. The source
            // rows may be padded, hence its pitch; the target rows are packed at w * 4 bytes.
            ASSERT_EQ(SDL_ConvertPixels(w, h, shown->format->format, shown->pixels, shown->pitch,
                                        SDL_PIXELFORMAT_RGBA32, got.data(), w * 4),
                      0);
            int differ = 0;
            // Counts pixels that differ in red, green or blue, with no tolerance. The fourth byte
            // is left out because the window's surface has no alpha.
            for (size_t i = 0; i < got.size(); i += 4)
                differ +=
                    got[i] != want[i] || got[i + 1] != want[i + 1] || got[i + 2] != want[i + 2];
            EXPECT_EQ(differ, 0) << w << "x" << h;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
