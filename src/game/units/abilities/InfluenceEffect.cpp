// Base of every buff and debuff: copies, targets, delayed actions and spreading by target kind.
#include "units/abilities/InfluenceEffect.h"

#include "core/DebugService.h"
#include "data/ResourceStorageService.h"
#include "platform/engine/World.h"
#include "units/UnitState.h"
#include "units/enemy/IEnemySpawner.h"
#include "units/hero/Hero.h"

namespace sg {

// Makes copies of effect templates, ties each to a source and hands them out to the hero, the mobs
// or both. Spreading goes through Init for each target, and the copy's own AddInfluence does the
// rest. A copy also runs its delayed actions as its own routines, so removing it stops them.
ICanBeInfluenced* InfluenceEffect::Target() const {
    platform::SceneObject* object = _targetObject.Get();
    return object ? object->GetComponent<ICanBeInfluenced>() : nullptr;
}

// Null forgets the target; otherwise only its scene object is kept, and Target looks the component
// up again on each call.
void InfluenceEffect::SetTarget(ICanBeInfluenced* target) {
    _targetObject = target ? &target->CurrentObject() : nullptr;
}

void InfluenceEffect::Construct(IHero* hero, IResourceStorageService* resourceStorageService) {
    _hero = hero;
    _resourceStorageService = resourceStorageService;
}

void InfluenceEffect::InjectFrom(platform::di::Container& container) {
    Construct(container.TryResolve<IHero>(), container.TryResolve<IResourceStorageService>());
}

// Callers must allow for nullptr, which comes back for an empty template or one without an effect
// component.
InfluenceEffect* InfluenceEffect::Init(const platform::ObjectTemplate& effectTemplate,
                                       platform::SceneObject& source) {
    if (!effectTemplate.Valid()) {
        DebugService::LogMessage(source.Name() + " has no influence effect to copy",
                                 LogMessageType::ERROR);
        return nullptr;
    }
    platform::SceneObject& copy = source.GetWorld().Instantiate(effectTemplate, nullptr);
    auto* effect = copy.GetComponent<InfluenceEffect>();
    if (!effect) {
        DebugService::LogMessage(
            "Template " + effectTemplate.Name() + " carries no influence effect",
            LogMessageType::ERROR);
        // The copy already exists in the world by now, so it has to be destroyed or it would stay
        // behind unused.
        source.GetWorld().Destroy(&copy);
        return nullptr;
    }
    // Kept so that Copy can make further copies from the same template.
    effect->_originTemplate = effectTemplate;
    effect->_source = &source;
    effect->_hero = Hero::Instance();
    effect->_resourceStorageService = ResourceStorageService::Instance();
    return effect;
}

// The action runs later, so whatever it captures must still be valid when the wait ends.
void InfluenceEffect::ActionAfterDelay(float seconds, std::function<void()> action) {
    StartRoutine(DelayRoutine(seconds, std::move(action)));
}

platform::Routine InfluenceEffect::DelayRoutine(float seconds, std::function<void()> action) {
    co_await platform::WaitSeconds{seconds};
    if (action) action();
}

void InfluenceEffect::AddInfluenceForActionTarget(platform::SceneObject& source,
                                                  const platform::ObjectTemplate& effectTemplate,
                                                  ActionTarget actionTarget,
                                                  ICanBeInfluenced* target) {
    const auto toHero = [&] {
        if (!target) return;
        // Each target gets its own copy, because a copy remembers a single target and is destroyed
        // when taken off.
        if (InfluenceEffect* copy = Init(effectTemplate, source)) copy->AddInfluence(*target);
    };
    const auto toMobs = [&] {
        // Taken as they are now: an effect may kill a mob and so change the spawner's list.
        for (platform::SceneObject* mob : SpawnedMobs()) {
            // The source is passed over, so with three spawned mobs, one of them the source, two
            // copies are made.
            if (mob == &source) continue;
            auto* unit = mob->GetComponent<UnitState>();
            if (!unit) continue;
            if (InfluenceEffect* copy = Init(effectTemplate, source)) copy->AddInfluence(*unit);
        }
    };
    switch (actionTarget) {
        case ActionTarget::None:
            return;
        case ActionTarget::All:
            toHero();
            toMobs();
            return;
        case ActionTarget::Mobs:
            toMobs();
            return;
        case ActionTarget::Hero:
            toHero();
            return;
    }
    // Reached only by a number outside the enum, such as one cast from bad data, since each named
    // case returns.
    throw std::invalid_argument("unknown ActionTarget value " +
                                std::to_string(static_cast<std::int32_t>(actionTarget)));
}

std::vector<platform::SceneObject*> InfluenceEffect::SpawnedMobs() {
    if (const IEnemySpawner* spawner = IEnemySpawner::Instance()) return spawner->SpawnedMobs();
    return {};
}

bool InfluenceEffect::MarkRemoved() {
    // The object lives on until the end of the frame, so a second removal can still arrive; false
    // tells that caller the work is done.
    if (_isRemoved) return false;
    _isRemoved = true;
    // The unit's expiry and any delayed action end with the copy.
    StopAllRoutines();
    GetWorld().Destroy(&Object());
    return true;
}

}  // namespace sg
