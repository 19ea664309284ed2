// CPU quad drawing in bands of rows on a few worker threads.
#include "platform/render/sdl/SoftwareRasterizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace sg::platform {

namespace {

// Rows per band: small enough that the threads share a crowded middle of the screen evenly.
constexpr int kBandRows = 16;

uint32_t ToByte(float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

/// x * y / 255 for bytes, rounded, on two channels at once (0x00FF00FF lanes).
inline uint32_t Scale2(uint32_t lanes, uint32_t factor) {
    uint32_t t = lanes * factor + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline uint32_t Scale4(uint32_t px, uint32_t factor) {
    return Scale2(px & 0x00FF00FFu, factor) | (Scale2((px >> 8) & 0x00FF00FFu, factor) << 8);
}

inline uint32_t Mul255(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

}  // namespace

struct SoftwareRasterizer::Texture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;                 // premultiplied 0xAARRGGBB
    std::vector<int32_t> spanFirst, spanEnd;  // visible texels of each row: [first, end)
};

struct SoftwareRasterizer::Command {
    std::shared_ptr<const Texture> tex;
    float cx[4], cy[4];                    // corners on screen
    int x0, y0, x1, y1;                    // pixels that may be touched: [x0, x1) x [y0, y1)
    float uo, dudx, dudy, vo, dvdx, dvdy;  // texel coordinates of a pixel centre
    int sx0, sy0, sx1, sy1;                // texels the quad may sample: [sx0, sx1) x [sy0, sy1)
    uint32_t mr, mg, mb, ma;               // colour factors 0..255 (mr..mb already times ma)
    bool tinted;                           // not plain opaque white
    bool upright;                          // not rotated: every row is a full span of the rectangle
    BlendMode blend;
};

struct SoftwareRasterizer::Workers {
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable start, done;
    uint64_t round = 0;
    int busy = 0;
    bool quit = false;
    std::atomic<int> nextBand{0};
    int bands = 0;
    std::unordered_map<uint32_t, std::shared_ptr<const Texture>> textures;
    std::shared_ptr<const Texture> white;
};

SoftwareRasterizer::SoftwareRasterizer(int threads) : _workers(std::make_unique<Workers>()) {
    auto white = std::make_shared<Texture>();
    white->w = white->h = 1;
    white->px = {0xFFFFFFFFu};
    white->spanFirst = {0};
    white->spanEnd = {1};
    _workers->white = std::move(white);
    for (int i = 0; i < std::max(threads, 1); ++i) {
        _workers->threads.emplace_back([this] {
            Workers& w = *_workers;
            uint64_t seen = 0;
            for (;;) {
                {
                    std::unique_lock lock(w.mutex);
                    w.start.wait(lock, [&] { return w.quit || w.round != seen; });
                    if (w.quit) return;
                    seen = w.round;
                }
                for (int b; (b = w.nextBand.fetch_add(1)) < w.bands;)
                    DrawBand(b * kBandRows, std::min(_height, (b + 1) * kBandRows));
                std::lock_guard lock(w.mutex);
                if (--w.busy == 0) w.done.notify_all();
            }
        });
    }
}

SoftwareRasterizer::~SoftwareRasterizer() {
    {
        std::lock_guard lock(_workers->mutex);
        _workers->quit = true;
    }
    _workers->start.notify_all();
    for (auto& t : _workers->threads) t.join();
}

void SoftwareRasterizer::AddTexture(uint32_t id, int width, int height, const uint8_t* rgba,
                                    int pitch) {
    auto t = std::make_shared<Texture>();
    t->w = width;
    t->h = height;
    t->px.resize(static_cast<size_t>(width) * height);
    t->spanFirst.assign(static_cast<size_t>(height), 0);
    t->spanEnd.assign(static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * pitch;
        uint32_t* out = &t->px[static_cast<size_t>(y) * width];
        int first = width, end = 0;
        for (int x = 0; x < width; ++x) {
            const uint32_t a = row[x * 4 + 3];
            out[x] = a << 24 | Mul255(row[x * 4], a) << 16 | Mul255(row[x * 4 + 1], a) << 8 |
                     Mul255(row[x * 4 + 2], a);
            if (a) {
                first = std::min(first, x);
                end = x + 1;
            }
        }
        t->spanFirst[static_cast<size_t>(y)] = first;
        t->spanEnd[static_cast<size_t>(y)] = std::max(end, first);
    }
    _workers->textures[id] = std::move(t);
}

void SoftwareRasterizer::RemoveTexture(uint32_t id) {
    _workers->textures.erase(id);
}

void SoftwareRasterizer::Clear() {
    _workers->textures.clear();
}

bool SoftwareRasterizer::HasTexture(uint32_t id) const {
    return _workers->textures.count(id) != 0;
}

void SoftwareRasterizer::Begin(int width, int height, Color clear) {
    _commands.clear();
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _frame.assign(
        static_cast<size_t>(_width) * _height,
        ToByte(clear.a) << 24 | ToByte(clear.r) << 16 | ToByte(clear.g) << 8 | ToByte(clear.b));
}

void SoftwareRasterizer::Draw(const Quad& q, const Rect& clip) {
    Command c;
    if (q.texture) {
        auto it = _workers->textures.find(q.texture.id);
        if (it == _workers->textures.end()) return;
        c.tex = it->second;
    } else {
        c.tex = _workers->white;
    }
    const Texture& t = *c.tex;
    const float hx = q.size.x / 2, hy = q.size.y / 2;
    if (!(hx > 0) || !(hy > 0) || !std::isfinite(q.center.x) || !std::isfinite(q.center.y)) return;

    float sx = 0, sy = 0, sw = static_cast<float>(t.w), sh = static_cast<float>(t.h);
    if (q.texture && q.source.w > 0 && q.source.h > 0) {
        sx = q.source.x;
        sy = q.source.y;
        sw = q.source.w;
        sh = q.source.h;
    }
    c.sx0 = std::clamp(static_cast<int>(std::floor(sx)), 0, t.w - 1);
    c.sy0 = std::clamp(static_cast<int>(std::floor(sy)), 0, t.h - 1);
    c.sx1 = std::clamp(static_cast<int>(std::ceil(sx + sw)), c.sx0 + 1, t.w);
    c.sy1 = std::clamp(static_cast<int>(std::ceil(sy + sh)), c.sy0 + 1, t.h);
    float uA = sx, uB = sx + sw, vA = sy, vB = sy + sh;
    if (q.flipX) std::swap(uA, uB);
    if (q.flipY) std::swap(vA, vB);

    const float rad = q.rotation * 0.017453292519943295f;
    const float cs = q.rotation == 0 ? 1.f : std::cos(rad);
    const float sn = q.rotation == 0 ? 0.f : std::sin(rad);
    c.upright = sn == 0 && cs == 1;
    const float lx[4] = {-hx, hx, hx, -hx};
    const float ly[4] = {-hy, -hy, hy, hy};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        // y down: positive angles turn clockwise on screen.
        c.cx[i] = q.center.x + lx[i] * cs - ly[i] * sn;
        c.cy[i] = q.center.y + lx[i] * sn + ly[i] * cs;
        minX = std::min(minX, c.cx[i]);
        maxX = std::max(maxX, c.cx[i]);
        minY = std::min(minY, c.cy[i]);
        maxY = std::max(maxY, c.cy[i]);
    }
    // Pixels whose centre lies inside, within the frame and the clip.
    int x0 = static_cast<int>(std::ceil(minX - 0.5f)),
        x1 = static_cast<int>(std::ceil(maxX - 0.5f));
    int y0 = static_cast<int>(std::ceil(minY - 0.5f)),
        y1 = static_cast<int>(std::ceil(maxY - 0.5f));
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, _width);
    y1 = std::min(y1, _height);
    if (clip.w > 0 && clip.h > 0) {
        const int cx0 = static_cast<int>(std::floor(clip.x)),
                  cy0 = static_cast<int>(std::floor(clip.y));
        x0 = std::max(x0, cx0);
        y0 = std::max(y0, cy0);
        x1 = std::min(x1, cx0 + static_cast<int>(std::ceil(clip.w)));
        y1 = std::min(y1, cy0 + static_cast<int>(std::ceil(clip.h)));
    }
    if (x0 >= x1 || y0 >= y1) return;
    c.x0 = x0;
    c.y0 = y0;
    c.x1 = x1;
    c.y1 = y1;

