// CPU quad drawing in bands of rows on a few worker threads.
#include "platform/render/sdl/SoftwareRasterizer.h"

#include "platform/render/sdl/SoftwareBlend.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace sg::platform {

namespace {

// Rows per band: small enough that the threads share a crowded middle of the screen evenly.
constexpr int kBandRows = 8;

// Texels a side of the blocks a picture's transparent stretches are found by, and pixels of a
// turned picture's row looked at together.
constexpr int kTexelBlockShift = 3;
constexpr int kTexelBlock = 1 << kTexelBlockShift;
constexpr int kStretch = 8;

uint32_t ToByte(float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

using blend::Mul255;

}  // namespace

/// A convex quad on screen: its corners in order and how far x moves along each edge per row.
struct Outline {
    float x[4], y[4], dxdy[4];

    void SetSlopes() {
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) & 3;
            dxdy[i] = y[j] != y[i] ? (x[j] - x[i]) / (y[j] - y[i]) : 0.f;
        }
    }
    /// Narrows [xa, xb) to the pixel centres on the row at height yc inside the quad.
    bool Span(float yc, int& xa, int& xb) const {
        float lo = 1e30f, hi = -1e30f;
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) & 3;
            if ((yc < y[i]) == (yc < y[j])) continue;  // the edge does not cross this row
            const float at = x[i] + (yc - y[i]) * dxdy[i];
            lo = std::min(lo, at);
            hi = std::max(hi, at);
        }
        if (lo > hi) return false;
        xa = std::max(xa, static_cast<int>(std::ceil(lo - 0.5f)));
        xb = std::min(xb, static_cast<int>(std::ceil(hi - 0.5f)));
        return xa < xb;
    }
};

/// An opaque part of a turned quad on screen, and the rows it spans.
struct Core {
    Outline edge;
    float top, bottom;
};

/// Texels [x0, x1) x [y0, y1).
struct TexelRect {
    int x0, y0, x1, y1;
};

struct SoftwareRasterizer::Texture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;                        // premultiplied 0xAARRGGBB
    std::vector<int32_t> spanFirst, spanEnd;         // visible texels of each row: [first, end)
    std::vector<uint8_t> rowOpaque;                  // 1: every texel of the row is opaque
    std::vector<int32_t> opaqueRowsBefore;           // rows 0..y-1 that are opaque (h + 1 entries)
    int visX0 = 0, visY0 = 0, visX1 = 0, visY1 = 0;  // bounds of the visible texels
    std::vector<int32_t> coreFirst, coreEnd;         // longest run of opaque texels of each row
    std::vector<TexelRect> cores;                    // opaque rectangles, for turned pictures
    bool uniform = false;                            // every texel is `texel`
    uint32_t texel = 0;
    // Blocks of kTexelBlock x kTexelBlock texels: an entry is 1 when any texel of its block or
    // of the blocks right, below and right-below of it is visible, so that one look tells
    // whether a short walk across texels that starts in the block can meet a visible one.
    int blocksX = 0;
    std::vector<uint8_t> nearVisible;
};

struct SoftwareRasterizer::Command {
    std::shared_ptr<const Texture> tex;
    Outline edge;                          // the quad on screen
    int x0, y0, x1, y1;                    // pixels that may be touched: [x0, x1) x [y0, y1)
    float uo, dudx, dudy, vo, dvdx, dvdy;  // texel coordinates of a pixel centre
    int sx0, sy0, sx1, sy1;                // texels the quad may sample: [sx0, sx1) x [sy0, sy1)
    blend::Tint tint;                      // colour factors 0..255 (r..b already times a)
    bool tinted;                           // not plain opaque white
    bool upright;                          // not rotated: every row is a full span of the rectangle
    bool cover;  // paints every pixel of its rows, whatever was under them, across the frame
    bool trim;   // turned: rows are cut down to `inner`, around the visible texels
    Outline inner;
    BlendMode blend;
    // An upright quad of one colour (a plain quad, or a picture whose texels are all alike) is
    // drawn as uniform layers: its own and those of the uniform quads of the same rectangle that
    // follow it straight away (full-screen washes), all in one pass.
    int layerCount = 0;
    blend::Layer layers[blend::kMaxLayers];
    // Paints these opaquely, whatever was under them: earlier quads need not draw there.
    bool occludes = false;
    int coreBegin = 0, coreEnd = 0;  // its opaque parts on screen, for a turned quad (_cores)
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
    // Bands are handed out costliest first, by what each took the frame before (a crowd walks
    // a little between frames), so that no thread is left with a heavy band at the end while the
    // others wait: the middle of a crowded screen costs many times its edges.
    std::vector<int> order;
    std::vector<float> cost;  // microseconds each band took last frame
    int costRows = 0;         // the frame height `cost` was measured at

    void DrawBands(SoftwareRasterizer& r) {
        for (int i; (i = nextBand.fetch_add(1)) < bands;) {
            const int b = order[static_cast<size_t>(i)];
            const auto start = std::chrono::steady_clock::now();
            r.DrawBand(b);
            cost[static_cast<size_t>(b)] =
                std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
        }
    }
    std::unordered_map<uint32_t, std::shared_ptr<const Texture>> textures;
    std::shared_ptr<const Texture> white;
};

