// The on-screen word that the player's progress is not reaching the disk.
#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"

namespace sg::platform {
class LocalizationPackage;
}

namespace sg {

class SaveService;

/// Lives on the process-wide overlay canvas. It shows one overlay notice (translation
/// SAVE.CANNOT_SAVE) when SaveService::OnSaveFailedEvent is raised, that is once per spell of
/// failed writes (a full disk), and once at its start when the session is already kept in memory
/// only (a read-only or unopenable save file). Notices share one place on the overlay, so this
/// one waits until the banner before it (the sign-in status at start, say) has gone, but never
/// longer than MAX_WAIT_SECONDS of real time (a paused game does not fade its banners). Saving
/// itself is the save service's business: this only tells.
class SaveProblemNotice final : public platform::Component {
public:
    static constexpr std::string_view TEXT = "SAVE.CANNOT_SAVE";
    static constexpr double MAX_WAIT_SECONDS = 6;

    void Construct(platform::ObjectTemplate noticeTemplate,
                   platform::LocalizationPackage* localization);
    /// Puts the notice on the overlay as soon as no other notice is showing.
    void Show();
    [[nodiscard]] int TimesShown() const { return _shown; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::ObjectTemplate _noticeTemplate;
    platform::LocalizationPackage* _localization = nullptr;
    SaveService* _save = nullptr;
    int _shown = 0;
    bool _pending = false;
    double _pendingSince = 0;  // real time of the request
};

}  // namespace sg
