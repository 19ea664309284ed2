// Recording frames, the recording file and replaying it.
#include "platform/render/FrameRecording.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace sg::platform {

namespace {

// SaveFrameRecording writes this as the first line, while LoadFrameRecording compares the same
// three words spelled out on its own, so a change of version has to be made in both places.
constexpr std::string_view kMagic = "sporeguard frames 1";
// Far above a real recording (eight 1080p frames with their art come to a few MiB unpacked),
// low enough that a hostile file cannot exhaust memory.
constexpr size_t kMaxUnpackedBytes = size_t{512} << 20;
// Bounds both the frame size and each texture's sides on loading. The limit is also spelled out as
// 16384 in the error messages there.
constexpr int kMaxSide = 16384;
constexpr size_t kMaxCallsPerFrame = 1'000'000;

// Callers may pass a null `error`, in which case the reason is simply dropped.
void Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
}

// These spellings are part of the file format: LoadFrameRecording matches them word for word. The
// return after the switch covers a value outside the enum.
const char* KindName(RecordedTexture::Kind k) {
    switch (k) {
        case RecordedTexture::Kind::Pixels:
            return "pixels";
        case RecordedTexture::Kind::Svg:
            return "svg";
        case RecordedTexture::Kind::Silhouette:
            return "silhouette";
    }
    return "pixels";
}

const char* BlendName(BlendMode b) {
    switch (b) {
        case BlendMode::Alpha:
            return "alpha";
        case BlendMode::Additive:
            return "additive";
        case BlendMode::Multiply:
            return "multiply";
    }
    return "alpha";
}

// Hexadecimal output without a precision gives the shortest text that reads back to the same
// float, so nothing is rounded: 0.5 becomes "1p-1". The leading space separates the field from the
// one before it.
void PutFloat(std::string& out, float v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::hex);
    out += ' ';
    out.append(buf, ec == std::errc() ? end : buf);
}

void PutInt(std::string& out, long long v) {
    out += ' ';
    out += std::to_string(v);
}

/// Reads the unpacked text of a recording: tokens on lines, blobs of a given length.
class Reader {
public:
    // Only a view is kept, so the text must outlive the reader and every word it hands out.
    explicit Reader(std::string_view text) : _text(text) {}

