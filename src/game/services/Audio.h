// The game's sound service: the mixer groups every sound is routed through, with the decibel
// parameters the volume settings drive, and one-shot sound objects for short effects.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
class World;
}  // namespace sg::platform

namespace sg {

/// The game's mixer, set up once per world by SetupMixer (adding it again changes nothing):
///
///   Master      "MASTER_VOLUME"     everything
///     Music     "MUSIC_VOLUME"      background music
///     Sounds    "SOUND_VOLUME"      UI clicks, effects, ambience
///       HeroesFX  "HEROES_FX_VOLUME"  the hero's voice, attacks, background effect and ability
///
/// Levels are in decibels: 0 is full volume, -80 is silence. HeroesFX sits under Sounds so the
/// sound volume slider also turns the hero down; its own parameter is exposed for a later
/// setting and nothing sets it today.
///
/// The component keeps the three groups the volume settings work on (_masterMixer,
/// _musicMixer, _soundMixer), taken from its world's mixer when it wakes. Music, volumes,
/// mutes and click sounds join it with the menus that use them.
class Audio : public platform::Component {
public:
    static constexpr const char* MASTER_VOLUME_AUDIO_MIXER_PARAMETER = "MASTER_VOLUME";
    static constexpr const char* MUSIC_VOLUME_AUDIO_MIXER_PARAMETER = "MUSIC_VOLUME";
    static constexpr const char* SOUND_VOLUME_AUDIO_MIXER_PARAMETER = "SOUND_VOLUME";
    static constexpr const char* HEROES_FX__VOLUME_AUDIO_MIXER_PARAMETER = "HEROES_FX_VOLUME";

    static constexpr const char* MASTER_MIXER_GROUP_NAME = "Master";
    static constexpr const char* MUSIC_MIXER_GROUP_NAME = "Music";
    static constexpr const char* SOUND_MIXER_GROUP_NAME = "Sounds";
    static constexpr const char* HEROES_FX_MIXER_GROUP_NAME = "HeroesFX";

    /// Extra life of a one-shot object after its clip has played out.
    static constexpr float ONE_SHOT_EXTRA_SECONDS = 0.5f;
    static constexpr float RANDOM_PITCH_MIN = 0.8f;
    static constexpr float RANDOM_PITCH_MAX = 1.0f;

    struct MixerGroups {
        platform::AudioMixerGroup* master = nullptr;
        platform::AudioMixerGroup* music = nullptr;
        platform::AudioMixerGroup* sound = nullptr;
        platform::AudioMixerGroup* heroesFX = nullptr;
    };

    /// Adds the groups and parameters above to `mixer` (those it has are kept) and returns them.
    static MixerGroups SetupMixer(platform::AudioMixer& mixer);
    /// The same on the world's sound system; all null when the world has none (it never
    /// plays a sound, so nothing needs routing).
    static MixerGroups SetupMixer(platform::World& world);

    /// A new root object named `name` whose sound source plays `audioClip` at once through
    /// `audioMixerGroup`, at a random pitch in [0.8, 1.0] when `isRandomPitch` (else 1). The
    /// object goes when the clip has played out (its length divided by the pitch, as a lower
    /// pitch plays longer) plus 0.5 s. Without a clip nothing is created and nullptr returned.
    /// The world is named because there is no global scene to make the object in.
    static platform::AudioSource* CreateAudioSourceObject(
        platform::World& world, std::string name, const platform::AudioClipPtr& audioClip,
        platform::AudioMixerGroup* audioMixerGroup, bool isRandomPitch);

    platform::AudioMixerGroup* MasterMixer() const { return _masterMixer; }
    platform::AudioMixerGroup* MusicMixer() const { return _musicMixer; }
    platform::AudioMixerGroup* SoundMixer() const { return _soundMixer; }

protected:
    void Awake() override;

private:
    // Groups live as long as the world's mixer, which outlives every component of the world.
    platform::AudioMixerGroup* _masterMixer = nullptr;
    platform::AudioMixerGroup* _musicMixer = nullptr;
    platform::AudioMixerGroup* _soundMixer = nullptr;
};

}  // namespace sg