SoftwareRasterizer::SoftwareRasterizer(int threads) : _workers(std::make_unique<Workers>()) {
    auto white = std::make_shared<Texture>();
    white->w = white->h = 1;
    white->px = {0xFFFFFFFFu};
    white->spanFirst = {0};
    white->spanEnd = {1};
    white->rowOpaque = {1};
    white->opaqueRowsBefore = {0, 1};
    white->visX1 = white->visY1 = 1;
    white->coreFirst = {0};
    white->coreEnd = {1};
    white->uniform = true;
    white->texel = 0xFFFFFFFFu;
    white->blocksX = 1;
    white->nearVisible = {1};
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
                w.DrawBands(*this);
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
    t->rowOpaque.assign(static_cast<size_t>(height), 0);
    t->opaqueRowsBefore.assign(static_cast<size_t>(height) + 1, 0);
    t->coreFirst.assign(static_cast<size_t>(height), 0);
    t->coreEnd.assign(static_cast<size_t>(height), 0);
    t->visX0 = width;
    t->visY0 = height;
    t->uniform = width > 0 && height > 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * pitch;
        uint32_t* out = &t->px[static_cast<size_t>(y) * width];
        int first = width, end = 0;
        bool opaque = true;
        int runStart = 0, bestFirst = 0, bestEnd = 0;
        for (int x = 0; x < width; ++x) {
            const uint8_t* px = row + static_cast<size_t>(x) * 4;
            const uint32_t a = px[3];
            out[x] = a << 24 | Mul255(px[0], a) << 16 | Mul255(px[1], a) << 8 | Mul255(px[2], a);
            if (a) {
                first = std::min(first, x);
                end = x + 1;
            }
            opaque = opaque && a == 255;
            if (a != 255) {
                runStart = x + 1;
            } else if (x + 1 - runStart > bestEnd - bestFirst) {
                bestFirst = runStart;
                bestEnd = x + 1;
            }
            t->uniform = t->uniform && out[x] == t->px[0];
        }
        const auto yi = static_cast<size_t>(y);
        t->coreFirst[yi] = bestFirst;
        t->coreEnd[yi] = bestEnd;
        t->spanFirst[yi] = first;
        t->spanEnd[yi] = std::max(end, first);
        t->rowOpaque[yi] = opaque ? 1 : 0;
        t->opaqueRowsBefore[yi + 1] = t->opaqueRowsBefore[yi] + (opaque ? 1 : 0);
        if (end > first) {
            t->visX0 = std::min(t->visX0, first);
            t->visX1 = std::max(t->visX1, end);
            t->visY0 = std::min(t->visY0, y);
            t->visY1 = y + 1;
        }
    }
    if (t->uniform) t->texel = t->px[0];
    // Which blocks hold a visible texel, then each widened by its neighbours right and below.
    const int bw = (width + kTexelBlock - 1) / kTexelBlock,
              bh = (height + kTexelBlock - 1) / kTexelBlock;
    std::vector<uint8_t> any(static_cast<size_t>(bw) * bh, 0);
    for (int y = 0; y < height; ++y)
        for (int x = t->spanFirst[static_cast<size_t>(y)]; x < t->spanEnd[static_cast<size_t>(y)];
             ++x)
            if (t->px[static_cast<size_t>(y) * width + x] >> 24)
                any[static_cast<size_t>(y / kTexelBlock) * bw + x / kTexelBlock] = 1;
    t->blocksX = bw;
    t->nearVisible.assign(any.size(), 0);
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            uint8_t near = 0;
            for (int j = by; j < std::min(by + 2, bh); ++j)
                for (int i = bx; i < std::min(bx + 2, bw); ++i)
                    near |= any[static_cast<size_t>(j) * bw + i];
            t->nearVisible[static_cast<size_t>(by) * bw + bx] = near;
        }
    // Opaque rectangles in strips of rows: in each strip, the longest run of columns that are
    // opaque in every row of it; trimmed by a texel all round, so that a pixel inside one samples
    // an opaque texel however the sampling rounds.
    const int strip = std::max(3, (t->visY1 - t->visY0) / 6);
    std::vector<uint8_t> solid(static_cast<size_t>(width));
    for (int y0 = t->visY0; y0 < t->visY1; y0 += strip) {
        const int y1 = std::min(t->visY1, y0 + strip);
        if (y1 - y0 < 3) break;
        std::fill(solid.begin(), solid.end(), uint8_t{1});
        for (int y = y0; y < y1; ++y) {
            const uint32_t* row = &t->px[static_cast<size_t>(y) * width];
            for (int x = 0; x < width; ++x) solid[static_cast<size_t>(x)] &= (row[x] >> 24) == 255;
        }
        int runStart = 0, bestFirst = 0, bestEnd = 0;
        for (int x = 0; x < width; ++x) {
            if (!solid[static_cast<size_t>(x)])
                runStart = x + 1;
            else if (x + 1 - runStart > bestEnd - bestFirst) {
                bestFirst = runStart;
                bestEnd = x + 1;
            }
        }
        if (bestEnd - bestFirst >= 4)
            t->cores.push_back({bestFirst + 1, y0 + 1, bestEnd - 1, y1 - 1});
    }
    _workers->textures[id] = std::move(t);
}

void SoftwareRasterizer::RemoveTexture(uint32_t id) {
    _workers->textures.erase(id);
}

void SoftwareRasterizer::Clear() {
    _workers->textures.clear();
    _last.clear();
    _cachedCount = 0;
}

bool SoftwareRasterizer::HasTexture(uint32_t id) const {
    return _workers->textures.count(id) != 0;
}

