// A template of one simple influence effect, for the game tests that hand effects around.
#pragma once

#include <string>

#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/SceneObject.h"
#include "units/abilities/SimpleInfluenceEffect.h"

namespace sg::test {

/// An effect of `type` by `value`, lasting `seconds` (for good when 0).
inline platform::ObjectTemplate SimpleEffectTemplate(const std::string& name,
                                                     SimpleInfluenceEffectType type, float value,
                                                     float seconds = 0) {
    return platform::ObjectTemplate(name, [=](platform::SceneObject& root) {
        SimpleInfluenceEffect::Settings s;
        s.effectType = type;
        s.effectValue = value;
        s.isHaveDuration = seconds > 0;
        s.effectDuration = seconds;
        root.AddComponent<SimpleInfluenceEffect>().Setup(s);
    });
}

}  // namespace sg::test
