// The game scene's installers.
#include "core/SceneInstallers.h"

#include "core/EnemyFactory.h"
#include "data/GameContentService.h"
#include "game_scene/ILocationService.h"
#include "game_scene/LocationService.h"
#include "items/ItemFactory.h"

namespace sg {

// Both factories are bound from templates, so installing only records a recipe; the copy is made
// when the container resolves the interface.
void EnemyFactoryInstaller::InstallBindings(platform::di::Container& container) {
    container.Bind<IEnemyFactory>()
        .To<EnemyFactory>()
        .FromNewTemplateCopy(_enemyFactoryTemplate)
        .AsSingle();
}

void ItemFactoryInstaller::InstallBindings(platform::di::Container& container) {
    // NonLazy creation waits until the installers have run, so the factory may depend on bindings
    // that later installers add.
    container.Bind<IItemFactory>()
        .To<ItemFactory>()
        .FromNewTemplateCopy(_itemFactoryTemplate)
        .AsSingle()
        .NonLazy();
}

void LocationServiceInstaller::InstallBindings(platform::di::Container& container) {
    // Binds the object already in the scene, with no template copy, so it must exist when this
    // runs.
    container.Bind<ILocationService>().FromInstance(_locationService.Get()).AsSingle().NonLazy();
}

void GameContentInstaller::InstallBindings(platform::di::Container& container) {
    container.Bind<GameContentService>().FromInstance(_gameContent.Get()).AsSingle();
}

}  // namespace sg