void SoftwareRasterizer::Begin(int width, int height, Color clear) {
    _commands.clear();
    _cores.clear();
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _clear = ToByte(clear.a) << 24 | ToByte(clear.r) << 16 | ToByte(clear.g) << 8 | ToByte(clear.b);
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

    // A half turn is a mirror both ways: exact, so it stays on the upright path.
    const float rad = q.rotation * 0.017453292519943295f;
    const bool half = std::fabs(std::fmod(q.rotation, 360.f)) == 180.f;
    const float cs = q.rotation == 0 ? 1.f : half ? -1.f : std::cos(rad);
    const float sn = q.rotation == 0 || half ? 0.f : std::sin(rad);
    c.upright = sn == 0;
    const float lx[4] = {-hx, hx, hx, -hx};
    const float ly[4] = {-hy, -hy, hy, hy};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        // y down: positive angles turn clockwise on screen.
        c.edge.x[i] = q.center.x + lx[i] * cs - ly[i] * sn;
        c.edge.y[i] = q.center.y + lx[i] * sn + ly[i] * cs;
        minX = std::min(minX, c.edge.x[i]);
        maxX = std::max(maxX, c.edge.x[i]);
        minY = std::min(minY, c.edge.y[i]);
        maxY = std::max(maxY, c.edge.y[i]);
    }
    c.edge.SetSlopes();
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

    blend::Tint& m = c.tint;
    m.a = ToByte(q.color.a);
    m.r = Mul255(ToByte(q.color.r), m.a);
    m.g = Mul255(ToByte(q.color.g), m.a);
    m.b = Mul255(ToByte(q.color.b), m.a);
    if (m.a == 0 && q.blend != BlendMode::Multiply) return;
    c.tinted = !(m.a == 255 && m.r == 255 && m.g == 255 && m.b == 255);
    c.blend = q.blend;
    // Opaque over the whole frame width: every pixel of its rows is replaced, so the band can
    // start from here.
    c.cover = c.upright && q.blend == BlendMode::Alpha && m.a == 255 && x0 == 0 && x1 == _width &&
              t.opaqueRowsBefore[static_cast<size_t>(c.sy1)] -
                      t.opaqueRowsBefore[static_cast<size_t>(c.sy0)] ==
                  c.sy1 - c.sy0;

    // A turned picture only needs the rows of the quad that its visible texels reach: the
    // texel rectangle around them (one texel wider, for rounding), turned back onto the screen.
    // A side that is not cut moves out by a texel instead, so that rounding on the quad's own
    // edge never drops a pixel there; the quad's own span still bounds every row.
    int bx0 = std::max(c.sx0, t.visX0 - 1), bx1 = std::min(c.sx1, t.visX1 + 1);
    int by0 = std::max(c.sy0, t.visY0 - 1), by1 = std::min(c.sy1, t.visY1 + 1);
    if (bx0 >= bx1 || by0 >= by1) return;  // nothing visible
    c.trim = !c.upright && (bx0 > c.sx0 || bx1 < c.sx1 || by0 > c.sy0 || by1 < c.sy1);
    if (c.trim) {
        if (bx0 == c.sx0) --bx0;
        if (bx1 == c.sx1) ++bx1;
        if (by0 == c.sy0) --by0;
        if (by1 == c.sy1) ++by1;
        const float tu[4] = {static_cast<float>(bx0), static_cast<float>(bx1),
                             static_cast<float>(bx1), static_cast<float>(bx0)};
        const float tv[4] = {static_cast<float>(by0), static_cast<float>(by0),
                             static_cast<float>(by1), static_cast<float>(by1)};
        float iy0 = 1e30f, iy1 = -1e30f;
        for (int i = 0; i < 4; ++i) {
            const float px = (tu[i] - uA) / ku - hx, py = (tv[i] - vA) / kv - hy;
            c.inner.x[i] = ox + px * cs - py * sn;
            c.inner.y[i] = oy + px * sn + py * cs;
            iy0 = std::min(iy0, c.inner.y[i]);
            iy1 = std::max(iy1, c.inner.y[i]);
        }
        c.inner.SetSlopes();
        c.y0 = std::max(c.y0, static_cast<int>(std::floor(iy0)));
        c.y1 = std::min(c.y1, static_cast<int>(std::ceil(iy1)) + 1);
        if (c.y0 >= c.y1) return;
    }

    if (t.uniform && c.upright) {
        const uint32_t src = c.tinted ? blend::Tinted(t.texel, c.tint) : t.texel;
        if (src == 0) return;  // adds nothing in any mode
        if (!_commands.empty() && !_reference) {
            // Straight after a uniform quad of the same rectangle: one more layer of it.
            Command& last = _commands.back();
            if (last.layerCount > 0 && last.layerCount < blend::kMaxLayers && last.x0 == c.x0 &&
                last.x1 == c.x1 && last.y0 == c.y0 && last.y1 == c.y1) {
                last.layers[last.layerCount++] = {src, c.blend};
                return;
            }
        }
        c.layerCount = 1;
        c.layers[0] = {src, c.blend};
    }
    c.coreBegin = c.coreEnd = static_cast<int>(_cores.size());
    if (c.blend == BlendMode::Alpha && m.a == 255) {
        if (c.upright || (t.uniform && (t.texel >> 24) == 255)) {
            c.occludes = !t.uniform || (t.texel >> 24) == 255;
        } else if (!t.cores.empty()) {
            // The opaque rectangles within the texels the quad samples, turned onto the screen.
            const float det = c.dudx * c.dvdy - c.dudy * c.dvdx;
            for (const TexelRect& r : t.cores) {
                const int x0 = std::max(r.x0, c.sx0 + 1), x1 = std::min(r.x1, c.sx1 - 1);
                const int y0 = std::max(r.y0, c.sy0 + 1), y1 = std::min(r.y1, c.sy1 - 1);
                if (x0 >= x1 || y0 >= y1 || det == 0) continue;
                const float tu[4] = {static_cast<float>(x0), static_cast<float>(x1),
                                     static_cast<float>(x1), static_cast<float>(x0)};
                const float tv[4] = {static_cast<float>(y0), static_cast<float>(y0),
                                     static_cast<float>(y1), static_cast<float>(y1)};
                Core core;
                Outline& o = core.edge;
                core.top = 1e30f;
                core.bottom = -1e30f;
                for (int i = 0; i < 4; ++i) {
                    const float du = tu[i] - c.uo, dv = tv[i] - c.vo;
                    // Pixel centres sit at +0.5; the outline is in the same screen units.
                    o.x[i] = (c.dvdy * du - c.dudy * dv) / det;
                    o.y[i] = (-c.dvdx * du + c.dudx * dv) / det;
                    core.top = std::min(core.top, o.y[i]);
                    core.bottom = std::max(core.bottom, o.y[i]);
                }
                o.SetSlopes();
                _cores.push_back(core);
            }
            c.coreEnd = static_cast<int>(_cores.size());
            c.occludes = c.coreEnd > c.coreBegin;
        }
    }
    _commands.push_back(std::move(c));
}

