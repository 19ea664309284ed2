// A timed overlay: shown for a set time, then it hides itself.
#pragma once

#include "core/Notification.h"
#include "platform/engine/Component.h"

namespace sg {

/// Each time its object becomes active the window opens: it raises WindowOpened and starts a
/// timer of `_loadingTime` seconds of game time, after which Deactivate() hides the object and
/// raises WindowClosed. Hiding the object some other way stops the timer without WindowClosed;
/// showing it again starts a fresh timer.
class LoadingWindow : public platform::Component {
public:
    Notification<> WindowOpened;
    Notification<> WindowClosed;

    float LoadingTime() const { return _loadingTime; }
    void SetLoadingTime(float seconds) { _loadingTime = seconds; }

    /// Shows the window and (re)starts its timer.
    void Activate();
    /// Hides the window and raises WindowClosed.
    void Deactivate();

protected:
    void OnEnable() override { Activate(); }

private:
    platform::Routine CloseAfterLoadingTime();

    float _loadingTime = 1;
};

}  // namespace sg
