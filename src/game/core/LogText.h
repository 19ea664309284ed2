// How objects appear inside log lines.
#pragma once

#include <string>

#include "platform/engine/SceneObject.h"

namespace sg {

/// The object's name, or "null" when there is none (never set, or destroyed).
inline std::string LogText(const platform::Ref<platform::SceneObject>& object) {
    if (platform::SceneObject* o = object.Get()) return o->Name();
    return "null";
}

}  // namespace sg
