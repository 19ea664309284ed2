// The enemy factory.
#include "core/EnemyFactory.h"

#include "platform/engine/World.h"

namespace sg {

// Creates enemies from templates, through the container when the factory has one and otherwise
// directly in the world.
platform::SceneObject& EnemyFactory::Create(const platform::ObjectTemplate& tmpl,
                                            platform::SceneObject* parent) {
    // The container injects the copy's components as it makes them; the world fallback passes no
    // container along, so services must then be supplied another way.
    if (_diContainer) return _diContainer->Instantiate(tmpl, parent);
    return GetWorld().Instantiate(tmpl, parent);
}

platform::SceneObject& EnemyFactory::Create(const platform::ObjectTemplate& tmpl,
                                            platform::Vec3 position, float rotation,
                                            platform::SceneObject* parent) {
    if (_diContainer) return _diContainer->Instantiate(tmpl, position, rotation, parent);
    return GetWorld().Instantiate(tmpl, position, rotation, parent);
}

}  // namespace sg
