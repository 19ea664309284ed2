// LayoutElement: per-child overrides for layout groups: leave the child out of the layout, or
// give it a preferred size other than its current rect size.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace sg::platform {

class LayoutElement : public Component {
public:
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool on) {
        _ignoreLayout = on;
        MarkTreeChanged();
    }
    /// Negative components mean "use the rect's current size".
    Vec2 PreferredSize() const { return _preferred; }
    void SetPreferredSize(Vec2 s) {
        _preferred = s;
        MarkTreeChanged();
    }

private:
    bool _ignoreLayout = false;
    Vec2 _preferred{-1, -1};
};

}  // namespace sg::platform