void SoftwareRasterizer::Finish() {
    _frame.resize(static_cast<size_t>(_width) * _height);
    Finish(_frame.data(), _width);
}

namespace {
bool SameOutline(const Outline& a, const Outline& b) {
    for (int i = 0; i < 4; ++i)
        if (a.x[i] != b.x[i] || a.y[i] != b.y[i]) return false;
    return true;
}
}  // namespace

/// Whether two recorded quads paint exactly the same pixels.
static bool SameQuad(const SoftwareRasterizer::Command& a, const SoftwareRasterizer::Command& b);

void SoftwareRasterizer::PlanBackground() {
    _useCount = _composeCount = 0;
    if (_reference) {
        _cachedCount = 0;
        return;
    }
    const size_t n = std::min(_commands.size(), _last.size());
    size_t same = 0;
    while (same < n && SameQuad(_commands[same], _last[same])) ++same;
    const bool fits = _bgWidth == _width && _bgHeight == _height && _bgClear == _clear;
    if (_cachedCount > 0 && fits && same >= static_cast<size_t>(_cachedCount)) {
        _useCount = _cachedCount;
        // More of the frame stayed put: the kept part grows, from what it already holds.
        if (same > static_cast<size_t>(_cachedCount)) _composeCount = static_cast<int>(same);
        return;
    }
    _cachedCount = 0;
    if (same == 0) return;
    _composeCount = static_cast<int>(same);
    _background.resize(static_cast<size_t>(_width) * _height);
    _bgWidth = _width;
    _bgHeight = _height;
    _bgClear = _clear;
}

void SoftwareRasterizer::Finish(uint32_t* target, int pitch) {
    Workers& w = *_workers;
    if (_height == 0 || _width == 0 || !target) return;
    _target = target;
    _pitch = pitch;
    Bin();
    PlanBackground();
    {
        std::lock_guard lock(w.mutex);
        w.bands = (_height + kBandRows - 1) / kBandRows;
        const auto bands = static_cast<size_t>(w.bands);
        if (w.costRows != _height || w.cost.size() != bands) {
            // No history at this size: the quads a band holds stand in for its cost.
            w.cost.resize(bands);
            for (size_t b = 0; b < bands; ++b)
                w.cost[b] = static_cast<float>(_binStart[b + 1] - _binStart[b]);
            w.costRows = _height;
        }
        w.order.resize(bands);
        for (size_t b = 0; b < bands; ++b) w.order[b] = static_cast<int>(b);
        std::stable_sort(w.order.begin(), w.order.end(), [&](int a, int b) {
            return w.cost[static_cast<size_t>(a)] > w.cost[static_cast<size_t>(b)];
        });
        w.nextBand = 0;
        w.busy = static_cast<int>(w.threads.size());
        ++w.round;
    }
    w.start.notify_all();
    // This thread draws bands too rather than waiting idle.
    w.DrawBands(*this);
    std::unique_lock lock(w.mutex);
    w.done.wait(lock, [&] { return w.busy == 0; });
    _target = nullptr;
    if (_composeCount > 0) _cachedCount = _composeCount;
    // Kept for the next frame's comparison; the textures a removed picture left behind go with
    // the frame after.
    std::swap(_last, _commands);
    _commands.clear();
}

void SoftwareRasterizer::Bin() {
    const int bands = (_height + kBandRows - 1) / kBandRows;
    _binStart.assign(static_cast<size_t>(bands) + 1, 0);
    for (const Command& c : _commands)
        for (int b = c.y0 / kBandRows; b <= (c.y1 - 1) / kBandRows; ++b)
            ++_binStart[static_cast<size_t>(b) + 1];
    for (int b = 0; b < bands; ++b)
        _binStart[static_cast<size_t>(b) + 1] += _binStart[static_cast<size_t>(b)];
    _bins.resize(static_cast<size_t>(_binStart.back()));
    std::vector<int>& fill = _binFill;
    fill.assign(_binStart.begin(), _binStart.end() - 1);
    for (int i = 0; i < static_cast<int>(_commands.size()); ++i) {
        const Command& c = _commands[static_cast<size_t>(i)];
        for (int b = c.y0 / kBandRows; b <= (c.y1 - 1) / kBandRows; ++b)
            _bins[static_cast<size_t>(fill[static_cast<size_t>(b)]++)] = i;
    }
}

