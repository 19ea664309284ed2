// VerticalLayoutGroup: children stacked top to bottom.
#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace sg::platform {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace sg::platform
