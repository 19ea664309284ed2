// The game scene's installers: each binds one concern of the scene in its container.
//
// The pattern every installer follows (CONTRIBUTING.md shows it step by step):
//   - the installer holds what the scene author gives it (a template, or an object already in
//     the scene) and nothing else;
//   - InstallBindings binds the interface to the implementation with its source, lifetime and
//     creation moment, and makes nothing itself unless the binding is "at once";
//   - whatever the binding creates is made through the container, so every injectable
//     component of the new object gets its Construct before it wakes.
// The scene runs its installers in order and then ResolveNonLazy creates the "at once" ones.
#pragma once

#include "data/GameContentService.h"
#include "game_scene/LocationService.h"
#include "platform/di/Container.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"

namespace sg {

/// IEnemyFactory -> EnemyFactory, from a new copy of _enemyFactoryTemplate, single, made at
/// the first request (the enemy spawner's Construct).
class EnemyFactoryInstaller : public platform::di::IInstaller {
public:
    explicit EnemyFactoryInstaller(platform::ObjectTemplate enemyFactoryTemplate)
        : _enemyFactoryTemplate(std::move(enemyFactoryTemplate)) {}
    void InstallBindings(platform::di::Container& container) override;

private:
    platform::ObjectTemplate _enemyFactoryTemplate;
};

/// IItemFactory -> ItemFactory, from a new copy of _itemFactoryTemplate, single, made at once.
class ItemFactoryInstaller : public platform::di::IInstaller {
public:
    explicit ItemFactoryInstaller(platform::ObjectTemplate itemFactoryTemplate)
        : _itemFactoryTemplate(std::move(itemFactoryTemplate)) {}
    void InstallBindings(platform::di::Container& container) override;

private:
    platform::ObjectTemplate _itemFactoryTemplate;
};

/// ILocationService -> the scene's _locationService, single, at once.
class LocationServiceInstaller : public platform::di::IInstaller {
public:
    explicit LocationServiceInstaller(LocationService& locationService)
        : _locationService(&locationService) {}
    void InstallBindings(platform::di::Container& container) override;

private:
    platform::Ref<LocationService> _locationService;
};

/// GameContentService (the class itself) -> the given _gameContent, single, at the first
/// request.
class GameContentInstaller : public platform::di::IInstaller {
public:
    explicit GameContentInstaller(GameContentService& gameContent) : _gameContent(&gameContent) {}
    void InstallBindings(platform::di::Container& container) override;

private:
    platform::Ref<GameContentService> _gameContent;
};

}  // namespace sg
