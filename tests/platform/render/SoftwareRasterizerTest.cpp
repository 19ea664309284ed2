// The CPU rasteriser's fast paths (band covers, opaque copies, four-pixel blending, straight
// texel walks, cut-down turned pictures) must draw exactly the pixels of its one-pixel general
// loop, for every kind of quad the game draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/FrameRecording.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/sdl/SoftwareRasterizer.h"

using namespace sg::platform;

namespace {

// Draws each list of quads twice at 160 by 96, once normally and once in reference mode, and
// compares the two frames pixel for pixel. The textures are computed by Picture and Opaque, so no
// image files are needed. Render is the common path: a new rasteriser, its textures, the mode,
// Begin, the draws in list order, Finish, then a copy of the pixels. The later tests vary that
// pairing: one checks half turns against a flipped picture, the other draws into a caller's buffer
// with wider rows.
constexpr int kW = 160, kH = 96;

/// A picture like the game's art: transparent margins, an opaque body with a soft edge and a
/// translucent patch, and rows that are opaque all the way across.
std::vector<uint8_t> Picture(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // The products run past 255 and the cast keeps the low eight bits, so neighbouring
            // texels differ and a wrong texel is likely to show. At x = 10, y = 0 the first byte
            // is 370 - 256 = 114.
            p[0] = static_cast<uint8_t>(x * 37 + y * 11);
            p[1] = static_cast<uint8_t>(x * 5 + y * 29);
            p[2] = static_cast<uint8_t>(255 - x * 7);
            // For the 29 by 17 picture the margin is columns 0-2 and 25-28 and rows 0-1 and 14-16.
            // The soft edge inside it, columns 3-5 and 22-24, gets alpha 130, 170, 10 and 90, 130,
            // 170.
            const bool margin = x < 3 || x >= w - 4 || y < 2 || y >= h - 3;
            // Tested before the margin, so these rows stay opaque to both ends; at height 17 they
            // are rows 8 and 9.
            const bool fullRow = y == h / 2 || y == h / 2 + 1;
            if (fullRow)
                p[3] = 255;
            else if (margin)
                p[3] = 0;
            else if (x < 6 || x >= w - 7)
                p[3] = static_cast<uint8_t>(40 * (x % 5) + 10);  // soft edge
            else if (y > h / 2 + 3)
                p[3] = 128;
            else
                p[3] = 255;
        }
    return px;
}

/// A picture that is mostly transparent between thin parts, as an insect's legs and wings are:
/// a body, spokes and a few lone texels, the rest empty.
std::vector<uint8_t> Sparse(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    const float cx = w / 2.f, cy = h / 2.f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            const bool body = dx * dx / 9 + dy * dy < 16;
            const bool leg = (std::abs(dy - dx * 0.6f) < 1.2f || std::abs(dy + dx * 0.6f) < 1.2f ||
                              std::abs(dy) < 0.8f) &&
                             std::abs(dx) > 8;
            const bool speck = (x * 7 + y * 13) % 97 == 0;
            if (!(body || leg || speck)) continue;
            p[0] = static_cast<uint8_t>(x * 9);
            p[1] = static_cast<uint8_t>(y * 17);
            p[2] = 120;
            p[3] = body ? 255 : leg ? 200 : 90;
        }
    return px;
}

std::vector<uint8_t> Opaque(int w, int h) {
    std::vector<uint8_t> px = Picture(w, h);
    // Starting at byte 3 and stepping by 4 changes alpha alone; the colours stay those of Picture.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
}

struct Case {
    std::string name;
    std::vector<Quad> quads;
    // Cases that leave this out must still draw, so a default rectangle has to mean no clipping
    // rather than an empty clip.
    Rect clip{};
};

// x and y give the centre: 29 wide at x = 40.5 spans 26 to 55, exactly on pixel edges, while x =
// 40.2 starts at 25.7.
Quad Sprite(uint32_t tex, float x, float y, float w, float h) {
    Quad q;
    q.texture = TextureId{tex};
    q.center = {x, y};
    q.size = {w, h};
    q.color = Color::White();
    return q;
}

