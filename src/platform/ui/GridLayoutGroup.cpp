// GridLayoutGroup: cell arithmetic.
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace sg::platform {

// FixedRowCount rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns. The setter keeps
// _count at 1 or more, so the division has no zero divisor.
int GridLayoutGroup::ColumnCount(int n) const {
    switch (_constraint) {
        case GridConstraint::FixedColumnCount:
            return _count;
        case GridConstraint::FixedRowCount:
            return std::max(1, (n + _count - 1) / _count);
        case GridConstraint::Flexible:
        default: {
            // N columns have only N - 1 gaps, so one extra spacing is added to the width before
            // dividing. Width 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns;
            // the 0.001 keeps rounding from losing the last one.
            const float step = _cell.x + _spacing.x;
            const int fit =
                step > 0
                    ? static_cast<int>(std::floor((InnerSize().x + _spacing.x + 0.001f) / step))
                    : 1;
            return std::max(1, std::min(fit, std::max(n, 1)));
        }
    }
}

Vec2 GridLayoutGroup::PreferredSize() const {
    const int n = static_cast<int>(LayoutChildren().size());
    // A fixed column count may exceed the children; unused columns must not widen the preferred
    // size.
    const int cols = std::max(1, std::min(ColumnCount(n), std::max(n, 1)));
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const int usedCols = n == 0 ? 0 : cols;
    auto extent = [](int count, float cell, float gap) {
        return count == 0 ? 0.f
                          : static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap;
    };
    return {_padding.left + _padding.right + extent(usedCols, _cell.x, _spacing.x),
            _padding.top + _padding.bottom + extent(rows, _cell.y, _spacing.y)};
}

void GridLayoutGroup::ArrangeChildren() {
    const auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const int cols = ColumnCount(n);
    // Only the aligned block shrinks to the used columns; the row and column indices below still
    // divide by cols.
    const int usedCols = std::min(cols, n);
    const int rows = (n + cols - 1) / cols;
    const Vec2 block{
        static_cast<float>(usedCols) * _cell.x + static_cast<float>(usedCols - 1) * _spacing.x,
        static_cast<float>(rows) * _cell.y + static_cast<float>(rows - 1) * _spacing.y};
    const Vec2 inner = InnerSize();
    const Vec2 f = AnchorFactors(_alignment);
    // The factor shares out the spare room: 0 leaves the block at the left padding, 1 pushes it
    // against the right one.
    const float x0 = _padding.left + (inner.x - block.x) * f.x;
    const float y0 = _padding.top + (inner.y - block.y) * f.y;
    for (int i = 0; i < n; ++i) {
        const int row = i / cols, col = i % cols;
        PlaceChild(*children[static_cast<size_t>(i)],
                   x0 + static_cast<float>(col) * (_cell.x + _spacing.x),
                   y0 + static_cast<float>(row) * (_cell.y + _spacing.y), _cell);
    }
}

}  // namespace sg::platform
