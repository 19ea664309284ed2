// SVG measuring and the sprite library: names, files, registration, lazy textures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SvgInfo.h"

using namespace sg::platform;
namespace fs = std::filesystem;

namespace {

// Leaves every other option at its default, so a test that passes it changes the world size alone:
// a 10 pixel picture at PerUnit(10) is 1 unit wide.
SpriteOptions PerUnit(float ppu) {
    SpriteOptions o;
    o.pixelsPerUnit = ppu;
    return o;
}

// Percentages are taken of the viewBox: 100% of 200 is 200 and 50% of 100 is 50. Physical units go
// through 96 pixels to the inch, so 72pt, one inch, is 96. The last case puts a line break inside
// the tag and a > inside a quoted value, neither of which may end the tag early.
TEST(SvgInfo, SizeFollowsWidthHeightAndViewBox) {
    struct Case {
        const char* svg;
        float w, h;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"/>)", 64, 32},
        {R"(<?xml version="1.0"?><!-- art --><!DOCTYPE svg><svg width='10px' height='20px'></svg>)",
         10, 20},
        {R"(<svg viewBox="0 0 120 80"></svg>)", 120, 80},
        {R"(<svg viewBox="0,0,120,80" width="60"></svg>)", 60, 40},   // height from the aspect
        {R"(<svg viewBox="0 0 120 80" height="40"></svg>)", 60, 40},  // width from the aspect
        {R"(<svg width="100%" height="50%" viewBox="0 0 200 100"></svg>)", 200, 50},
        {R"(<svg width="1in" height="72pt"></svg>)", 96, 96},
        {R"(<svg
              width = "8" height="4" data-note="a > b"></svg>)",
         8, 4},
    };
    for (const auto& c : cases) {
        auto info = ParseSvgInfo(c.svg);
        // Stops the test here on a failed parse, because the next lines dereference the result.
        ASSERT_TRUE(info) << c.svg;
        EXPECT_NEAR(info->size.x, c.w, 1e-3f) << c.svg;
        EXPECT_NEAR(info->size.y, c.h, 1e-3f) << c.svg;
    }
}

// Each text lacks one thing the parser needs: an svg element as the root (one nested in html
// doesn't count), a size above zero, a unit that can be resolved without a font, all four viewBox
// numbers, or the end of the tag.
TEST(SvgInfo, RejectsTextWithoutAnSvgRootOrSize) {
    for (const char* bad : {"", "hello", "<html><svg width='1' height='1'/></html>", "<svg></svg>",
                            "<svg width='0' height='5'/>", "<svg width='3em' height='5'/>",
                            "<svg viewBox='0 0 10'/>", "<svg width=\"10"}) {
        EXPECT_FALSE(ParseSvgInfo(bad)) << bad;
    }
}

TEST(SvgInfo, ReadsOurSpriteAttributes) {
    auto info =
        ParseSvgInfo(R"(<svg width="50" height="100" data-pivot="0.5 0.1" data-ppu="50"/>)");
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->pivot);
    EXPECT_FLOAT_EQ(info->pivot->y, 0.1f);
    EXPECT_FLOAT_EQ(*info->pixelsPerUnit, 50);
}

