// The project-wide installer.
#include "core/BootstrapInstaller.h"

#include "core/DebugService.h"
#include "data/GameContentService.h"
#include "data/ResourceStorageService.h"
#include "services/OnlineStartupService.h"
#include "services/SaveService.h"
#include "services/ScenesService.h"
#include "services/ServicesCoreInitializer.h"

namespace sg {

// Registers the project's services and has the container create them. Install is the guarded way
// in: it sets the flag, records the bindings through InstallBindings, then lets ResolveNonLazy
// build them. The order of the bindings matters, because the save service's factory resolves the
// online start-up and content services bound before it.
void BootstrapInstaller::InstallBindings(platform::di::Container& container) {
    container.Bind<BootstrapInstaller>().FromInstance(this).AsSingle().NonLazy();
    container.Bind<IOnlineStartupService>()
        .To<OnlineStartupService>()
        .FromNewTemplateCopy(_onlineStartupServiceTemplate)
        .AsSingle()
        .NonLazy();
    container.Bind<IGameContentService>()
        .To<GameContentService>()
        .FromNewTemplateCopy(_gameContentServiceTemplate)
        .AsSingle()
        .NonLazy();
    // The lambda captures this copy of the pointer, not the installer, so a SetSaveService call
    // after this point does not reach the binding.
    SaveService* save = _saveService;
    container.Bind<ISaveService>()
        .FromMethod([save](platform::di::Container& c) -> ISaveService* {
            // Tested when the binding is resolved, not when it is recorded; on null, Construct is
            // skipped and the interface resolves to nullptr.
            if (!save) {
                DebugService::LogMessage("the project has no save service", LogMessageType::ERROR);
                return nullptr;
            }
            save->Construct(c.Resolve<IOnlineStartupService>(), c.Resolve<IGameContentService>());
            return save;
        })
        .AsSingle()
        .NonLazy();
    container.Bind<IScenesService>()
        .To<ScenesService>()
        .FromNewTemplateCopy(_scenesServiceTemplate)
        .AsSingle()
        .NonLazy();
    container.Bind<IResourceStorageService>()
        .To<ResourceStorageService>()
        .FromNewTemplateCopy(_resourceStorageServiceTemplate)
        .AsSingle()
        .NonLazy();
    container.Bind<IDebugService>()
        .To<DebugService>()
        .FromNewTemplateCopy(_debugServiceTemplate)
        .AsSingle()
        .NonLazy();
    container.Bind<ServicesCoreInitializer>()
        .To<ServicesCoreInitializer>()
        .FromNewTemplateCopy(_servicesCoreInitializerTemplate)
        .AsSingle()
        .NonLazy();
}

void BootstrapInstaller::Install(platform::di::Container& container) {
    if (_installed) {
        DebugService::LogMessage("the project's services are installed already",
                                 LogMessageType::ERROR);
        return;
    }
    // Set before the work starts, so an Install call made while the services are being created is
    // already turned away.
    _installed = true;
    InstallBindings(container);
    container.ResolveNonLazy();
}

}  // namespace sg
