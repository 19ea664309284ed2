// Collects, culls, sorts and draws the world's pictures, then the overlays and the bars.
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace sg::platform {

RenderSystem::RenderSystem() = default;

RenderSystem::RenderSystem(IRenderDevice* device, std::string spritesDirectory)
    : _sprites(std::move(spritesDirectory)) {
    SetDevice(device);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetDevice(IRenderDevice* device) {
    _device = device;
    _sprites.SetDevice(device);
}

Camera* RenderSystem::MainCamera() const {
    for (Camera* c : _cameras)
        if (c->IsMain()) return c;
    return _cameras.empty() ? nullptr : _cameras.front();
}

Vec2 RenderSystem::ScreenSize() const {
    if (!_device) return {static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight)};
    return {static_cast<float>(_device->Width()), static_cast<float>(_device->Height())};
}

Rect RenderSystem::ViewportFor(int width, int height, float aspect) {
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    if (aspect <= 0) return {0, 0, w, h};
    // Whole pixels so the bars and the picture meet without a seam.
    if (w / h > aspect) {
        const float vw = std::round(h * aspect);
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
    const int handle = _nextOverlay++;
    Overlay o{order, handle, std::move(draw)};
    auto at = std::upper_bound(_overlays.begin(), _overlays.end(), o,
                               [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    _overlays.insert(at, std::move(o));
    return handle;
}

void RenderSystem::RemoveOverlay(int handle) {
    std::erase_if(_overlays, [&](const Overlay& o) { return o.handle == handle; });
}

// --- registration -----------------------------------------------------------------------------

template <class T>
void RenderSystem::Link(std::vector<T*>& list, T* item) {
    if (item->_slot >= 0) return;
    item->_slot = static_cast<int>(list.size());
    list.push_back(item);
}
template <class T>
void RenderSystem::Unlink(std::vector<T*>& list, T* item) {
    const int slot = item->_slot;
    if (slot < 0 || static_cast<size_t>(slot) >= list.size() || list[slot] != item) return;
    list[slot] = list.back();
    list[slot]->_slot = slot;
    list.pop_back();
    item->_slot = -1;
}

void RenderSystem::AddRenderer(SpriteRenderer* r) {
    if (r->_serial == 0) r->_serial = _nextSerial++;
    Link(_renderers, r);
}
void RenderSystem::RemoveRenderer(SpriteRenderer* r) { Unlink(_renderers, r); }

void RenderSystem::AddParticles(ParticleSystem* p) {
    if (p->_serial == 0) p->_serial = _nextSerial++;
    Link(_particleSystems, p);
}
void RenderSystem::RemoveParticles(ParticleSystem* p) { Unlink(_particleSystems, p); }

void RenderSystem::AddCamera(Camera* c) {
    if (std::find(_cameras.begin(), _cameras.end(), c) == _cameras.end()) _cameras.push_back(c);
}
void RenderSystem::RemoveCamera(Camera* c) { std::erase(_cameras, c); }

// --- drawing ----------------------------------------------------------------------------------

void RenderSystem::OnPhase(World&, FramePhase phase) {
    if (phase == FramePhase::Draw) Render();
}

void RenderSystem::Render() {
    _stats = {};
    if (!_device) return;
    const Rect vp = Viewport();
    _device->BeginFrame(_bars);
    Camera* cam = MainCamera();
    Quad back;
    back.center = vp.Center();
    back.size = {vp.w, vp.h};
    back.color = cam ? cam->BackgroundColor() : _clear;
    _device->Draw(back);

    if (cam) {
        // No clip for the world: culling keeps the work down and the bars, drawn last, cover
        // whatever reaches past the viewport.
        const Rect view = cam->VisibleRect(vp);
        _items.clear();
        for (size_t i = 0; i < _renderers.size(); ++i) {
            const SpriteRenderer* r = _renderers[i];
            if (!r->_sprite) continue;
            if (!r->WorldBounds().Overlaps(view)) {
                ++_stats.culled;
                continue;
            }
            _items.push_back({r->_sortingLayer, r->_sortingOrder, r->_serial, static_cast<int>(i)});
        }
        for (size_t i = 0; i < _particleSystems.size(); ++i) {
            const ParticleSystem* p = _particleSystems[i];
            if (p->_particles.empty()) continue;
            _items.push_back({p->_settings.sortingLayer, p->_settings.sortingOrder, p->_serial,
                              -static_cast<int>(i) - 1});
        }
        std::sort(_items.begin(), _items.end());
        for (const Item& it : _items) {
            if (it.index >= 0)
                DrawRenderer(*_renderers[static_cast<size_t>(it.index)], *cam, vp, view);
            else
                DrawParticles(*_particleSystems[static_cast<size_t>(-it.index - 1)], *cam, vp, view);
        }
    }

    // Overlays may add or remove overlays while drawing; walk a snapshot of the handles.
    _overlayHandles.clear();
    for (auto& o : _overlays) _overlayHandles.push_back(o.handle);
    for (int h : _overlayHandles) {
        auto it = std::find_if(_overlays.begin(), _overlays.end(),
                               [&](const Overlay& o) { return o.handle == h; });
        if (it == _overlays.end()) continue;
        OverlayDrawer draw = it->draw;  // the drawer may remove itself
        if (draw) draw(*_device);
    }
    _device->SetClip({});
    DrawBars(vp);
    _device->EndFrame();
}

void RenderSystem::DrawRenderer(const SpriteRenderer& r, const Camera& cam, const Rect& vp,
                                const Rect&) {
    SpriteRenderer::Placement p;
    if (!r.Place(p)) return;
    const Material& m = r._material ? *r._material : _materials.Default();
    Quad q;
    q.texture = _sprites.Texture(*r._sprite, m.flat);
    q.center = cam.WorldToScreen(p.center, vp);
    q.size = p.size * cam.PixelsPerUnit(vp);
    q.rotation = -p.rotation;  // counter-clockwise in a y-up world is clockwise-negative on screen
    q.color = m.Shade(r._color, _materials);
    q.flipX = p.flipX;
    q.flipY = p.flipY;
    q.blend = m.blend;
    if (!q.texture) return;
    _device->Draw(q);
    ++_stats.sprites;
}

void RenderSystem::DrawParticles(const ParticleSystem& ps, const Camera& cam, const Rect& vp,
                                 const Rect& view) {
    const ParticleSettings& s = ps._settings;
    const Material& m = s.material ? *s.material : _materials.Default();
    Quad q;
    q.blend = m.blend;
    float aspect = 1;
    if (s.sprite) {
        q.texture = _sprites.Texture(*s.sprite, m.flat);
        if (!q.texture) return;
        const Vec2 px = s.sprite->PixelSize();
        aspect = px.x / px.y;
    }
    const float ppu = cam.PixelsPerUnit(vp);
    for (const auto& p : ps._particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        const float size = s.startSize + (s.endSize - s.startSize) * t;
        const Vec2 at = ps.WorldPosition(p);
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

void RenderSystem::DrawBars(const Rect& vp) {
    const Vec2 s = ScreenSize();
    Quad bar;
    bar.color = _bars;
    auto fill = [&](float x, float y, float w, float h) {
        if (w <= 0 || h <= 0) return;
        bar.center = {x + w / 2, y + h / 2};
        bar.size = {w, h};
        _device->Draw(bar);
    };
    fill(0, 0, vp.x, s.y);                                  // left
    fill(vp.x + vp.w, 0, s.x - vp.x - vp.w, s.y);           // right
    fill(vp.x, 0, vp.w, vp.y);                              // top
    fill(vp.x, vp.y + vp.h, vp.w, s.y - vp.y - vp.h);       // bottom
}

}  // namespace sg::platform
