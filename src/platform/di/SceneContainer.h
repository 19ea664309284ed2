// A scene's own composition container, kept on the scene's root for as long as the scene lives.
#pragma once

#include <memory>

#include "platform/di/Container.h"
#include "platform/engine/Component.h"

namespace sg::platform::di {

/// The scene's installers bind into Container(); factories made in the scene create their
/// objects through it, so it must live exactly as long as the scene's objects. What it cannot
/// find it asks the project container, its parent.
class SceneContainer : public Component {
public:
    Container& Create(Container* projectContainer) {
        _container = std::make_unique<Container>(GetWorld(), projectContainer);
        return *_container;
    }
    Container* Get() const { return _container.get(); }

private:
    std::unique_ptr<Container> _container;
};

}  // namespace sg::platform::di
