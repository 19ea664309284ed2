// The game's sound service: the mixer groups every sound is routed through, with the decibel
// parameters the volume settings drive, and one-shot sound objects for short effects.
#pragma once

#include <string>
#include <string_view>

#include "data/LocationType.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
class IPreferenceStore;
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
/// _musicMixer, _soundMixer), taken from its world's mixer when it wakes.
///
/// One live instance for the process (the first created; a later one destroys its own object),
/// kept alive across scene loads, so the music source goes on playing through a scene change
/// unless the new scene's music replaces it. It owns the background-music source and the UI
/// source. Volumes are stored in the preference store in decibels ("AUDIO.MUSIC_VOLUME",
/// "AUDIO.SOUND_VOLUME"; a first read writes 0); anything at or below -40 dB is stored as -80,
/// silence. Mutes change only the mixer, never what is stored: unmuting applies the stored
/// volume again. The scene-change music and the click sounds join it with the menus.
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

    static constexpr std::string_view MUSIC_VOLUME_PREFS_KEY = "AUDIO.MUSIC_VOLUME";
    static constexpr std::string_view SOUND_VOLUME_PREFS_KEY = "AUDIO.SOUND_VOLUME";
    /// Levels at or below this are silence.
    static constexpr float SILENCE_THRESHOLD_DB = -40.f;
    static constexpr float MUTED_DB = -80.f;

    /// The live instance, or nullptr.
    static Audio* Instance() { return s_instance.Get(); }

    /// The music of the locations and of a lost run, set in the template.
    struct Music {
        platform::AudioClipPtr mainMenu;
        platform::AudioClipPtr shop;
        platform::AudioClipPtr defeat;
        platform::AudioClipPtr location01Forest;
        platform::AudioClipPtr location02Swamp;
    };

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

    void Construct(platform::IPreferenceStore* preferences) { _preferences = preferences; }
    void SetMusic(Music music) { _music = std::move(music); }

    void SetMusicVolume(float value);
    void SetSoundVolume(float value);
    float GetMusicVolume();
    float GetSoundVolume();
    void SetMasterMute(bool value);
    void SetMusicMute(bool value);
    void SetSoundMute(bool value);

    /// Plays the location's music from its start (also when it is the one playing); a location
    /// without music changes nothing.
    void StartBGMusic(LocationType locationType);
    void StopBGMusic();
    /// The defeat music, once, on the music source.
    void PlayDefeatMusic();
    void PlayUIAudioSource(const platform::AudioClipPtr& audioClip);

    platform::AudioSource* BGMusicAudioSource() const { return _BGMusicAudioSource.Get(); }
    platform::AudioMixerGroup* MasterMixer() const { return _masterMixer; }
    platform::AudioMixerGroup* MusicMixer() const { return _musicMixer; }
    platform::AudioMixerGroup* SoundMixer() const { return _soundMixer; }

protected:
    void Awake() override;
    void Start() override;

private:
    float GetVolume(std::string_view key, void (Audio::*set)(float));
    void SetVolume(const char* parameter, std::string_view key, const char* what, float value);
    void SetMixer(const char* parameter, float value);
    void PlayMusic(const platform::AudioClipPtr& clip, bool loop);

    static inline platform::Ref<Audio> s_instance;
    platform::IPreferenceStore* _preferences = nullptr;
    Music _music;
    platform::Ref<platform::AudioSource> _BGMusicAudioSource;
    platform::Ref<platform::AudioSource> _UIAudioSource;
    // Groups live as long as the world's mixer, which outlives every component of the world.
    platform::AudioMixerGroup* _masterMixer = nullptr;
    platform::AudioMixerGroup* _musicMixer = nullptr;
    platform::AudioMixerGroup* _soundMixer = nullptr;
};

}  // namespace sg
