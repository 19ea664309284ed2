// The game's mixer groups and one-shot sound objects.
#include "services/Audio.h"

#include <fmt/format.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OneShotAudio.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/IPreferenceStore.h"

namespace sg {

Audio::MixerGroups Audio::SetupMixer(platform::AudioMixer& mixer) {
    MixerGroups groups;
    groups.master = &mixer.Master();
    mixer.ExposeVolume(MASTER_VOLUME_AUDIO_MIXER_PARAMETER, *groups.master);
    groups.music =
        &mixer.AddGroup(MUSIC_MIXER_GROUP_NAME, groups.master, MUSIC_VOLUME_AUDIO_MIXER_PARAMETER);
    groups.sound =
        &mixer.AddGroup(SOUND_MIXER_GROUP_NAME, groups.master, SOUND_VOLUME_AUDIO_MIXER_PARAMETER);
    groups.heroesFX = &mixer.AddGroup(HEROES_FX_MIXER_GROUP_NAME, groups.sound,
                                      HEROES_FX__VOLUME_AUDIO_MIXER_PARAMETER);
    return groups;
}

Audio::MixerGroups Audio::SetupMixer(platform::World& world) {
    auto* system = world.FindSystem<platform::AudioSystem>();
    return system ? SetupMixer(system->Mixer()) : MixerGroups{};
}

platform::AudioSource* Audio::CreateAudioSourceObject(platform::World& world, std::string name,
                                                      const platform::AudioClipPtr& audioClip,
                                                      platform::AudioMixerGroup* audioMixerGroup,
                                                      bool isRandomPitch) {
    if (!audioClip) return nullptr;
    platform::OneShotOptions options;
    options.pitch = isRandomPitch ? world.Rng().Range(RANDOM_PITCH_MIN, RANDOM_PITCH_MAX) : 1.0f;
    // A clip at pitch p lasts length / p: a fixed "length + 0.5 s" would cut the tail of a
    // slowed-down sound, so the helper's pitch-aware lifetime is used.
    options.lifetime = -1;
    options.extraSeconds = ONE_SHOT_EXTRA_SECONDS;
    return platform::CreateOneShotAudioObject(world, std::move(name), audioClip, audioMixerGroup,
                                              options);
}

void Audio::Awake() {
    if (s_instance && s_instance.Get() != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    s_instance = this;
    GetWorld().KeepAlive(Object());
    const MixerGroups groups = SetupMixer(GetWorld());
    _masterMixer = groups.master;
    _musicMixer = groups.music;
    _soundMixer = groups.sound;
    auto source = [&](const char* name, platform::AudioMixerGroup* group) {
        auto& object = GetWorld().CreateObject(name, &Object());
        auto& audioSource = object.AddComponent<platform::AudioSource>();
        audioSource.SetPlayOnAwake(false);
        audioSource.SetOutputAudioMixerGroup(group);
        // The pause mutes the music rather than stopping it, so it goes on where it was.
        audioSource.SetPauseWithTimeScale(false);
        return platform::Ref<platform::AudioSource>(&audioSource);
    };
    _BGMusicAudioSource = source("BGMusic", _musicMixer);
    _UIAudioSource = source("UIAudio", _soundMixer);
}

void Audio::Start() {
    if (s_instance.Get() != this) return;
    SetMusicVolume(GetMusicVolume());
    SetSoundVolume(GetSoundVolume());
}

void Audio::SetMixer(const char* parameter, float value) {
    if (auto* system = GetWorld().FindSystem<platform::AudioSystem>())
        system->Mixer().SetFloat(parameter, value);
}

void Audio::SetVolume(const char* parameter, std::string_view key, const char* what, float value) {
    if (value <= SILENCE_THRESHOLD_DB) value = MUTED_DB;
    SetMixer(parameter, value);
    if (_preferences) _preferences->SetFloat(key, value);
    platform::PlatformLog::Info(fmt::format("{} Volume set to: {}", what, value));
}

void Audio::SetMusicVolume(float value) {
    SetVolume(MUSIC_VOLUME_AUDIO_MIXER_PARAMETER, MUSIC_VOLUME_PREFS_KEY, "Music", value);
}

void Audio::SetSoundVolume(float value) {
    SetVolume(SOUND_VOLUME_AUDIO_MIXER_PARAMETER, SOUND_VOLUME_PREFS_KEY, "Sound", value);
}

float Audio::GetVolume(std::string_view key, void (Audio::*set)(float)) {
    if (!_preferences) return 0;
    if (!_preferences->HasKey(key)) (this->*set)(0);
    return _preferences->GetFloat(key, 0);
}

float Audio::GetMusicVolume() {
    return GetVolume(MUSIC_VOLUME_PREFS_KEY, &Audio::SetMusicVolume);
}

float Audio::GetSoundVolume() {
    return GetVolume(SOUND_VOLUME_PREFS_KEY, &Audio::SetSoundVolume);
}

void Audio::SetMasterMute(bool value) {
    SetMixer(MASTER_VOLUME_AUDIO_MIXER_PARAMETER, value ? MUTED_DB : 0.f);
}

void Audio::SetMusicMute(bool value) {
    SetMixer(MUSIC_VOLUME_AUDIO_MIXER_PARAMETER, value ? MUTED_DB : GetMusicVolume());
}

void Audio::SetSoundMute(bool value) {
    SetMixer(SOUND_VOLUME_AUDIO_MIXER_PARAMETER, value ? MUTED_DB : GetSoundVolume());
}

void Audio::PlayMusic(const platform::AudioClipPtr& clip, bool loop) {
    platform::AudioSource* source = _BGMusicAudioSource.Get();
    if (!source || !clip) return;
    source->Stop();
    source->SetClip(clip);
    source->SetLoop(loop);
    source->Play();
}

void Audio::StartBGMusic(LocationType locationType) {
    switch (locationType) {
        case LocationType::MainMenu:
            PlayMusic(_music.mainMenu, true);
            return;
        case LocationType::Shop:
            PlayMusic(_music.shop, true);
            return;
        case LocationType::Location01_Forest:
            PlayMusic(_music.location01Forest, true);
            return;
        case LocationType::Location02_Swamp:
            PlayMusic(_music.location02Swamp, true);
            return;
    }
}

void Audio::StopBGMusic() {
    if (platform::AudioSource* source = _BGMusicAudioSource.Get()) source->Stop();
}

void Audio::PlayDefeatMusic() {
    PlayMusic(_music.defeat, false);
}

void Audio::PlayUIAudioSource(const platform::AudioClipPtr& audioClip) {
    platform::AudioSource* source = _UIAudioSource.Get();
    if (!source || !audioClip) return;
    source->Stop();
    source->SetClip(audioClip);
    source->Play();
}

}  // namespace sg