// A sprite directory on disk for one test's lifetime: two good pictures, one file that is no SVG,
// and a valid picture just outside the directory.
struct TempSprites {
    fs::path dir;
    TempSprites() {
        // The process id keeps the directories of test processes running side by side apart.
        dir = fs::temp_directory_path() / ("sg_sprites_" + std::to_string(::getpid()));
        fs::create_directories(dir / "heroes");
        Write("heroes/ashmo_idle.svg", R"(<svg width="200" height="100" data-pivot="0.5 0"/>)");
        Write("fx/spark.svg", R"(<svg viewBox="0 0 16 16"/>)");
        Write("broken.svg", "not an svg");
        // A real, valid SVG one level up, so a refused "../outside" proves that the name was
        // rejected and not that the file was missing.
        Write("../outside.svg", R"(<svg width="1" height="1"/>)");
    }
    ~TempSprites() {
        fs::remove_all(dir);
        // Lies beside the directory, so remove_all above doesn't reach it.
        fs::remove(dir.parent_path() / "outside.svg");
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // when Write returns.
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
    // 200 by 100 pixels over 100 pixels per unit gives 2 by 1 units.
    EXPECT_EQ(s->WorldSize(), (Vec2{2, 1}));  // 100 pixels per unit by default
    EXPECT_EQ(s->Pivot(), (Vec2{0.5f, 0}));
    EXPECT_EQ(lib.Get("heroes/ashmo_idle"), s);  // cached
    EXPECT_EQ(lib.Texture(*s), TextureId{});     // no device: no texture, sizes still known

    MemoryLogSink log;
    {
        ScopedLogSink scope(log);
        struct Bad {
            const char* name;
            std::string problem;  // what its one log line says
        } bad[] = {
            {"missing", (files.dir / "missing.svg").string() + " not found"},
            {"broken", (files.dir / "broken.svg").string() + " is not an SVG"},
            {"../outside", "not a sprite name"},
            {"/etc/passwd", "not a sprite name"},
        };
        for (const auto& b : bad) {
            log.Clear();
            // Looked up twice on purpose: both calls must fail, yet the log, cleared just before,
            // may gain one line only.
            EXPECT_EQ(lib.Get(b.name), nullptr) << b.name;
            EXPECT_EQ(lib.Get(b.name), nullptr) << b.name;
            ASSERT_EQ(log.Lines().size(), 1u) << b.name;  // once per name, not per look-up
            EXPECT_NE(log.Lines()[0].text.find(b.problem), std::string::npos)
                << log.Lines()[0].text;
        }
        EXPECT_TRUE(lib.GetOrFallback("missing").IsFallback());
    }

    // Names are paths relative to the directory without the extension, in sorted order. "broken"
    // is listed because listing goes by file, not by whether the content parses.
    EXPECT_EQ(lib.AvailableNames(),
              (std::vector<std::string>{"broken", "fx/spark", "heroes/ashmo_idle"}));
    {
        ScopedLogSink quiet(log);
        // "broken" has already failed and been logged above; LoadAll must still report it.
        EXPECT_EQ(lib.LoadAll(), (std::vector<std::string>{"broken"}));
    }
}

// Follows one sprite across two devices. At quality 2 the 30 by 10 picture becomes a 60 by 20
// texture, and asking again returns the same id.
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

// Raster sizes go in steps of a factor of the square root of 2 from the natural size, each side
// rounded up. For 101 by 50 the scale needed is 1.01, so the next step, 1.414, gives 141.4 by
// 70.7, stored as 142 by 71. For 150 by 10 the larger ratio, 1.5, decides and the step is 2.
TEST(SpriteLibrary, RasterSizeStepsCoverTheScreenSizeWithinLimits) {
    SpriteLibrary lib("/nonexistent");
    NullRenderDevice dev;
    lib.SetDevice(&dev);
    const Sprite* s = lib.Register("gen/s", R"(<svg width="100" height="50"/>)");
    const Sprite* big = lib.Register("gen/big", R"(<svg width="1000" height="500"/>)");
    struct Case {
        const Sprite* sprite;
        Vec2 screen, raster;
    } cases[] = {
        {s, {100, 50}, {100, 50}},          // natural size
        {s, {101, 50}, {142, 71}},          // a hair bigger: the next half octave
        {s, {60, 30}, {71, 36}},            // smaller: the step below
        {s, {150, 10}, {200, 100}},         // the longer side decides, the aspect stays
        {s, {0, 0}, {2, 1}},                // nothing on screen: the smallest step
        {big, {1e9f, 1e9f}, {4000, 2000}},  // huge: held under the side limit
        {big, {std::numeric_limits<float>::infinity(), 1}, {4000, 2000}},
    };
    for (const auto& c : cases) {
        SpriteLibrary fresh("/nonexistent");  // no cached raster to reuse
        fresh.SetDevice(&dev);
        const Sprite* sprite = fresh.Register("x", c.sprite->Svg());
        EXPECT_EQ(dev.TextureSize(fresh.TextureFor(*sprite, c.screen)), c.raster)
            << c.screen.x << "x" << c.screen.y;
        // Detaches from the shared device before this library goes out of scope, as the device
        // lives on for the next case.
        fresh.SetDevice(nullptr);
    }

    // A raster serves screen sizes up to two steps below its own; below that a new one is made.
    const TextureId t2 = lib.TextureFor(*s, {200, 100});
    EXPECT_EQ(lib.TextureFor(*s, {110, 55}), t2);
    // 75 of 100 needs the natural size step, exactly two below the raster of 200, so it is still
    // served. The 60 below needs the 71 step, three below, and gets its own raster.
    EXPECT_EQ(lib.TextureFor(*s, {75, 37}), t2);
    const TextureId small = lib.TextureFor(*s, {60, 30});
    EXPECT_NE(small, t2);
    EXPECT_EQ(lib.TextureFor(*s, {70, 35}), small);  // the closest fit wins
}

TEST(SpriteLibrary, KeepsFewRastersPerPictureAndGivesBackUnusedOnes) {
    SpriteLibrary lib("/nonexistent");
    NullRenderDevice dev;
    lib.SetDevice(&dev);
    const Sprite* s = lib.Register("gen/s", R"(<svg width="100" height="100"/>)");
    std::vector<TextureId> made;
    // Sizes must grow: each is two steps above the last, so no earlier raster is big enough and
    // all five are made. In falling order a larger raster would serve the next size and fewer
    // would be made.
    for (float px : {25.f, 50.f, 100.f, 200.f, 400.f}) {
        made.push_back(lib.TextureFor(*s, {px, px}));
        // Moves on a frame between draws, so the rasters differ in when they were last drawn and
        // the oldest is well defined.
        lib.BeginFrame();
    }
    EXPECT_EQ(lib.TextureCount(), 4);
    EXPECT_EQ(dev.TextureCount(), 4);
    // A size of zero shows the device no longer knows the id, so the texture was freed and not
    // just forgotten by the library.
    EXPECT_EQ(dev.TextureSize(made[0]), Vec2{});  // the least recently drawn went first

    const Sprite* kept = lib.Register("gen/kept", R"(<svg width="10" height="10"/>)");
    // Runs well past the trim threshold, so the test doesn't hang on the exact frame in which
    // unused textures go.
    for (uint64_t f = 0; f <= SpriteLibrary::kTrimAfterFrames + 256; ++f) {
        lib.Texture(*kept);
        lib.BeginFrame();
    }
    EXPECT_EQ(lib.TextureCount(), 1);  // only the picture drawn all along keeps its texture
    EXPECT_EQ(dev.TextureCount(), 1);
}

TEST(SpriteLibrary, RasterisesAgainAfterTheDeviceLostItsTextures) {
    SpriteLibrary lib("/nonexistent");
    NullRenderDevice dev;
    lib.SetDevice(&dev);
    const Sprite* s = lib.Register("gen/s", R"(<svg width="10" height="10"/>)");
    ASSERT_TRUE(lib.Texture(*s));
    dev.LoseTextures();
    // The library notices the loss at the start of a frame; without this call the count below
    // wouldn't be expected to drop.
    lib.BeginFrame();
    EXPECT_EQ(lib.TextureCount(), 0);
    const TextureId again = lib.Texture(*s);
    EXPECT_EQ(dev.TextureSize(again), (Vec2{10, 10}));  // a live texture of the new generation
}

// Callers hold on to Sprite pointers, so a second registration must change the object they point
// to and not make a new one. Text that can't be parsed throws and leaves no entry under its name.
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

// A picture cut short (a truncated download, a full disk while copying) keeps its root element
// and size, so only a look at the whole document finds it: the start-up check names every such
// file, and whole pictures pass, whatever else they hold.
TEST(SpriteLibrary, TheStartUpCheckNamesEveryPictureThatIsNotAWholeDocument) {
    // Holds what would trip a simple count of angle brackets: a > in CDATA and in a quoted value,
    // escaped characters, a prolog before the root and a line break after it.
    const std::string whole =
        R"(<?xml version="1.0"?><!-- made by hand --><!DOCTYPE svg>)"
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
        R"(<style><![CDATA[ .a > .b { fill: red } ]]></style>)"
        R"(<g id="a" data-note="1 &lt; 2 > 0"><path d="M0 0L40 40"/><text>x &gt; y</text></g>)"
        R"(</svg>)"
        "\n";
    struct Case {
        const char* name;
        std::string text;
        bool bad;
    };
    // The cuts taken from the whole text fall after the root tag, so name and size still read
    // well. In "third" the added 60 carries the cut past that tag into the CDATA block. The others
    // break the nesting, leave a comment open or put an element after the root has closed.
    const Case cases[] = {
        {"whole", whole, false},
        {"third", whole.substr(0, whole.size() / 3 + 60), true},
        {"cut_in_a_tag", whole.substr(0, whole.find("<path") + 9), true},
        {"cut_in_a_value", whole.substr(0, whole.find("d=\"M0") + 5), true},
        {"no_close", whole.substr(0, whole.rfind("</svg>")), true},
        {"wrong_close", R"(<svg width="4" height="4"><g></svg></g>)", true},
        {"cut_in_a_comment", R"(<svg width="4" height="4"><!-- note)", true},
        {"trailing_text", whole + "<rect/>", true},
    };
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sg-svg-whole-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) std::ofstream(dir / (std::string(c.name) + ".svg")) << c.text;

    MemoryLogSink log;
    std::vector<std::string> failed;
    {
        ScopedLogSink scope(log);
        SpriteLibrary lib(dir.string());
        failed = lib.LoadAll();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool named = std::find(failed.begin(), failed.end(), c.name) != failed.end();
        // Checked in both directions: a damaged picture must be named and a whole one must not.
        EXPECT_EQ(named, c.bad);
        int lines = 0;
        for (const auto& line : log.Lines())
            lines += line.text.find((dir / (std::string(c.name) + ".svg")).string()) !=
                     std::string::npos;
        // Counts log lines holding the file's full path, so each damaged file is reported exactly
        // once and whole files not at all.
        EXPECT_EQ(lines, c.bad ? 1 : 0);
    }
    // Reached even when a check fails, because the test uses EXPECT and not ASSERT throughout.
    std::filesystem::remove_all(dir);
}

}  // namespace
