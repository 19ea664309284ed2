// World pictures that keep the main camera's view covered whatever the screen's shape.
//
// A ViewFill on an object with a SpriteRenderer pins chosen edges of the picture to the edges of
// the main camera's visible rect (a little past them, by `margin` world units), every frame: a
// full-screen wash pins all four; a sky pins its left and right edges, so it widens with a wide
// screen and keeps its own height; a strip of ground pins left, right and bottom, so it reaches
// the bottom of a tall screen. Unpinned edges stay where the picture was when it started (its
// place and size then, with the size override if it had one). The picture's pivot is taken to be
// its middle and its object's scale 1, as full-screen pictures are drawn.
//
// Mirrored sides (SetMirroredSides): instead of stretching, the picture gets a mirror copy at its
// left and right, so drawn scenery wider screens would otherwise cut off continues without a seam
// (the copy's edge is the picture's own edge, mirrored). The copies follow the picture's sprite,
// colour, material, sorting and size every frame; a 16:9 view never sees them (they are culled).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace sg::platform {

class SpriteRenderer;

class ViewFill : public Component {
public:
    struct Edges {
        bool left = false, right = false, bottom = false, top = false;
    };
    static constexpr Edges kAll{true, true, true, true};
    static constexpr Edges kSides{true, true, false, false};

    void SetEdges(Edges edges, float margin = 0.1f) {
        _edges = edges;
        _margin = margin;
    }
    /// Adds the two mirror copies (see above); edges may be pinned as well.
    void SetMirroredSides(bool mirrored) { _mirrored = mirrored; }

    /// The rect the picture covers now (world units, lower-left corner).
    Rect Covered() const { return _covered; }

protected:
    void Start() override;
    void Update() override;

private:
    void Fit();
    void FollowMirrors();

    Edges _edges{};
    float _margin = 0.1f;
    bool _mirrored = false;
    bool _started = false;
    Rect _own{};  // the picture's place and size when it started
    Rect _covered{};
    Ref<SpriteRenderer> _renderer;
    Ref<SpriteRenderer> _mirrors[2];
};

}  // namespace sg::platform
