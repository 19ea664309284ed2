// Hands the cloud database's outcomes to the game at the start of every frame.
#pragma once

#include "platform/cloud/ICloudDatabase.h"
#include "platform/engine/World.h"

namespace sg::platform {

// Pumps in the input phase, so a task that completes is seen by every component's Update and
// every routine of the same frame. The database must outlive the world's systems.
class CloudDatabaseSystem final : public WorldSystem {
public:
    explicit CloudDatabaseSystem(ICloudDatabase& database) : _database(database) {}

    void OnPhase(World&, FramePhase phase) override {
        if (phase != FramePhase::Input) return;
        _database.Pump();
    }
    [[nodiscard]] ICloudDatabase& Database() { return _database; }

private:
    ICloudDatabase& _database;
};

}  // namespace sg::platform
