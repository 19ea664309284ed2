// The render system on the null device: sorting, culling, mirroring, materials, overlays,
// raster sizes and missing art.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"

using namespace sg::platform;

namespace {

// Checks which quads the render system hands to its device for a small world, on a device that
// records the frame instead of showing it. Most tests build a Scene, add sprites and call Drawn(),
// which runs one world step and returns that frame's quads without the background. Tag() puts a
// number into a sprite's red channel and Ids() reads it back, so draw order and culling compare as
// plain lists. Frames and LastFrameStats() describe the latest step, so a change shows only after
// another one.
constexpr const char* kBox = R"(<svg width="100" height="100"/>)";  // 1 x 1 world unit

// Members are initialised in the order they are declared: rs needs w and dev, cam needs w, and box
// needs rs, so that order has to stay. The 16:9 window leaves no bars beside the picture that
// would add quads to the frame.
struct Scene {
    World w;
    NullRenderDevice dev{1920, 1080};  // 100 px per unit with the default camera
    RenderSystem& rs;
    Camera& cam;
    const Sprite* box;

    Scene()
        : rs(w.AddSystem<RenderSystem>(&dev, "/nonexistent")),
          cam(w.CreateObject("Camera").AddComponent<Camera>()),
          box(rs.Sprites().Register("box", kBox)) {}

