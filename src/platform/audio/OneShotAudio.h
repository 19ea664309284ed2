// One-shot sound objects: a fresh scene object whose AudioSource plays one clip at once and
// which destroys itself afterwards, so overlapping effect sounds need no bookkeeping.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

namespace sg::platform {

class AudioMixerGroup;
class AudioSource;
class SceneObject;
class World;

struct OneShotOptions {
    float volume = 1;
    float pitch = 1;
    /// Seconds of game time until the object is destroyed. Negative: when the clip is done,
    /// its length divided by the pitch. `extraSeconds` is added either way.
    float lifetime = -1;
    float extraSeconds = 0;
    SceneObject* parent = nullptr;
};

/// Creates a root (or `parent`'s child) object named `name` with a playing AudioSource routed to
/// `group`, and schedules its destruction. Without a clip nothing is created and nullptr is
/// returned. The destroy delay runs on game time, like every deferred destroy, while the sound
/// itself plays on real time (see AudioSystem): in a pause the object waits, silent, once its
/// clip is over.
AudioSource* CreateOneShotAudioObject(World& world, std::string name, const AudioClipPtr& clip,
                                      AudioMixerGroup* group, const OneShotOptions& options = {});

}  // namespace sg::platform
