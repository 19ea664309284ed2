// The game's sound service: mixer groups, music by scene and location, volumes, mutes, clicks
// and one-shot sound objects.
#include "services/Audio.h"

#include <fmt/format.h>

#include "core/GlobalEventService.h"
#include "core/events/SimpleButtonOnClickedEvent.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OneShotAudio.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/IPreferenceStore.h"

namespace sg {

// Plays music and UI clicks through two long-lived sources and short effects through objects that
// remove themselves. Awake fetches the mixer groups and builds the sources; Start subscribes to
// scene changes and button clicks and applies the stored volumes; OnDestroy ends the
// subscriptions. A scene change picks a location, the location picks a clip, and PlayMusic
// restarts the music source with it. Volume setters write the mixer and the stored value, while
// mutes write the mixer alone.
Audio::MixerGroups Audio::SetupMixer(platform::AudioMixer& mixer) {
    MixerGroups groups;
    groups.master = &mixer.Master();
    // The master group already exists and only gets its parameter exposed. The others are added
    // from the top down, because each needs its parent's pointer.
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
    // Leaves before the pitch is drawn, so a missing clip does not advance the world's random
    // generator.
    if (!audioClip) return nullptr;
    platform::OneShotOptions options;
    options.pitch = isRandomPitch ? world.Rng().Range(RANDOM_PITCH_MIN, RANDOM_PITCH_MAX) : 1.0f;
    // A clip at pitch p lasts length / p: a fixed "length + 0.5 s" would cut the tail of a
    // slowed-down sound, so the helper's pitch-aware lifetime is used.
    options.lifetime = -1;
    // A 2 s clip at pitch 0.8 sounds for 2 / 0.8 = 2.5 s, and with the extra 0.5 s its object
    // lives for 3 s.
    options.extraSeconds = ONE_SHOT_EXTRA_SECONDS;
    return platform::CreateOneShotAudioObject(world, std::move(name), audioClip, audioMixerGroup,
                                              options);
}

void Audio::Awake() {
    // A duplicate returns without building sources or groups. Start and OnDestroy check s_instance
    // again so that it does not subscribe or unsubscribe either.
    if (s_instance && s_instance != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    s_instance = this;
    if (!Object().GetTransform().Parent()) GetWorld().KeepAlive(Object());
    // In a world without a sound system all the groups are null, and the sources below are then
    // given a null output group.
    const MixerGroups groups = SetupMixer(GetWorld());
    _masterMixer = groups.master;
    _musicMixer = groups.music;
    _soundMixer = groups.sound;

    // Both source objects are children of the service's object, so they stay across scene loads
    // together with it.
    auto& music = GetWorld().CreateObject("BGMusicAudioSource", &Object());
    auto& musicSource = music.AddComponent<platform::AudioSource>();
    musicSource.SetPlayOnAwake(false);
    musicSource.SetLoop(true);
    musicSource.SetOutputAudioMixerGroup(_musicMixer);
    musicSource.SetPauseWithTimeScale(false);
    _BGMusicAudioSource = &musicSource;
    auto& ui = GetWorld().CreateObject("UIAudioSource", &Object());
    auto& uiSource = ui.AddComponent<platform::AudioSource>();
    uiSource.SetPlayOnAwake(false);
    uiSource.SetOutputAudioMixerGroup(_soundMixer);
    // Menus play their clicks in a paused game too.
    uiSource.SetPauseWithTimeScale(false);
    _UIAudioSource = &uiSource;
}

void Audio::Start() {
    if (s_instance != this) return;
    // The notification may have been wired already or may still be missing; _listening records
    // whether this handler was added, so that it is not added twice.
    if (SceneChanged() && !_listening) {
        SceneChanged()->Add(this, &Audio::ChangeBGMusicAfterChangeScene);
        _listening = true;
    }
    GlobalEventService::AddListener<SimpleButtonOnClickedEvent>(
        this, &Audio::OnSimpleButtonOnClickedEvent);
    // Writing back the value just read looks idle, but it is what brings the stored level to the
    // mixer, since reading an existing key touches only the store.
    SetMusicVolume(GetMusicVolume());
    SetSoundVolume(GetSoundVolume());
}

void Audio::OnDestroy() {
    if (s_instance != this) return;
    s_instance = nullptr;
    GlobalEventService::RemoveListener<SimpleButtonOnClickedEvent>(
        this, &Audio::OnSimpleButtonOnClickedEvent);
    // SceneChanged() gives null once the notification's owner is destroyed, so a navigator that
    // went first is not touched.
    if (SceneChanged() && _listening)
        SceneChanged()->Remove(this, &Audio::ChangeBGMusicAfterChangeScene);
}

Notification<SceneType>* Audio::SceneChanged() const {
    // An empty owner reference can mean that no owner was named or that it has been destroyed. The
    // flag tells them apart: only the second makes the notification count as gone.
    if (_sceneChangedOwned && !_sceneChangedOwner) return nullptr;
    return _sceneChanged;
}

void Audio::SetSceneChangedNotification(Notification<SceneType>* sceneChangedOnType,
                                        const platform::Ref<platform::Component>& owner) {
    // The old notification must be left before its pointer is overwritten, or it would go on
    // calling this object with no way to unsubscribe.
    if (SceneChanged() && _listening)
        SceneChanged()->Remove(this, &Audio::ChangeBGMusicAfterChangeScene);
    _listening = false;
    _sceneChanged = sceneChangedOnType;
    _sceneChangedOwned = static_cast<bool>(owner);
    _sceneChangedOwner = owner;
    // Late wiring (after the first frame) starts listening at once.
    if (SceneChanged() && IsActiveAndEnabled() && s_instance == this &&
        GetWorld().GetTime().frameCount > 0) {
        // Wiring done before the first frame is left to Start, which adds the handler itself.
        SceneChanged()->Add(this, &Audio::ChangeBGMusicAfterChangeScene);
        _listening = true;
    }
}

void Audio::SetMixer(const char* parameter, float value) {
    if (auto* system = GetWorld().FindSystem<platform::AudioSystem>())
        system->Mixer().SetFloat(parameter, value);
}

void Audio::SetVolume(const char* parameter, const char* key, const char* logLine, float value) {
    // Clamped before both writes, so that mixer and store agree: -45 and -40 become -80, while -39
    // is kept.
    if (value <= SILENCE_THRESHOLD_DB) value = SILENCE_DB;
    SetMixer(parameter, value);
    // Without a store the value goes to a session field. The key is compared as a string_view, by
    // its characters, since comparing the bare pointers would compare addresses.
    if (_preferences)
        _preferences->SetFloat(key, value);
    else if (key == std::string_view(MUSIC_VOLUME_PREFS_KEY))
        _sessionMusicVolume = value;
    else
        _sessionSoundVolume = value;
    platform::PlatformLog::Info(fmt::format("{}{}", logLine, value));
}

float Audio::GetVolume(const char* key, void (Audio::*set)(float)) {
    if (!_preferences)
        return key == std::string_view(MUSIC_VOLUME_PREFS_KEY) ? _sessionMusicVolume
                                                               : _sessionSoundVolume;
    // The first read goes through the public setter, so it stores 0 and also sets the mixer to
    // full volume. The read below then finds the key.
    if (!_preferences->HasKey(key)) (this->*set)(0);
    return _preferences->GetFloat(key, 0);
}

void Audio::SetMusicVolume(float value) {
    SetVolume(MUSIC_VOLUME_AUDIO_MIXER_PARAMETER, MUSIC_VOLUME_PREFS_KEY,
              "Music Volume set to: ", value);
}

void Audio::SetSoundVolume(float value) {
    SetVolume(SOUND_VOLUME_AUDIO_MIXER_PARAMETER, SOUND_VOLUME_PREFS_KEY,
              "Sound Volume set to: ", value);
}

float Audio::GetMusicVolume() {
    return GetVolume(MUSIC_VOLUME_PREFS_KEY, &Audio::SetMusicVolume);
}

float Audio::GetSoundVolume() {
    return GetVolume(SOUND_VOLUME_PREFS_KEY, &Audio::SetSoundVolume);
}

void Audio::SetMasterMute(bool value) {
    // No master volume is stored, so unmuting goes back to 0 dB, full volume.
    SetMixer(MASTER_VOLUME_AUDIO_MIXER_PARAMETER, value ? SILENCE_DB : 0.f);
}

void Audio::SetMusicMute(bool value) {
    // The stored volume is read only when unmuting. A player at -12 dB goes to -80 and back to -12
    // without the store being written.
    SetMixer(MUSIC_VOLUME_AUDIO_MIXER_PARAMETER, value ? SILENCE_DB : GetMusicVolume());
}

void Audio::SetSoundMute(bool value) {
    SetMixer(SOUND_VOLUME_AUDIO_MIXER_PARAMETER, value ? SILENCE_DB : GetSoundVolume());
}

void Audio::PlayMusic(const platform::AudioClipPtr& clip, bool loop) {
    platform::AudioSource* source = _BGMusicAudioSource.Get();
    // Without a clip the method leaves before Stop, so the music already playing goes on.
    if (!source || !clip) return;
    // Stopping first makes the new clip start from its beginning, even when it is the one already
    // playing.
    source->Stop();
    source->SetClip(clip);
    // Set on every call because the source is shared: the defeat music turns looping off, and the
    // next location's music must turn it on again.
    source->SetLoop(loop);
    source->Play();
}

void Audio::StartBGMusic(LocationType locationType) {
    switch (locationType) {
        case LocationType::MainMenu:
            PlayMusic(_clips.mainMenuMusic, true);
            return;
        case LocationType::Shop:
            PlayMusic(_clips.shopMusic, true);
            return;
        case LocationType::Location01_Forest:
            PlayMusic(_clips.location01ForestMusic, true);
            return;
        case LocationType::Location02_Swamp:
            PlayMusic(_clips.location02SwampMusic, true);
            return;
    }
}

void Audio::StartBGMusic() {
    const int scene = GetWorld().CurrentScene();
    // The scene index is a plain int, so it is checked before the cast; -1 or a number above
    // SkillTree leaves the music alone. A scene type with a higher value would need this bound
    // moved.
    if (scene >= 0 && scene <= static_cast<int>(SceneType::SkillTree))
        ChangeBGMusicAfterChangeScene(static_cast<SceneType>(scene));
}

void Audio::StopBGMusic() {
    if (platform::AudioSource* source = _BGMusicAudioSource.Get()) source->Stop();
}

void Audio::PlayDefeatMusic() {
    // Played once; the music source then stays silent until the next music is started.
    PlayMusic(_clips.defeatMusic, false);
}

void Audio::PlayUIAudioSource(const platform::AudioClipPtr& audioClip) {
    platform::AudioSource* source = _UIAudioSource.Get();
    if (!source || !audioClip) return;
    // There is one UI source, so a quick second click cuts off the first instead of sounding over
    // it.
    source->Stop();
    source->SetClip(audioClip);
    source->Play();
}

void Audio::ChangeBGMusicAfterChangeScene(SceneType sceneType) {
    switch (sceneType) {
        case SceneType::Launch:
        case SceneType::MainMenu:
            StartBGMusic(LocationType::MainMenu);
            return;
        case SceneType::Game:
            // The game scene opens with the forest's music whatever the location; entering another
            // one replaces it through StartBGMusic(locationType).
            StartBGMusic(LocationType::Location01_Forest);
            return;
        case SceneType::Shop:
            StartBGMusic(LocationType::Shop);
            return;
        case SceneType::Inventory:
        case SceneType::SkillTree:
            // Returning without a stop lets the previous scene's music run on unbroken.
            return;
    }
}

void Audio::OnSimpleButtonOnClickedEvent(SimpleButtonOnClickedEvent& simpleButtonOnClickedEvent) {
    // A button whose event carries no clip stays silent and does not cut off the sound before it.
    PlayUIAudioSource(simpleButtonOnClickedEvent.AudioClip);
}

}  // namespace sg
