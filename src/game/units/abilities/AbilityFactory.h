// Makes hero abilities through the composition container.
#pragma once

#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "units/abilities/IAbilityFactory.h"

namespace sg {

/// Bound in the game scene as a new instance per request; the container hands itself to the
/// factory when it makes it, so the abilities it creates are injected by that same container.
/// Without a container (a factory put together by hand) the copy is made by the world alone.
class AbilityFactory : public platform::Component,
                       public IAbilityFactory,
                       public platform::di::IInjectable {
public:
    void Construct(platform::di::Container* diContainer) { _diContainer = diContainer; }
    void InjectFrom(platform::di::Container& container) override { Construct(&container); }

    platform::SceneObject& Create(const platform::ObjectTemplate& abilityTemplate,
                                  platform::SceneObject* parent) override;
    platform::SceneObject& Create(const platform::ObjectTemplate& abilityTemplate,
                                  platform::Vec3 position, float rotation,
                                  platform::SceneObject* parent);
    void Load() override {}

private:
    platform::di::Container* _diContainer = nullptr;
};

}  // namespace sg
