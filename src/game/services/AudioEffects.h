// Short sound effects of the game scene as objects of their own (a thrown item's landing).
#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace sg::platform {
class AudioMixerGroup;
class SceneObject;
}  // namespace sg::platform

namespace sg {

/// The latest one made is Instance.
class AudioEffects : public platform::Component {
public:
    static constexpr float DESTROY_DELAY = 3.0f;
    enum class EffectType : std::int32_t { None = 0 };

    static AudioEffects* Instance() { return s_instance; }

    /// A new root object "Audio Effect" playing `audioClip` through `audioMixerGroup`, destroyed
    /// after DESTROY_DELAY seconds. `effectType` and `parent` are accepted and not used: the
    /// sound does not follow the object that made it.
    platform::SceneObject& InstantiateEffect(const platform::AudioClipPtr& audioClip,
                                             platform::AudioMixerGroup* audioMixerGroup,
                                             EffectType effectType = EffectType::None,
                                             platform::SceneObject* parent = nullptr);

protected:
    void Awake() override { s_instance = this; }
    void OnDestroy() override {
        if (s_instance == this) s_instance = nullptr;
    }

private:
    static inline AudioEffects* s_instance = nullptr;
};

}  // namespace sg
