// Writes the records that did not reach the disk again, every few seconds while the game runs.
#pragma once

#include <chrono>

#include "platform/engine/World.h"
#include "services/SaveService.h"

namespace sg {

/// While the save service holds progress that is not on disk (a full disk, say), every
/// INTERVAL of real time it asks the service to write those records again; the first retry
/// after space has come back brings them to disk. Nothing happens while everything is saved.
/// It works on SaveService::Instance(), so it never outlives the service it drives.
class SaveWriteRetry final : public platform::WorldSystem {
public:
    static constexpr std::chrono::milliseconds INTERVAL{2000};

    void OnPhase(platform::World&, platform::FramePhase phase) override {
        if (phase != platform::FramePhase::Input) return;
        SaveService* save = SaveService::Instance();
        if (!save || !save->HasUnsavedProgress()) return;
        const auto now = std::chrono::steady_clock::now();
        if (!_waiting) {
            _waiting = true;
            _last = now;
            return;
        }
        if (now - _last < INTERVAL) return;
        _last = now;
        save->RetryFailedWrites();
    }

private:
    bool _waiting = false;
    std::chrono::steady_clock::time_point _last;
};

}  // namespace sg
