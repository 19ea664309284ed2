// The renderer: in the Draw phase it draws every active sprite renderer and particle system
// seen by the main camera, sorted, and then the overlays (the UI canvas) through the render
// device.
//
// Viewport and letterboxing: with a reference aspect (16:9 unless SetReferenceAspect changes it)
// the viewport of each frame is the largest rectangle of that aspect centred in the device's
// drawable area, and the rest is covered by bars in the bar colour after everything else is
// drawn. With aspect 0 the viewport is the whole drawable area and no bars are drawn: the game
// runs so (app/Platform), its camera framing and canvases fitting every screen shape. Screen
// coordinates are device pixels, y down, origin top-left of the window, the same as pointer
// events. The camera maps the world into Viewport(); an overlay reads Viewport() to place and
// scale its canvas (the UI canvas scales its 1920x1080 reference rectangle into it) and draws
// in the same screen pixels. Without a device the viewport is the reference size, so camera
// conversions still work headless.
//
// Frame: BeginFrame(bar colour) -> viewport filled with the main camera's background (or the
// clear colour when there is no camera) -> world pictures culled by the camera, sorted by
// (sorting layer, order in layer, creation order) -> overlays by ascending order (equal orders
// in the order they were added; the clip is lifted when each is called and reset after the
// last) -> bars -> EndFrame.
//
// Pictures are rasterised at their on-screen size (see SpriteLibrary), but never below their
// size at the object's scale 1, so a picture that pops in with a growing scale is rasterised
// once rather than at every size on the way. A picture the device cannot rasterise is drawn as
// a kMissingColor box in its place.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace sg::platform {

class RenderSystem : public WorldSystem {
public:
    static constexpr int kReferenceWidth = 1920;
    static constexpr int kReferenceHeight = 1080;
    static constexpr float kReferenceAspect = 16.f / 9.f;

    /// No device (or one that shows no frames): nothing is drawn until SetDevice.
    RenderSystem();
    explicit RenderSystem(IRenderDevice* device,
                          std::string spritesDirectory = SpriteLibrary::DefaultDirectory());
    ~RenderSystem() override;

    /// The device to draw on (not owned; may be swapped between frames, e.g. for a screenshot).
    void SetDevice(IRenderDevice* device);
    IRenderDevice* Device() const { return _device; }
    SpriteLibrary& Sprites() { return _sprites; }
    MaterialLibrary& Materials() { return _materials; }
    const MaterialLibrary& Materials() const { return _materials; }

    /// Sets a named value every material can read (e.g. "_GlobalDarkness" for night).
    void SetGlobalShaderValue(std::string_view name, float value) {
        _materials.SetGlobalShaderValue(name, value);
    }
    float GlobalShaderValue(std::string_view name) const {
        return _materials.GlobalShaderValue(name);
    }

    /// The first enabled camera marked main, else the first enabled camera, else nullptr.
    Camera* MainCamera() const;

    /// Fills the viewport when there is no camera (cameras use their background colour).
    void SetClearColor(Color c) { _clear = c; }
    Color ClearColor() const { return _clear; }
    void SetBarColor(Color c) { _bars = c; }
    /// Width / height the viewport keeps; 0 uses the whole drawable area.
    void SetReferenceAspect(float aspect) { _aspect = aspect > 0 ? aspect : 0; }
    float ReferenceAspect() const { return _aspect; }

    /// Drawable size in pixels (the reference size without a device).
    Vec2 ScreenSize() const;
    /// The letterboxed picture rectangle in screen pixels (x, y = top-left).
    Rect Viewport() const;
    /// The viewport for a drawable area of `width` x `height` and an aspect (0: whole area).
    static Rect ViewportFor(int width, int height, float aspect);

    using OverlayDrawer = std::function<void(IRenderDevice&)>;
    /// Registers a drawer called after the world, lower orders first; returns a handle. A
    /// drawer may add and remove overlays (itself included) while it draws: removed ones are
    /// not called again, added ones start with the next frame.
    int AddOverlay(int order, OverlayDrawer draw);
    void RemoveOverlay(int handle);

    /// Colour of the box drawn for a picture the device could not rasterise.
    static constexpr Color kMissingColor{1, 0, 1, 1};

    /// Draws one frame now (the Draw phase calls this; a screenshot calls it after SetDevice).
    void Render();

    /// Counters of the last frame.
    struct Stats {
        int sprites = 0;    // sprite renderers drawn
        int culled = 0;     // sprite renderers and particles outside the camera
        int particles = 0;  // particles drawn
    };
    const Stats& LastFrameStats() const { return _stats; }

    void OnPhase(World& world, FramePhase phase) override;

    // Registration, called by the components as they become active and inactive.
    void AddRenderer(SpriteRenderer* r);
    void RemoveRenderer(SpriteRenderer* r);
    void AddParticles(ParticleSystem* p);
    void RemoveParticles(ParticleSystem* p);
    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    /// A registered renderer or particle system changed its sorting layer or order.
    void SortingChanged() { _itemsDirty = true; }

private:
    /// One picture to draw, kept small so sorting thousands of them stays cheap.
    struct Item {
        uint64_t key;     // sorting layer, then order in layer, as one unsigned number
        uint32_t serial;  // creation order (wraps after four billion renderers, far past a session)
        int32_t index;    // >= 0: renderer slot; < 0: particle slot -(i + 1)
        bool operator<(const Item& o) const {
            return key != o.key ? key < o.key : serial < o.serial;
        }
    };
    static uint64_t SortKey(int layer, int order) {
        // Flipping the sign bits makes signed order match unsigned order.
        return (static_cast<uint64_t>(static_cast<uint32_t>(layer) ^ 0x80000000u) << 32) |
               (static_cast<uint32_t>(order) ^ 0x80000000u);
    }
    struct Overlay {
        int order;
        int handle;
        OverlayDrawer draw;
        bool removed = false;
    };

    void DrawRenderer(const SpriteRenderer& r, const SpriteRenderer::Placement& p,
                      const Camera& cam, const Rect& vp);
    void SortIfNeeded();
    void InsertOverlay(Overlay o);
    void DrawOverlays();
    void DrawParticles(const ParticleSystem& p, const Camera& cam, const Rect& vp,
                       const Rect& view);
    void DrawBars(const Rect& vp);
    template <class T>
    static void Link(std::vector<T*>& list, T* item);
    template <class T>
    static void Unlink(std::vector<T*>& list, T* item);

    IRenderDevice* _device = nullptr;
    SpriteLibrary _sprites;
    MaterialLibrary _materials;
    std::vector<SpriteRenderer*> _renderers;
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<Camera*> _cameras;
    // Every registered renderer and particle system in drawing order. Sorted again only when
    // one is added or removed or changes its sorting keys, so a steady scene sorts nothing and
    // a frame allocates nothing.
    std::vector<Item> _items;
    bool _itemsDirty = false;
    std::vector<Overlay> _overlays;
    std::vector<Overlay> _addedWhileDrawing;
    bool _drawingOverlays = false;
    int _nextOverlay = 1;
    uint64_t _nextSerial = 1;
    Color _clear{0.1f, 0.12f, 0.1f, 1};
    Color _bars = Color::Black();
    float _aspect = kReferenceAspect;
    Stats _stats;
};

}  // namespace sg::platform