namespace {

/// Blends a run of n pixels with the quad's mode and colour; `next()` yields each texel.
template <class Next>
inline void BlendRun(const SoftwareRasterizer::Command& c, uint32_t* d, int n, Next next);

/// Calls draw(at, count) for the stretches of an n-pixel row of a turned picture (texel
/// coordinates U, V stepping dU, dV, 16.16, clamped to [u0, u1] x [v0, v1]) that may sample a
/// visible texel, leaving out runs of kStretch pixels that only sample transparent ones. A
/// stretch's samples lie between those of its two ends (the walk is straight, and clamping keeps
/// the order), so when both ends are within a block's width of each other the samples all fall
/// in one block and its neighbours right and below, which `nearVisible` answers for at once.
template <class Draw>
inline void VisibleStretches(const SoftwareRasterizer::Texture& t, int32_t U, int32_t V, int32_t dU,
                             int32_t dV, int n, bool inside, int u0, int u1, int v0, int v1,
                             Draw draw) {
    int start = 0, i = 0;
    auto empty = [&](int at) {
        if (at > start) draw(start, at - start);
        start = at + kStretch;
    };
    constexpr int32_t kReach = int32_t{kTexelBlock} << 16;
    if (inside && std::abs(dU) * (kStretch - 1) <= kReach &&
        std::abs(dV) * (kStretch - 1) <= kReach) {
        // The usual case: steps of about a texel that stay inside the picture, so each stretch
        // is within reach of the block of its smaller end, which the step's sign tells.
        const int32_t uLow = dU < 0 ? dU * (kStretch - 1) : 0,
                      vLow = dV < 0 ? dV * (kStretch - 1) : 0;
        const uint8_t* near = t.nearVisible.data();
        const int shift = 16 + kTexelBlockShift;
        for (int32_t u = U + uLow, v = V + vLow; i + kStretch <= n;
             i += kStretch, u += dU * kStretch, v += dV * kStretch)
            if (!near[static_cast<size_t>(v >> shift) * t.blocksX +
                      static_cast<size_t>(u >> shift)])
                empty(i);
    } else {
        for (int32_t u = U, v = V; i + kStretch <= n;
             i += kStretch, u += dU * kStretch, v += dV * kStretch) {
            const int ua = std::clamp(u >> 16, u0, u1),
                      ub = std::clamp((u + dU * (kStretch - 1)) >> 16, u0, u1);
            const int va = std::clamp(v >> 16, v0, v1),
                      vb = std::clamp((v + dV * (kStretch - 1)) >> 16, v0, v1);
            const int ul = std::min(ua, ub), vl = std::min(va, vb);
            if (std::max(ua, ub) - ul <= kTexelBlock && std::max(va, vb) - vl <= kTexelBlock &&
                !t.nearVisible[static_cast<size_t>(vl >> kTexelBlockShift) * t.blocksX +
                               static_cast<size_t>(ul >> kTexelBlockShift)])
                empty(i);
        }
    }
    if (n > start) draw(start, n - start);
}

/// Writes a run of opaque texels, tinted when the quad is.
template <class Next>
inline void CopyRun(const SoftwareRasterizer::Command& c, uint32_t* d, int n, Next next) {
    if (c.tinted)
        blend::Copy<true>(d, n, c.tint, next);
    else
        blend::Copy<false>(d, n, c.tint, next);
}

}  // namespace

/// Which blocks of kBlock pixels of a band a later quad paints opaquely: each holds one more
/// than the position (in the band's list) of the last quad known to paint all of it, 0 for none;
/// each row keeps the largest it holds. Also keeps the rows of the quads it measured, so that
/// drawing them does not work their spans out again.
struct SoftwareRasterizer::Occlusion {
    static constexpr int kBlock = 8;
    std::vector<uint16_t> owner;  // kBandRows rows of `blocks`
    uint16_t rowMax[kBandRows];
    int y0 = 0;
    int blocks = 0;
    uint16_t key = 0;  // the quad being drawn: its position plus one
    // Rows worked out while marking: [position * kBandRows + row in the band].
    std::vector<Row> rows;
    std::vector<uint8_t> rowKnown;  // 0: not worked out, 1: `rows` holds it, 2: nothing to draw

    uint16_t* Blocks(int y) { return owner.data() + static_cast<size_t>(y - y0) * blocks; }
    const uint16_t* Blocks(int y) const {
        return owner.data() + static_cast<size_t>(y - y0) * blocks;
    }
    /// Calls draw(a, b) for each run of [xa, xb) that no later quad paints over.
    template <class Draw>
    void Visible(int y, int xa, int xb, Draw draw) const {
        if (rowMax[y - y0] <= key) {
            draw(xa, xb);
            return;
        }
        const uint16_t* o = Blocks(y);
        int start = xa;
        for (int b = xa / kBlock, last = (xb - 1) / kBlock; b <= last; ++b) {
            if (o[b] <= key) continue;
            const int hidden = b * kBlock;
            if (hidden > start) draw(start, hidden);
            start = std::min(xb, hidden + kBlock);
        }
        if (xb > start) draw(start, xb);
    }
};