    // u = uA + (lx + hx) * (uB - uA) / (2 hx), with lx the pixel's offset turned back into the
    // quad's frame; likewise v with ly.
    const float ku = (uB - uA) / (2 * hx), kv = (vB - vA) / (2 * hy);
    const float ox = q.center.x, oy = q.center.y;
    c.dudx = ku * cs;
    c.dudy = ku * sn;
    c.uo = uA + ku * (hx - cs * ox - sn * oy);
    c.dvdx = -kv * sn;
    c.dvdy = kv * cs;
    c.vo = vA + kv * (hy + sn * ox - cs * oy);

    c.ma = ToByte(q.color.a);
    c.mr = Mul255(ToByte(q.color.r), c.ma);
    c.mg = Mul255(ToByte(q.color.g), c.ma);
    c.mb = Mul255(ToByte(q.color.b), c.ma);
    if (c.ma == 0 && q.blend != BlendMode::Multiply) return;
    c.tinted = !(c.ma == 255 && c.mr == 255 && c.mg == 255 && c.mb == 255);
    c.blend = q.blend;
    _commands.push_back(std::move(c));
}

void SoftwareRasterizer::Finish() {
    Workers& w = *_workers;
    if (_commands.empty() || _height == 0) return;
    {
        std::lock_guard lock(w.mutex);
        w.bands = (_height + kBandRows - 1) / kBandRows;
        w.nextBand = 0;
        w.busy = static_cast<int>(w.threads.size());
        ++w.round;
    }
    w.start.notify_all();
    // This thread draws bands too rather than waiting idle.
    for (int b; (b = w.nextBand.fetch_add(1)) < w.bands;)
        DrawBand(b * kBandRows, std::min(_height, (b + 1) * kBandRows));
    std::unique_lock lock(w.mutex);
    w.done.wait(lock, [&] { return w.busy == 0; });
    // The textures a removed picture left behind go with the frame.
    for (auto& c : _commands) c.tex.reset();
}

