// UI texts: headless measuring and wrapping, the texture cache (device resets and switches), and
// the SDL_ttf font chain drawing Latin, Cyrillic and Chinese into real pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackends.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/NullTextRasterizer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/sdl/SdlTextRasterizer.h"

using namespace sg::platform;
using namespace sg::platform::test;

namespace {

TEST(TextLayout, HeadlessMetricsWrapWordsAndChineseCharacters) {
    NullTextRasterizer r;
    EXPECT_FLOAT_EQ(r.Measure("Hello", 20, false), 55);  // 0.55 em a letter
    EXPECT_FLOAT_EQ(r.Measure("孢子", 20, false), 40);   // 1 em an ideograph
    EXPECT_GT(r.Measure("Hello", 20, true), r.Measure("Hello", 20, false));
    EXPECT_EQ(r.FontFor(U'孢', false), "WenQuanYi Micro Hei");

    struct Case {
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaaa bbbb cccc", 100, {"aaaa bbbb", "cccc"}},  // 44 + 6 + 44 fits, one more does not
        {"aaaa bbbb cccc", 0, {"aaaa bbbb cccc"}},       // no wrap
        {"one\ntwo", 0, {"one", "two"}},
        {"孢子孢子孢子", 100, {"孢子孢子孢", "子"}},  // no spaces: breaks between characters
        {"aaaaaaaaaaaa", 100, {"aaaaaaaaa", "aaa"}},  // a word longer than a line
        {"", 100, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayoutParams p;
        p.pixelSize = 20;
        p.maxWidth = c.maxWidth;
        const TextLayout l = LayoutText(c.text, p, r);
        std::vector<std::string> lines;
        for (const auto& line : l.lines) {
            std::string s;
            for (const auto& run : line.runs) s += run.text;
            lines.push_back(s);
            if (c.maxWidth > 0) {
                EXPECT_LE(line.width, c.maxWidth);
            }
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_FLOAT_EQ(l.height, (l.lines.size() - 1) * 24.f + 20.f);
    }
}

std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const auto& line : layout.lines) {
        std::string text;
        for (const auto& run : line.runs) text += run.text;
        lines.push_back(text);
    }
    return lines;
}

TEST(TextLayout, ChineseLinesNeverStartWithClosingPunctuationNorEndWithAnOpeningOne) {
    NullTextRasterizer r;  // 20 px an ideograph and a full-width mark at size 20
    struct Case {
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"孢子孢子。孢子", 80, {"孢子孢", "子。孢子"}},  // "。" would open line two
        {"孢子孢子，孢子", 80, {"孢子孢", "子，孢子"}},
        {"孢子孢子！", 80, {"孢子孢", "子！"}},
        {"孢子孢（子）", 80, {"孢子孢", "（子）"}},  // "（" would end line one
        {"孢子孢子……", 80, {"孢子孢", "子……"}},
        {"孢子孢子。。。。", 80, {"孢子孢", "子。。。。"}},  // too long: the marks hang
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayoutParams p;
        p.pixelSize = 20;
        p.maxWidth = c.maxWidth;
        EXPECT_EQ(LineTexts(LayoutText(c.text, p, r)), c.lines);
    }
}

