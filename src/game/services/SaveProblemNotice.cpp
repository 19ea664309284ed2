// Telling the player once that progress cannot be saved.
#include "services/SaveProblemNotice.h"

#include <string>
#include <utility>

#include "core/GlobalEventService.h"
#include "core/GlobalEvents.h"
#include "game_scene/OverlayCanvas.h"
#include "game_scene/OverlayNotification.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "services/SaveService.h"

namespace sg {

void SaveProblemNotice::Construct(platform::ObjectTemplate noticeTemplate,
                                  platform::LocalizationPackage* localization) {
    _noticeTemplate = std::move(noticeTemplate);
    _localization = localization;
}

void SaveProblemNotice::Start() {
    // Only the overlay that stays tells; a second copy is on its way out.
    const OverlayCanvas* overlay = OverlayCanvas::Instance();
    if (overlay && &overlay->Object() != &Object()) return;
    _save = SaveService::Instance();
    if (!_save) return;
    _save->OnSaveFailedEvent.Add(this, &SaveProblemNotice::Show);
    // A session kept in memory from the start raised its event before this existed.
    if (_save->HasUnsavedProgress()) Show();
}

void SaveProblemNotice::OnDestroy() {
    if (_save && _save == SaveService::Instance())
        _save->OnSaveFailedEvent.Remove(this, &SaveProblemNotice::Show);
    _save = nullptr;
}

void SaveProblemNotice::Show() {
    if (!std::exchange(_pending, true)) _pendingSince = GetWorld().GetTime().realTime;
}

void SaveProblemNotice::Update() {
    if (!_pending) return;
    const bool waitedEnough = GetWorld().GetTime().realTime - _pendingSince >= MAX_WAIT_SECONDS;
    if (!waitedEnough && !GetWorld().FindComponents<OverlayNotification>(false).empty()) return;
    _pending = false;
    ++_shown;
    auto& notice = GlobalEvents::OverlayNotificationInitEvent;
    notice.NotificationTemplate = _noticeTemplate;
    notice.NotificationText =
        _localization ? _localization->GetText(TEXT)
                      : "Your progress cannot be saved right now. Free some space on the device.";
    GlobalEventService::Broadcast(notice);
}

}  // namespace sg