namespace {

/// The span [xa, xb) of pixel centres on row y inside the convex quad.
bool RowSpan(const float* cx, const float* cy, float yc, int& xa, int& xb) {
    float lo = 1e30f, hi = -1e30f;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) & 3;
        const float ya = cy[i], yb = cy[j];
        if ((yc < ya) == (yc < yb)) continue;  // the edge does not cross this row
        const float x = cx[i] + (yc - ya) * (cx[j] - cx[i]) / (yb - ya);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    if (lo > hi) return false;
    xa = std::max(xa, static_cast<int>(std::ceil(lo - 0.5f)));
    xb = std::min(xb, static_cast<int>(std::ceil(hi - 0.5f)));
    return xa < xb;
}

inline uint32_t Tint(uint32_t s, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
    if (mr == mg && mg == mb && mb == ma) return Scale4(s, ma);
    return Mul255(s >> 24, ma) << 24 | Mul255((s >> 16) & 0xFF, mr) << 16 |
           Mul255((s >> 8) & 0xFF, mg) << 8 | Mul255(s & 0xFF, mb);
}

inline void BlendAlpha(uint32_t& d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return;
    if (a == 255) {
        d = s;
        return;
    }
    d = s + Scale4(d, 255 - a);
}

inline void BlendAdd(uint32_t& d, uint32_t s) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= std::min<uint32_t>(((d >> shift) & 0xFF) + ((s >> shift) & 0xFF), 255) << shift;
    d = out;
}

inline void BlendMultiply(uint32_t& d, uint32_t s) {
    const uint32_t keep = 255 - (s >> 24);
    uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= Mul255((d >> shift) & 0xFF, std::min<uint32_t>(((s >> shift) & 0xFF) + keep, 255))
               << shift;
    d = out;
}

}  // namespace

