// Makes the in-game objects of items, so that they receive the scene's collaborators.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/ObjectTemplate.h"

namespace sg::platform {
class SceneObject;
}

namespace sg {

class IItemFactory {
public:
    virtual ~IItemFactory() = default;
    /// A new copy of `itemTemplate` under `parent` (a root object when null) at `position`.
    virtual platform::SceneObject& Create(const platform::ObjectTemplate& itemTemplate,
                                          platform::Vec3 position,
                                          platform::SceneObject* parent) = 0;
    virtual void Load() = 0;
};

}  // namespace sg
