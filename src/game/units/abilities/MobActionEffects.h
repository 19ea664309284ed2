// The game scene's bridge from mob actions to influence effects.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "units/enemy/IMobActionEffects.h"

namespace sg {

class ObjectTemplateCatalog;

/// Mob actions name effect templates ("effects/SpiderVenom"); this turns the names into
/// templates through the catalogue the content loader filled, and copies, aims and puts them on
/// units. It is the scene's IMobActionEffects while it is active. A name the catalogue does not
/// know is logged as an error and nothing is put on anyone.
class MobActionEffects : public platform::Component, public IMobActionEffects {
public:
    void SetTemplates(const ObjectTemplateCatalog* templates) { _templates = templates; }

    void AddInfluenceForActionTarget(const std::string& effect, platform::SceneObject& source,
                                     ActionTarget target, UnitState* explicitTarget) override;
    void AddInfluence(const std::string& effect, platform::SceneObject& source,
                      UnitState& target) override;
    void PurePeriodicEffectsFromTarget(UnitState& target) override;

protected:
    void OnEnable() override { IMobActionEffects::SetCurrent(this); }
    void OnDisable() override { IMobActionEffects::ResetCurrent(this); }

private:
    const platform::ObjectTemplate* Find(const std::string& effect,
                                         const platform::SceneObject& source) const;

    const ObjectTemplateCatalog* _templates = nullptr;
};

}  // namespace sg
