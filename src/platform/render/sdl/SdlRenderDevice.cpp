// SDL_Renderer backend with quad batching through SDL_RenderGeometry.
#include "platform/render/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/render/SvgInfo.h"
#include "platform/render/sdl/SoftwareRasterizer.h"

namespace sg::platform {

namespace {

// The constructor picks one of two drawing paths. With SDL's software renderer, Draw hands each
// quad to a SoftwareRasterizer and EndFrame puts the finished picture on a surface or texture;
// otherwise Draw gathers vertices into an open batch, which Flush sends when the texture, blend
// mode or clip changes or the frame ends. Both paths share State and its id table, so callers use
// the same ids either way. A frame runs BeginFrame, then Draw and SetClip in painting order, then
// EndFrame. A device reset empties the table and raises the generation.
SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
    }
    return SDL_BLENDMODE_BLEND;
}

// Clamps before converting, since a value such as 1.2 would not fit in a byte: it gives 255, and
// 0.5 gives 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

/// Rasterises SVG text into an RGBA32 surface of (about) the requested size.
SDL_Surface* RasteriseSvg(std::string_view svg, int width, int height) {
    // Text that is not an SVG with a size never reaches SDL_image, which would guess at it.
    if (!ParseSvgInfo(svg)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, width, height);
    // The SVG loader leaves its source open, so it is closed here whether or not loading worked.
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    // Fixes the byte order to red, green, blue, alpha, which the silhouette code and the
    // rasteriser upload rely on. The result may be null, and callers check for that.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

/// Drawing threads besides the main one: SG_RENDER_THREADS when set, else one per core up to 7
/// (the bands of a 1080-row frame stop dividing usefully beyond that).
int RasterWorkers() {
    // The value counts the main thread too: "4" gives 3 workers and "1" gives none. Zero, negative
    // or non-numeric text falls through to the core count.
    if (const char* env = std::getenv("SG_RENDER_THREADS")) {
        const int n = std::atoi(env);
        if (n >= 1) return std::min(n, 64) - 1;
    }
    // The core count may be reported as 0 when unknown; the clamp then still gives one worker.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 7);
}

/// Whether a surface holds 0xAARRGGBB words, or the same layout without alpha, 32 bits a pixel.
bool TakesFrameAsIs(const SDL_Surface* surface) {
    // The pitch must divide by 4 because Finish takes its row stride in whole pixels, not bytes.
    const Uint32 f = surface->format->format;
    return (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) &&
           surface->pitch % 4 == 0;
}

/// The format of the finished frame: 0xAARRGGBB words. A window surface of the same layout
/// without alpha (X11's usual one) takes the frame as a plain copy; anything else converts.
Uint32 FrameFormat(SDL_Renderer* renderer) {
    if (SDL_Window* window = SDL_RenderGetWindow(renderer))
        if (SDL_Surface* surface = SDL_GetWindowSurface(window))
            if (surface->format->format == SDL_PIXELFORMAT_RGB888) return SDL_PIXELFORMAT_RGB888;
    return SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

struct SdlRenderDevice::State {
    struct Texture {
        // Null when the rasteriser is in use: the pixels are then registered there under the same
        // id, and only the size matters here.
        SDL_Texture* texture;
        int w, h;
    };
    SDL_Renderer* renderer = nullptr;
    bool presents = true;
    // Not reset by ReleaseTextures, so an id kept from before a device reset finds nothing instead
    // of naming a newer picture.
    uint32_t next = 1;
    std::unordered_map<uint32_t, Texture> textures;

    // The open batch.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    BlendMode batchBlend = BlendMode::Alpha;

    uint64_t generation = 0;

    // On SDL's software renderer the frame is drawn by our own rasteriser and shown as one
    // picture (see SoftwareRasterizer.h); null on accelerated renderers.
    std::unique_ptr<SoftwareRasterizer> cpu;
    SDL_Texture* frame = nullptr;
    int frameW = 0, frameH = 0;
    // These two only serve the draw call count; the rasteriser gets its quads one by one.
    uint32_t cpuBatchTexture = 0;
    bool cpuBatchOpen = false;
    // An offscreen device's own surface, in the frame's format: the rasteriser draws straight
    // into it, so nothing is copied or converted.
    SDL_Surface* target = nullptr;

    std::chrono::steady_clock::time_point begun;
    FrameCost cost;

    bool clipped = false;
    Rect clip{};
    int drawCalls = 0, quads = 0;
    // Copied from the running counts in EndFrame, so they stay readable while the next frame is
    // being counted.
    int lastDrawCalls = 0, lastQuads = 0;

    // Sends the open batch as one call and empties it, keeping the buffers' capacity. With the
    // rasteriser no indices are ever added, so it returns at once there.
    void Flush() {
        if (indices.empty()) return;
        const SDL_BlendMode mode = ToSdl(batchBlend);
        // SDL takes the blend mode for textured geometry from the texture itself, so it is set
        // right before the call; the same texture may be used with another mode in the next batch.
        SDL_SetTextureBlendMode(batchTexture, mode);
        SDL_RenderGeometry(renderer, batchTexture, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        ++drawCalls;
        vertices.clear();
        indices.clear();
    }

    SDL_Texture* white = nullptr;
    SDL_Texture* White() {
        if (!white) {
            white =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
            // All bits set reads as opaque white in any byte order.
            const Uint32 px = 0xFFFFFFFF;
            if (white) SDL_UpdateTexture(white, nullptr, &px, 4);
        }
        return white;
    }

    // Takes ownership of the surface and frees it on every path, so callers must not touch it
    // afterwards. A null surface gives an empty id, which lets callers pass on a failed load
    // unchecked.
    TextureId Add(SDL_Surface* surface) {
        if (!surface) return {};
        if (cpu) {
            const int w = surface->w, h = surface->h;
            SDL_LockSurface(surface);
            const TextureId id{next++};
            // The surface is freed a few lines below, so the rasteriser must not hold on to this
            // pointer.
            cpu->AddTexture(id.id, w, h, static_cast<const uint8_t*>(surface->pixels),
                            surface->pitch);
            SDL_UnlockSurface(surface);
            SDL_FreeSurface(surface);
            textures[id.id] = {nullptr, w, h};
            return id;
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
        const int w = surface->w, h = surface->h;
        SDL_FreeSurface(surface);
        if (!t) return {};
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        const TextureId id{next++};
        textures[id.id] = {t, w, h};
        return id;
    }
};

namespace {
// SDL calls this as events arrive, without waiting for the game to poll them. It ignores what an
// event watch returns.
int WatchDeviceReset(void* userdata, SDL_Event* event) {
    if (event->type == SDL_RENDER_DEVICE_RESET)
        static_cast<SdlRenderDevice*>(userdata)->NotifyDeviceReset();
    return 0;
}
}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : _s(std::make_unique<State>()) {
    _s->renderer = renderer;
    // Room for 1024 quads, at four vertices and six indices each; larger batches grow the buffers.
    _s->vertices.reserve(std::size_t{4} * 1024);
    _s->indices.reserve(std::size_t{6} * 1024);
    SDL_RendererInfo info;
    // If the renderer cannot be queried, the rasteriser stays null and quads go through SDL
    // batches.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        _s->cpu = std::make_unique<SoftwareRasterizer>(RasterWorkers());
    // The watch holds this object's address, so the destructor has to remove it.
    SDL_AddEventWatch(WatchDeviceReset, this);
}

SdlRenderDevice::~SdlRenderDevice() {
    // Removed first, so that a reset event cannot reach a device that is already being taken
    // apart.
    SDL_DelEventWatch(WatchDeviceReset, this);
    ReleaseTextures();
}

void SdlRenderDevice::NotifyDeviceReset() {
    // Textures go before the number rises: an owner that sees the new generation finds the old ids
    // already gone.
    ReleaseTextures();
    ++_s->generation;
}

uint64_t SdlRenderDevice::Generation() const {
    return _s->generation;
}

// Drops the open batch instead of flushing it, as its quads refer to textures freed here. Every
// pointer is left null and the table empty, so when a subclass has already called this before
// freeing its renderer, the destructor's second call finds no SDL texture to destroy.
void SdlRenderDevice::ReleaseTextures() {
    for (auto& [id, t] : _s->textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
    _s->textures.clear();
    if (_s->cpu) _s->cpu->Clear();
    if (_s->frame) SDL_DestroyTexture(_s->frame);
    _s->frame = nullptr;
    if (_s->white) SDL_DestroyTexture(_s->white);
    _s->white = nullptr;
    _s->vertices.clear();
    _s->indices.clear();
    _s->batchTexture = nullptr;
}

SDL_Renderer* SdlRenderDevice::Renderer() const {
    return _s->renderer;
}
void SdlRenderDevice::SetPresents(bool presents) {
    _s->presents = presents;
}
void SdlRenderDevice::DrawInto(SDL_Surface* surface) {
    // The surface is borrowed, so it must stay alive while set. One in another format is ignored,
    // and the frame then takes one of the other routes in ShowRasterizedFrame.
    _s->target = surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? surface : nullptr;
}

int SdlRenderDevice::Width() const {
    // Asks for the output size in pixels, which on a high-density display can be larger than the
    // window size. The result stays 0 if the query fails.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_s->renderer, &w, &h);
    return w;
}

int SdlRenderDevice::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_s->renderer, &w, &h);
    return h;
}

TextureId SdlRenderDevice::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return {};
    // Rows are taken to be tightly packed, width * 4 bytes each, with no padding.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!view) return {};
    // A copy, since the view borrows the caller's pixels and Add frees the surface.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(view);
    return _s->Add(copy);
}

TextureId SdlRenderDevice::CreateTextureFromSvg(std::string_view svg, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    return _s->Add(RasteriseSvg(svg, width, height));
}

TextureId SdlRenderDevice::CreateSilhouetteFromSvg(std::string_view svg, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    SDL_Surface* s = RasteriseSvg(svg, width, height);
    if (!s) return {};
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8* px = row + static_cast<size_t>(x) * 4;
            // Whitens the colour and keeps alpha, so (20, 40, 60, 128) becomes (255, 255, 255,
            // 128). Multiplying by a quad's colour then gives a flat shape in that colour with its
            // soft edges kept.
            px[0] = px[1] = px[2] = 255;
        }
    }
    SDL_UnlockSurface(s);
    return _s->Add(s);
}

