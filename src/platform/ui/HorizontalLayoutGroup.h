// HorizontalLayoutGroup: children side by side, left to right.
#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace sg::platform {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace sg::platform
