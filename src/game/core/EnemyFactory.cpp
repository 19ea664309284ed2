// The enemy factory.
#include "core/EnemyFactory.h"

#include "platform/di/Container.h"
#include "platform/engine/World.h"

namespace sg {

// Instantiates mob templates through the container when one was given and directly in the world
// otherwise; both overloads make this choice on each call.
platform::SceneObject& EnemyFactory::Create(const platform::ObjectTemplate& tmpl,
                                            platform::SceneObject* parent) {
    if (_container) return _container->Instantiate(tmpl, parent);
    return _world.Instantiate(tmpl, parent);
}

platform::SceneObject& EnemyFactory::Create(const platform::ObjectTemplate& tmpl,
                                            platform::Vec3 position, float rotation,
                                            platform::SceneObject* parent) {
    if (_container) return _container->Instantiate(tmpl, position, rotation, parent);
    // This path bypasses the container, so nothing here injects collaborators into the new mob.
    return _world.Instantiate(tmpl, position, rotation, parent);
}

}  // namespace sg