std::vector<uint32_t> Render(const std::vector<Quad>& quads, const Rect& clip, bool reference) {
    SoftwareRasterizer r(3);
    const std::vector<uint8_t> pic = Picture(29, 17), bg = Opaque(181, 107);
    r.AddTexture(1, 29, 17, pic.data(), 29 * 4);
    r.AddTexture(2, 181, 107, bg.data(), 181 * 4);
    // Pictures of one colour, as the game's full-screen washes are.
    const std::vector<uint8_t> white(8 * 8 * 4, 255);
    std::vector<uint8_t> mist(6 * 4 * 4);
    for (size_t i = 0; i < mist.size(); i += 4) {
        mist[i] = 40;
        mist[i + 1] = 90;
        mist[i + 2] = 200;
        mist[i + 3] = 100;
    }
    r.AddTexture(3, 8, 8, white.data(), 8 * 4);
    r.AddTexture(4, 6, 4, mist.data(), 6 * 4);
    const std::vector<uint8_t> sparse = Sparse(67, 41);
    r.AddTexture(5, 67, 41, sparse.data(), 67 * 4);
    r.SetReferenceMode(reference);
    r.Begin(kW, kH, {0.2f, 0.3f, 0.4f, 1});
    for (const Quad& q : quads) r.Draw(q, clip);
    r.Finish();
    return {r.Pixels(), r.Pixels() + kW * kH};
}

