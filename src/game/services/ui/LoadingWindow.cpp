// The timed overlay's open and close.
#include "services/ui/LoadingWindow.h"

#include "platform/engine/SceneObject.h"

namespace sg {

void LoadingWindow::Activate() {
    if (!Object().ActiveSelf()) {
        // Becoming active calls OnEnable, which comes back here with the object shown.
        Object().SetActive(true);
        return;
    }
    if (!IsActiveAndEnabled()) return;  // a hidden parent: the timer would be dropped anyway
    StopAllRoutines();
    StartRoutine(CloseAfterLoadingTime());
    WindowOpened.Raise();
}

void LoadingWindow::Deactivate() {
    Object().SetActive(false);
    WindowClosed.Raise();
}

platform::Routine LoadingWindow::CloseAfterLoadingTime() {
    co_await platform::WaitSeconds{_loadingTime};
    Deactivate();
}

}  // namespace sg
