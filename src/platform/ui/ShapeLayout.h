// A canvas's controls laid out for the screen's shape: one placement for landscape screens and
// one for portrait ones, and room kept for the screen's unsafe edges.
//
// Each control registered with Add keeps two placements (anchors, pivot, anchored position,
// size). Every frame the component looks at its canvas: on a screen taller than wide the
// portrait placements apply, otherwise the landscape ones, and a grid registered with AddGrid
// switches its constraint the same way, as a scroll view registered with AddScroll switches
// its axes. Only a change of shape or of the safe insets moves
// anything, so a frame of the same screen costs a comparison.
//
// Safe insets: a control anchored to an edge keeps clear of that edge by the inset, in canvas
// units, and a control stretched to an edge stops the inset short of it. Without insets from the
// platform (SetSafeInsets; a phone backend reports its notch and rounded corners there) the layout
// keeps the allowance phones need: on a landscape screen wider than 2:1 (the 19.5:9 and 20:9
// phones, where a camera cut-out sits at a short side) 4 % of the width at the left and right; on a
// portrait screen taller than 1:2, 4 % of the height at the top and bottom. A 21:9 monitor counts
// as wide too and gives up the same 4 % at its sides; a 16:9 screen keeps its edges.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/GridLayoutGroup.h"

namespace sg::platform {

class Canvas;
class RectTransform;
class ScrollRect;

class ShapeLayout : public Component {
public:
    struct Placement {
        Vec2 anchorMin{0.5f, 0.5f};
        Vec2 anchorMax{0.5f, 0.5f};
        Vec2 pivot{0.5f, 0.5f};
        Vec2 anchoredPosition{};
        Vec2 sizeDelta{100, 100};
        /// A placement at one anchor point.
        static Placement At(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
            return {anchor, anchor, pivot, position, size};
        }
        /// A placement between two anchors: its lower left corner `offsetMin` from the lower
        /// left anchor, its upper right corner `offsetMax` from the upper right one.
        static Placement Span(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
            const Vec2 size = offsetMax - offsetMin;
            return {anchorMin, anchorMax, {0.5f, 0.5f}, offsetMin + size * 0.5f, size};
        }
        /// The placement `rect` has now.
        static Placement Of(const RectTransform& rect);
    };
    struct Insets {
        float left = 0, right = 0, bottom = 0, top = 0;
    };

    /// `portrait` defaults to the landscape placement.
    void Add(RectTransform& rect, Placement landscape, std::optional<Placement> portrait = {});
    /// The same for a control placed inside another one (a label on a panel): its edges are
    /// its parent's, not the screen's, so no inset moves it.
    void AddInside(RectTransform& rect, Placement landscape,
                   std::optional<Placement> portrait = {});
    void AddGrid(GridLayoutGroup& grid, GridConstraint landscape, int landscapeCount,
                 GridConstraint portrait, int portraitCount);
    /// Which ways a scroll view scrolls on each shape (a row across a wide screen, a column down
    /// a tall one). Nothing else of the view changes.
    struct ScrollAxes {
        bool horizontal = true, vertical = true;
    };
    void AddScroll(ScrollRect& scroll, ScrollAxes landscape, ScrollAxes portrait);
    /// Insets reported by the platform, in screen pixels; nullopt goes back to the allowance.
    void SetSafeInsets(std::optional<Insets> pixels) {
        _platformInsets = pixels;
        _applied = false;
    }

    bool IsPortrait() const { return _portrait; }
    /// The insets in force, in canvas units.
    Insets SafeInsets() const { return _insets; }
    /// The allowance for a screen of `width` x `height` pixels (see above), in pixels.
    static Insets AllowanceFor(float width, float height);

    /// Applies the placements for the canvas's screen now.
    void Apply();

protected:
    void Start() override;
    void Update() override;

private:
    struct Control {
        Ref<RectTransform> rect;
        Placement landscape, portrait;
        bool atScreenEdges = true;
    };
    struct Grid {
        Ref<GridLayoutGroup> grid;
        GridConstraint landscape, portrait;
        int landscapeCount, portraitCount;
    };
    struct Scroll {
        Ref<ScrollRect> scroll;
        ScrollAxes landscape, portrait;
    };
    void Place(RectTransform& rect, const Placement& placement, bool atScreenEdges) const;

    std::vector<Control> _controls;
    std::vector<Grid> _grids;
    std::vector<Scroll> _scrolls;
    std::optional<Insets> _platformInsets;
    Insets _insets{};
    bool _portrait = false;
    bool _applied = false;
    Rect _screen{};
};

}  // namespace sg::platform