TEST(SoftwareRasterizer, FastPathsDrawTheSamePixelsAsTheGeneralLoop) {
    Quad tinted = Sprite(1, 50, 40, 29, 17);
    tinted.color = {1, 0.5f, 0.25f, 0.8f};
    Quad grey = Sprite(1, 90, 40, 58, 34);
    grey.color = {0.6f, 0.6f, 0.6f, 0.6f};
    Quad flipped = Sprite(1, 70, 50, 43, 25);
    flipped.flipX = flipped.flipY = true;
    Quad additive = Sprite(1, 80, 48, 40, 30);
    additive.blend = BlendMode::Additive;
    additive.color = {1, 1, 1, 0.57f};
    Quad multiply = Sprite(1, 80, 48, 70, 40);
    multiply.blend = BlendMode::Multiply;
    multiply.color = {0.3f, 0.9f, 0.6f, 1};
    Quad shade = Sprite(0, kW / 2.f, kH / 2.f, kW, kH);
    shade.color = {0, 0, 0, 0.14f};
    Quad sky = shade;
    sky.color = {0.62f, 0.83f, 0.91f, 1};
    const Quad background = Sprite(2, kW / 2.f, kH / 2.f, kW, kH);
    Quad tintedBackground = background;
    tintedBackground.color = {0.5f, 0.7f, 1, 1};
    Quad part = Sprite(1, 40, 30, 30, 20);
    part.source = {4.5f, 2, 15, 11};

    auto turned = [](Quad q, float degrees) {
        q.rotation = degrees;
        return q;
    };
    std::vector<Quad> crowd;
    for (int i = 0; i < 24; ++i) {
        Quad q = Sprite(1, 10.f + 6.3f * i, 30.f + (i % 5) * 9.f, 40, 22);
        q.rotation = i % 3 == 0 ? 0.f : -180.f + 17.3f * i;
        q.flipX = i % 2 == 0;
        q.blend = i % 7 == 3 ? BlendMode::Additive : BlendMode::Alpha;
        crowd.push_back(q);
    }

    // A pile: opaque and soft-edged pictures over each other, upright, mirrored and turned, so
    // most of what the lower ones would draw is hidden.
    std::vector<Quad> pile{background};
    for (int i = 0; i < 30; ++i) {
        Quad q = Sprite(i % 4 == 0 ? 2 : 1, 50.f + (i % 6) * 3.3f, 45.f + (i % 4) * 2.7f,
                        i % 4 == 0 ? 40.f : 58.f, i % 4 == 0 ? 30.f : 34.f);
        q.rotation = i % 3 == 0 ? 0.f : 23.f * i - 200.f;
        q.flipX = i % 2 == 1;
        if (i % 5 == 4) q.color = {0.7f, 0.9f, 1, 1};  // tinted, still opaque
        if (i % 7 == 6) q.color.a = 0.5f;              // translucent: hides nothing
        pile.push_back(q);
    }
    Quad plainTurned = Sprite(0, 60, 50, 30, 20);
    plainTurned.rotation = 33;
    pile.push_back(plainTurned);
    pile.push_back(Sprite(1, 58, 47, 20, 12));

    // Full-screen washes in a row, each a picture of one colour or a plain colour.
    auto wash = [&](uint32_t tex, Color color, BlendMode mode) {
        Quad q = Sprite(tex, kW / 2.f, kH / 2.f, kW, kH);
        q.color = color;
        q.blend = mode;
        return q;
    };
    const std::vector<Quad> washes{background,
                                   Sprite(1, 40, 30, 29, 17),
                                   wash(3, {0.04f, 0.07f, 0.21f, 0.15f}, BlendMode::Alpha),
                                   wash(3, {0.09f, 0.11f, 0.17f, 0.15f}, BlendMode::Alpha),
                                   wash(0, {0.05f, 0.06f, 0.11f, 0.2f}, BlendMode::Alpha),
                                   wash(4, Color::White(), BlendMode::Alpha),
                                   wash(3, {1, 0.9f, 0.7f, 0.3f}, BlendMode::Additive),
                                   wash(4, {0.5f, 1, 1, 1}, BlendMode::Multiply),
                                   wash(3, {0.85f, 0.82f, 0.73f, 0}, BlendMode::Alpha),
                                   Sprite(1, 90, 50, 29, 17)};
    std::vector<Quad> manyWashes{background};
    for (int i = 0; i < 11; ++i)
        manyWashes.push_back(wash(i % 2 ? 0 : 3, {0.1f * i, 0.2f, 0.3f, 0.1f}, BlendMode::Alpha));
    Quad halfWash = wash(3, {0, 0, 0, 0.25f}, BlendMode::Alpha);
    halfWash.size.x = kW / 2.f;
    halfWash.center.x = kW / 4.f;

    // Mostly transparent pictures turned every way, at texel size, enlarged and shrunk (so a
    // pixel steps several texels), cut to a part and clipped: the transparent stretches they
    // leave out must be exactly the pixels that draw nothing.
    std::vector<Quad> sparse;
    for (int i = 0; i < 18; ++i) {
        const float scale = i % 3 == 0 ? 1.f : i % 3 == 1 ? 1.7f : 0.35f;
        Quad q = Sprite(5, 20.f + 7.1f * i, 25.f + (i % 4) * 14.f, 67 * scale, 41 * scale);
        q.rotation = -170.f + 21.7f * i;
        q.flipX = i % 2 == 0;
        if (i % 5 == 2) q.source = {3.5f, 2, 50, 30};
        if (i % 4 == 3) q.color = {0.8f, 1, 0.6f, 0.7f};
        sparse.push_back(q);
    }

    const std::vector<Case> cases = {
        {"opaque and translucent at texel size", {Sprite(1, 40.5f, 30.5f, 29, 17)}},
        {"at an odd pixel offset", {Sprite(1, 40.2f, 30.7f, 29, 17)}},
        {"scaled up and down", {Sprite(1, 60, 40, 61, 40), Sprite(1, 100, 60, 17, 9)}},
        {"twice the size, exactly", {Sprite(1, 60, 48, 58, 34)}},
        {"tinted", {tinted, grey}},
        {"flipped", {flipped}},
        {"rotated",
         {turned(Sprite(1, 80, 48, 60, 35), 5.7f), turned(Sprite(1, 30, 30, 29, 17), -177.3f),
          turned(Sprite(1, 120, 60, 45, 45), 90), turned(flipped, 33)}},
        {"half turns",
         {turned(Sprite(1, 40, 30, 29, 17), 180), turned(Sprite(1, 90, 50, 50, 31), -180),
          turned(flipped, 540)}},
        {"additive and multiply", {background, additive, turned(additive, 40), multiply}},
        {"a sub-rectangle", {part, turned(part, 20)}},
        {"opaque background under a crowd and a night shade",
         {sky, background, Sprite(1, 20, 80, 50, 30)}},
        {"a tinted opaque background, covered twice", {background, tintedBackground, shade}},
        {"larger than the frame",
         {Sprite(2, 70, 40, 400, 300), turned(Sprite(2, 80, 50, 300, 200), 12)}},
        {"a crowd", crowd},
        {"turned pictures that are mostly transparent", sparse},
        {"the same, clipped", sparse, {25, 15, 100, 60}},
        {"a pile that hides most of itself", pile},
        {"washes in a row, in every mode", washes},
        {"more washes in a row than one pass takes", manyWashes},
        {"washes of different sizes do not merge", {background, halfWash, washes[2], halfWash}},
        {"a clipped wash over a pile",
         {pile[0], pile[1], pile[2], washes[2], washes[3]},
         {20, 10, 90, 60}},
        {"clipped",
         {background, Sprite(1, 60, 40, 80, 50), turned(Sprite(1, 60, 40, 80, 50), 30)},
         {30, 20, 50, 41}},
    };
    for (const Case& c : cases) {
        const std::vector<uint32_t> fast = Render(c.quads, c.clip, false);
        const std::vector<uint32_t> general = Render(c.quads, c.clip, true);
        int differ = 0, first = -1;
        for (size_t i = 0; i < fast.size(); ++i)
            if (fast[i] != general[i] && differ++ == 0) first = static_cast<int>(i);
        EXPECT_EQ(differ, 0) << c.name << ": first at " << first % kW << "," << first / kW;
        // The case draws something: a frame of only the clear colour would prove nothing.
        int drawn = 0;
        for (uint32_t p : general) drawn += p != general[0];
        EXPECT_GT(drawn, 20) << c.name;
    }
}

