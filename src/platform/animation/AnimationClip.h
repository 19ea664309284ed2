// Animation clip: a length, a loop flag and keyframe tracks (sprite names, float properties) plus
// the events it calls. Keys and events are kept sorted by time (Sort() after editing by hand).
#pragma once

#include <string>
#include <vector>

#include "platform/animation/AnimationEvent.h"

namespace sg::platform {

struct SpriteKey {
    float time = 0;
    std::string sprite;
};

struct FloatKey {
    float time = 0;
    float value = 0;
};

/// A property the Animator's owner binds by name (Animator::BindProperty). Between keys the value
/// is interpolated linearly, or held (`stepped`) until the next key.
struct FloatTrack {
    std::string property;
    std::vector<FloatKey> keys;
    bool stepped = false;

    float Sample(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<SpriteKey> sprites;
    std::vector<FloatTrack> properties;
    std::vector<AnimationEvent> events;

    /// Index of the sprite key in force at `time` (the last key at or before it), or -1.
    int SpriteKeyAt(float time) const;
    /// Orders keys and events by time (stable: equal times keep their order).
    void Sort();
};

}  // namespace sg::platform