    SpriteRenderer& Add(const std::string& name, Vec2 at, int layer = 0, int order = 0) {
        auto& o = w.CreateObject(name);
        o.GetTransform().SetLocalPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>(box);
        r.SetSortingLayer(layer);
        r.SetSortingOrder(order);
        return r;
    }
    /// World quads of the last frame (the first quad is the viewport background).
    std::vector<Quad> Drawn() {
        w.Step();
        auto q = dev.LastFrame();
        // Relies on the background being drawn in each frame, since begin() + 1 is invalid on an
        // empty one. The copy stays usable after later steps.
        return {q.begin() + 1, q.end()};
    }
};

/// Sprites are told apart by their colour's red channel.
SpriteRenderer& Tag(SpriteRenderer& r, float id) {
    r.SetColor({id / 10.f, 1, 1, 1});
    return r;
}
std::vector<int> Ids(const std::vector<Quad>& quads) {
    std::vector<int> out;
    // Adding 0.5 rounds to the nearest id: a product that comes out just below 7 would otherwise
    // be cut to 6.
    for (auto& q : quads) out.push_back(static_cast<int>(q.color.r * 10 + 0.5f));
    return out;
}

TEST(RenderSystem, SortsByLayerThenOrderThenCreation) {
    Scene s;
    Tag(s.Add("a", {0, 0}, 1, 0), 1);
    Tag(s.Add("b", {0, 0}, 0, 5), 2);
    Tag(s.Add("c", {0, 0}, 0, -3), 3);
    Tag(s.Add("d", {0, 0}, 1, 0), 4);  // same keys as a: created later, drawn later
    Tag(s.Add("e", {0, 0}, -2, 100), 5);
    // The layer outranks the order: e comes first with layer -2 despite its order of 100. Then c
    // and b share layer 0 with orders -3 and 5, and a and d tie.
    EXPECT_EQ(Ids(s.Drawn()), (std::vector<int>{5, 3, 2, 1, 4}));

    // Changing the keys takes effect on the next frame.
    auto* a = s.w.FindObject("a")->GetComponent<SpriteRenderer>();
    a->SetSortingLayer(-5);
    EXPECT_EQ(Ids(s.Drawn()), (std::vector<int>{1, 5, 3, 2, 4}));
    // Switched off and on again, a renderer keeps its place among equal keys.
    a->SetSortingLayer(1);
    a->SetEnabled(false);
    // a and d are tied again at layer 1, order 0. If switching on put a at the back of the queue,
    // the list would end in 4, 1.
    a->SetEnabled(true);
    EXPECT_EQ(Ids(s.Drawn()), (std::vector<int>{5, 3, 2, 1, 4}));

    // Particle effects sort among the sprites by their own keys.
    ParticleSettings fx;
    fx.emissionRate = 0;
    fx.bursts = {{0, 1}};
    // Equal start and end colours keep red at 0.9 however old the particle is, so Ids() reads 9 on
    // both frames that follow.
    fx.startColor = fx.endColor = {0.9f, 1, 1, 1};  // id 9
    fx.sortingLayer = 0;
    fx.sortingOrder = 0;
    auto& ps = s.w.CreateObject("fx").AddComponent<ParticleSystem>(fx);
    s.w.Step();
    EXPECT_EQ(Ids(s.Drawn()), (std::vector<int>{5, 3, 9, 2, 1, 4}));
    fx.sortingLayer = 7;
    ps.SetSettings(fx);
    EXPECT_EQ(Ids(s.Drawn()), (std::vector<int>{5, 3, 2, 1, 4, 9}));
}

TEST(RenderSystem, CullsWhatTheCameraCannotSeeAndSkipsInactiveRenderers) {
    Scene s;
    // Visible world: x in [-9.6, 9.6], y in [-5.4, 5.4].
    Tag(s.Add("in", {0, 0}), 1);
    // Spans x 9.5 to 10.5, so 0.1 units lie inside the border at 9.6. The next sprite starts at
    // 9.7 and just misses it.
    Tag(s.Add("edge", {10, 0}), 2);  // its left half still reaches into the picture
    Tag(s.Add("right", {10.2f, 0}), 3);
    Tag(s.Add("below", {0, -6}), 4);
    auto& off = Tag(s.Add("disabled", {1, 1}), 5);
    off.SetEnabled(false);
    auto& inactive = Tag(s.Add("inactive", {1, 1}), 6);
    inactive.Object().SetActive(false);
    auto& gone = Tag(s.Add("destroyed", {1, 1}), 7);
    s.w.Destroy(&gone.Object());
    EXPECT_EQ(Ids(s.Drawn()), (std::vector<int>{1, 2}));
    // Only "right" and "below" count as culled. The disabled, inactive and destroyed sprites
    // appear in neither counter.
    EXPECT_EQ(s.rs.LastFrameStats().culled, 2);
    EXPECT_EQ(s.rs.LastFrameStats().sprites, 2);

    s.cam.GetTransform().SetLocalPosition({11, 0, 0});  // the camera moves right
    // The view now covers x 1.4 to 20.6, so "in" drops out on the left and "right" comes in, while
    // "below" is still too low.
    EXPECT_EQ(Ids(s.Drawn()), (std::vector<int>{2, 3}));
}

TEST(RenderSystem, PlacesPicturesAtTheirPivotWithScaleRotationAndMirroring) {
    Scene s;
    // A 2 x 1 picture whose pivot is its bottom-left corner.
    SpriteOptions corner;
    corner.pivot = Vec2{0, 0};
    const Sprite* wide =
        s.rs.Sprites().Register("wide", R"(<svg width="200" height="100"/>)", corner);
    struct Case {
        bool flipX;
        float scaleX;
        float rotation;
        // The pivot lies at the world origin, screen (960, 540). The picture's middle is 1 unit
        // right of it and 0.5 up, and screen y grows downwards, giving (1060, 490).
        Vec2 center;   // expected screen centre
        bool flipped;  // expected mirroring
        // Has the opposite sign to the object's angle because screen y points down. A turn of 90
        // degrees takes the offset (1, 0.5) to (-0.5, 1), so the centre lands on (910, 440).
        float quadRotation;
    } cases[] = {
        {false, 1, 0, {960 + 100, 540 - 50}, false, 0},
        {true, 1, 0, {960 - 100, 540 - 50}, true, 0},       // mirrored about the pivot
        {false, -1, 0, {960 - 100, 540 - 50}, true, 0},     // a negative scale mirrors too
        {true, -1, 0, {960 + 100, 540 - 50}, false, 0},     // and the two cancel out
        {false, 1, 90, {960 - 50, 540 - 100}, false, -90},  // turned a quarter counter-clockwise
    };
    auto& o = s.w.CreateObject("wide");
    auto& r = o.AddComponent<SpriteRenderer>(wide);
    for (const auto& c : cases) {
        r.SetFlipX(c.flipX);
        o.GetTransform().SetLocalScale({c.scaleX, 1, 1});
        o.GetTransform().SetLocalEulerAngles({0, 0, c.rotation});
        const auto quads = s.Drawn();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].center.x, c.center.x, 1e-2f) << c.flipX << c.scaleX << c.rotation;
        EXPECT_NEAR(quads[0].center.y, c.center.y, 1e-2f) << c.flipX << c.scaleX << c.rotation;
        // The size stays positive and unturned in all cases: mirroring travels in the flip flags
        // and turning in the rotation.
        EXPECT_NEAR(quads[0].size.x, 200, 1e-2f);
        EXPECT_NEAR(quads[0].size.y, 100, 1e-2f);
        EXPECT_EQ(quads[0].flipX, c.flipped);
        EXPECT_FALSE(quads[0].flipY);
        EXPECT_FLOAT_EQ(quads[0].rotation, c.quadRotation);
    }
    r.SetFlipX(false);
    o.GetTransform().SetLocalScale({1, 1, 1});
    o.GetTransform().SetLocalEulerAngles({});
    r.SetFlipY(true);
    r.SetSizeOverride(Vec2{1, 3});
    const auto quads = s.Drawn();
    EXPECT_TRUE(quads[0].flipY);
    EXPECT_NEAR(quads[0].size.y, 300, 1e-2f);
    EXPECT_NEAR(quads[0].center.y, 540 + 150, 1e-2f);  // mirrored below the pivot
}