// Turning by 180 degrees about the centre equals flipping both axes, and 540 is the same turn plus
// a full circle. The fractional position and size keep the edges off whole pixels.
TEST(SoftwareRasterizer, AHalfTurnIsTheMirrorBothWays) {
    // Half turns take the upright path; they must still turn the picture.
    for (const float degrees : {180.f, -180.f, 540.f}) {
        Quad turned = Sprite(1, 60.3f, 40.2f, 39.7f, 23.3f);
        turned.rotation = degrees;
        Quad mirrored = Sprite(1, 60.3f, 40.2f, 39.7f, 23.3f);
        mirrored.flipX = mirrored.flipY = true;
        // The turned quad goes through the fast paths and the flipped one through the general
        // loop, so the expected picture does not depend on how rotation is handled.
        const std::vector<uint32_t> a = Render({turned}, {}, false),
                                    b = Render({mirrored}, {}, true);
        int differ = 0;
        for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
        EXPECT_EQ(differ, 0) << degrees;
    }
}

TEST(SoftwareRasterizer, DrawsStraightIntoATargetWithItsOwnPitch) {
    // Whatever the target held is overwritten (cleared where nothing covers it), and the bytes
    // past each row's end are not the frame's.
    for (const bool withBackground : {false, true}) {
        std::vector<Quad> quads = {Sprite(1, 40, 30, 29, 17), Sprite(1, 80, 50, 50, 30)};
        // Inserted at the front so it is drawn first and the two sprites land on top of it.
        if (withBackground) quads.insert(quads.begin(), Sprite(2, kW / 2.f, kH / 2.f, kW, kH));
        SoftwareRasterizer r(2);
        const std::vector<uint8_t> pic = Picture(29, 17), bg = Opaque(181, 107);
        r.AddTexture(1, 29, 17, pic.data(), 29 * 4);
        r.AddTexture(2, 181, 107, bg.data(), 181 * 4);
        // Counted in pixels, not bytes, unlike the row length given to AddTexture: each row has
        // 160 frame pixels and 8 spare ones.
        const int pitch = kW + 8;
        // The marker shows up wherever a pixel was left unwritten, inside the frame or past a
        // row's end.
        std::vector<uint32_t> target(static_cast<size_t>(pitch) * kH, 0xDEADBEEFu);
        r.Begin(kW, kH, {0.2f, 0.3f, 0.4f, 1});
        for (const Quad& q : quads) r.Draw(q, {});
        r.Finish(target.data(), pitch);
        // Rows here are kW apart and in the target pitch apart, so the same pixel has a different
        // index in each buffer.
        const std::vector<uint32_t> packed = Render(quads, {}, true);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(target[static_cast<size_t>(y) * pitch + x],
                          packed[static_cast<size_t>(y) * kW + x])
                    << x << "," << y;
            for (int x = kW; x < pitch; ++x)
                ASSERT_EQ(target[static_cast<size_t>(y) * pitch + x], 0xDEADBEEFu);
        }
    }
}

}  // namespace

// The kept background: frame after frame the sky and backdrop stay and a sprite walks over them
// (and once the backdrop itself moves, as when the camera does); every frame must be the pixels
// the general loop draws from scratch.
TEST(SoftwareRasterizer, TheKeptBackgroundDrawsWhatAFreshFrameDraws) {
    SoftwareRasterizer kept(3);
    const std::vector<uint8_t> pic = Picture(29, 17), bg = Opaque(181, 107);
    kept.AddTexture(1, 29, 17, pic.data(), 29 * 4);
    kept.AddTexture(2, 181, 107, bg.data(), 181 * 4);
    Quad sky = Sprite(0, kW / 2.f, kH / 2.f, kW, kH);
    sky.color = {0.6f, 0.8f, 0.9f, 1};
    Quad glow = Sprite(1, 60, 30, 90, 50);  // translucent, on the backdrop
    glow.blend = BlendMode::Additive;
    glow.color = {1, 1, 1, 0.5f};
    int keptFrames = 0;
    for (int frame = 0; frame < 8; ++frame) {
        Quad backdrop = Sprite(2, kW / 2.f + (frame >= 5 ? 3.f : 0.f), 60, kW, 70);
        Quad walker = Sprite(1, 20.f + 9 * frame, 50, 29, 17);
        walker.rotation = 7.f * frame;
        const std::vector<Quad> quads{sky, backdrop, glow, walker};
        kept.Begin(kW, kH, {0.2f, 0.3f, 0.4f, 1});
        for (const Quad& q : quads) kept.Draw(q, {});
        kept.Finish();
        if (kept.LastFrameCachedQuads() == 3) ++keptFrames;
        const std::vector<uint32_t> fresh = Render(quads, {}, true);
        ASSERT_EQ(std::vector<uint32_t>(kept.Pixels(), kept.Pixels() + kW * kH), fresh)
            << "frame " << frame;
    }
    // Frames 0 and 5 see a new backdrop, 1 and 6 compose it, the others start from it.
    EXPECT_EQ(keptFrames, 4);
}