TEST(TextLayout, NoChineseTextOfTheGameBreaksBeforeAClosingMark) {
    std::ifstream in(std::string(SG_CONTENT_DIR) + "/translations/Chinese.json");
    ASSERT_TRUE(in);
    const auto texts = nlohmann::json::parse(in);
    NullTextRasterizer r;
    int checked = 0;
    for (const auto& [name, value] : texts.items()) {
        if (!value.is_string()) continue;
        const std::string text = value.get<std::string>();
        for (float width = 60; width <= 600; width += 20) {
            TextLayoutParams p;
            p.pixelSize = 20;
            p.maxWidth = width;
            const auto lines = LineTexts(LayoutText(text, p, r));
            for (size_t i = 1; i < lines.size(); ++i) {
                const std::string& line = lines[i];
                for (const char* mark : {"。", "，", "！", "？", "）", "、", "：", "；", "…"})
                    EXPECT_NE(line.rfind(mark, 0), 0u)
                        << name << " at " << width << " px: line " << i << " \"" << line << "\"";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    NullTextRasterizer r;
    TextLayoutParams p;
    p.maxWidth = 1;  // wrap at the box width
    // "Sporeguard" is 10 letters = 5.5 em; one line of it fits a 110x40 box up to 20 px.
    EXPECT_EQ(BestFitSize("Sporeguard", p, {110, 40}, 8, 60, r), 20);
    EXPECT_EQ(BestFitSize("Sporeguard", p, {5, 5}, 8, 60, r), 8);  // nothing fits: the minimum
    // A box tall enough for the word cut in two lines still takes the size that keeps it whole:
    // 5.5 em in 110 px is 20 px, though two halves of 30 px would fill the 110x80 box.
    EXPECT_EQ(BestFitSize("Sporeguard", p, {110, 80}, 8, 30, r), 20);
    p.pixelSize = 30;
    p.maxWidth = 110;
    EXPECT_TRUE(LayoutText("Sporeguard", p, r).wordBroken);
    p.pixelSize = 20;
    EXPECT_FALSE(LayoutText("Sporeguard", p, r).wordBroken);
}

class TextCacheTest : public UiFixture {};

TEST_F(TextCacheTest, RasterisesOnceAndAgainOnlyWhenTheLookChanges) {
    auto& rt = MakeRect("Label", {0, 0}, {400, 60});
    auto& group = canvasObject->AddComponent<CanvasGroup>();
    auto& text = rt.Object().AddComponent<Text>();
    text.SetText("Score: <color=yellow>42</color>");
    world.RunFor(0.1f);
    EXPECT_EQ(text.RasterizeCount(), 1);
    ASSERT_TRUE(text.CachedTexture());
    const auto& frame = device.LastFrame();
    auto drawn = std::find_if(frame.begin(), frame.end(),
                              [&](const Quad& q) { return q.texture == text.CachedTexture(); });
    ASSERT_NE(drawn, frame.end());

    // Fades and tints are applied when drawing.
    group.SetAlpha(0.5f);
    text.SetColor({1, 1, 1, 0.5f});
    world.Step();
    EXPECT_EQ(text.RasterizeCount(), 1);
    drawn = std::find_if(device.LastFrame().begin(), device.LastFrame().end(),
                         [&](const Quad& q) { return q.texture == text.CachedTexture(); });
    ASSERT_NE(drawn, device.LastFrame().end());
    EXPECT_NEAR(drawn->color.a, 0.25f, 1e-5f);

    const TextureId first = text.CachedTexture();
    text.SetText("Score: 43");
    world.Step();
    EXPECT_EQ(text.RasterizeCount(), 2);
    EXPECT_EQ(device.TextureSize(first), (Vec2{0, 0}));  // the old texture was freed

    device.Resize(1280, 720);  // a new screen scale: sharp text needs new pixels
    world.Step();
    world.Step();
    EXPECT_EQ(text.RasterizeCount(), 3);
}

TEST_F(TextCacheTest, ADeviceResetOrSwitchMakesTheTextureAgainAndLeavesNothingBehind) {
    auto& rt = MakeRect("Label", {0, 0}, {400, 60});
    auto& text = rt.Object().AddComponent<Text>();
    text.SetText("Wave 3");
    world.Step();
    ASSERT_EQ(text.RasterizeCount(), 1);

    device.LoseTextures();  // a driver reset: the old id is dead
    world.Step();
    EXPECT_EQ(text.RasterizeCount(), 2);
    EXPECT_NE(device.TextureSize(text.CachedTexture()), (Vec2{0, 0}));
    EXPECT_EQ(device.TextureCount(), 1);
    EXPECT_TRUE(std::any_of(device.LastFrame().begin(), device.LastFrame().end(),
                            [&](const Quad& q) { return q.texture == text.CachedTexture(); }));

    // Over to another device (a screenshot's) and back: each keeps only what it shows.
    DrawUi();
    EXPECT_EQ(text.RasterizeCount(), 3);
    EXPECT_EQ(device.TextureCount(), 0);
    EXPECT_EQ(ui.TextureCount(), 1);
    world.Step();
    EXPECT_EQ(text.RasterizeCount(), 4);
    EXPECT_EQ(ui.TextureCount(), 0);
    EXPECT_EQ(device.TextureCount(), 1);

    // A device that was reset after the text left it is not handed the dead id to free: real
    // devices reuse ids, so it may name somebody else's new texture by then.
    struct CountingDevice : NullRenderDevice {
        int destroyed = 0;
        void DestroyTexture(TextureId t) override {
            ++destroyed;
            NullRenderDevice::DestroyTexture(t);
        }
    } shot;
    shot.BeginFrame(Color::Black());
    canvas->Draw(shot);
    shot.EndFrame();
    shot.LoseTextures();
    world.Step();
    EXPECT_EQ(text.RasterizeCount(), 6);
    EXPECT_EQ(shot.destroyed, 0);
}

TEST_F(TextCacheTest, PreferredSizeFollowsTheFontSize) {
    auto& rt = MakeRect("Label", {0, 0}, {1000, 100});
    auto& text = rt.Object().AddComponent<Text>();
    text.SetText("Hello");
    text.SetFontSize(20);
    EXPECT_FLOAT_EQ(text.PreferredSize().x, 55);
    text.SetFontSize(40);
    EXPECT_FLOAT_EQ(text.PreferredSize().x, 110);
}

// Columns of `img` between x0 and x1 (exclusive) that hold at least one lit pixel.
int LitColumns(const Image& img, int x0, int x1) {
    int lit = 0;
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x)
        for (int y = 0; y < img.height; ++y)
            if (img.At(x, y).r > 0.5f) {
                ++lit;
                break;
            }
    return lit;
}

TEST(SdlText, FontChainDrawsLatinCyrillicAndChinese) {
    auto rasterizer = CreateSdlTextRasterizer();
    ASSERT_NE(rasterizer, nullptr) << "DejaVu Sans and WenQuanYi Micro Hei must be installed";
    EXPECT_EQ(rasterizer->FontFor(U'S', false), "DejaVu Sans");
    EXPECT_EQ(rasterizer->FontFor(U'С', false), "DejaVu Sans");
    EXPECT_EQ(rasterizer->FontFor(U'孢', false), "WenQuanYi Micro Hei");
    ITextRasterizer& r = *rasterizer;

    auto device = CreateSoftwareRenderDevice(640, 360);
    ASSERT_NE(device, nullptr);
    {
        World world;
        auto& render = world.AddSystem<RenderSystem>(device.get());
        render.SetClearColor(Color::Black());
        world.System<CanvasSystem>().SetTextRasterizer(std::move(rasterizer));
        auto& canvasObject = world.CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        auto& label = world.CreateObject("Label", &canvasObject);
        auto& rt = label.AddComponent<RectTransform>();
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({1800, 200});
        auto& text = label.AddComponent<Text>();
        text.SetFontSize(72);  // 24 px on the 640x360 screen
        const std::string latin = "Sporeguard ", cyrillic = "Спора ", chinese = "孢子";
        text.SetText(latin + cyrillic + "<b>" + chinese + "</b>");
        world.Step();
        EXPECT_EQ(text.RasterizeCount(), 1);

        Image img;
        img.width = device->Width();
        img.height = device->Height();
        ASSERT_TRUE(device->ReadPixels(img.rgba));
        // Where each script starts on screen: the text texture has one pixel of margin.
        const int px = 24;
        const int a = 1, b = a + static_cast<int>(r.Measure(latin, px, false));
        const int c = b + static_cast<int>(r.Measure(cyrillic, px, false));
        const int d = c + static_cast<int>(r.Measure(chinese, px, true));
        EXPECT_GT(LitColumns(img, a, b), 60) << "Latin";
        EXPECT_GT(LitColumns(img, b, c), 30) << "Cyrillic";
        EXPECT_GT(LitColumns(img, c, d), 25) << "Chinese";
        EXPECT_EQ(LitColumns(img, d + 4, 640), 0) << "nothing past the end";
    }
}

}  // namespace
