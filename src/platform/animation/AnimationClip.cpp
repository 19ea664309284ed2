// Sampling of animation clip tracks.
#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace sg::platform {

// Keyframe lookup by binary search, so keys have to be in time order first, which Sort provides.
// Times outside a track's keys give the nearest end value.
float FloatTrack::Sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const FloatKey& k) { return t < k.time; });
    auto prev = next - 1;
    if (stepped || next->time <= prev->time) return prev->value;
    // Between keys (1 s, 10) and (3 s, 20), time 1.5 gives u = 0.25 and a result of 12.5.
    const float u = (time - prev->time) / (next->time - prev->time);
    return prev->value + (next->value - prev->value) * u;
}

int AnimationClip::SpriteKeyAt(float time) const {
    auto it = std::upper_bound(sprites.begin(), sprites.end(), time,
                               [](float t, const SpriteKey& k) { return t < k.time; });
    // upper_bound steps past equal times: with keys at 0 and 0.5, time 0.5 gives 2 - 1 = 1.
    return static_cast<int>(it - sprites.begin()) - 1;
}

void AnimationClip::Sort() {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(sprites.begin(), sprites.end(), byTime);
    std::stable_sort(events.begin(), events.end(), byTime);
    for (auto& track : properties) std::stable_sort(track.keys.begin(), track.keys.end(), byTime);
}

}  // namespace sg::platform
