// The launch scene's watch over the player's data: waits until the save service holds it.
#pragma once

#include "platform/engine/Component.h"

namespace sg {

class ISaveService;

/// On its first frame (and on PreloadStart) it looks for the save service's UserDataSnapshot;
/// while there is none it checks again every frame. Beside the wait a timer of
/// LOADING_END_AFTER_DELAY_SECOND runs; the launch flow itself never depends on it, so when it
/// runs out with the data still missing it only writes one line to the platform log, which is
/// what tells a slow start-up from a stuck one. The snapshot's arrival stops the timer.
class Bootstrapper : public platform::Component {
public:
    static constexpr float LOADING_END_AFTER_DELAY_SECOND = 10.0f;

    void Construct(ISaveService* saveService) { _saveService = saveService; }

    void PreloadStart();
    /// Called when the loading has ended; there is nothing left to do then.
    void LoadindEnded() {}

    /// Waiting for the player's data.
    bool IsWaiting() const { return _waiting; }
    /// The timer ran out before the data arrived.
    bool TimedOut() const { return _timedOut; }

protected:
    void Start() override { PreloadStart(); }
    void OnDisable() override { _waiting = false; }

private:
    platform::Routine WaitForSnapshotRoutine();
    bool HasSnapshot() const;

    ISaveService* _saveService = nullptr;
    bool _waiting = false;
    bool _timedOut = false;
};

}  // namespace sg