void SdlRenderDevice::DestroyTexture(TextureId texture) {
    auto it = _s->textures.find(texture.id);
    if (it == _s->textures.end()) return;
    if (_s->cpu) {
        _s->cpu->RemoveTexture(texture.id);
        _s->textures.erase(it);
        return;
    }
    // Quads waiting in the open batch still point at this texture, so they are drawn before it is
    // destroyed.
    if (_s->batchTexture == it->second.texture) _s->Flush();
    SDL_DestroyTexture(it->second.texture);
    _s->textures.erase(it);
}

Vec2 SdlRenderDevice::TextureSize(TextureId texture) const {
    auto it = _s->textures.find(texture.id);
    if (it == _s->textures.end()) return {};
    return {static_cast<float>(it->second.w), static_cast<float>(it->second.h)};
}

void SdlRenderDevice::BeginFrame(Color clear) {
    _s->begun = std::chrono::steady_clock::now();
    _s->vertices.clear();
    _s->indices.clear();
    _s->drawCalls = _s->quads = 0;
    // A clip does not outlive its frame; each one starts unclipped.
    _s->clipped = false;
    if (_s->cpu) {
        _s->cpuBatchOpen = false;
        _s->cpu->Begin(Width(), Height(), clear);
        return;
    }
    SDL_RenderSetClipRect(_s->renderer, nullptr);
    SDL_SetRenderDrawColor(_s->renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b),
                           Channel(clear.a));
    SDL_RenderClear(_s->renderer);
}

