// The enemy factory: mob templates instantiated through the composition container.
#pragma once

#include "core/IEnemyFactory.h"

namespace sg::platform {
class World;
namespace di {
class Container;
}
}  // namespace sg::platform

namespace sg {

/// With a container, every injectable component of the new mob gets its collaborators (the
/// content service, the hero) before it wakes; without one (tests, tools) the template is
/// simply instantiated.
class EnemyFactory : public IEnemyFactory {
public:
    EnemyFactory(platform::World& world, platform::di::Container* container)
        : _world(world), _container(container) {}

    platform::SceneObject& Create(const platform::ObjectTemplate& tmpl,
                                  platform::SceneObject* parent) override;
    platform::SceneObject& Create(const platform::ObjectTemplate& tmpl, platform::Vec3 position,
                                  float rotation, platform::SceneObject* parent) override;

private:
    platform::World& _world;
    platform::di::Container* _container;
};

}  // namespace sg
