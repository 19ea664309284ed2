// Optional project services for scene assembly: a scene built without the project container
// (a test's bare world, a tool) goes without them instead of failing.
#pragma once

#include "authoring/SceneContext.h"
#include "platform/di/Container.h"

namespace sg::authoring {

/// The project's bound T, or nullptr when the scene has no container or nothing is bound.
template <class T>
T* FindService(const SceneContext& context) {
    return context.services ? context.services->TryResolve<T>() : nullptr;
}

}  // namespace sg::authoring
