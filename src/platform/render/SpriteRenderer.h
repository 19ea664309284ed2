// Draws one sprite at its object's transform: colour, mirroring, sorting and material.
//
// Sorting: pictures are drawn by sorting layer, then order in layer (both ascending: higher
// draws on top), then creation order. The picture sits on the object's pivot point; mirroring
// flips it about the pivot, as does a negative scale. A size override stretches the picture to
// that many world units (before the object's scale).
#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteTarget.h"

namespace sg::platform {

class RenderSystem;

class SpriteRenderer : public Component, public ISpriteTarget {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* sprite) : _sprite(sprite) {}

    const Sprite* GetSprite() const { return _sprite; }
    /// nullptr shows nothing.
    void SetSprite(const Sprite* sprite) { _sprite = sprite; }
    /// Looks the name up in the render system's sprite library. A picture that cannot be
    /// loaded shows the library's magenta fallback box (and is logged once); an empty name
    /// shows nothing.
    void SetSpriteName(std::string_view name) override;

    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool f) { _flipX = f; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool f) { _flipY = f; }

    int SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    /// The material, or nullptr for the render system's "Default".
    const Material* GetMaterial() const { return _material; }
    void SetMaterial(const Material* m) { _material = m; }
    /// By name from the render system's material library; an unknown name gives "Default".
    void SetMaterial(std::string_view name);

    std::optional<Vec2> SizeOverride() const { return _size; }
    void SetSizeOverride(std::optional<Vec2> size) { _size = size; }
    /// Drawn size in world units, the object's scale included (0, 0 without a sprite).
    Vec2 WorldSize() const;
    /// World-space box around the drawn picture (rotation included).
    Rect WorldBounds() const;

    /// Creation order among renderers (the order they first became active), the last
    /// sorting key.
    uint64_t Serial() const { return _serial; }

    /// Where the picture lands in the world this frame.
    struct Placement {
        Vec2 center{};
        Vec2 size{};
        float rotation = 0;  // degrees, counter-clockwise
        bool flipX = false;
        bool flipY = false;
    };
    /// False when there is nothing to draw (no sprite, zero or non-finite size or position).
    bool Place(Placement& out) const;
    /// World-space box around a placed picture (rotation included).
    static Rect BoundsOf(const Placement& p);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    const Sprite* _sprite = nullptr;
    const Material* _material = nullptr;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    int _sortingLayer = 0;
    int _sortingOrder = 0;
    std::optional<Vec2> _size;
    uint64_t _serial = 0;
    int _slot = -1;                   // index in the render system's list while registered
    RenderSystem* _system = nullptr;  // while registered: told when the sorting keys change
};

}  // namespace sg::platform
