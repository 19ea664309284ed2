// One-shot sound objects.
#include "platform/audio/OneShotAudio.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"

namespace sg::platform {

// Sets up an object and its source completely before calling Play, because pitch, start gain and
// group path are read at that moment, and then books the object's destruction.
AudioSource* CreateOneShotAudioObject(World& world, std::string name, const AudioClipPtr& clip,
                                      AudioMixerGroup* group, const OneShotOptions& options) {
    if (!clip) return nullptr;
    SceneObject& object = world.CreateObject(std::move(name), options.parent);
    auto& source = object.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputAudioMixerGroup(group);
    source.SetVolume(options.volume);
    source.SetPitch(options.pitch);
    source.SetClip(clip);
    source.Play();
    // Uses the source's clamped pitch, not the requested one: a request of 0 becomes 0.05, so a 2
    // s clip gets 40 s instead of a division by zero.
    const float lifetime =
        options.lifetime >= 0 ? options.lifetime : clip->Length() / source.Pitch();
    world.Destroy(&object, std::max(0.f, lifetime + options.extraSeconds));
    return &source;
}

}  // namespace sg::platform