TEST(RenderSystem, MaterialsShadeAndBlendAndReadGlobalValues) {
    Scene s;
    auto& r = s.Add("r", {0, 0});
    r.SetColor({1, 0.5f, 0.5f, 0.5f});
    Material pulse;
    pulse.name = "Pulse";
    pulse.tint = {0, 1, 0, 1};
    // The global value says how far to go from white to the tint, and the result multiplies the
    // sprite's colour. At 0.5 the factor is (0.5, 1, 0.5), which turns (1, 0.5, 0.5) into (0.5,
    // 0.5, 0.25).
    pulse.tintAmountBy = "_Pulse";
    s.rs.Materials().Add(pulse);

    struct Case {
        const char* material;
        float darkness, pulse;
        // Darkness 0.5 halves red, green and blue under Default but leaves the opacity alone. The
        // Additive and Hit rows show materials that ignore it.
        Color color;
        BlendMode blend;
        bool silhouette;
    } cases[] = {
        {"Default", 0, 0, {1, 0.5f, 0.5f, 0.5f}, BlendMode::Alpha, false},
        {"Default", 0.5f, 0, {0.5f, 0.25f, 0.25f, 0.5f}, BlendMode::Alpha, false},
        {"Additive", 0.5f, 0, {1, 0.5f, 0.5f, 0.5f}, BlendMode::Additive, false},
        {"Flash", 0, 0, {1, 0.5f, 0.5f, 0.5f}, BlendMode::Alpha, true},
        {"Shadow", 0, 0, {0, 0, 0, 0.175f}, BlendMode::Alpha, true},
        {"Hit", 0.5f, 0, {1, 1, 1, 0.5f}, BlendMode::Alpha, true},  // white, the opacity kept
        {"Silhouette", 0, 0, {0, 0, 0, 0.5f}, BlendMode::Alpha, true},
        {"Pulse", 0, 0.5f, {0.5f, 0.5f, 0.25f, 0.5f}, BlendMode::Alpha, false},
        {"NoSuchMaterial", 0, 0, {1, 0.5f, 0.5f, 0.5f}, BlendMode::Alpha, false},  // Default
    };
    TextureId plain;
    for (const auto& c : cases) {
        r.SetMaterial(std::string_view(c.material));
        s.rs.SetGlobalShaderValue(MaterialLibrary::kGlobalDarkness, c.darkness);
        s.rs.SetGlobalShaderValue("_Pulse", c.pulse);
        const Quad q = s.Drawn().at(0);
        EXPECT_NEAR(q.color.r, c.color.r, 1e-4f) << c.material;
        EXPECT_NEAR(q.color.g, c.color.g, 1e-4f) << c.material;
        EXPECT_NEAR(q.color.b, c.color.b, 1e-4f) << c.material;
        EXPECT_NEAR(q.color.a, c.color.a, 1e-4f) << c.material;
        EXPECT_EQ(q.blend, c.blend) << c.material;
        // The first case must be one without a silhouette, because its texture becomes the
        // reference. Silhouette materials draw the same sprite with another texture, which is what
        // the comparison below looks for.
        if (!plain) plain = q.texture;
        EXPECT_EQ(q.texture != plain, c.silhouette) << c.material;
    }
}

