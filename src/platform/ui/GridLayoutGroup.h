// GridLayoutGroup: children in cells of one size, filled row by row from the upper-left corner.
// The column count is fixed (FixedColumnCount), follows from a fixed row count, or fits as many
// columns as the width allows (Flexible). The block of cells is aligned by ChildAlignment.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace sg::platform {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 CellSize() const { return _cell; }
    void SetCellSize(Vec2 s) {
        _cell = s;
        MarkTreeChanged();
    }
    Vec2 Spacing() const { return _spacing; }
    void SetSpacing(Vec2 s) {
        _spacing = s;
        MarkTreeChanged();
    }
    GridConstraint Constraint() const { return _constraint; }
    void SetConstraint(GridConstraint c) {
        _constraint = c;
        MarkTreeChanged();
    }
    int ConstraintCount() const { return _count; }
    void SetConstraintCount(int n) {
        _count = n < 1 ? 1 : n;
        MarkTreeChanged();
    }

    /// Columns used for `childCount` children at the current width.
    int ColumnCount(int childCount) const;

    Vec2 PreferredSize() const override;
    void ArrangeChildren() override;

private:
    Vec2 _cell{100, 100};
    Vec2 _spacing{};
    GridConstraint _constraint = GridConstraint::Flexible;
    int _count = 2;
};

}  // namespace sg::platform
