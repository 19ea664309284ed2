// An animation event: a named call that a clip makes at a fixed time, with optional arguments.
#pragma once

#include <string>

namespace sg::platform {

struct AnimationEvent {
    float time = 0;            // seconds into the clip
    std::string functionName;  // what the receiver should do ("AttackHit")
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;  // enumerations travel as their number
    std::string clipName;  // filled in when delivered: the clip that fired it
};

}  // namespace sg::platform
