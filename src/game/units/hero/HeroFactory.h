// Creates hero templates through the container, so the new hero's components are constructed.
#pragma once

#include "platform/di/Container.h"
#include "platform/engine/Component.h"

namespace sg {

class IHeroFactory {
public:
    virtual ~IHeroFactory() = default;
    virtual platform::SceneObject* Create(const platform::ObjectTemplate& tmpl,
                                          platform::SceneObject* transform) = 0;
};

/// No installer binds it; tools make heroes with it.
class HeroFactory : public platform::Component,
                    public IHeroFactory,
                    public platform::di::IInjectable {
public:
    void Construct(platform::di::Container* diContainer) { _diContainer = diContainer; }
    void InjectFrom(platform::di::Container& container) override { Construct(&container); }
    void Load() {}
    platform::SceneObject* Create(const platform::ObjectTemplate& tmpl,
                                  platform::SceneObject* transform) override {
        return _diContainer ? &_diContainer->Instantiate(tmpl, transform) : nullptr;
    }

private:
    platform::di::Container* _diContainer = nullptr;
};

}  // namespace sg
