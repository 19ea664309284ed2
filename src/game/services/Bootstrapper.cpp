// The wait for the player's data and its timer.
#include "services/Bootstrapper.h"

#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "services/ISaveService.h"

namespace sg {

// Polls the save service once per frame until it holds a snapshot; one flag prevents a second
// wait, the other limits the late-data message to one per wait.
bool Bootstrapper::HasSnapshot() const {
    return _saveService && _saveService->UserDataSnapshot().has_value();
}

void Bootstrapper::PreloadStart() {
    if (_waiting || HasSnapshot()) return;
    _waiting = true;
    _timedOut = false;
    StartRoutine(WaitForSnapshotRoutine());
}

platform::Routine Bootstrapper::WaitForSnapshotRoutine() {
    const double timerEnd = GetWorld().GetTime().time + LOADING_END_AFTER_DELAY_SECOND;
    while (!HasSnapshot()) {
        if (!_timedOut && GetWorld().GetTime().time >= timerEnd) {
            _timedOut = true;
            platform::PlatformLog::Error(
                "launch: the player's data has not arrived after 10 s; still waiting");
        }
        co_await platform::NextFrame{};
    }
    // _timedOut is left alone, so TimedOut() still tells of a late arrival until PreloadStart
    // begins another wait.
    _waiting = false;
}

}  // namespace sg
