// Recorded frames: what the renderer handed the render device over a few frames (every texture
// the frames draw, every quad and clip change in order), kept in a file so the same frames can
// be drawn again later, exactly, on any device. The render benchmark replays frames recorded
// from a real crowded run, so its figures do not move when the game's art or balance changes.
//
//   RecordingRenderDevice  sits in front of the real device, passes everything on and, when
//                          asked, records the next frames
//   SaveFrameRecording     writes a recording (gzip-compressed; see the format below)
//   LoadFrameRecording     reads one back, checking every field, with size limits
//   FrameReplay            makes a recording's textures on a device and draws its frames
//
// The file is gzip over text lines and length-prefixed blobs, so a recording diffs and reads in
// `zcat`; floats are written as hexadecimal floats, so a replayed quad is bit for bit the quad
// that was recorded:
//   sporeguard frames 1
//   size <width> <height>
//   texture <id> pixels|svg|silhouette <width> <height> <bytes>\n<bytes of RGBA8 or SVG text>\n
//   frame <clear r g b a>
//   quad <texture> <source x y w h> <center x y> <size x y> <rotation> <colour r g b a>
//        <flipX 0|1> <flipY 0|1> <blend alpha|additive|multiply>            (one line)
//   clip <x y w h>
//   end
// Textures are kept as their sources (SVG text at the rasterised size, or the RGBA8 pixels the
// device was given), so a replay rasterises them exactly as the game did.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace sg::platform {

struct RecordedTexture {
    enum class Kind { Pixels, Svg, Silhouette };
    uint32_t id = 0;  // the id the quads name
    Kind kind = Kind::Pixels;
    int width = 0, height = 0;
    std::string data;  // RGBA8 rows (Pixels) or SVG text
};

/// One device call of a frame: a quad, or a clip change (clip.w == 0 lifts it).
struct RecordedCall {
    bool isClip = false;
    Quad quad;
    Rect clip{};
};

struct RecordedFrame {
    Color clear{};
    std::vector<RecordedCall> calls;
};

struct FrameRecording {
    int width = 0, height = 0;
    std::vector<RecordedTexture> textures;  // every texture a frame draws, by ascending id
    std::vector<RecordedFrame> frames;
};

/// Writes `recording` to `path`; false with a one-line reason in `error` when it cannot.
bool SaveFrameRecording(const FrameRecording& recording, const std::string& path,
                        std::string* error = nullptr);
/// Reads a recording; nullopt with a one-line reason ("line 12: quad names texture 9, which
/// the recording does not hold") for a missing, damaged or oversized file.
std::optional<FrameRecording> LoadFrameRecording(const std::string& path,
                                                 std::string* error = nullptr);

/// A device in front of another: every call goes on to `inner`, unchanged. It keeps the source
/// of every live texture (which costs a copy of each), so that it can record frames on request.
class RecordingRenderDevice : public IRenderDevice {
public:
    explicit RecordingRenderDevice(IRenderDevice& inner);
    ~RecordingRenderDevice() override;

    /// Records the next `frames` whole frames (from their BeginFrame to their EndFrame).
    void RecordFrames(int frames);
    /// Whether the asked frames are all recorded.
    bool RecordingDone() const { return _wanted > 0 && _left == 0; }
    /// The recorded frames and the textures they draw.
    FrameRecording TakeRecording();

    int Width() const override { return _inner.Width(); }
    int Height() const override { return _inner.Height(); }
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    TextureId CreateTextureFromSvg(std::string_view svg, int width, int height) override;
    TextureId CreateSilhouetteFromSvg(std::string_view svg, int width, int height) override;
    void DestroyTexture(TextureId texture) override;
    Vec2 TextureSize(TextureId texture) const override { return _inner.TextureSize(texture); }
    void BeginFrame(Color clear) override;
    void Draw(const Quad& quad) override;
    void SetClip(const Rect& clip) override;
    void EndFrame() override;
    bool SavePng(const std::string& path) override { return _inner.SavePng(path); }
    bool ReadPixels(std::vector<uint8_t>& rgba) override { return _inner.ReadPixels(rgba); }
    int LastFrameDrawCalls() const override { return _inner.LastFrameDrawCalls(); }
    int LastFrameQuads() const override { return _inner.LastFrameQuads(); }
    std::optional<FrameCost> LastFrameCost() const override { return _inner.LastFrameCost(); }
    uint64_t Generation() const override;
    bool ShowsFrames() const override { return _inner.ShowsFrames(); }

private:
    TextureId Keep(TextureId id, RecordedTexture::Kind kind, int width, int height,
                   std::string data);
    void ForgetLostTextures();

    IRenderDevice& _inner;
    uint64_t _generation = 0;
    std::unordered_map<uint32_t, std::shared_ptr<const RecordedTexture>> _live;
    // Textures drawn by a recorded frame, kept even if destroyed before the recording is taken.
    std::unordered_map<uint32_t, std::shared_ptr<const RecordedTexture>> _used;
    FrameRecording _recording;
    int _wanted = 0, _left = 0;
    bool _inFrame = false;  // recording the frame now open
};

/// A recording made ready to draw on one device: its textures made there once.
class FrameReplay {
public:
    /// Makes every texture of `recording` on `device` (which outlives this replay).
    FrameReplay(const FrameRecording& recording, IRenderDevice& device);
    ~FrameReplay();
    FrameReplay(const FrameReplay&) = delete;
    FrameReplay& operator=(const FrameReplay&) = delete;

    int Frames() const { return static_cast<int>(_recording.frames.size()); }
    /// Textures the device could not make (their quads then draw nothing, as in the game).
    int MissingTextures() const { return _missing; }
    /// Draws frame `index` (taken modulo the number of frames) from BeginFrame to EndFrame.
    void Draw(int index);
    /// The device's id for a recorded texture id (empty for none).
    TextureId DeviceTexture(uint32_t recordedId) const;

private:
    const FrameRecording& _recording;
    IRenderDevice& _device;
    std::unordered_map<uint32_t, TextureId> _ids;
    int _missing = 0;
};

}  // namespace sg::platform
