// Toggle and ToggleGroup: on/off state and the one-on rule.
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace sg::platform {

// Keeps each toggle's state, its graphic and its group's one-on rule in step. A toggle changes its
// own state through Set, which updates the flag and graphic, then has the group turn the others
// off, then raises its event. The group writes the flags of its toggles directly, so the check in
// Set that keeps the last one on does not hold it back.
void Toggle::SetGroup(ToggleGroup* group) {
    if (auto* old = _group.Get()) old->Unregister(this);
    _group = group;
    if (group) {
        group->Register(this);
        if (_isOn) group->NotifyToggleOn(this);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    _graphic = g;
    RefreshGraphic();
}

void Toggle::RefreshGraphic() {
    if (auto* g = _graphic.Get()) g->SetEnabled(_isOn);
}

// Only clicks and submits are held to the active and interactable checks; SetIsOn from code skips
// them.
void Toggle::Flip() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = _group.Get();
    if (!on && group && !group->AllowSwitchOff() && _isOn) {
        // The last one on in a strict group stays on.
        bool otherOn = false;
        for (auto* t : group->ActiveToggles()) otherOn |= t != this;
        if (!otherOn) return;
    }
    if (_isOn == on) return;
    _isOn = on;
    RefreshGraphic();
    // The others are switched off first, so their listeners hear false before this toggle's hear
    // true.
    if (on && group) group->NotifyToggleOn(this);
    if (notify) onValueChanged.Raise(on);
}

void Toggle::OnDestroy() {
    if (auto* g = _group.Get()) g->Unregister(this);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(_toggles.begin(), _toggles.end(), Ref<Toggle>(t)) == _toggles.end())
        _toggles.emplace_back(t);
}

// Also sweeps out references whose toggle is gone.
void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Iterate over a copy, because a listener may add or remove toggles of this group during the
    // loop.
    const auto toggles = _toggles;
    for (const auto& r : toggles) {
        Toggle* t = r.Get();
        if (t && t != on && t->_isOn) {
            t->_isOn = false;
            t->RefreshGraphic();
            t->onValueChanged.Raise(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : _toggles)
        if (r && r->IsOn()) out.push_back(r.Get());
    return out;
}

// Works even when the group does not allow switching off.
void ToggleGroup::SetAllTogglesOff() {
    const auto toggles = _toggles;
    for (const auto& r : toggles) {
        Toggle* t = r.Get();
        if (t && t->_isOn) {
            t->_isOn = false;
            t->RefreshGraphic();
            t->onValueChanged.Raise(false);
        }
    }
}

}  // namespace sg::platform
