// The hero's voice lines, attack sounds, background effect and ability sound.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/events/HeroSpawnEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "units/AudioClipsType.h"

namespace sg {

/// Clips are held by their sound names (AudioClipsType) and turned into sound through the clip
/// look-up the scene gives (SetClipLookup); a name the look-up does not know plays nothing.
/// Voice lines cut one another off on the voice source; attack sounds each get their own
/// one-shot object (Audio::CreateAudioSourceObject at a random pitch, routed like the FX source),
/// so they overlap freely.
///
/// The background effect starts when the hero comes into play (HeroSpawnEvent): nothing else
/// asks for it, and a hero's looping hum belongs to the whole run. The template loops that
/// source.
class HeroAudio : public platform::Component {
public:
    enum class VoiceAudioType : std::int32_t { Replica = 0, TakeDamage = 1, Death = 2 };
    enum class FXAudioType : std::int32_t { Attack = 0, Background = 1 };
    enum class AbilityAudioType : std::int32_t { StartAbility = 0 };

    static constexpr const char* ATTACK_FX_OBJECT_NAME = "Hero Attack FX Audio Object";
    static constexpr const char* EMPTY_FX_TRACK_TEXT =
        "Не удалось воспроизвести звук. Дорожка с эффектами была пуста!";

    using ClipLookup = std::function<platform::AudioClipPtr(std::string_view name)>;

    const AudioClipsType& AudioClips() const { return _audioClips; }
    void SetAudioClips(const AudioClipsType& clips) { _audioClips = clips; }
    void SetClipLookup(ClipLookup lookup) { _clipLookup = std::move(lookup); }
    /// The clip the scene's look-up gives for `name` (nullptr for an unknown or empty name).
    platform::AudioClipPtr FindClip(std::string_view name) const { return Resolve(name); }
    void SetSources(platform::AudioSource* voice, platform::AudioSource* fx,
                    platform::AudioSource* backgroundFx, platform::AudioSource* ability);
    platform::AudioSource* VoiceAudioSource() const { return _voiceAudioSource.Get(); }
    platform::AudioSource* FXAudioSource() const { return _FXAudioSource.Get(); }
    platform::AudioSource* BackgroundFXAudioSource() const {
        return _backgroundFXAudioSource.Get();
    }
    platform::AudioSource* AbilityAudioSource() const { return _abilityAudioSource.Get(); }

    void PlayVoiceAudio(VoiceAudioType voiceAudioType);
    /// Attack: `audioClip` in a one-shot object at a random pitch. Background: `audioClip`, or
    /// the hero's background clip when none is given, on the background source.
    void PlayFXAudio(FXAudioType effectsAudioType, std::string_view audioClip);
    void PlayAbilityAudio(AbilityAudioType abilityAudioType);

    void OnHeroSpawn(HeroSpawnEvent& heroSpawnEvent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::AudioClipPtr Resolve(std::string_view name) const;

    platform::Ref<platform::AudioSource> _voiceAudioSource;
    platform::Ref<platform::AudioSource> _FXAudioSource;
    platform::Ref<platform::AudioSource> _backgroundFXAudioSource;
    platform::Ref<platform::AudioSource> _abilityAudioSource;
    AudioClipsType _audioClips;
    ClipLookup _clipLookup;
};

std::string_view ToString(HeroAudio::VoiceAudioType value);

}  // namespace sg
