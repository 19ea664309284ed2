// How hero combat makes its abilities.
#pragma once

namespace sg::platform {
class ObjectTemplate;
class SceneObject;
}  // namespace sg::platform

namespace sg {

class IAbilityFactory {
public:
    virtual ~IAbilityFactory() = default;
    /// A copy of the ability's template under `parent`, made so that its components receive
    /// their collaborators (the ability its hero) before they wake up.
    virtual platform::SceneObject& Create(const platform::ObjectTemplate& abilityTemplate,
                                          platform::SceneObject* parent) = 0;
    virtual void Load() = 0;
};

}  // namespace sg
