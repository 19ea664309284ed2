// Recorded frames: what a recorder in front of a device sees comes back from the file exactly
// and replays as the same device calls; a damaged or hostile file is a clear refusal.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/FrameRecording.h"
#include "platform/render/NullRenderDevice.h"

using namespace sg::platform;

namespace {

// Records device calls, writes them to a compressed file, loads them and replays them on a second
// device, then feeds the loader broken files. RecordingRenderDevice passes calls on to an inner
// device while keeping the frames asked for, and FrameReplay creates the textures anew on its
// target. The round trip is compared bit by bit, and each refusal is checked by its message as
// well as its result.
const char* kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>";

// Builds the name from the object's own address, so two that are alive together in one process
// never share a file. The destructor removes the file, also when an ASSERT leaves the test early.
struct TempFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("sg_frames_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".gz");
    ~TempFile() { std::filesystem::remove(path); }
};

// Returns void because ASSERT_NE needs that. Opening with "wb" replaces the old content, so one
// path can serve many cases in turn.
void WriteGz(const std::filesystem::path& path, const std::string& text) {
    gzFile f = gzopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    gzwrite(f, text.data(), static_cast<unsigned>(text.size()));
    gzclose(f);
}

// Compares floats by their bytes, so a value that lost its last bit in the file, or a zero that
// changed sign, counts as different. Texture ids are compared as they are; for quads from another
// device the caller must translate them first.
bool SameQuad(const Quad& a, const Quad& b) {
    auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return a.texture == b.texture && same(a.source.x, b.source.x) && same(a.source.y, b.source.y) &&
           same(a.source.w, b.source.w) && same(a.source.h, b.source.h) &&
           same(a.center.x, b.center.x) && same(a.center.y, b.center.y) &&
           same(a.size.x, b.size.x) && same(a.size.y, b.size.y) && same(a.rotation, b.rotation) &&
           same(a.color.r, b.color.r) && same(a.color.g, b.color.g) && same(a.color.b, b.color.b) &&
           same(a.color.a, b.color.a) && a.flipX == b.flipX && a.flipY == b.flipY &&
           a.blend == b.blend;
}

}  // namespace

TEST(FrameRecording, RecordsSavesLoadsAndReplaysExactly) {
    NullRenderDevice inner(320, 200);
    RecordingRenderDevice rec(inner);
    // Two RGBA pixels, 8 bytes. With zeros and newlines inside, the data survives only if the
    // loader goes by the byte count and not by lines or string ends.
    const uint8_t px[2 * 1 * 4] = {255, 0, 0, 255, 0, 10, '\n', 128};  // a newline in the data
    const TextureId pixels = rec.CreateTexture(2, 1, px);
    const TextureId svg = rec.CreateTextureFromSvg(kSvg, 8, 8);
    const TextureId shadow = rec.CreateSilhouetteFromSvg(kSvg, 8, 8);
    // Created but never drawn, to show that the recording leaves it out.
    const TextureId unused = rec.CreateTextureFromSvg(kSvg, 4, 4);
    // A frame before the recording starts is not kept.
    rec.BeginFrame(Color::Black());
    rec.EndFrame();

    std::vector<Quad> drawn;
    // Asks for two frames while the loop draws three, so the last one must reach the inner device
    // without being recorded. That is also why drawn stops growing at frame 2.
    rec.RecordFrames(2);
    for (int frame = 0; frame < 3; ++frame) {
        rec.BeginFrame({0.1f, 0.2f, 0.3f, 1});
        Quad q;
        q.texture = pixels;
        q.center = {1.f / 3 + frame, -2.5e-7f};  // values without a short decimal form
        q.size = {100.7f, 0.1f};
        q.rotation = -33.3f;
        q.color = {0.85f, 1, 0.5f, 0.15f};
        q.flipX = true;
        q.blend = BlendMode::Additive;
        q.source = {0.5f, 0, 1.5f, 1};
        rec.Draw(q);
        // Clips are kept in order among the quads, so a frame holds quad, clip, quad, clip, quad:
        // five calls, with the first clip at index 1.
        rec.SetClip({10, 20, 30, 40});
        Quad s;
        // Frame 0 draws the SVG and frame 1 its silhouette, so the two recorded frames together
        // use three textures.
        s.texture = frame == 0 ? svg : shadow;
        s.blend = BlendMode::Multiply;
        s.size = {5, 5};
        rec.Draw(s);
        rec.SetClip({});
        rec.Draw(Quad{});  // plain colour
        if (frame < 2) {
            drawn.push_back(q);
            drawn.push_back(s);
            drawn.push_back(Quad{});
        }
        rec.EndFrame();
        // The recording is saved long after this, so it needs its own copy of the texture's
        // source.
        if (frame == 0) rec.DestroyTexture(svg);  // drawn, then destroyed: still recorded
    }
    EXPECT_TRUE(rec.RecordingDone());
    EXPECT_EQ(inner.LastFrameQuads(), 3);  // every call went on to the real device

    const FrameRecording taken = rec.TakeRecording();
    TempFile file;
    std::string error;
    ASSERT_TRUE(SaveFrameRecording(taken, file.path.string(), &error)) << error;
    const auto loaded = LoadFrameRecording(file.path.string(), &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->width, 320);
    EXPECT_EQ(loaded->height, 200);
    ASSERT_EQ(loaded->frames.size(), 2u);
    // Only the textures a recorded frame draws, with their sources.
    ASSERT_EQ(loaded->textures.size(), 3u);
    for (const RecordedTexture& t : loaded->textures) EXPECT_NE(t.id, unused.id);
    EXPECT_EQ(loaded->textures[0].kind, RecordedTexture::Kind::Pixels);
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    EXPECT_EQ(loaded->textures[0].data, std::string(reinterpret_cast<const char*>(px), 8));
    EXPECT_EQ(loaded->textures[1].kind, RecordedTexture::Kind::Svg);
    EXPECT_EQ(loaded->textures[1].data, kSvg);
    EXPECT_EQ(loaded->textures[2].kind, RecordedTexture::Kind::Silhouette);
    EXPECT_EQ(loaded->frames[1].calls.size(), 5u);  // three quads and two clips
    EXPECT_TRUE(loaded->frames[0].calls[1].isClip);
    EXPECT_EQ(loaded->frames[0].calls[1].clip.h, 40);

    // Replayed on another device: the same quads, on that device's own textures.
    NullRenderDevice other(320, 200);
    // A replay that passed the recorded ids straight on would now draw with the wrong textures.
    other.CreateTextureFromSvg(kSvg, 1, 1);  // so the ids differ from the recorded ones
    FrameReplay replay(*loaded, other);
    EXPECT_EQ(replay.Frames(), 2);
    EXPECT_EQ(replay.MissingTextures(), 0);
    for (int frame = 0; frame < 2; ++frame) {
        replay.Draw(frame);
        ASSERT_EQ(other.LastFrame().size(), 3u);
        for (int i = 0; i < 3; ++i) {
            // drawn holds three quads per frame in one list: quad 2 of frame 1 is at 1 * 3 + 2 =
            // 5.
            Quad want = drawn[static_cast<size_t>(frame * 3 + i)];
            // Plain-colour quads have no texture, so there is nothing to translate.
            if (want.texture) want.texture = replay.DeviceTexture(want.texture.id);
            EXPECT_TRUE(SameQuad(other.LastFrame()[static_cast<size_t>(i)], want))
                << "frame " << frame << " quad " << i;
        }
    }
}

