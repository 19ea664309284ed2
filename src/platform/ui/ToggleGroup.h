// ToggleGroup: at most one of its toggles is on; turning one on turns the others off. Without
// allowSwitchOff the one that is on cannot be clicked off.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { _allowSwitchOff = on; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t);
    std::vector<Ref<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};

}  // namespace sg::platform
