// HorizontalOrVerticalLayoutGroup: children in one row (or column) with spacing and padding.
//
// Each child takes a slot of its preferred size; with ChildForceExpand on the row's axis the
// spare room is shared equally between the slots, on the other axis the slot spans the inner
// size. With ChildControlSize the child is resized to its slot, otherwise it keeps its size and
// sits in its slot by ChildAlignment. The row as a whole is aligned by ChildAlignment too.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace sg::platform {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float s) {
        _spacing = s;
        MarkTreeChanged();
    }
    void SetChildControlSize(bool width, bool height) {
        _controlW = width;
        _controlH = height;
        MarkTreeChanged();
    }
    void SetChildForceExpand(bool width, bool height) {
        _expandW = width;
        _expandH = height;
        MarkTreeChanged();
    }

    Vec2 PreferredSize() const override;
    void ArrangeChildren() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
    float _spacing = 0;
    bool _controlW = false, _controlH = false;
    bool _expandW = false, _expandH = false;
};

}  // namespace sg::platform