TEST(FrameRecording, RefusesDamagedFiles) {
    const std::string head = "sporeguard frames 1\nsize 4 4\n";
    // The last number in the header is the byte count of the data that follows: 1x1 pixel at 4
    // bytes is "abcd".
    const std::string tex = "texture 3 pixels 1 1 4\nabcd\n";
    // Numbers are written as hexadecimal floats, which carry a float without rounding: 1p+1 is 2.
    // The leading 3 is the id of the texture above.
    const std::string quad =
        "quad 3 0p+0 0p+0 0p+0 0p+0 1p+0 1p+0 1p+1 1p+1 0p+0 1p+0 1p+0 "
        "1p+0 1p+0 0 0 alpha\n";
    // says is a piece of the expected message, so a file refused for some other reason than the
    // intended one still fails the case.
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // The rows mostly reuse the good pieces and spoil one thing. A 2x2 texture would need 16 bytes
    // but declares 4, the cut-short one promises 100 bytes and holds 4, and the unknown-texture
    // row leaves out tex so that id 3 refers to nothing.
    const Case cases[] = {
        {"not a recording", "hello\n", "not a frame recording"},
        {"newer version", "sporeguard frames 2\nsize 4 4\n", "not a frame recording"},
        {"no size", "sporeguard frames 1\nframe 0 0 0 1\nend\n", "frame size"},
        {"huge frame", "sporeguard frames 1\nsize 99999 4\n", "frame size"},
        {"no frames", head + tex, "no frame recorded"},
        {"pixel count off", head + "texture 3 pixels 2 2 4\nabcd\n", "has 4 bytes for 2x2"},
        {"data cut short", head + "texture 3 svg 2 2 100\n<svg", "cut short"},
        {"unknown kind", head + "texture 3 jpeg 1 1 4\nabcd\n", "pixels, svg or silhouette"},
        {"texture twice", head + tex + tex, "given twice"},
        {"unknown texture", head + "frame 0p+0 0p+0 0p+0 1p+0\n" + quad + "end\n", "does not hold"},
        {"unfinished frame", head + tex + "frame 0p+0 0p+0 0p+0 1p+0\n" + quad, "end line"},
        {"bad blend",
         head + tex +
             "frame 0p+0 0p+0 0p+0 1p+0\nquad 3 0 0 0 0 1 1 1 1 0 1 1 1 1 "
             "0 0 screen\nend\n",
         "malformed quad"},
        {"bad number", head + tex + "frame 0p+0 0p+0 zz 1p+0\nend\n", "clear colour"},
    };
    TempFile file;
    for (const Case& c : cases) {
        WriteGz(file.path, c.text);
        std::string error;
        EXPECT_FALSE(LoadFrameRecording(file.path.string(), &error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    // The good form of the same pieces loads.
    WriteGz(file.path, head + tex + "frame 0p+0 0p+0 0p+0 1p+0\n" + quad + "end\n");
    std::string error;
    EXPECT_TRUE(LoadFrameRecording(file.path.string(), &error)) << error;

    // Not a file at all, or no file.
    EXPECT_FALSE(LoadFrameRecording(std::filesystem::temp_directory_path().string(), &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(LoadFrameRecording((file.path.string() + ".none"), &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}
