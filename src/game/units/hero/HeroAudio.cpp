// The hero's sounds.
#include "units/hero/HeroAudio.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/DebugService.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "services/Audio.h"

namespace sg {

// Plays the hero's voice, effect and ability sounds from clip names in the content. Each Play
// method resolves a name through the clip lookup and starts the clip on the audio source for its
// kind, except attacks, which get an audio object of their own. The sources and the lookup have to
// be set before the hero's spawn event, which starts the background sound. A missing clip or
// source means silence, not an error.
std::string_view ToString(HeroAudio::VoiceAudioType value) {
    switch (value) {
        case HeroAudio::VoiceAudioType::Replica:
            return "Replica";
        case HeroAudio::VoiceAudioType::TakeDamage:
            return "TakeDamage";
        case HeroAudio::VoiceAudioType::Death:
            return "Death";
    }
    throw std::invalid_argument("unknown VoiceAudioType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

void HeroAudio::Awake() {
    GlobalEventService::AddListener<HeroSpawnEvent>(this, &HeroAudio::OnHeroSpawn);
}

void HeroAudio::OnDestroy() {
    GlobalEventService::RemoveListener<HeroSpawnEvent>(this, &HeroAudio::OnHeroSpawn);
}

void HeroAudio::OnHeroSpawn(HeroSpawnEvent&) {
    // The empty name selects the background clip from the hero's own clip set.
    PlayFXAudio(FXAudioType::Background, {});
}

void HeroAudio::SetSources(platform::AudioSource* voice, platform::AudioSource* fx,
                           platform::AudioSource* backgroundFx, platform::AudioSource* ability) {
    _voiceAudioSource = voice;
    _FXAudioSource = fx;
    _backgroundFXAudioSource = backgroundFx;
    _abilityAudioSource = ability;
}

// An empty name and a lookup that was never set both give a null clip, which the callers for
// voice, background and ability treat as nothing to play.
platform::AudioClipPtr HeroAudio::Resolve(std::string_view name) const {
    if (name.empty() || !_clipLookup) return nullptr;
    return _clipLookup(name);
}

void HeroAudio::PlayVoiceAudio(VoiceAudioType voiceAudioType) {
    platform::AudioSource* source = _voiceAudioSource.Get();
    // Done before the clip is known, so a call that plays nothing leaves the pitch at 1 and not at
    // the last random value, such as 0.85.
    if (source) source->SetPitch(1);
    platform::AudioClipPtr clip;
    float pitch = 1;
    switch (voiceAudioType) {
        case VoiceAudioType::Death:
            clip = Resolve(_audioClips.deathAudioClip);
            // The random pitch varies repeated cries. It is drawn even when the clip turns out to
            // be missing, so the world's random sequence moves on either way.
            pitch = GetWorld().Rng().Range(0.8f, 1.1f);
            break;
        case VoiceAudioType::TakeDamage:
            clip = Resolve(_audioClips.takeDamageAudioClip);
            pitch = GetWorld().Rng().Range(0.8f, 1.1f);
            break;
        case VoiceAudioType::Replica:
            clip = Resolve(_audioClips.replicaAudioClip);
            break;
    }
    if (!clip || !source) return;
    source->SetPitch(pitch);
    DebugService::LogMessage(fmt::format("{} played in {}", clip->Name(), ToString(voiceAudioType)),
                             LogMessageType::AUDIO);
    source->SetClip(clip);
    source->Play();
}

void HeroAudio::PlayFXAudio(FXAudioType effectsAudioType, std::string_view audioClip) {
    if (platform::AudioSource* fx = _FXAudioSource.Get()) fx->SetPitch(1);
    platform::AudioClipPtr clip;
    platform::AudioSource* source = nullptr;
    switch (effectsAudioType) {
        case FXAudioType::Attack: {
            platform::AudioSource* fx = _FXAudioSource.Get();
            // The effects source only lends its mixer group here. Playing on a separate object
            // keeps a quick second attack from cutting off the first one's sound.
            Audio::CreateAudioSourceObject(GetWorld(), ATTACK_FX_OBJECT_NAME, Resolve(audioClip),
                                           fx ? fx->OutputAudioMixerGroup() : nullptr, true);
            return;
        }
        case FXAudioType::Background:
            clip = Resolve(audioClip.empty() ? std::string_view(_audioClips.backgroundFXAudioClip)
                                             : audioClip);
            source = _backgroundFXAudioSource.Get();
            break;
    }
    // Reached only by the background sound, as the attack case has already returned.
    if (!clip || !source) {
        DebugService::LogMessage(EMPTY_FX_TRACK_TEXT, LogMessageType::AUDIO);
        return;
    }
    source->SetClip(clip);
    source->Play();
}

void HeroAudio::PlayAbilityAudio(AbilityAudioType abilityAudioType) {
    platform::AudioSource* source = _abilityAudioSource.Get();
    if (source) source->SetPitch(1);
    platform::AudioClipPtr clip;
    // Any other ability type leaves the clip null and ends in the empty track message.
    if (abilityAudioType == AbilityAudioType::StartAbility)
        clip = Resolve(_audioClips.abilityAudioClip);
    if (!clip || !source) {
        platform::PlatformLog::Info(EMPTY_FX_TRACK_TEXT);
        return;
    }
    source->SetClip(clip);
    source->Play();
}

}  // namespace sg
