// Base of every buff and debuff that can be put on a unit.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "units/ICanBeInfluenced.h"

namespace sg {

/// An effect is a copy of an authored template, configured for one target. AddInfluence applies
/// it and registers it on the target (ICanBeInfluenced::AddInfluenceEffect); RemoveInfluence
/// undoes what can be undone, unregisters it and destroys the copy. The simple, periodic and
/// multiplier effects derive from this and add their own data; the unit state relies only on
/// what is declared here. In log lines an effect is named by its scene object.
class InfluenceEffect : public platform::Component {
public:
    virtual std::string TitleTranslationName() const = 0;
    virtual std::string DescriptionTranslationName() const = 0;
    /// Whether the target takes the effect off by itself after EffectDuration.
    virtual bool IsHaveDuration() const = 0;
    /// Seconds of game time.
    virtual float EffectDuration() const = 0;
    virtual void AddInfluence(ICanBeInfluenced& target) = 0;
    virtual void RemoveInfluence(ICanBeInfluenced& target) = 0;
};

}  // namespace sg
