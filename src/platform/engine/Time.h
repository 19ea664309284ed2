// Frame clock: game time (scaled), real time, frame count.
#pragma once

#include <cstdint>

namespace sg::platform {

struct Time {
    double time = 0;      // game time since start, seconds (scaled)
    double realTime = 0;  // real time since start, seconds
    float deltaTime = 0;  // this frame's game-time step
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;
};

}  // namespace sg::platform