TEST(RenderSystem, OverlaysDrawAfterTheWorldInOrderAndBarsCoverTheRest) {
    World w;
    NullRenderDevice dev(2000, 1080);  // 40 px bars left and right
    auto& rs = w.AddSystem<RenderSystem>(&dev, "/nonexistent");
    w.CreateObject("Camera").AddComponent<Camera>();
    const Sprite* box = rs.Sprites().Register("box", kBox);
    w.CreateObject("s").AddComponent<SpriteRenderer>(box);

    std::vector<std::string> calls;
    auto mark = [&](const char* name, float id) {
        // The callback outlives the call to mark, so name and id are copied into it, while calls
        // and rs are references to things that last for the whole test.
        return [&calls, &rs, name, id](IRenderDevice& d) {
            calls.push_back(name);
            EXPECT_EQ(rs.Viewport().x, 40);
            Quad q;
            q.color = {id / 10.f, 0, 0, 1};
            d.Draw(q);
        };
    };
    rs.AddOverlay(10, mark("hud", 1));
    const int menu = rs.AddOverlay(20, mark("menu", 2));
    rs.AddOverlay(10, mark("hud2", 3));
    rs.AddOverlay(-1, mark("under", 4));
    w.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"under", "hud", "hud2", "menu"}));

    const auto& q = dev.LastFrame();
    // background, sprite, 4 overlays, 2 bars
    ASSERT_EQ(q.size(), 8u);
    EXPECT_EQ(q[0].size, (Vec2{1920, 1080}));
    // Quads 2 to 5 are the overlays. The bars come after them and so cover whatever reaches beyond
    // the viewport; each is 40 px wide, with its centre 20 px from the window's edge.
    EXPECT_EQ(q[6].center, (Vec2{20, 540}));
    EXPECT_EQ(q[7].center, (Vec2{1980, 540}));
    EXPECT_EQ(q[7].color, Color::Black());

    calls.clear();
    rs.RemoveOverlay(menu);
    w.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"under", "hud", "hud2"}));
}

TEST(RenderSystem, MissingArtIsLoggedOnceAndShowsAMagentaBox) {
    MemoryLogSink log;
    // Set up before the scene, so the sink catches messages from the first lookup on and is still
    // there while the scene is torn down.
    ScopedLogSink scope(log);
    Scene s;
    auto& r = s.Add("r", {0, 0});
    ISpriteTarget& target = r;
    target.SetSpriteName("nothing/here");
    target.SetSpriteName("nothing/here");
    ASSERT_NE(r.GetSprite(), nullptr);
    EXPECT_TRUE(r.GetSprite()->IsFallback());
    const auto quads = s.Drawn();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(quads[0].texture);
    EXPECT_EQ(quads[0].size, (Vec2{100, 100}));  // a 1 x 1 unit box where the picture would be
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("/nonexistent/nothing/here.svg not found"),
              std::string::npos)
        << log.Lines()[0].text;

    target.SetSpriteName("box");
    EXPECT_EQ(r.GetSprite(), s.box);
    target.SetSpriteName("");
    EXPECT_TRUE(s.Drawn().empty());
}

/// A device whose SVG rasteriser always fails, like SDL_image built without SVG support.
struct NoSvgDevice : NullRenderDevice {
    TextureId CreateTextureFromSvg(std::string_view, int, int) override { return {}; }
};

TEST(RenderSystem, ArtTheDeviceCannotRasteriseDrawsAPlainMagentaQuad) {
    MemoryLogSink log;
    ScopedLogSink scope(log);
    World w;
    NoSvgDevice dev;
    auto& rs = w.AddSystem<RenderSystem>(&dev, "/nonexistent");
    w.CreateObject("Camera").AddComponent<Camera>();
    auto& r = w.CreateObject("s").AddComponent<SpriteRenderer>(rs.Sprites().Register("box", kBox));
    r.SetMaterial(std::string_view("Additive"));
    for (int i = 0; i < 3; ++i) w.Step();
    const Quad& q = dev.LastFrame().at(1);
    EXPECT_FALSE(q.texture);
    EXPECT_EQ(q.color, RenderSystem::kMissingColor);
    EXPECT_EQ(q.blend, BlendMode::Alpha);
    EXPECT_EQ(q.size, (Vec2{100, 100}));
    EXPECT_EQ(log.Lines().size(), 1u);  // reported once, not every frame
    EXPECT_TRUE(log.Contains("'box'"));
}