    int Line() const { return _line; }
    bool AtEnd() {
        SkipBlankLines();
        return _at >= _text.size();
    }
    /// The next word on the current line (empty at the line's end).
    std::string_view Word() {
        while (_at < _text.size() && _text[_at] == ' ') ++_at;
        const size_t start = _at;
        while (_at < _text.size() && _text[_at] != ' ' && _text[_at] != '\n') ++_at;
        // A newline stops the word but is not consumed, so a line with too few fields gives an
        // empty word instead of borrowing the first field of the next line.
        return _text.substr(start, _at - start);
    }
    bool Float(float& v) {
        const std::string_view w = Word();
        if (w.empty()) return false;
        const char* first = w.data();
        bool negative = false;
        // The sign is taken off by hand because it stands before an optional "0x" prefix, which
        // from_chars does not accept. For "-0x1p-1" the minus is noted, the prefix skipped, "1p-1"
        // read as 0.5 and the result negated to -0.5.
        if (*first == '-') {
            negative = true;
            ++first;
        }
        // to_chars writes hexadecimal floats without "0x"; accept either form.
        if (w.end() - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X'))
            first += 2;
        auto [end, ec] = std::from_chars(first, w.data() + w.size(), v, std::chars_format::hex);
        // Characters left over after the number make the whole word invalid, so "1p+0z" is refused
        // instead of being read as 1.
        if (ec != std::errc() || end != w.data() + w.size()) return false;
        if (negative) v = -v;
        return true;
    }
    template <class Int>
    bool Whole(Int& v) {
        const std::string_view w = Word();
        // from_chars reports a value that does not fit Int as an error, and takes no minus sign
        // for an unsigned Int, so an id of "-1" fails here instead of wrapping round.
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        return !w.empty() && ec == std::errc() && end == w.data() + w.size();
    }
    /// The current line must be over; steps to the next.
    bool EndLine() {
        while (_at < _text.size() && _text[_at] == ' ') ++_at;
        // Anything but spaces before the newline is an extra field and fails the line. The end of
        // the text also counts as a line end, so the last line may lack its newline.
        if (_at < _text.size() && _text[_at] != '\n') return false;
        if (_at < _text.size()) ++_at;
        ++_line;
        return true;
    }
    /// `n` raw bytes followed by a newline.
    bool Blob(size_t n, std::string& out) {
        if (_text.size() - _at < n + 1 || _text[_at + n] != '\n') return false;
        out.assign(_text.substr(_at, n));
        // Newlines inside the blob count as lines too, plus one for the newline that closes it, so
        // later error messages still match the unpacked text. A blob "a\nb" moves the count on by
        // 2.
        _line += static_cast<int>(std::count(out.begin(), out.end(), '\n')) + 1;
        _at += n + 1;
        return true;
    }

private:
    // Only empty lines are skipped. A line holding just spaces stays, and the loader then reads an
    // empty word from it and refuses it.
    void SkipBlankLines() {
        while (_at < _text.size() && _text[_at] == '\n') {
            ++_at;
            ++_line;
        }
    }
    std::string_view _text;
    size_t _at = 0;
    int _line = 1;
};

// The fields are read in the order SaveFrameRecording writes them, and && stops at the first bad
// one, leaving the rest of the colour unread.
bool ReadColor(Reader& r, Color& c) {
    return r.Float(c.r) && r.Float(c.g) && r.Float(c.b) && r.Float(c.a);
}
bool ReadRect(Reader& r, Rect& c) {
    return r.Float(c.x) && r.Float(c.y) && r.Float(c.w) && r.Float(c.h);
}
// Goes through an int so that only 0 and 1 pass; a 2 is refused instead of counting as true.
bool ReadFlag(Reader& r, bool& b) {
    int v = 0;
    if (!r.Whole(v) || (v != 0 && v != 1)) return false;
    b = v == 1;
    return true;
}

// Returns the whole unpacked text in memory. The reasons it gives leave out the path, which
// LoadFrameRecording puts in front. zlib hands through a file that is not gzip unchanged, so a
// recording kept as plain text loads as well.
std::optional<std::string> Unpack(const std::string& path, std::string* error) {
    std::error_code ec;
    // The error_code overloads keep a file system error from throwing. Directories and pipes are
    // turned away before gzopen gets to see them.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Fail(error, std::filesystem::exists(path, ec) ? "not a regular file" : "missing");
        return std::nullopt;
    }
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) {
        Fail(error, "cannot be opened");
        return std::nullopt;
    }
    std::string text;
    char buf[1 << 16];
    int got = 0;
    while ((got = gzread(in, buf, sizeof buf)) > 0) {
        // Tested on the unpacked size before appending, so a small file that expands enormously is
        // stopped within one 64 KiB chunk of the limit.
        if (text.size() + static_cast<size_t>(got) > kMaxUnpackedBytes) {
            gzclose(in);
            Fail(error, "unpacks to more than 512 MiB");
            return std::nullopt;
        }
        text.append(buf, static_cast<size_t>(got));
    }
    int code = Z_OK;
    const char* why = got < 0 ? gzerror(in, &code) : nullptr;
    gzclose(in);
    if (got < 0) {
        Fail(error, std::string("damaged: ") + (why ? why : "read failed"));
        return std::nullopt;
    }
    return text;
}

}  // namespace

