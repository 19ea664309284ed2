// Makes item objects through the scene's composition container.
#pragma once

#include "items/IItemFactory.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"

namespace sg {

/// Bound once per game scene. The container it was made by hands itself over, so the items it
/// creates get the hero through their Construct. Without a container (put together by hand)
/// the copy is made by the world alone and left uninjected.
class ItemFactory : public platform::Component,
                    public IItemFactory,
                    public platform::di::IInjectable {
public:
    void Construct(platform::di::Container* diContainer) { _diContainer = diContainer; }
    void InjectFrom(platform::di::Container& container) override { Construct(&container); }

    platform::SceneObject& Create(const platform::ObjectTemplate& itemTemplate,
                                  platform::Vec3 position, platform::SceneObject* parent) override;
    void Load() override {}

private:
    platform::di::Container* _diContainer = nullptr;
};

}  // namespace sg
