// Short sound effects as objects of their own.
#include "services/AudioEffects.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace sg {

// Plays a one-shot clip on a throwaway object, so the sound needs no source of its maker's own and
// ends with the object made here.
platform::SceneObject& AudioEffects::InstantiateEffect(const platform::AudioClipPtr& audioClip,
                                                       platform::AudioMixerGroup* audioMixerGroup,
                                                       EffectType, platform::SceneObject*) {
    auto& object = GetWorld().CreateObject("Audio Effect");
    auto& source = object.AddComponent<platform::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputAudioMixerGroup(audioMixerGroup);
    source.SetClip(audioClip);
    source.Play();
    // Destruction is timed from this call, not from the clip's length, so anything past 3 seconds
    // is cut off and the returned reference must not be kept longer.
    GetWorld().Destroy(&object, DESTROY_DELAY);
    return object;
}

}  // namespace sg
