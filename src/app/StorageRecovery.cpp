// Opening the save and preference files again once the disk has room.
#include "app/StorageRecovery.h"

#include "platform/cloud/sqlite/SqliteCloudDatabase.h"
#include "platform/storage/sqlite/SqlitePreferenceStore.h"
#include "services/SaveService.h"

namespace sg::app {

StorageRecovery::StorageRecovery(platform::SqliteCloudDatabase* cloud,
                                 platform::SqlitePreferenceStore& preferences, SaveService& save)
    : _cloud(cloud), _preferences(preferences), _save(save) {}

bool StorageRecovery::CloudOnDisk() const {
    return !_cloud || _cloud->IsPersistent();
}

void StorageRecovery::OnPhase(platform::World& world, platform::FramePhase phase) {
    if (_done || phase != platform::FramePhase::Input) return;
    if (CloudOnDisk() && _preferences.IsPersistent()) {
        _done = true;
        _save.ReportStorageOnDisk();
        return;
    }
    const bool cloudMay = CloudOnDisk() || _cloud->CanTryFileAgain();
    const bool preferencesMay = _preferences.IsPersistent() || _preferences.CanTryFileAgain();
    if (!cloudMay || !preferencesMay) {
        _done = true;  // one of them stays on memory for the session: nothing to wait for
        return;
    }
    // The world's real time: a window's frames follow the clock, and a headless run's fixed
    // steps ask after the same number of frames however fast the machine plays them.
    const double now = world.GetTime().realTime;
    if (!_started) {
        _started = true;  // the files have just refused: the first attempt waits a while
        _last = now;
        return;
    }
    if (now - _last < std::chrono::duration<double>(INTERVAL).count()) return;
    _last = now;
    TryNow();
}

void StorageRecovery::TryNow() {
    if (!_preferences.IsPersistent()) _preferences.TryFileAgain();
    if (!CloudOnDisk()) _cloud->TryFileAgain();
}

}  // namespace sg::app
