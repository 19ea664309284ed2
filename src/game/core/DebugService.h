// The log channel and the process-wide debug switch.
#pragma once

#include <string_view>

#include "core/IDebugService.h"
#include "core/LogMessageType.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg {

class IGameContentService;  // data/IGameContentService.h

/// Every diagnostic line of the game goes through LogMessage, which writes it to the platform
/// log, prefixed with its category, only while debug mode is on. Builds configured with
/// SG_DEV_ENVIRONMENT (the developers' own builds) always log.
///
/// The first DebugService created becomes Instance; later ones stay alive but are not used.
/// Outside the development environment, messages logged while no DebugService exists are
/// dropped, since nobody has said yet whether this run is a debug run.
///
/// Debug mode starts off on every launch and is never stored. SetDebugMode announces every call
/// on the bus with DebugModeChangedEvent, also when the value does not change.
class DebugService : public platform::Component,
                     public IDebugService,
                     public platform::di::IInjectable {
public:
    /// The first debug service created, or nullptr (also once it was destroyed).
    static DebugService* Instance() { return s_instance.Get(); }
    /// Whether this build is the development environment, where logging ignores the switch.
    static constexpr bool IsDevelopmentEnvironment() {
#ifdef SG_DEV_ENVIRONMENT
        return true;
#else
        return false;
#endif
    }

    static void LogMessage(std::string_view text, LogMessageType type);

    void Construct(IGameContentService* gameContentService) {
        _gameContentService = gameContentService;
    }
    void InjectFrom(platform::di::Container& container) override;

    bool IsDebugMode() const {
        return _isDebugMode;
    }
    bool CheckDebugMode() override {
        return _isDebugMode;
    }
    void SetDebugMode(bool value) override;

    /// Development panel hooks; deliberately without effect.
    void LoadNextHero() {}
    void LoadPreviousHero() {}

protected:
    void Awake() override;

private:
    static inline platform::Ref<DebugService> s_instance;

    bool _isDebugMode = false;
    IGameContentService* _gameContentService = nullptr;  // kept for the development panels
};

}  // namespace sg