// The crowd frames the render benchmark replays, recorded from the game: every fast path (the
// kept background, what piles hide, folded washes) must give the general loop's pixels on them,
// frame after frame.
TEST(SoftwareRasterizer, RecordedCrowdFramesDrawTheSamePixelsAsTheGeneralLoop) {
    for (const char* name : {"crowd_day_1080p.frames.gz", "crowd_night_1080p.frames.gz"}) {
        std::string error;
        const auto rec =
            LoadFrameRecording(std::string(SG_CONTENT_DIR) + "/../bench/frames/" + name, &error);
        ASSERT_TRUE(rec) << error;
        SoftwareRasterizer fast(3), general(1);
        general.SetReferenceMode(true);
        for (const RecordedTexture& t : rec->textures) {
            // The picture as the game's device rasterised it, straight alpha.
            std::vector<uint8_t> rgba;
            int w = t.width, h = t.height;
            if (t.kind == RecordedTexture::Kind::Pixels) {
                rgba.assign(t.data.begin(), t.data.end());
            } else {
                auto dev = CreateSoftwareRenderDevice(2 * t.width + 8, 2 * t.height + 8);
                ASSERT_TRUE(dev);
                const TextureId id = t.kind == RecordedTexture::Kind::Svg
                                         ? dev->CreateTextureFromSvg(t.data, t.width, t.height)
                                         : dev->CreateSilhouetteFromSvg(t.data, t.width, t.height);
                ASSERT_TRUE(id) << t.id;
                w = static_cast<int>(dev->TextureSize(id).x);
                h = static_cast<int>(dev->TextureSize(id).y);
                Quad q;
                q.texture = id;
                q.center = {w / 2.f, h / 2.f};
                q.size = {static_cast<float>(w), static_cast<float>(h)};
                q.color = Color::White();
                dev->BeginFrame(Color::Clear());
                dev->Draw(q);
                dev->EndFrame();
                std::vector<uint8_t> frame;
                ASSERT_TRUE(dev->ReadPixels(frame));
                rgba.resize(static_cast<size_t>(w) * h * 4);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const uint8_t* p = &frame[(static_cast<size_t>(y) * dev->Width() + x) * 4];
                        uint8_t* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                        const int a = p[3];
                        for (int k = 0; k < 3; ++k)
                            o[k] = static_cast<uint8_t>(a ? std::min(255, p[k] * 255 / a) : 0);
                        o[3] = static_cast<uint8_t>(a);
                    }
            }
            fast.AddTexture(t.id, w, h, rgba.data(), w * 4);
            general.AddTexture(t.id, w, h, rgba.data(), w * 4);
        }
        // Three frames in a row: the second composes the kept background, the third uses it.
        for (int f = 0; f < 3; ++f) {
            const RecordedFrame& frame = rec->frames[static_cast<size_t>(f)];
            for (SoftwareRasterizer* r : {&fast, &general}) {
                r->Begin(rec->width, rec->height, frame.clear);
                Rect clip{};
                for (const RecordedCall& c : frame.calls) {
                    if (c.isClip)
                        clip = c.clip;
                    else
                        r->Draw(c.quad, clip);
                }
                r->Finish();
            }
            const size_t n = static_cast<size_t>(rec->width) * rec->height;
            size_t differ = 0, firstAt = 0;
            for (size_t i = 0; i < n; ++i)
                if (fast.Pixels()[i] != general.Pixels()[i] && differ++ == 0) firstAt = i;
            EXPECT_EQ(differ, 0u) << name << " frame " << f << ": first at " << firstAt % rec->width
                                  << "," << firstAt / rec->width;
            // The sky, sun or moon, backdrops, clouds and ground stay put: 8 drawn pieces by day,
            // 15 by night.
            if (f == 2) {
                EXPECT_GE(fast.LastFrameCachedQuads(), 8) << name;
            }
        }
    }
}
