// Loads the scene's hero once the player's data is in, and announces it on the bus.
#pragma once

#include <functional>
#include <vector>

#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace sg {

class HeroAsset;
class IGameContentService;
class IHero;
class ISaveService;
class ISkillTreeFactory;

/// Loading routine, started on the first frame:
///   1. makes the in-game skill tree viewer (Default) under the skill tree holder; without a
///      factory the hero loads without talents and draws its health bar at once
///   2. reloads the player's data and waits, a frame at a time, until that load has finished
///      (whatever its result)
///   3. runs the on-spawn actions the scene set (AddHeroOnSpawn)
///   4. loads the hero (Hero::LoadPlayer), which has the viewer build the hero's tree and
///      applies the learnt talents before its health bar is drawn
///   5. raises HeroLoadEvent with the hero's content and object
///   6. SpawnHero, which raises HeroSpawnEvent
/// Without a hero nothing is loaded and nothing raised (logged).
class HeroSpawner : public platform::Component, public platform::di::IInjectable {
public:
    void Construct(IGameContentService* gameContentService, ISaveService* saveService,
                   ISkillTreeFactory* skillTreeFactory, IHero* hero);
    void InjectFrom(platform::di::Container& container) override;

    /// Scene set-up: an action run just before the hero is loaded.
    void AddHeroOnSpawn(std::function<void()> action) { _heroOnSpawn.push_back(std::move(action)); }
    /// Scene set-up: where the in-game skill tree is made. It is built but never drawn, so it
    /// belongs outside every canvas.
    void SetSkillTreeTransform(platform::SceneObject* holder) { _skillTreeTransform = holder; }

    /// Raises HeroSpawnEvent with this spawner's object and `playerAsset`.
    void SpawnHero(HeroAsset* playerAsset);
    /// The loading routine has run to its end.
    bool IsSpawned() const { return _spawned; }

protected:
    void Start() override;

private:
    platform::Routine LoadingRoutine();

    IGameContentService* _gameContentService = nullptr;
    ISaveService* _saveService = nullptr;
    ISkillTreeFactory* _skillTreeFactory = nullptr;
    IHero* _hero = nullptr;
    platform::Ref<platform::SceneObject> _skillTreeTransform;
    std::vector<std::function<void()>> _heroOnSpawn;
    bool _spawned = false;
};

}  // namespace sg