void SdlRenderDevice::Draw(const Quad& q) {
    if (_s->cpu) {
        // A quad whose texture is gone is neither drawn nor counted; one with no texture passes as
        // a plain quad.
        if (q.texture && !_s->cpu->HasTexture(q.texture.id)) return;
        // Counted like the batches of an accelerated renderer, so the figures compare.
        if (!_s->cpuBatchOpen || q.texture.id != _s->cpuBatchTexture || q.blend != _s->batchBlend) {
            ++_s->drawCalls;
            _s->cpuBatchOpen = true;
            _s->cpuBatchTexture = q.texture.id;
            _s->batchBlend = q.blend;
        }
        _s->cpu->Draw(q, _s->clipped ? _s->clip : Rect{});
        ++_s->quads;
        return;
    }
    // Plain quads use a white texel, so they blend exactly like textured ones (SDL's software
    // triangle filler ignores additive blending) and share batches.
    SDL_Texture* tex = _s->White();
    float tw = 1, th = 1;
    if (q.texture) {
        auto it = _s->textures.find(q.texture.id);
        if (it == _s->textures.end()) return;  // a destroyed texture draws nothing
        tex = it->second.texture;
        tw = static_cast<float>(it->second.w);
        th = static_cast<float>(it->second.h);
    }
    // Quads are sent in the order given and not sorted, since blending depends on that order:
    // textures A, A, B, A make three calls.
    if (tex != _s->batchTexture || q.blend != _s->batchBlend) {
        _s->Flush();
        _s->batchTexture = tex;
        _s->batchBlend = q.blend;
    }

    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // The source is in texture pixels, and an empty one means the whole texture. On a 256-wide
    // texture, x 64 and width 32 give u from 0.25 to 0.375.
    if (q.source.w > 0 && q.source.h > 0) {
        u0 = q.source.x / tw;
        v0 = q.source.y / th;
        u1 = (q.source.x + q.source.w) / tw;
        v1 = (q.source.y + q.source.h) / th;
    }
    // Swapping the edges mirrors the picture within its source area. It comes before clipping,
    // whose interpolation also works with a negative span.
    if (q.flipX) std::swap(u0, u1);
    if (q.flipY) std::swap(v0, v1);

    float hx = q.size.x / 2, hy = q.size.y / 2;
    Vec2 center = q.center;
    if (_s->clipped && q.rotation == 0) {
        // Clip upright quads here: SDL's software triangle renderer drops triangles that
        // stick out of the clip rectangle on both sides.
        const Rect& c = _s->clip;
        const float l = center.x - hx, r = center.x + hx, t = center.y - hy, b = center.y + hy;
        const float nl = std::max(l, c.x), nr = std::min(r, c.x + c.w);
        const float nt = std::max(t, c.y), nb = std::min(b, c.y + c.h);
        // Nothing is left inside the clip. A quad of zero width or height also stops here, so the
        // divisions below never divide by zero.
        if (nl >= nr || nt >= nb) return;
        const float du = u1 - u0, dv = v1 - v0;
        const float ou0 = u0, ov0 = v0;
        // Moves the texture edges in step with the cut. A quad from 0 to 100 with u 0 to 1,
        // clipped to 25 to 75, keeps u 0.25 to 0.75, with its centre at 50 and a half width of 25.
        u0 = ou0 + du * (nl - l) / (r - l);
        u1 = ou0 + du * (nr - l) / (r - l);
        v0 = ov0 + dv * (nt - t) / (b - t);
        v1 = ov0 + dv * (nb - t) / (b - t);
        center = {(nl + nr) / 2, (nt + nb) / 2};
        hx = (nr - nl) / 2;
        hy = (nb - nt) / 2;
    }
    const float rad = q.rotation * 0.017453292519943295f;
    const float c = std::cos(rad), s = std::sin(rad);
    const SDL_Color col{Channel(q.color.r), Channel(q.color.g), Channel(q.color.b),
                        Channel(q.color.a)};
    // Corners run top left, top right, bottom right, bottom left before rotation. The texture
    // coordinates below use the same order and must be changed together with it.
    const float lx[4] = {-hx, hx, hx, -hx};
    const float ly[4] = {-hy, -hy, hy, hy};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    // Taken before the new corners are added: the second quad in a batch gets base 4 and indices
    // 4, 5, 6, 4, 6, 7.
    const int base = static_cast<int>(_s->vertices.size());
    for (int i = 0; i < 4; ++i) {
        // y down: this turns clockwise on screen for positive angles.
        SDL_Vertex v;
        v.position = {center.x + lx[i] * c - ly[i] * s, center.y + lx[i] * s + ly[i] * c};
        v.color = col;
        v.tex_coord = {us[i], vs[i]};
        _s->vertices.push_back(v);
    }
    for (int i : {0, 1, 2, 0, 2, 3}) _s->indices.push_back(base + i);
    ++_s->quads;
}

