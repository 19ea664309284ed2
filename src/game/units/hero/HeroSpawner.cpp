// The hero spawner's loading routine.
#include "units/hero/HeroSpawner.h"

#include "core/DebugService.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "data/HeroAsset.h"
#include "data/IGameContentService.h"
#include "services/ISaveService.h"
#include "services/ui/ISkillTreeFactory.h"
#include "services/ui/SkillTreeViewer.h"
#include "units/hero/IHero.h"

namespace sg {

void HeroSpawner::Construct(IGameContentService* gameContentService, ISaveService* saveService,
                            ISkillTreeFactory* skillTreeFactory, IHero* hero) {
    _gameContentService = gameContentService;
    _saveService = saveService;
    _skillTreeFactory = skillTreeFactory;
    _hero = hero;
}

void HeroSpawner::InjectFrom(platform::di::Container& container) {
    Construct(container.TryResolve<IGameContentService>(), container.TryResolve<ISaveService>(),
              container.TryResolve<ISkillTreeFactory>(), container.TryResolve<IHero>());
}

void HeroSpawner::Start() {
    StartRoutine(LoadingRoutine());
}

platform::Routine HeroSpawner::LoadingRoutine() {
    SkillTreeViewer* skillTree = _skillTreeFactory
                                     ? _skillTreeFactory->CreateSkillTreeViewer(
                                           SkillTreeType::Default, _skillTreeTransform.Get())
                                     : nullptr;
    platform::Ref<SkillTreeViewer> skillTreeRef(skillTree);
    // The heroes are read again from the player's saved data before one of them is loaded; the
    // load completes on a later frame (a save without a database answers an invalid task).
    if (_saveService) {
        // The wait refers to the task rather than copying it: g++ 12 destroys a task copied
        // into the awaited condition twice.
        const auto reload = _saveService->LoadData(ISavingData::SavingSource::Users);
        co_await platform::Until{[&reload] { return !reload.IsValid() || reload.IsCompleted(); }};
    }
    co_await platform::NextFrame{};

    if (!_hero) {
        DebugService::LogMessage("Hero spawner: the scene has no hero to load",
                                 LogMessageType::ERROR);
        co_return;
    }
    for (const auto& action : _heroOnSpawn)
        if (action) action();
    _hero->LoadPlayer(skillTreeRef.Get());

    auto& load = GameSceneEvents::HeroLoadEvent;
    load.LoadedPlayerAsset = _hero->HeroAsset();
    load.HeroObject = &_hero->SceneObject();
    GlobalEventService::Broadcast(load);

    SpawnHero(_hero->HeroAsset());
    _spawned = true;
}

void HeroSpawner::SpawnHero(HeroAsset* playerAsset) {
    auto& spawn = GameSceneEvents::HeroSpawnEvent;
    spawn.HeroSpawnerObject = &Object();
    spawn.SpawnedPlayerAsset = playerAsset;
    GlobalEventService::Broadcast(spawn);
}

}  // namespace sg