void SoftwareRasterizer::DrawBand(int band) {
    const int y0 = band * kBandRows, y1 = std::min(_height, y0 + kBandRows);
    const int* first = _bins.data() + _binStart[static_cast<size_t>(band)];
    const int* last = _bins.data() + _binStart[static_cast<size_t>(band) + 1];
    const int* from = first;
    bool covered = false;
    for (const int* p = last; !_reference && p != first;) {
        const Command& c = _commands[static_cast<size_t>(*--p)];
        if (c.cover && c.y0 <= y0 && c.y1 >= y1) {
            from = p;
            covered = true;
            break;
        }
    }
    const auto rowBytes = static_cast<size_t>(_width) * sizeof(uint32_t);
    auto rowOf = [this](std::vector<uint32_t>& image, int y) {
        return image.data() + static_cast<size_t>(y) * _width;
    };
    const int startQuad = covered ? *from : 0;
    if (_useCount > 0 && startQuad < _useCount) {
        // What lies under the first moving picture is the kept background.
        for (int y = y0; y < y1; ++y)
            std::memcpy(_target + static_cast<size_t>(y) * _pitch, rowOf(_background, y), rowBytes);
        while (from != last && *from < _useCount) ++from;
        covered = true;
    }
    if (!covered)
        for (int y = y0; y < y1; ++y)
            std::fill_n(_target + static_cast<size_t>(y) * _pitch, _width, _clear);

    // Where a later quad paints opaquely, earlier ones need not draw (crowds pile up: most of
    // what a pile's lower pictures would draw is hidden). The quads of a background being
    // composed draw whole, since the kept copy is taken before the rest.
    thread_local Occlusion occlusion;
    const Occlusion* occ = nullptr;
    if (!_reference && last - from > 1 && last - from < 65535) {
        Occlusion& o = occlusion;
        o.y0 = y0;
        o.blocks = (_width + Occlusion::kBlock - 1) / Occlusion::kBlock;
        o.owner.assign(static_cast<size_t>(kBandRows) * o.blocks, 0);
        std::fill_n(o.rowMax, kBandRows, uint16_t{0});
        const auto n = static_cast<size_t>(last - from);
        if (o.rows.size() < n * kBandRows) o.rows.resize(n * kBandRows);
        o.rowKnown.assign(n * kBandRows, 0);
        bool any = false;
        for (const int* p = from; p != last; ++p) {
            const Command& c = _commands[static_cast<size_t>(*p)];
            if (!c.occludes) continue;
            any = MarkOpaque(c, static_cast<uint16_t>(p - from + 1), y0, y1, o) || any;
        }
        if (any) occ = &o;
    }

    bool kept = _composeCount == 0 || startQuad >= _composeCount;
    for (const int* p = from; p != last; ++p) {
        if (!kept && *p >= _composeCount) {
            for (int y = y0; y < y1; ++y)
                std::memcpy(rowOf(_background, y), _target + static_cast<size_t>(y) * _pitch,
                            rowBytes);
            kept = true;
        }
        const Command& c = _commands[static_cast<size_t>(*p)];
        const int ya = std::max(y0, c.y0), yb = std::min(y1, c.y1);
        if (ya >= yb) continue;
        if (_reference) {
            DrawReference(c, ya, yb);
            continue;
        }
        if (occ) occlusion.key = static_cast<uint16_t>(p - from + 1);
        DrawFast(c, ya, yb, kept ? occ : nullptr);
    }
    if (!kept)
        for (int y = y0; y < y1; ++y)
            std::memcpy(rowOf(_background, y), _target + static_cast<size_t>(y) * _pitch, rowBytes);
}

bool SoftwareRasterizer::StartRow(const Command& c, int y, Row& r) const {
    const Texture& t = *c.tex;
    const int32_t dU = static_cast<int32_t>(c.dudx * 65536.f);
    const int32_t dV = static_cast<int32_t>(c.dvdx * 65536.f);
    int xa = c.x0, xb = c.x1;
    const float yc = static_cast<float>(y) + 0.5f;
    if (!c.upright && !c.edge.Span(yc, xa, xb)) return false;
    // Texel coordinates step from the quad's own first pixel of the row, exactly as the general
    // loop does, so a cut-down row samples the same texels.
    const float u = c.uo + c.dudx * (static_cast<float>(xa) + 0.5f) + c.dudy * yc;
    const float v = c.vo + c.dvdx * (static_cast<float>(xa) + 0.5f) + c.dvdy * yc;
    int32_t U = static_cast<int32_t>(std::floor(u * 65536.f));
    int32_t V = static_cast<int32_t>(std::floor(v * 65536.f));
    if (!c.upright) {
        const int xq = xa;
        if (c.trim && !c.inner.Span(yc, xa, xb)) return false;
        U += dU * (xa - xq);
        V += dV * (xa - xq);
    } else if (c.layerCount == 0) {
        // One texel row for the whole span: skip to its visible texels.
        r.ty = std::clamp(V >> 16, c.sy0, c.sy1 - 1);
        const int first = std::max(t.spanFirst[static_cast<size_t>(r.ty)], c.sx0);
        const int end = std::min(t.spanEnd[static_cast<size_t>(r.ty)], c.sx1);
        if (first >= end) return false;
        if (dU != 0) {
            // Pixels whose texel column lies in [first, end), widened by one for rounding; the
            // clamp keeps every sample inside.
            const float fa = std::clamp((static_cast<float>(first) - u) / c.dudx, -1e7f, 1e7f);
            const float fb = std::clamp((static_cast<float>(end) - u) / c.dudx, -1e7f, 1e7f);
            const int skip = std::max(0, static_cast<int>(std::floor(std::min(fa, fb))) - 1);
            const int stop = static_cast<int>(std::ceil(std::max(fa, fb))) + 1;
            if (skip > 0) U += dU * std::min(skip, xb - xa);
            xb = std::min(xb, xa + stop);
            xa = std::min(xb, xa + skip);
        }
    }
    if (xa >= xb) return false;
    r.xa = xa;
    r.xb = xb;
    r.U = U;
    r.V = V;
    r.dU = dU;
    r.dV = dV;
    return true;
}