// Builds the whole text in memory, then compresses it in one go. Textures come before frames
// because the loader accepts a quad only if its texture has already been read.
bool SaveFrameRecording(const FrameRecording& rec, const std::string& path, std::string* error) {
    std::string out(kMagic);
    out += "\nsize";
    PutInt(out, rec.width);
    PutInt(out, rec.height);
    out += '\n';
    for (const RecordedTexture& t : rec.textures) {
        out += "texture";
        PutInt(out, t.id);
        out += ' ';
        out += KindName(t.kind);
        PutInt(out, t.width);
        PutInt(out, t.height);
        // The byte count lets the data hold newlines or any other bytes, since the loader takes
        // exactly that many instead of looking for an end mark.
        PutInt(out, static_cast<long long>(t.data.size()));
        out += '\n';
        out += t.data;
        out += '\n';
    }
    for (const RecordedFrame& f : rec.frames) {
        out += "frame";
        for (float v : {f.clear.r, f.clear.g, f.clear.b, f.clear.a}) PutFloat(out, v);
        out += '\n';
        for (const RecordedCall& c : f.calls) {
            // A clip line carries only its rectangle; the call's quad is unused and not written.
            if (c.isClip) {
                out += "clip";
                for (float v : {c.clip.x, c.clip.y, c.clip.w, c.clip.h}) PutFloat(out, v);
                out += '\n';
                continue;
            }
            const Quad& q = c.quad;
            out += "quad";
            PutInt(out, q.texture.id);
            for (float v :
                 {q.source.x, q.source.y, q.source.w, q.source.h, q.center.x, q.center.y, q.size.x,
                  q.size.y, q.rotation, q.color.r, q.color.g, q.color.b, q.color.a})
                PutFloat(out, v);
            PutInt(out, q.flipX);
            PutInt(out, q.flipY);
            out += ' ';
            out += BlendName(q.blend);
            out += '\n';
        }
        out += "end\n";
    }
    gzFile file = gzopen(path.c_str(), "wb9");
    if (!file) {
        Fail(error, "cannot write " + path);
        return false;
    }
    size_t at = 0;
    bool ok = true;
    while (ok && at < out.size()) {
        // gzwrite takes an unsigned length but returns an int, so each piece is capped at 1 GiB,
        // which fits both and keeps the comparison below exact.
        const auto n = static_cast<unsigned>(std::min<size_t>(out.size() - at, 1u << 30));
        ok = gzwrite(file, out.data() + at, n) == static_cast<int>(n);
        at += n;
    }
    // gzclose flushes what zlib still holds, so a full disk may only show here. It stands first in
    // the expression so that the file is closed even after a failed write.
    ok = gzclose(file) == Z_OK && ok;
    if (!ok) Fail(error, "cannot write " + path);
    return ok;
}

