// SVG measuring and the sprite library: names, files, registration, lazy textures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/render/NullRenderDevice.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SvgInfo.h"

using namespace sg::platform;
namespace fs = std::filesystem;

namespace {

SpriteOptions PerUnit(float ppu) {
    SpriteOptions o;
    o.pixelsPerUnit = ppu;
    return o;
}

TEST(SvgInfo, SizeFollowsWidthHeightAndViewBox) {
    struct Case {
        const char* svg;
        float w, h;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"/>)", 64, 32},
        {R"(<?xml version="1.0"?><!-- art --><!DOCTYPE svg><svg width='10px' height='20px'></svg>)", 10, 20},
        {R"(<svg viewBox="0 0 120 80"></svg>)", 120, 80},
        {R"(<svg viewBox="0,0,120,80" width="60"></svg>)", 60, 40},      // height from the aspect
        {R"(<svg viewBox="0 0 120 80" height="40"></svg>)", 60, 40},     // width from the aspect
        {R"(<svg width="100%" height="50%" viewBox="0 0 200 100"></svg>)", 200, 50},
        {R"(<svg width="1in" height="72pt"></svg>)", 96, 96},
        {R"(<svg
              width = "8" height="4" data-note="a > b"></svg>)", 8, 4},
    };
    for (const auto& c : cases) {
        auto info = ParseSvgInfo(c.svg);
        ASSERT_TRUE(info) << c.svg;
        EXPECT_NEAR(info->size.x, c.w, 1e-3f) << c.svg;
        EXPECT_NEAR(info->size.y, c.h, 1e-3f) << c.svg;
    }
}

TEST(SvgInfo, RejectsTextWithoutAnSvgRootOrSize) {
    for (const char* bad : {"", "hello", "<html><svg width='1' height='1'/></html>", "<svg></svg>",
                            "<svg width='0' height='5'/>", "<svg width='3em' height='5'/>",
                            "<svg viewBox='0 0 10'/>", "<svg width=\"10"}) {
        EXPECT_FALSE(ParseSvgInfo(bad)) << bad;
    }
}

TEST(SvgInfo, ReadsOurSpriteAttributes) {
    auto info = ParseSvgInfo(R"(<svg width="50" height="100" data-pivot="0.5 0.1" data-ppu="50"/>)");
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->pivot);
    EXPECT_FLOAT_EQ(info->pivot->y, 0.1f);
    EXPECT_FLOAT_EQ(*info->pixelsPerUnit, 50);
}

struct TempSprites {
    fs::path dir;
    TempSprites() {
        dir = fs::temp_directory_path() / ("sg_sprites_" + std::to_string(::getpid()));
        fs::create_directories(dir / "heroes");
        Write("heroes/ashmo_idle.svg", R"(<svg width="200" height="100" data-pivot="0.5 0"/>)");
        Write("fx/spark.svg", R"(<svg viewBox="0 0 16 16"/>)");
        Write("broken.svg", "not an svg");
        Write("../outside.svg", R"(<svg width="1" height="1"/>)");
    }
    ~TempSprites() {
        fs::remove_all(dir);
        fs::remove(dir.parent_path() / "outside.svg");
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
};

TEST(SpriteLibrary, LoadsFilesByNameAndKnowsSizesWithoutRasterising) {
    TempSprites files;
    SpriteLibrary lib(files.dir.string());
    const Sprite* s = lib.Get("heroes/ashmo_idle");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Name(), "heroes/ashmo_idle");
    EXPECT_EQ(s->PixelSize(), (Vec2{200, 100}));
    EXPECT_EQ(s->WorldSize(), (Vec2{2, 1}));  // 100 pixels per unit by default
    EXPECT_EQ(s->Pivot(), (Vec2{0.5f, 0}));
    EXPECT_EQ(lib.Get("heroes/ashmo_idle"), s);  // cached
    EXPECT_EQ(lib.Texture(*s), TextureId{});     // no device: no texture, sizes still known

    EXPECT_EQ(lib.Get("missing"), nullptr);
    EXPECT_EQ(lib.Get("broken"), nullptr);
    EXPECT_EQ(lib.Get("../outside"), nullptr);
    EXPECT_EQ(lib.Get("/etc/passwd"), nullptr);

    EXPECT_EQ(lib.AvailableNames(), (std::vector<std::string>{"broken", "fx/spark", "heroes/ashmo_idle"}));
    EXPECT_EQ(lib.LoadAll(), (std::vector<std::string>{"broken"}));
}

TEST(SpriteLibrary, TexturesAreMadeOnceAtTheQualitySizeAndRemadeForANewDevice) {
    SpriteLibrary lib("/nonexistent");
    NullRenderDevice a, b;
    lib.SetDevice(&a);
    lib.SetQualityScale(2);
    const Sprite* s = lib.Register("gen/box", R"(<svg width="30" height="10"/>)");
    const TextureId t = lib.Texture(*s);
    ASSERT_TRUE(t);
    EXPECT_EQ(lib.Texture(*s), t);
    EXPECT_EQ(a.TextureSize(t), (Vec2{60, 20}));
    EXPECT_TRUE(lib.Texture(*s, true));  // the silhouette is a texture of its own
    EXPECT_EQ(a.TextureCount(), 2);

    lib.SetDevice(&b);
    EXPECT_EQ(a.TextureCount(), 0);  // the old device's textures were freed
    EXPECT_TRUE(lib.Texture(*s));
    EXPECT_EQ(b.TextureCount(), 1);
}

TEST(SpriteLibrary, RegisteringAgainReplacesInPlaceAndBadTextThrows) {
    SpriteLibrary lib("/nonexistent");
    const Sprite* s = lib.Register("gen/a", R"(<svg width="10" height="10"/>)", PerUnit(10));
    EXPECT_EQ(s->WorldSize(), (Vec2{1, 1}));
    const Sprite* again = lib.Register("gen/a", R"(<svg width="20" height="10"/>)");
    EXPECT_EQ(again, s);
    EXPECT_EQ(s->PixelSize(), (Vec2{20, 10}));
    EXPECT_THROW(lib.Register("gen/b", "<nope/>"), std::invalid_argument);
    EXPECT_EQ(lib.Get("gen/b"), nullptr);
}

}  // namespace