bool SoftwareRasterizer::MarkOpaque(const Command& c, uint16_t key, int y0, int y1,
                                    Occlusion& o) const {
    const Texture& t = *c.tex;
    bool any = false;
    constexpr int B = Occlusion::kBlock;
    auto mark = [&](int y, int a, int b) {
        // Only blocks the run covers whole.
        const int first = (a + B - 1) / B, end = b / B;
        if (first >= end) return;
        std::fill(o.Blocks(y) + first, o.Blocks(y) + end, key);
        o.rowMax[y - y0] = key;
        any = true;
    };
    const size_t base = static_cast<size_t>(key - 1) * kBandRows;
    for (int y = std::max(y0, c.y0); y < std::min(y1, c.y1); ++y) {
        Row& r = o.rows[base + static_cast<size_t>(y - y0)];
        uint8_t& known = o.rowKnown[base + static_cast<size_t>(y - y0)];
        if (!StartRow(c, y, r)) {
            known = 2;
            continue;
        }
        known = 1;
        if (t.uniform) {
            mark(y, r.xa, r.xb);  // every texel is the same opaque one
        } else if (c.upright) {
            // The row's longest opaque run, a texel in from each end, as pixels a pixel in.
            const int a = std::max(t.coreFirst[static_cast<size_t>(r.ty)], c.sx0) + 1;
            const int b = std::min(t.coreEnd[static_cast<size_t>(r.ty)], c.sx1) - 1;
            if (a >= b) continue;
            if (r.dU == 0) {
                const int col = r.U >> 16;
                if (col >= a && col < b) mark(y, r.xa, r.xb);
                continue;
            }
            // Pixel x samples column (U + dU * (x - xa)) >> 16.
            const double ka = (static_cast<double>(a) * 65536.0 - r.U) / r.dU;
            const double kb = (static_cast<double>(b) * 65536.0 - r.U) / r.dU;
            const int lo = r.xa + static_cast<int>(std::ceil(std::min(ka, kb))) + 1;
            const int hi = r.xa + static_cast<int>(std::floor(std::max(ka, kb))) - 1;
            mark(y, std::max(lo, r.xa), std::min(hi, r.xb));
        } else {
            const float yc = static_cast<float>(y) + 0.5f;
            for (int i = c.coreBegin; i < c.coreEnd; ++i) {
                const Core& core = _cores[static_cast<size_t>(i)];
                if (yc < core.top || yc > core.bottom) continue;
                // The texel trimmed off each side of the core keeps it safe without a pixel more.
                int a = r.xa, b = r.xb;
                if (core.edge.Span(yc, a, b)) mark(y, a, b);
            }
        }
    }
    return any;
}

void SoftwareRasterizer::DrawReference(const Command& c, int ya, int yb) {
    const Texture& t = *c.tex;
    for (int y = ya; y < yb; ++y) {
        int xa = c.x0, xb = c.x1;
        const float yc = static_cast<float>(y) + 0.5f;
        if (!c.upright && !c.edge.Span(yc, xa, xb)) continue;
        const float u = c.uo + c.dudx * (static_cast<float>(xa) + 0.5f) + c.dudy * yc;
        const float v = c.vo + c.dvdx * (static_cast<float>(xa) + 0.5f) + c.dvdy * yc;
        int32_t U = static_cast<int32_t>(std::floor(u * 65536.f));
        int32_t V = static_cast<int32_t>(std::floor(v * 65536.f));
        const int32_t dU = static_cast<int32_t>(c.dudx * 65536.f);
        const int32_t dV = static_cast<int32_t>(c.dvdx * 65536.f);
        uint32_t* out = _target + static_cast<size_t>(y) * _pitch;
        for (int x = xa; x < xb; ++x, U += dU, V += dV) {
            uint32_t s = t.px[static_cast<size_t>(std::clamp(V >> 16, c.sy0, c.sy1 - 1)) * t.w +
                              std::clamp(U >> 16, c.sx0, c.sx1 - 1)];
            if ((s >> 24) == 0 && c.blend != BlendMode::Multiply) continue;
            if (c.tinted) s = blend::Tinted(s, c.tint);
            switch (c.blend) {
                case BlendMode::Alpha:
                    blend::Alpha(out[x], s);
                    break;
                case BlendMode::Additive:
                    blend::Additive(out[x], s);
                    break;
                case BlendMode::Multiply:
                    blend::Multiply(out[x], s);
                    break;
            }
        }
    }
}