void SdlRenderDevice::SetClip(const Rect& clip) {
    // Waiting quads belong to the old clip, so they are sent before it changes.
    _s->Flush();
    // A rectangle without width or height turns clipping off; it does not hide everything.
    _s->clipped = clip.w > 0 && clip.h > 0;
    _s->clip = clip;
    if (_s->cpu) {
        // Starts a new counted batch, matching the flush that a clip change causes on the other
        // path.
        _s->cpuBatchOpen = false;
        return;
    }
    if (!_s->clipped) {
        SDL_RenderSetClipRect(_s->renderer, nullptr);
        return;
    }
    const SDL_Rect r{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                     static_cast<int>(std::ceil(clip.w)), static_cast<int>(std::ceil(clip.h))};
    SDL_RenderSetClipRect(_s->renderer, &r);
}

void SdlRenderDevice::EndFrame() {
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    // Splits the frame's cost in three: from BeginFrame to here, then rasterising or flushing,
    // then presenting.
    const auto submitted = Clock::now();
    if (_s->cpu) ShowRasterizedFrame();
    _s->Flush();
    const auto drawn = Clock::now();
    // The next frame's first quad then does not match a texture left from this one and sets up its
    // batch afresh.
    _s->batchTexture = nullptr;
    _s->lastDrawCalls = _s->drawCalls;
    _s->lastQuads = _s->quads;
    // Presenting also sends SDL's queued commands. Without it they must be flushed explicitly, or
    // an offscreen surface might not hold the picture yet.
    if (_s->presents)
        SDL_RenderPresent(_s->renderer);
    else
        SDL_RenderFlush(_s->renderer);
    _s->cost = {ms(submitted - _s->begun), ms(drawn - submitted), ms(Clock::now() - drawn)};
}

