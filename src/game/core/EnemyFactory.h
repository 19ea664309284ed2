// The enemy factory: mob templates instantiated through the composition container.
#pragma once

#include "core/IEnemyFactory.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"

namespace sg {

/// Bound once per game scene (EnemyFactoryInstaller). The container that makes it hands itself
/// over, so every injectable component of a new mob gets its collaborators (the content
/// service, the hero) before it wakes. Without a container (put together by hand) the template
/// is simply instantiated.
class EnemyFactory : public platform::Component,
                     public IEnemyFactory,
                     public platform::di::IInjectable {
public:
    void Construct(platform::di::Container* diContainer) { _diContainer = diContainer; }
    void InjectFrom(platform::di::Container& container) override { Construct(&container); }
    /// Nothing to prepare: the templates come with each request.
    void Load() {}

    platform::SceneObject& Create(const platform::ObjectTemplate& tmpl,
                                  platform::SceneObject* parent) override;
    platform::SceneObject& Create(const platform::ObjectTemplate& tmpl, platform::Vec3 position,
                                  float rotation, platform::SceneObject* parent) override;

private:
    platform::di::Container* _diContainer = nullptr;
};

}  // namespace sg