std::optional<FrameRecording> LoadFrameRecording(const std::string& path, std::string* error) {
    std::string why;
    std::optional<std::string> text = Unpack(path, &why);
    if (!text) {
        Fail(error, path + ": " + why);
        return std::nullopt;
    }
    // The reader, and words such as `what` and `kind`, point into `text`, which therefore has to
    // stay alive and unchanged until parsing ends.
    Reader r(*text);
    FrameRecording rec;
    // Gives back nullopt so that each check can report and leave in a single return statement.
    auto bad = [&](const std::string& problem) {
        Fail(error, path + ": line " + std::to_string(r.Line()) + ": " + problem);
        return std::nullopt;
    };
    for (std::string_view word : {"sporeguard", "frames", "1"})
        if (r.Word() != word) return bad("not a frame recording of this version");
    if (!r.EndLine()) return bad("not a frame recording of this version");
    if (r.Word() != "size" || !r.Whole(rec.width) || !r.Whole(rec.height) || !r.EndLine() ||
        rec.width < 1 || rec.height < 1 || rec.width > kMaxSide || rec.height > kMaxSide)
        return bad("expected the frame size, 1 to 16384 a side");
    // Ids of the textures read so far, used both to refuse a second texture with the same id and
    // to check the ids that quads name.
    std::unordered_map<uint32_t, size_t> known;
    while (!r.AtEnd()) {
        const std::string_view what = r.Word();
        if (what == "texture") {
            RecordedTexture t;
            size_t bytes = 0;
            if (!r.Whole(t.id) || t.id == 0) return bad("texture without a valid id");
            const std::string_view kind = r.Word();
            if (kind == "pixels")
                t.kind = RecordedTexture::Kind::Pixels;
            else if (kind == "svg")
                t.kind = RecordedTexture::Kind::Svg;
            else if (kind == "silhouette")
                t.kind = RecordedTexture::Kind::Silhouette;
            else
                return bad("texture kind must be pixels, svg or silhouette");
            if (!r.Whole(t.width) || !r.Whole(t.height) || !r.Whole(bytes) || !r.EndLine() ||
                t.width < 1 || t.height < 1 || t.width > kMaxSide || t.height > kMaxSide)
                return bad("texture needs a size of 1 to 16384 a side and a byte count");
            // RGBA8 pixels have one possible length, so a 2x2 picture must declare 16 bytes. SVG
            // kinds are exempt, since the length of their text has nothing to do with the size
            // they are drawn at.
            if (t.kind == RecordedTexture::Kind::Pixels &&
                bytes != static_cast<size_t>(t.width) * t.height * 4)
                return bad("texture " + std::to_string(t.id) + " has " + std::to_string(bytes) +
                           " bytes for " + std::to_string(t.width) + "x" +
                           std::to_string(t.height) + " pixels");
            if (!r.Blob(bytes, t.data)) return bad("texture data cut short");
            if (!known.emplace(t.id, rec.textures.size()).second)
                return bad("texture " + std::to_string(t.id) + " given twice");
            rec.textures.push_back(std::move(t));
        } else if (what == "frame") {
            RecordedFrame f;
            if (!ReadColor(r, f.clear) || !r.EndLine()) return bad("frame needs a clear colour");
            for (;;) {
                if (r.AtEnd()) return bad("frame without its end line");
                const std::string_view call = r.Word();
                if (call == "end") {
                    if (!r.EndLine()) return bad("junk after end");
                    break;
                }
                // Tested after the "end" check, so a frame of exactly 1,000,000 calls still loads
                // and only one more is refused.
                if (f.calls.size() >= kMaxCallsPerFrame) return bad("more than a million calls");
                RecordedCall c;
                if (call == "clip") {
                    c.isClip = true;
                    if (!ReadRect(r, c.clip) || !r.EndLine()) return bad("clip needs x y w h");
                } else if (call == "quad") {
                    Quad& q = c.quad;
                    bool ok = r.Whole(q.texture.id) && ReadRect(r, q.source) &&
                              r.Float(q.center.x) && r.Float(q.center.y) && r.Float(q.size.x) &&
                              r.Float(q.size.y) && r.Float(q.rotation) && ReadColor(r, q.color) &&
                              ReadFlag(r, q.flipX) && ReadFlag(r, q.flipY);
                    // After a bad field the blend name is left unread; the empty word then matches
                    // no mode and falls through to the final else, which keeps `ok` false.
                    const std::string_view blend = ok ? r.Word() : std::string_view{};
                    if (blend == "alpha")
                        q.blend = BlendMode::Alpha;
                    else if (blend == "additive")
                        q.blend = BlendMode::Additive;
                    else if (blend == "multiply")
                        q.blend = BlendMode::Multiply;
                    else
                        ok = false;
                    if (!ok || !r.EndLine()) return bad("malformed quad");
                    // A quad without a texture needs no entry. For the others this check lets a
                    // replay count on finding each id a quad names.
                    if (q.texture && !known.count(q.texture.id))
                        return bad("quad names texture " + std::to_string(q.texture.id) +
                                   ", which the recording does not hold");
                } else {
                    return bad("expected quad, clip or end");
                }
                f.calls.push_back(c);
            }
            rec.frames.push_back(std::move(f));
        } else {
            return bad("expected texture or frame");
        }
    }
    if (rec.frames.empty()) return bad("no frame recorded");
    return rec;
}

// --- recording --------------------------------------------------------------------------------

RecordingRenderDevice::RecordingRenderDevice(IRenderDevice& inner)
    : _inner(inner), _generation(inner.Generation()) {}