// Tries three destinations in order: the surface given to DrawInto, the window's own surface, then
// a streaming texture. The first two need exactly the frame's size. If locking the chosen one
// fails, the frame is left unshown and no other route is tried.
void SdlRenderDevice::ShowRasterizedFrame() {
    SoftwareRasterizer& cpu = *_s->cpu;
    const int w = cpu.Width(), h = cpu.Height();
    if (w <= 0 || h <= 0) return;
    if (SDL_Surface* target = _s->target; target && target->w == w && target->h == h) {
        if (SDL_LockSurface(target) != 0) return;
        // The pitch is in bytes and Finish counts pixels: rows of 448 bytes have a stride of 112,
        // even if only 100 pixels are visible.
        cpu.Finish(static_cast<uint32_t*>(target->pixels), target->pitch / 4);
        SDL_UnlockSurface(target);
        return;
    }
    // A window's software renderer draws on the window's own surface, which the present hands
    // to the display: the frame goes straight there, without a texture to copy it from. Asked
    // for every frame, since a resize replaces the surface.
    if (SDL_Window* window = SDL_RenderGetWindow(_s->renderer)) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface && surface->w == w && surface->h == h && TakesFrameAsIs(surface)) {
            if (SDL_LockSurface(surface) != 0) return;
            cpu.Finish(static_cast<uint32_t*>(surface->pixels), surface->pitch / 4);
            SDL_UnlockSurface(surface);
            return;
        }
    }
    // Made on first use, after a size change and after ReleaseTextures. If creation fails the
    // pointer stays null, so the next frame tries again.
    if (!_s->frame || _s->frameW != w || _s->frameH != h) {
        if (_s->frame) SDL_DestroyTexture(_s->frame);
        _s->frame = SDL_CreateTexture(_s->renderer, FrameFormat(_s->renderer),
                                      SDL_TEXTUREACCESS_STREAMING, w, h);
        _s->frameW = w;
        _s->frameH = h;
        if (!_s->frame) return;
        // The frame is a finished picture, so it replaces what is there; blending would let its
        // alpha mix in older contents.
        SDL_SetTextureBlendMode(_s->frame, SDL_BLENDMODE_NONE);
    }
    // The rasteriser draws straight into the texture's own pixels, which it overwrites whole.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(_s->frame, nullptr, &pixels, &pitch) != 0) return;
    cpu.Finish(static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(_s->frame);
    // The rasteriser has already applied the clips, so the copy must cover the whole output.
    SDL_RenderSetClipRect(_s->renderer, nullptr);
    SDL_RenderCopy(_s->renderer, _s->frame, nullptr, nullptr);
}

int SdlRenderDevice::LastFrameDrawCalls() const {
    return _s->lastDrawCalls;
}
int SdlRenderDevice::LastFrameQuads() const {
    return _s->lastQuads;
}

std::optional<FrameCost> SdlRenderDevice::LastFrameCost() const {
    // Holds a value even before the first EndFrame, when it is still the default one.
    return _s->cost;
}

}  // namespace sg::platform
