// The game scene's bridge from mob actions to influence effects.
#include "units/abilities/MobActionEffects.h"

#include "core/DebugService.h"
#include "core/ObjectTemplateCatalog.h"
#include "units/UnitState.h"
#include "units/abilities/InfluenceEffect.h"
#include "units/abilities/PeriodicInfluenceEffect.h"

namespace sg {

// Lets mob actions apply effects by name. Both ways of adding an effect look the name up through
// Find, which logs a miss and gives null, so an unknown name or an absent catalog means no effect
// rather than a crash. A found template is then spread by target kind or copied onto one given
// unit.
const platform::ObjectTemplate* MobActionEffects::Find(const std::string& effect,
                                                       const platform::SceneObject& source) const {
    const platform::ObjectTemplate* tmpl = _templates ? _templates->Find(effect) : nullptr;
    if (!tmpl)
        DebugService::LogMessage(source.Name() + ": influence effect \"" + effect + "\" not found",
                                 LogMessageType::ERROR);
    return tmpl;
}

void MobActionEffects::AddInfluenceForActionTarget(const std::string& effect,
                                                   platform::SceneObject& source,
                                                   ActionTarget target, UnitState* explicitTarget) {
    // Returns before the lookup, so an action without a target logs nothing even when its effect
    // name is unknown.
    if (target == ActionTarget::None) return;
    if (const platform::ObjectTemplate* tmpl = Find(effect, source))
        InfluenceEffect::AddInfluenceForActionTarget(source, *tmpl, target, explicitTarget);
}

void MobActionEffects::AddInfluence(const std::string& effect, platform::SceneObject& source,
                                    UnitState& target) {
    if (const platform::ObjectTemplate* tmpl = Find(effect, source))
        if (InfluenceEffect* copy = InfluenceEffect::Init(*tmpl, source))
            copy->AddInfluence(target);
}

void MobActionEffects::PurePeriodicEffectsFromTarget(UnitState& target) {
    // Selection goes by component class, so periodic effects of every type come off while simple
    // and multiplier ones stay.
    InfluenceEffect::PureEffectsFromTarget<PeriodicInfluenceEffect>(target);
}

}  // namespace sg
