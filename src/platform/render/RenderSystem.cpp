// Collects, culls, sorts and draws the world's pictures, then the overlays and the bars.
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace sg::platform {

RenderSystem::RenderSystem() = default;

RenderSystem::RenderSystem(IRenderDevice* device, std::string spritesDirectory)
    : _sprites(std::move(spritesDirectory)) {
    // Goes through SetDevice so that the sprite library receives the same device as the renderer.
    SetDevice(device);
}

RenderSystem::~RenderSystem() = default;

// Switches the renderer and its sprite library together, since texture ids made on one device mean
// nothing on another. The previous device must still exist at this point: the library destroys its
// textures on it before taking the new one. Null is accepted and makes Render return early.
void RenderSystem::SetDevice(IRenderDevice* device) {
    _device = device;
    _sprites.SetDevice(device);
}

Camera* RenderSystem::MainCamera() const {
    // Cameras stand in registration order, so the earliest registered one wins when several are
    // marked main.
    for (Camera* c : _cameras)
        if (c->IsMain()) return c;
    return _cameras.empty() ? nullptr : _cameras.front();
}

Vec2 RenderSystem::ScreenSize() const {
    if (!_device)
        return {static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight)};
    return {static_cast<float>(_device->Width()), static_cast<float>(_device->Height())};
}

// Fits the aspect into the area by keeping the full height when the area is too wide and the full
// width otherwise. With 16:9, 2560x1080 gives a 1920x1080 picture at x = 320, and 1280x1024 gives
// 1280x720 at y = 152.
Rect RenderSystem::ViewportFor(int width, int height, float aspect) {
    // At least one pixel per side, so a zero-sized drawable area cannot cause a division by zero
    // below.
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    if (aspect <= 0) return {0, 0, w, h};
    // Whole pixels so the bars and the picture meet without a seam.
    if (w / h > aspect) {
        const float vw = std::round(h * aspect);
        // Rounding down keeps the offset whole. When the spare width is odd, the right bar gets
        // the extra pixel: 1921x1080 puts the picture at x = 0 with one pixel left over on the
        // right.
        return {std::floor((w - vw) / 2), 0, vw, h};
    }
    const float vh = std::round(w / aspect);
    return {0, std::floor((h - vh) / 2), w, vh};
}

Rect RenderSystem::Viewport() const {
    const Vec2 s = ScreenSize();
    return ViewportFor(static_cast<int>(s.x), static_cast<int>(s.y), _aspect);
}

int RenderSystem::AddOverlay(int order, OverlayDrawer draw) {
    // The handle is given out even when the overlay has to wait, so a drawer can remove in the
    // same pass what it has just added.
    const int handle = _nextOverlay++;
    Overlay o{order, handle, std::move(draw)};
    // The list cannot change under a running drawer: new ones wait for the end of the pass.
    if (_drawingOverlays)
        _addedWhileDrawing.push_back(std::move(o));
    else
        InsertOverlay(std::move(o));
    return handle;
}