RecordingRenderDevice::~RecordingRenderDevice() = default;

uint64_t RecordingRenderDevice::Generation() const {
    return _inner.Generation();
}

// Keep and BeginFrame call this, so a changed generation is noticed before a new source is stored
// or a frame recorded. Sources already held in `_used` stay, because recorded frames still need
// them.
void RecordingRenderDevice::ForgetLostTextures() {
    // The inner device lost its textures: their sources go with them.
    if (const uint64_t g = _inner.Generation(); g != _generation) {
        _live.clear();
        _generation = g;
    }
}

TextureId RecordingRenderDevice::Keep(TextureId id, RecordedTexture::Kind kind, int width,
                                      int height, std::string data) {
    // Has to come before the new source is stored: the inner device has already made the texture,
    // and clearing afterwards would throw the new entry away with the lost ones.
    ForgetLostTextures();
    if (!id) return id;
    auto t = std::make_shared<RecordedTexture>();
    t->id = id.id;
    t->kind = kind;
    t->width = width;
    t->height = height;
    t->data = std::move(data);
    _live[id.id] = std::move(t);
    return id;
}

TextureId RecordingRenderDevice::CreateTexture(int width, int height, const uint8_t* rgba) {
    const TextureId id = _inner.CreateTexture(width, height, rgba);
    // Leaves before the pixels are copied when the inner device made nothing. Otherwise width *
    // height * 4 bytes are read from `rgba`, 16 for a 2x2 picture.
    if (!id) return id;
    return Keep(
        id, RecordedTexture::Kind::Pixels, width, height,
        std::string(reinterpret_cast<const char*>(rgba), static_cast<size_t>(width) * height * 4));
}

TextureId RecordingRenderDevice::CreateTextureFromSvg(std::string_view svg, int width, int height) {
    return Keep(_inner.CreateTextureFromSvg(svg, width, height), RecordedTexture::Kind::Svg, width,
                height, std::string(svg));
}

TextureId RecordingRenderDevice::CreateSilhouetteFromSvg(std::string_view svg, int width,
                                                         int height) {
    return Keep(_inner.CreateSilhouetteFromSvg(svg, width, height),
                RecordedTexture::Kind::Silhouette, width, height, std::string(svg));
}

void RecordingRenderDevice::DestroyTexture(TextureId texture) {
    _live.erase(texture.id);
    _inner.DestroyTexture(texture);
}

// Takes effect at the next BeginFrame, which is where recording a frame is decided. A negative
// count becomes 0, for which RecordingDone stays false. Frames already recorded are kept, and new
// ones are added after them until TakeRecording.
void RecordingRenderDevice::RecordFrames(int frames) {
    _wanted = _left = std::max(frames, 0);
}

void RecordingRenderDevice::BeginFrame(Color clear) {
    ForgetLostTextures();
    // Fixed for the whole frame here, so a request made while a frame is open cannot record half
    // of it. After RecordFrames(2), two frames are recorded, `_left` reaches 0 and the third only
    // passes through.
    _inFrame = _left > 0;
    if (_inFrame) {
        // The size is taken anew with each recorded frame, so if it changes while recording, the
        // last frame's size is the one kept.
        _recording.width = _inner.Width();
        _recording.height = _inner.Height();
        _recording.frames.push_back({clear, {}});
    }
    _inner.BeginFrame(clear);
}

void RecordingRenderDevice::Draw(const Quad& quad) {
    if (_inFrame) {
        if (quad.texture) {
            auto it = _live.find(quad.texture.id);
            // A quad of a texture the device does not know draws nothing: leave it out.
            if (it == _live.end()) {
                // Still passed on, so the inner device sees the same calls as without recording.
                // Recording it would name a texture the file does not hold, which
                // LoadFrameRecording refuses.
                _inner.Draw(quad);
                return;
            }
            // Shares the source with `_live` instead of copying it, so DestroyTexture can drop its
            // entry there while this one remains. Further quads with the same id add nothing.
            _used.emplace(quad.texture.id, it->second);
        }
        RecordedCall c;
        c.quad = quad;
        _recording.frames.back().calls.push_back(c);
    }
    _inner.Draw(quad);
}

