// The project-wide installer: the services that live for the whole process, made once, in a
// fixed order, through the composition container.
#pragma once

#include "platform/di/Container.h"
#include "platform/engine/ObjectTemplate.h"

namespace sg {

class SaveService;

/// Binds, every binding single and created when the installer runs, in this order:
///   1  BootstrapInstaller       the installer itself
///   2  IOnlineStartupService    OnlineStartupService, from a new copy of its template
///   3  IGameContentService      GameContentService (all such components of the template)
///   4  ISaveService             the save service it is given, constructed here
///   5  IScenesService           ScenesService, from a new copy of its template
///   6  IResourceStorageService  ResourceStorageService, from a new copy of its template
///   7  IDebugService            DebugService, from a new copy of its template
///   8  ServicesCoreInitializer  the class itself, from a new copy of its template
/// The copies are kept alive across scene loads. The container injects every component of a
/// copy as it is made, so each service's Construct receives the services bound before it.
///
/// The save service is not an engine component: its records are plain data the tests drive
/// without a world, and it has to outlive the frame loop to write the last records at exit, so
/// whoever owns the cloud database and the preference store makes it next to them. The
/// installer is given that instance; in its place in the order it calls the service's
/// Construct with the online start-up and content services bound before it, and binds it.
/// Without one, ISaveService answers nothing (logged once, at install).
///
/// Install runs once per container: the project's services exist once per process, and a
/// second Install is logged and changes nothing. The object templates are set by whoever
/// authors the project (authoring/ProjectServices).
class BootstrapInstaller : public platform::di::IInstaller {
public:
    void SetOnlineStartupServiceTemplate(platform::ObjectTemplate t) {
        _onlineStartupServiceTemplate = std::move(t);
    }
    void SetGameContentServiceTemplate(platform::ObjectTemplate t) {
        _gameContentServiceTemplate = std::move(t);
    }
    void SetSaveService(SaveService* saveService) { _saveService = saveService; }
    void SetScenesServiceTemplate(platform::ObjectTemplate t) {
        _scenesServiceTemplate = std::move(t);
    }
    void SetResourceStorageServiceTemplate(platform::ObjectTemplate t) {
        _resourceStorageServiceTemplate = std::move(t);
    }
    void SetDebugServiceTemplate(platform::ObjectTemplate t) {
        _debugServiceTemplate = std::move(t);
    }
    void SetServicesCoreInitializerTemplate(platform::ObjectTemplate t) {
        _servicesCoreInitializerTemplate = std::move(t);
    }

    void InstallBindings(platform::di::Container& container) override;
    /// InstallBindings and the creation of every binding above, in order; once.
    void Install(platform::di::Container& container);
    [[nodiscard]] bool IsInstalled() const { return _installed; }

private:
    platform::ObjectTemplate _onlineStartupServiceTemplate;
    platform::ObjectTemplate _gameContentServiceTemplate;
    SaveService* _saveService = nullptr;
    platform::ObjectTemplate _scenesServiceTemplate;
    platform::ObjectTemplate _resourceStorageServiceTemplate;
    platform::ObjectTemplate _debugServiceTemplate;
    platform::ObjectTemplate _servicesCoreInitializerTemplate;
    bool _installed = false;
};

}  // namespace sg
