// Item objects made through the container.
#include "items/ItemFactory.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace sg {

// Prefers the container, because that path injects the new item and so gives it its hero; the
// world's own Instantiate makes the same copy with the hero left null.
platform::SceneObject& ItemFactory::Create(const platform::ObjectTemplate& itemTemplate,
                                           platform::Vec3 position, platform::SceneObject* parent) {
    if (_diContainer) return _diContainer->Instantiate(itemTemplate, position, 0.f, parent);
    return GetWorld().Instantiate(itemTemplate, position, 0.f, parent);
}

}  // namespace sg
