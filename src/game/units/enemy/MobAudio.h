// A mob's sounds: a hit sound for every blow it takes and a death sound.
#pragma once

#include <functional>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "units/enemy/MobAudioClips.h"

namespace sg {

class UnitState;

/// Each sound plays in its own one-shot object through the effects source's mixer group, so a
/// death sound outlives the mob. Names are resolved through the scene's clip look-up.
class MobAudio : public platform::Component {
public:
    using AudioClips = MobAudioClips;
    using ClipLookup = std::function<platform::AudioClipPtr(std::string_view name)>;
    static constexpr const char* DEAD_AUDIO_OBJECT_NAME = "Mob Dead Audio Object";
    static constexpr const char* TAKE_DAMAGE_AUDIO_OBJECT_NAME = "Mob Take Damage Audio Object";

    void SetSources(platform::AudioSource* move, platform::AudioSource* effects) {
        _moveAudioSource = move;
        _effectsAudioSource = effects;
    }
    void SetClipLookup(ClipLookup lookup) { _clipLookup = std::move(lookup); }
    void SetAudioClips(const AudioClips& clips) { _audioClips = clips; }
    const AudioClips& GetAudioClips() const { return _audioClips; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnDead(UnitState& state);
    void OnDamageReceived();
    void Play(const std::string& clipName, const char* objectName);

    platform::Ref<platform::Component> _enemyState;
    platform::Ref<platform::AudioSource> _moveAudioSource;
    platform::Ref<platform::AudioSource> _effectsAudioSource;
    AudioClips _audioClips;
    ClipLookup _clipLookup;
};

}  // namespace sg