void RecordingRenderDevice::SetClip(const Rect& clip) {
    if (_inFrame) {
        RecordedCall c;
        c.isClip = true;
        c.clip = clip;
        _recording.frames.back().calls.push_back(c);
    }
    _inner.SetClip(clip);
}

void RecordingRenderDevice::EndFrame() {
    if (_inFrame) {
        _inFrame = false;
        --_left;
    }
    _inner.EndFrame();
}

FrameRecording RecordingRenderDevice::TakeRecording() {
    FrameRecording out = std::move(_recording);
    // A moved-from recording has no guaranteed content, so it is reset explicitly before the next
    // request adds frames to it.
    _recording = {};
    out.textures.reserve(_used.size());
    for (const auto& [id, t] : _used) out.textures.push_back(*t);
    // `_used` is a hash map with no dependable order; sorting by id gives the same recording the
    // same texture order in the file.
    std::sort(out.textures.begin(), out.textures.end(),
              [](const RecordedTexture& a, const RecordedTexture& b) { return a.id < b.id; });
    _used.clear();
    // Makes RecordingDone false again until RecordFrames is called anew.
    _wanted = _left = 0;
    return out;
}

// --- replay -----------------------------------------------------------------------------------

FrameReplay::FrameReplay(const FrameRecording& recording, IRenderDevice& device)
    : _recording(recording), _device(device) {
    for (const RecordedTexture& t : recording.textures) {
        TextureId id;
        switch (t.kind) {
            case RecordedTexture::Kind::Pixels:
                // A recording built in code has not been through the loader's checks, so the
                // length is tested again before the device reads the pixels. On a mismatch `id`
                // stays empty and the texture counts as missing.
                if (t.data.size() == static_cast<size_t>(t.width) * t.height * 4)
                    id = device.CreateTexture(t.width, t.height,
                                              reinterpret_cast<const uint8_t*>(t.data.data()));
                break;
            case RecordedTexture::Kind::Svg:
                id = device.CreateTextureFromSvg(t.data, t.width, t.height);
                break;
            case RecordedTexture::Kind::Silhouette:
                id = device.CreateSilhouetteFromSvg(t.data, t.width, t.height);
                break;
        }
        if (!id) ++_missing;
        // Stored even when empty, so DeviceTexture answers the same for a texture that could not
        // be made as for an id it has never seen.
        _ids[t.id] = id;
    }
}

FrameReplay::~FrameReplay() {
    for (const auto& [recorded, id] : _ids)
        if (id) _device.DestroyTexture(id);
}

TextureId FrameReplay::DeviceTexture(uint32_t recordedId) const {
    auto it = _ids.find(recordedId);
    return it == _ids.end() ? TextureId{} : it->second;
}

// Reads the frames through the reference taken in the constructor, so the recording must outlive
// the replay just as the device must.
void FrameReplay::Draw(int index) {
    if (_recording.frames.empty()) return;
    const int n = Frames();
    // The remainder of a negative number is negative in C++, hence the added n and second modulo.
    // With 3 frames, index 4 draws frame 1, and index -1 gives -1, then 2, the last frame.
    const RecordedFrame& f = _recording.frames[static_cast<size_t>(((index % n) + n) % n)];
    _device.BeginFrame(f.clear);
    for (const RecordedCall& c : f.calls) {
        if (c.isClip) {
            _device.SetClip(c.clip);
            continue;
        }
        // Works on a copy because the texture id is swapped for the device's own; the recording
        // keeps its ids and can be drawn again or on another device.
        Quad q = c.quad;
        if (q.texture) {
            q.texture = DeviceTexture(q.texture.id);
            if (!q.texture) continue;  // a picture the device could not make draws nothing
        }
        _device.Draw(q);
    }
    _device.EndFrame();
}

}  // namespace sg::platform