void SoftwareRasterizer::DrawFast(const Command& c, int ya, int yb, const Occlusion* occ) {
    const Texture& t = *c.tex;
    const int sx0 = c.sx0, sx1 = c.sx1 - 1, sy0 = c.sy0, sy1 = c.sy1 - 1;
    const size_t base = occ ? static_cast<size_t>(occ->key - 1) * kBandRows : 0;
    for (int y = ya; y < yb; ++y) {
        Row r;
        const uint8_t known = occ ? occ->rowKnown[base + static_cast<size_t>(y - occ->y0)] : 0;
        if (known == 2) continue;
        if (known == 1)
            r = occ->rows[base + static_cast<size_t>(y - occ->y0)];
        else if (!StartRow(c, y, r))
            continue;
        uint32_t* out = _target + static_cast<size_t>(y) * _pitch;
        auto visible = [&](auto draw) {
            if (occ)
                occ->Visible(y, r.xa, r.xb, draw);
            else
                draw(r.xa, r.xb);
        };
        if (c.layerCount > 0) {
            visible([&](int a, int b) { blend::Layers(out + a, b - a, c.layers, c.layerCount); });
            continue;
        }
        if (!c.upright) {
            visible([&](int a, int b) {
                const int n = b - a;
                const int32_t U = r.U + r.dU * (a - r.xa), V = r.V + r.dV * (a - r.xa);
                const bool inside = blend::StaysInside(U, r.dU, n, sx0, sx1) &&
                                    blend::StaysInside(V, r.dV, n, sy0, sy1);
                // Only the stretches that can meet a visible texel: a crowd's turned pictures
                // (legs, wings, antennae) are mostly transparent between their parts.
                VisibleStretches(
                    t, U, V, r.dU, r.dV, n, inside, sx0, sx1, sy0, sy1, [&](int at, int k) {
                        const int32_t u = U + r.dU * at, v = V + r.dV * at;
                        if (inside)
                            BlendRun(c, out + a + at, k,
                                     blend::TurnedTexels<false>{t.px.data(), t.w, u, v, r.dU, r.dV,
                                                                0, 0, 0, 0});
                        else
                            BlendRun(c, out + a + at, k,
                                     blend::TurnedTexels<true>{t.px.data(), t.w, u, v, r.dU, r.dV,
                                                               sx0, sx1, sy0, sy1});
                    });
            });
            continue;
        }
        const uint32_t* row = &t.px[static_cast<size_t>(r.ty) * t.w];
        const bool opaque = c.blend == BlendMode::Alpha && t.rowOpaque[static_cast<size_t>(r.ty)] &&
                            c.tint.a == 255;
        visible([&](int a, int b) {
            const int n = b - a;
            const int32_t U = r.U + r.dU * (a - r.xa);
            // Texel steps of exactly one that stay inside need no clamping: a straight walk.
            const bool inside = blend::StaysInside(U, r.dU, n, sx0, sx1);
            const bool straight = r.dU == 65536 && inside;
            if (opaque && straight && !c.tinted) {
                std::copy_n(row + (U >> 16), n, out + a);
            } else if (straight) {
                const blend::StraightTexels next{row + (U >> 16)};
                if (opaque)
                    CopyRun(c, out + a, n, next);
                else
                    BlendRun(c, out + a, n, next);
            } else if (inside) {
                const blend::RowTexels<false> next{row, U, r.dU, 0, 0};
                if (opaque)
                    CopyRun(c, out + a, n, next);
                else
                    BlendRun(c, out + a, n, next);
            } else {
                const blend::RowTexels<true> next{row, U, r.dU, sx0, sx1};
                if (opaque)
                    CopyRun(c, out + a, n, next);
                else
                    BlendRun(c, out + a, n, next);
            }
        });
    }
}

static bool SameQuad(const SoftwareRasterizer::Command& a, const SoftwareRasterizer::Command& b) {
    return a.tex == b.tex && a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 &&
           a.sx0 == b.sx0 && a.sy0 == b.sy0 && a.sx1 == b.sx1 && a.sy1 == b.sy1 && a.uo == b.uo &&
           a.dudx == b.dudx && a.dudy == b.dudy && a.vo == b.vo && a.dvdx == b.dvdx &&
           a.dvdy == b.dvdy && a.tint.r == b.tint.r && a.tint.g == b.tint.g &&
           a.tint.b == b.tint.b && a.tint.a == b.tint.a && a.tinted == b.tinted &&
           a.upright == b.upright && a.cover == b.cover && a.trim == b.trim && a.blend == b.blend &&
           SameOutline(a.edge, b.edge) && (!a.trim || SameOutline(a.inner, b.inner)) &&
           a.layerCount == b.layerCount &&
           std::equal(a.layers, a.layers + a.layerCount, b.layers,
                      [](const blend::Layer& x, const blend::Layer& y) {
                          return x.src == y.src && x.blend == y.blend;
                      });
}

namespace {

template <class Next>
inline void BlendRun(const SoftwareRasterizer::Command& c, uint32_t* d, int n, Next next) {
    switch (c.blend) {
        case BlendMode::Alpha:
            if (c.tinted)
                blend::Run<BlendMode::Alpha, true>(d, n, c.tint, next);
            else
                blend::Run<BlendMode::Alpha, false>(d, n, c.tint, next);
            break;
        case BlendMode::Additive:
            if (c.tinted)
                blend::Run<BlendMode::Additive, true>(d, n, c.tint, next);
            else
                blend::Run<BlendMode::Additive, false>(d, n, c.tint, next);
            break;
        case BlendMode::Multiply:
            if (c.tinted)
                blend::Run<BlendMode::Multiply, true>(d, n, c.tint, next);
            else
                blend::Run<BlendMode::Multiply, false>(d, n, c.tint, next);
            break;
    }
}

}  // namespace

}  // namespace sg::platform