void SoftwareRasterizer::DrawBand(int y0, int y1) {
    for (const Command& c : _commands) {
        const int ya = std::max(y0, c.y0), yb = std::min(y1, c.y1);
        if (ya >= yb) continue;
        const Texture& t = *c.tex;
        for (int y = ya; y < yb; ++y) {
            int xa = c.x0, xb = c.x1;
            const float yc = static_cast<float>(y) + 0.5f;
            if (!c.upright && !RowSpan(c.cx, c.cy, yc, xa, xb)) continue;
            const float u = c.uo + c.dudx * (static_cast<float>(xa) + 0.5f) + c.dudy * yc;
            const float v = c.vo + c.dvdx * (static_cast<float>(xa) + 0.5f) + c.dvdy * yc;
            int32_t U = static_cast<int32_t>(std::floor(u * 65536.f));
            int32_t V = static_cast<int32_t>(std::floor(v * 65536.f));
            const int32_t dU = static_cast<int32_t>(c.dudx * 65536.f);
            const int32_t dV = static_cast<int32_t>(c.dvdx * 65536.f);
            uint32_t* out = &_frame[static_cast<size_t>(y) * _width];
            if (c.upright) {
                // One texel row for the whole span: skip to its visible texels.
                const int ty = std::clamp(V >> 16, c.sy0, c.sy1 - 1);
                const int first = std::max(t.spanFirst[static_cast<size_t>(ty)], c.sx0);
                const int end = std::min(t.spanEnd[static_cast<size_t>(ty)], c.sx1);
                if (first >= end) continue;
                if (dU != 0) {
                    // Pixels whose texel column lies in [first, end), widened by one for
                    // rounding; the clamp below keeps every sample inside.
                    const float fa =
                        std::clamp((static_cast<float>(first) - u) / c.dudx, -1e7f, 1e7f);
                    const float fb =
                        std::clamp((static_cast<float>(end) - u) / c.dudx, -1e7f, 1e7f);
                    const int skip =
                        std::max(0, static_cast<int>(std::floor(std::min(fa, fb))) - 1);
                    const int stop = static_cast<int>(std::ceil(std::max(fa, fb))) + 1;
                    if (skip > 0) U += dU * std::min(skip, xb - xa);
                    xb = std::min(xb, xa + stop);
                    xa = std::min(xb, xa + skip);
                }
                const uint32_t* row = &t.px[static_cast<size_t>(ty) * t.w];
                for (int x = xa; x < xb; ++x, U += dU) {
                    uint32_t s = row[std::clamp(U >> 16, c.sx0, c.sx1 - 1)];
                    if (c.tinted) s = Tint(s, c.mr, c.mg, c.mb, c.ma);
                    switch (c.blend) {
                        case BlendMode::Alpha:
                            BlendAlpha(out[x], s);
                            break;
                        case BlendMode::Additive:
                            BlendAdd(out[x], s);
                            break;
                        case BlendMode::Multiply:
                            BlendMultiply(out[x], s);
                            break;
                    }
                }
                continue;
            }
            for (int x = xa; x < xb; ++x, U += dU, V += dV) {
                uint32_t s = t.px[static_cast<size_t>(std::clamp(V >> 16, c.sy0, c.sy1 - 1)) * t.w +
                                  std::clamp(U >> 16, c.sx0, c.sx1 - 1)];
                if ((s >> 24) == 0 && c.blend != BlendMode::Multiply) continue;
                if (c.tinted) s = Tint(s, c.mr, c.mg, c.mb, c.ma);
                switch (c.blend) {
                    case BlendMode::Alpha:
                        BlendAlpha(out[x], s);
                        break;
                    case BlendMode::Additive:
                        BlendAdd(out[x], s);
                        break;
                    case BlendMode::Multiply:
                        BlendMultiply(out[x], s);
                        break;
                }
            }
        }
    }
}

}  // namespace sg::platform
