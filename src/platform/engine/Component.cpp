// Component life points and routine ownership.
#include "platform/engine/Component.h"

#include "platform/engine/World.h"

namespace sg::platform {

Component::~Component() = default;

World& Component::GetWorld() const {
    return _owner->GetWorld();
}
Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

void Component::Update() {
    _noUpdate = true;
}

bool Component::IsActiveAndEnabled() const {
    // The owner pointer is tested before it is dereferenced, so an unattached component reports
    // false.
    return _enabled && !_destroyed && _owner && _owner->ActiveInHierarchy() && _owner->_initialized;
}

void Component::SetEnabled(bool enabled) {
    // Setting the current value again neither marks the tree changed nor refreshes activation.
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_owner) _owner->MarkTreeChanged();
    // Until the owner is initialized, only the flag and the tree mark change here.
    if (_owner && _owner->_initialized) _owner->RefreshActivation();
}

void Component::MarkTreeChanged() {
    if (_owner) _owner->MarkTreeChanged();
}

void Component::StartRoutine(Routine routine) {
    // Passing this check also proves there is an owner, which GetWorld dereferences without a
    // test.
    if (!IsActiveAndEnabled() || !routine.Valid()) return;
    GetWorld().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    // GetWorld needs an owner, so an unattached component does nothing here.
    if (_owner) GetWorld().StopRoutines(*this);
}

int Component::RunningRoutines() const {
    return _owner ? GetWorld().CountRoutines(*this) : 0;
}

}  // namespace sg::platform
