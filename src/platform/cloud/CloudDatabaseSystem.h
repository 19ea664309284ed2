// Hands the cloud database's outcomes to the game at the start of every frame.
#pragma once

#include "platform/cloud/ICloudDatabase.h"
#include "platform/engine/World.h"

namespace sg::platform {

// Pumps in the input phase, so a task that completes is seen by every component's Update and
// every routine of the same frame. The database must outlive the world's systems.
//
// With `settleEachFrame` it first lets the database finish everything asked of it so far, so
// whatever was started in one frame is answered in the next, however fast the disk is: headless
// runs step game time far faster than a disk answers, and must replay exactly from their seed.
class CloudDatabaseSystem final : public WorldSystem {
public:
    explicit CloudDatabaseSystem(ICloudDatabase& database, bool settleEachFrame = false)
        : _database(database), _settleEachFrame(settleEachFrame) {}

    void OnPhase(World&, FramePhase phase) override {
        if (phase != FramePhase::Input) return;
        if (_settleEachFrame) _database.Flush();
        _database.Pump();
    }
    [[nodiscard]] ICloudDatabase& Database() { return _database; }

private:
    ICloudDatabase& _database;
    bool _settleEachFrame;
};

}  // namespace sg::platform