TEST(RenderSystem, PicturesAreRasterisedAtTheirOnScreenSize) {
    Scene s;
    auto& r = s.Add("r", {0, 0});
    auto rasterOf = [&] {
        const auto quads = s.Drawn();
        return quads.empty() ? Vec2{} : s.dev.TextureSize(quads.at(0).texture);
    };
    EXPECT_EQ(rasterOf(), (Vec2{100, 100}));  // 100 px on the reference screen
    s.dev.Resize(3840, 2160);
    EXPECT_EQ(rasterOf(), (Vec2{200, 200}));  // a 4K window gets a sharper bitmap
    s.dev.Resize(1280, 720);
    // A unit is only 720 / 10.8 = 66.7 px here, yet the bitmap keeps the 100 px it has on the
    // reference screen.
    EXPECT_EQ(rasterOf(), (Vec2{100, 100}));
    r.GetTransform().SetLocalScale({3, 3, 1});
    EXPECT_EQ(rasterOf(), (Vec2{200, 200}));  // 200 px on screen: the 4K bitmap fits again
    r.GetTransform().SetLocalScale({3.2f, 3.2f, 1});
    // The sizes fit steps of the square root of 2 from 100: 141, 200, 283. Since 213 is above 200
    // it takes 283, and small changes of scale can share a bitmap.
    EXPECT_EQ(rasterOf(), (Vec2{283, 283}));  // 213 px on screen: the next size step up
    r.GetTransform().SetLocalScale({0.05f, 0.05f, 1});
    EXPECT_EQ(rasterOf(), (Vec2{100, 100}));  // never below its size at scale 1
    r.GetTransform().SetLocalScale({1e20f, 1e20f, 1});
    // About 6.7e21 px on screen, far more than an int holds, so the size has to be limited before
    // it is converted.
    const Vec2 huge = rasterOf();
    EXPECT_LE(std::max(huge.x, huge.y), SpriteLibrary::kMaxRasterSide);
    EXPECT_GT(huge.x, 1000);
}

TEST(RenderSystem, BrokenTransformsDrawNothingAndDoNotStopTheFrame) {
    Scene s;
    Tag(s.Add("ok", {0, 0}), 1);
    // Comparisons with NaN are false, so a test for "outside the view" alone would let such a
    // sprite through.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    struct Case {
        Vec3 position, scale;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}},      // zero size
        {{0, 0, 0}, {inf, 1, 1}},    // infinite size
        {{nan, 0, 0}, {1, 1, 1}},    // not a position
        {{0, 0, 0}, {nan, nan, 1}},  // not a size
    };
    for (const auto& c : cases) {
        auto& r = Tag(s.Add("bad", {}), 2);
        r.GetTransform().SetLocalPosition(c.position);
        r.GetTransform().SetLocalScale(c.scale);
    }
    EXPECT_EQ(Ids(s.Drawn()), (std::vector<int>{1}));
}

TEST(RenderSystem, DrawersMayDestroyObjectsAndChangeOverlaysWhileDrawing) {
    Scene s;
    auto& victim = s.Add("victim", {0, 0});
    std::vector<std::string> calls;
    // Captured by reference because the id is known only when AddOverlay returns, while the
    // callback runs later, during the step. A copy would hold 0.
    int self = 0;
    self = s.rs.AddOverlay(0, [&](IRenderDevice&) {
        calls.push_back("once");
        s.w.Destroy(&victim.Object());
        // Removes the overlay that is running. The next line still uses its captures, so the
        // callback has to stay alive until it returns.
        s.rs.RemoveOverlay(self);
        // The turn of order -1 has passed in this frame, so the new overlay is first called in the
        // next one.
        s.rs.AddOverlay(-1, [&](IRenderDevice&) { calls.push_back("added"); });
    });
    const int later = s.rs.AddOverlay(5, [&](IRenderDevice&) { calls.push_back("later"); });
    s.rs.AddOverlay(1, [&, later](IRenderDevice&) {
        calls.push_back("remover");
        s.rs.RemoveOverlay(later);  // not drawn any more, this frame included
    });
    EXPECT_EQ(s.Drawn().size(), 1u);  // the victim was still there while the world was drawn
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "remover"}));
    calls.clear();
    EXPECT_TRUE(s.Drawn().empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"added", "remover"}));
}

}  // namespace
