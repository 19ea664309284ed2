// Brings a session that started on memory back to its files once they can be opened again.
#pragma once

#include <chrono>

#include "platform/engine/World.h"

namespace sg {
class SaveService;
}
namespace sg::platform {
class SqliteCloudDatabase;
class SqlitePreferenceStore;
}  // namespace sg::platform

namespace sg::app {

/// When the save file or the preference file could not be opened at start (a full disk, say),
/// the session plays on memory with what the files held. Every INTERVAL of the world's real time
/// (fixed steps in a headless run, so the same frames whatever the machine's speed) this asks
/// each store still on memory to open its file again; a store that manages it writes the
/// session's whole state there (see SqliteCloudDatabase::TryFileAgain and
/// SqlitePreferenceStore::TryFileAgain). Once both are on disk the save service is told, writes
/// its records once more, and this system has nothing left to do. A store that can never go
/// back (its file could not be read at start, so writing it would lose what it holds) is not
/// asked; nor is a hosted backend, which keeps its own local store.
class StorageRecovery final : public platform::WorldSystem {
public:
    static constexpr std::chrono::milliseconds INTERVAL{2000};

    /// `cloud` is null for a backend other than the local file.
    StorageRecovery(platform::SqliteCloudDatabase* cloud,
                    platform::SqlitePreferenceStore& preferences, SaveService& save);

    void OnPhase(platform::World& world, platform::FramePhase phase) override;
    /// One attempt now, for the end of the game: what is written after it lands in the files.
    void TryNow();
    [[nodiscard]] bool Done() const { return _done; }

private:
    [[nodiscard]] bool CloudOnDisk() const;

    platform::SqliteCloudDatabase* _cloud;
    platform::SqlitePreferenceStore& _preferences;
    SaveService& _save;
    bool _done = false;
    bool _started = false;
    double _last = 0;  // the world's real time of the last attempt
};

}  // namespace sg::app
