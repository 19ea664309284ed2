// Makes mobs from the mob template for the spawners.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/ObjectTemplate.h"

namespace sg::platform {
class SceneObject;
}

namespace sg {

/// Creates a fresh copy of a template under `parent` with its collaborators injected before
/// any of its components wakes up.
class IEnemyFactory {
public:
    virtual ~IEnemyFactory() = default;
    virtual platform::SceneObject& Create(const platform::ObjectTemplate& tmpl,
                                          platform::SceneObject* parent) = 0;
    virtual platform::SceneObject& Create(const platform::ObjectTemplate& tmpl,
                                          platform::Vec3 position, float rotation,
                                          platform::SceneObject* parent) = 0;
};

}  // namespace sg
