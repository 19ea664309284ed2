// LayoutGroup: base of the components that place their children (grid, rows). The canvas
// system runs every enabled group each frame: first FitToContent (children before parents),
// then ArrangeChildren (parents before children).
//
// Arranged children get their anchors set to the parent's top-left corner (as the common engine
// drives them) and their anchoredPosition from the layout; their pivot is kept. Inactive
// children and children with LayoutElement::IgnoreLayout are skipped. With SetFitToContent the
// group also resizes its own rect to its preferred size on that axis (a content size fitter,
// used for scroll view contents).
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/TextAnchor.h"

namespace sg::platform {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding GetPadding() const { return _padding; }
    void SetPadding(Padding p) {
        _padding = p;
        MarkTreeChanged();
    }
    TextAnchor ChildAlignment() const { return _alignment; }
    void SetChildAlignment(TextAnchor a) {
        _alignment = a;
        MarkTreeChanged();
    }
    void SetFitToContent(bool horizontal, bool vertical) {
        _fitX = horizontal;
        _fitY = vertical;
        MarkTreeChanged();
    }

    /// Size the children need, padding included, in canvas units.
    virtual Vec2 PreferredSize() const = 0;
    /// Places the children inside this object's rect.
    virtual void ArrangeChildren() = 0;
    /// Resizes this rect to the preferred size on the axes chosen by SetFitToContent.
    void FitToContent();

protected:
    /// The children the layout places, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    /// Preferred size of one child: its LayoutElement's, else its current size.
    static Vec2 ChildSize(const RectTransform& child);
    /// Puts `child` with its rect's top-left corner at (x, y) measured from this rect's top-left
    /// corner (y down), with the given size.
    void PlaceChild(RectTransform& child, float x, float y, Vec2 size) const;
    /// Inner size of this rect (padding removed).
    Vec2 InnerSize() const;

    Padding _padding;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _fitX = false, _fitY = false;
};

}  // namespace sg::platform
