// Opens and closes window objects.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace sg {

/// A window is a scene object: opening it activates it, closing it deactivates it.
class Windows : public platform::Component {
public:
    void OpenWindow(platform::SceneObject* windowObject) {
        if (windowObject) windowObject->SetActive(true);
    }
    void CloseWindow(platform::SceneObject* windowObject) {
        if (windowObject) windowObject->SetActive(false);
    }
};

}  // namespace sg
