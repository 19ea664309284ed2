// Makes hero abilities through the composition container.
#include "units/abilities/AbilityFactory.h"

#include "platform/engine/World.h"

namespace sg {

// Creates ability objects from templates, either parented only or with a position and rotation as
// well. Both overloads prefer the container given to Construct, so that the copy gets its
// dependencies, and fall back to the component's own world when there is none.
platform::SceneObject& AbilityFactory::Create(const platform::ObjectTemplate& abilityTemplate,
                                              platform::SceneObject* parent) {
    if (_diContainer) return _diContainer->Instantiate(abilityTemplate, parent);
    return GetWorld().Instantiate(abilityTemplate, parent);
}

platform::SceneObject& AbilityFactory::Create(const platform::ObjectTemplate& abilityTemplate,
                                              platform::Vec3 position, float rotation,
                                              platform::SceneObject* parent) {
    if (_diContainer) return _diContainer->Instantiate(abilityTemplate, position, rotation, parent);
    return GetWorld().Instantiate(abilityTemplate, position, rotation, parent);
}

}  // namespace sg
