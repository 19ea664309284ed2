// The game's mixer groups and one-shot sound objects.
#include "services/Audio.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OneShotAudio.h"
#include "platform/engine/World.h"

namespace sg {

// Builds the tree of mixer groups from the top down and makes short-lived sound objects. Awake
// calls the world overload of SetupMixer, which passes the sound system's mixer to the other
// overload, and keeps three of the four groups. CreateAudioSourceObject takes its group from the
// caller, so it does not depend on Awake.
Audio::MixerGroups Audio::SetupMixer(platform::AudioMixer& mixer) {
    MixerGroups groups;
    groups.master = &mixer.Master();
    mixer.ExposeVolume(MASTER_VOLUME_AUDIO_MIXER_PARAMETER, *groups.master);
    groups.music =
        &mixer.AddGroup(MUSIC_MIXER_GROUP_NAME, groups.master, MUSIC_VOLUME_AUDIO_MIXER_PARAMETER);
    groups.sound =
        &mixer.AddGroup(SOUND_MIXER_GROUP_NAME, groups.master, SOUND_VOLUME_AUDIO_MIXER_PARAMETER);
    // The parent is groups.sound, so that group must be added first.
    groups.heroesFX = &mixer.AddGroup(HEROES_FX_MIXER_GROUP_NAME, groups.sound,
                                      HEROES_FX__VOLUME_AUDIO_MIXER_PARAMETER);
    return groups;
}

Audio::MixerGroups Audio::SetupMixer(platform::World& world) {
    auto* system = world.FindSystem<platform::AudioSystem>();
    // The empty MixerGroups leaves the fields set in Awake null, so the getters can return null.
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
    // At pitch 0.8 a 2 s clip plays for 2 / 0.8 = 2.5 s; with the extra 0.5 s the object lives 3
    // s.
    options.extraSeconds = ONE_SHOT_EXTRA_SECONDS;
    return platform::CreateOneShotAudioObject(world, std::move(name), audioClip, audioMixerGroup,
                                              options);
}

void Audio::Awake() {
    const MixerGroups groups = SetupMixer(GetWorld());
    _masterMixer = groups.master;
    _musicMixer = groups.music;
    _soundMixer = groups.sound;
}

}  // namespace sg
