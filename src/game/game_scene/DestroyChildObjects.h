// Empties a container object (ability holders, effect holders, resource lists).
#pragma once

namespace sg::platform {
class SceneObject;
}

namespace sg {

class DestroyChildObjects {
public:
    DestroyChildObjects() = delete;
    /// Destroys every child of `holder` at the end of the frame; a null holder is ignored.
    static void DestroyAll(platform::SceneObject* holder);
};

}  // namespace sg