void RenderSystem::InsertOverlay(Overlay o) {
    // upper_bound finds the place behind equal orders, which keeps them in the order they were
    // added. With orders 0, 10, 10 in the list, a new 10 goes to the end and a 5 goes to index 1.
    auto at =
        std::upper_bound(_overlays.begin(), _overlays.end(), o,
                         [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    _overlays.insert(at, std::move(o));
}

void RenderSystem::RemoveOverlay(int handle) {
    if (!_drawingOverlays) {
        std::erase_if(_overlays, [&](const Overlay& o) { return o.handle == handle; });
        return;
    }
    // A drawer may be running (even the one removed): mark now, erase after the pass.
    for (auto& o : _overlays)
        if (o.handle == handle) o.removed = true;
    // An overlay added and removed within one pass is still waiting here and must not reach the
    // main list.
    for (auto& o : _addedWhileDrawing)
        if (o.handle == handle) o.removed = true;
}

// Runs the drawers while the list keeps its size and order, then applies the changes they asked
// for. An overlay removed by an earlier drawer in the same pass is skipped when its turn comes.
// Entries with an empty function are skipped too, because calling an empty std::function throws.
void RenderSystem::DrawOverlays() {
    _drawingOverlays = true;
    for (size_t i = 0; i < _overlays.size(); ++i)
        if (!_overlays[i].removed && _overlays[i].draw) _overlays[i].draw(*_device);
    _drawingOverlays = false;
    std::erase_if(_overlays, [](const Overlay& o) { return o.removed; });
    // Inserted in the order they were added, so that equal orders keep it.
    for (auto& o : _addedWhileDrawing)
        if (!o.removed) InsertOverlay(std::move(o));
    _addedWhileDrawing.clear();
}

// --- registration -----------------------------------------------------------------------------

template <class T>
void RenderSystem::Link(std::vector<T*>& list, T* item) {
    // A slot of zero or more means the item is already registered, so adding it twice changes
    // nothing.
    if (item->_slot >= 0) return;
    item->_slot = static_cast<int>(list.size());
    list.push_back(item);
}
template <class T>
void RenderSystem::Unlink(std::vector<T*>& list, T* item) {
    // Removes in constant time by moving the last item into the gap: taking A out of [A, B, C]
    // leaves [C, B]. The slot is checked against the list first, so an item that is not registered
    // here is left alone.
    const int slot = item->_slot;
    if (slot < 0 || static_cast<size_t>(slot) >= list.size() || list[slot] != item) return;
    list[slot] = list.back();
    list[slot]->_slot = slot;
    list.pop_back();
    // Must come last: when the item is itself the last in the list, the line that updates the
    // moved item's slot has just written to it.
    item->_slot = -1;
}

void RenderSystem::AddRenderer(SpriteRenderer* r) {
    // The serial is given once and survives removal, so a renderer that is switched off and on
    // returns to its old place among pictures with equal sorting keys.
    if (r->_serial == 0) r->_serial = _nextSerial++;
    Link(_renderers, r);
    r->_system = this;
    _itemsDirty = true;
}
void RenderSystem::RemoveRenderer(SpriteRenderer* r) {
    Unlink(_renderers, r);
    r->_system = nullptr;
    // Unlink may have moved another renderer to a new slot, and the sorted items refer to slots,
    // so they have to be rebuilt before the next draw.
    _itemsDirty = true;
}

void RenderSystem::AddParticles(ParticleSystem* p) {
    // Takes serials from the same counter as the renderers, so creation order also decides between
    // a sprite and an effect with equal sorting keys.
    if (p->_serial == 0) p->_serial = _nextSerial++;
    Link(_particleSystems, p);
    _itemsDirty = true;
}
void RenderSystem::RemoveParticles(ParticleSystem* p) {
    Unlink(_particleSystems, p);
    _itemsDirty = true;
}

// Rebuilds the drawing list from both registries. Clearing the vector keeps its memory, so a
// rebuild allocates only when the number of items outgrows it.
void RenderSystem::SortIfNeeded() {
    if (!_itemsDirty) return;
    _itemsDirty = false;
    _items.clear();
    for (size_t i = 0; i < _renderers.size(); ++i) {
        const SpriteRenderer* r = _renderers[i];
        _items.push_back({SortKey(r->_sortingLayer, r->_sortingOrder),
                          static_cast<uint32_t>(r->_serial), static_cast<int32_t>(i)});
    }
    for (size_t i = 0; i < _particleSystems.size(); ++i) {
        const ParticleSystem* p = _particleSystems[i];
        // Particle slots are stored as negative numbers, shifted by one so that slot 0 differs
        // from renderer 0: slot 0 becomes -1 and slot 2 becomes -3. Render reverses this with
        // -index - 1.
        _items.push_back({SortKey(p->_settings.sortingLayer, p->_settings.sortingOrder),
                          static_cast<uint32_t>(p->_serial), -static_cast<int32_t>(i) - 1});
    }
    // The serial makes every key unique, so equal keys keep their creation order.
    std::sort(_items.begin(), _items.end());
}

void RenderSystem::AddCamera(Camera* c) {
    if (std::find(_cameras.begin(), _cameras.end(), c) == _cameras.end()) _cameras.push_back(c);
}
void RenderSystem::RemoveCamera(Camera* c) {
    std::erase(_cameras, c);
}

// --- drawing ----------------------------------------------------------------------------------

void RenderSystem::OnPhase(World&, FramePhase phase) {
    if (phase == FramePhase::Draw) Render();
}

void RenderSystem::Render() {
    // Reset before the early return, so a skipped frame reports zeros rather than the counts of an
    // older one.
    _stats = {};
    if (!_device || !_device->ShowsFrames()) return;
    // Has to run before the first texture request of the frame: it advances the frame number that
    // marks textures as used and forgets ids lost in a device reset.
    _sprites.BeginFrame();
    const Rect vp = Viewport();
    _device->BeginFrame(_bars);
    Camera* cam = MainCamera();
    // The device is cleared to the bar colour, so the background is a plain quad without a texture
    // that covers just the viewport.
    Quad back;
    back.center = vp.Center();
    back.size = {vp.w, vp.h};
    back.color = cam ? cam->BackgroundColor() : _clear;
    _device->Draw(back);

    if (cam) {
        // No clip for the world: culling keeps the work down and the bars, drawn last, cover
        // whatever reaches past the viewport.
        const Rect view = cam->VisibleRect(vp);
        SortIfNeeded();
        SpriteRenderer::Placement p;
        for (const Item& it : _items) {
            if (it.index < 0) {
                const ParticleSystem& ps = *_particleSystems[static_cast<size_t>(-it.index - 1)];
                if (!ps._particles.empty()) DrawParticles(ps, *cam, vp, view);
                continue;
            }
            const SpriteRenderer& r = *_renderers[static_cast<size_t>(it.index)];
            // A renderer that has no placement is passed over without being counted as culled.
            if (!r.Place(p)) continue;
            if (!SpriteRenderer::BoundsOf(p).Overlaps(view)) {
                ++_stats.culled;
                continue;
            }
            DrawRenderer(r, p, *cam, vp);
        }
    }

    DrawOverlays();
    // An overlay may leave its clip set, which would cut off the bars.
    _device->SetClip({});
    DrawBars(vp);
    _device->EndFrame();
}

void RenderSystem::DrawRenderer(const SpriteRenderer& r, const SpriteRenderer::Placement& p,
                                const Camera& cam, const Rect& vp) {
    const Material& m = r._material ? *r._material : _materials.Default();
    const float ppu = cam.PixelsPerUnit(vp);
    Quad q;
    q.center = cam.WorldToScreen(p.center, vp);
    q.size = p.size * ppu;
    q.rotation = -p.rotation;  // counter-clockwise in a y-up world is clockwise-negative on screen
    q.flipX = p.flipX;
    q.flipY = p.flipY;
    // The size the picture would have at object scale 1. A picture 100 pixels wide at that scale
    // requests 100 pixels while it grows from 10 to 100, and 200 once it is scaled to 2.
    const Vec2 unscaled = r._size.value_or(r._sprite->WorldSize()) * ppu;
    q.texture = _sprites.TextureFor(
        *r._sprite, {std::max(q.size.x, unscaled.x), std::max(q.size.y, unscaled.y)}, m.flat);
    if (q.texture) {
        q.color = m.Shade(r._color, _materials);
        q.blend = m.blend;
    } else {
        // The texture id is empty here, so the device draws a plain quad in this colour with the
        // default blend mode.
        q.color = kMissingColor;
    }
    _device->Draw(q);
    ++_stats.sprites;
}

// Draws one effect with a single quad that is reused: texture and blend mode are set once, while
// position, size and colour change per particle.
void RenderSystem::DrawParticles(const ParticleSystem& ps, const Camera& cam, const Rect& vp,
                                 const Rect& view) {
    const ParticleSettings& s = ps._settings;
    const Material& m = s.material ? *s.material : _materials.Default();
    Quad q;
    q.blend = m.blend;
    // Stays 1 without a sprite, which makes the particles squares.
    float aspect = 1;
    const float ppu = cam.PixelsPerUnit(vp);
    if (s.sprite) {
        const Vec2 px = s.sprite->PixelSize();
        aspect = px.x / px.y;
        // One raster for the whole effect, at the largest size a particle reaches.
        const float biggest = std::max(s.startSize, s.endSize) * ppu;
        q.texture = _sprites.TextureFor(*s.sprite, {biggest * aspect, biggest}, m.flat);
        // Art that cannot be rasterised leaves plain squares, still visible.
    }
    for (const auto& p : ps._particles) {
        // Age as a fraction of the lifetime, from 0 to 1, drives both size and colour. With sizes
        // 0.2 to 0.6, a lifetime of 2 and an age of 0.5, t is 0.25 and the size 0.3.
        const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        const float size = s.startSize + (s.endSize - s.startSize) * t;
        const Vec2 at = ps.WorldPosition(p);
        // A particle's size is its height in world units; the width follows from the picture's
        // aspect.
        const Vec2 half{size * aspect / 2, size / 2};
        if (!view.Overlaps({at.x - half.x, at.y - half.y, 2 * half.x, 2 * half.y})) {
            ++_stats.culled;
            continue;
        }
        q.center = cam.WorldToScreen(at, vp);
        q.size = Vec2{size * aspect, size} * ppu;
        q.color = m.Shade(Color::Lerp(s.startColor, s.endColor, t), _materials);
        _device->Draw(q);
        ++_stats.particles;
    }
}

// Covers the four strips around the viewport. Left and right take the full height, top and bottom
// just the viewport's width, so the strips do not overlap. For a 1920x1080 viewport at x = 320 in
// a 2560x1080 window, the side bars are 320 wide and the other two have no height.
void RenderSystem::DrawBars(const Rect& vp) {
    const Vec2 s = ScreenSize();
    Quad bar;
    bar.color = _bars;
    // Takes a top-left corner and converts it to the centre a Quad expects; strips without area
    // are not drawn.
    auto fill = [&](float x, float y, float w, float h) {
        if (w <= 0 || h <= 0) return;
        bar.center = {x + w / 2, y + h / 2};
        bar.size = {w, h};
        _device->Draw(bar);
    };
    fill(0, 0, vp.x, s.y);                             // left
    fill(vp.x + vp.w, 0, s.x - vp.x - vp.w, s.y);      // right
    fill(vp.x, 0, vp.w, vp.y);                         // top
    fill(vp.x, vp.y + vp.h, vp.w, s.y - vp.y - vp.h);  // bottom
}

}  // namespace sg::platform
