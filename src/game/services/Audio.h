// The game's sound service: the mixer groups every sound is routed through, the music of each
// scene and location, the UI sound source, the stored volumes in decibels and their mutes, and
// one-shot sound objects for short effects.
#pragma once

#include <string>

#include "core/Notification.h"
#include "data/LocationType.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/SceneType.h"

namespace sg::platform {
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
class IPreferenceStore;
class World;
}  // namespace sg::platform

namespace sg {

struct SimpleButtonOnClickedEvent;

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
/// The component is the process-wide sound service (the first instance wins and is kept alive
/// across scene loads; a second one destroys its object). It keeps the three groups the volume
/// settings work on, taken from its world's mixer when it wakes, and two sources of its own: the
/// background music (not paused by a time scale of 0: the pause mutes it instead) and the UI
/// sounds.
///
/// Volumes are stored in the preference store in decibels ("AUDIO.MUSIC_VOLUME",
/// "AUDIO.SOUND_VOLUME"; 0 is written on the first read). Anything at or below -40 dB is silence
/// and is stored as -80. Mutes set the mixer only and leave the stored volume alone, so unmuting
/// brings the player's level back.
///
/// Music by scene: the launch scene and the main menu play the main-menu music, the game scene
/// the forest's, the shop the shop's; the inventory and the skill tree keep what plays. A
/// location's entry plays its own music (StartBGMusic(locationType)); the tombstone's landing
/// the defeat music, once. A change always starts the clip from its beginning.
class Audio : public platform::Component {
public:
    static constexpr const char* MUSIC_VOLUME_PREFS_KEY = "AUDIO.MUSIC_VOLUME";
    static constexpr const char* SOUND_VOLUME_PREFS_KEY = "AUDIO.SOUND_VOLUME";
    static constexpr float SILENCE_DB = -80.f;
    /// At or below this a volume is silence.
    static constexpr float SILENCE_THRESHOLD_DB = -40.f;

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

    /// The clips of the service; authored with its object.
    struct Clips {
        platform::AudioClipPtr simpleButtonOnClickSound;
        platform::AudioClipPtr purchaseButtonOnClickSound;
        platform::AudioClipPtr mainMenuMusic;
        platform::AudioClipPtr shopMusic;
        platform::AudioClipPtr defeatMusic;
        platform::AudioClipPtr location01ForestMusic;
        platform::AudioClipPtr location02SwampMusic;
    };

    static Audio* Instance() { return s_instance; }

    /// The preference store the volumes live in; without one they are kept for the session.
    void Construct(platform::IPreferenceStore* preferences) { _preferences = preferences; }
    void SetClips(Clips clips) { _clips = std::move(clips); }
    const Clips& GetClips() const { return _clips; }
    /// The scene navigator's change notification (Scenes.SceneChangedOnType); the music follows
    /// it from the service's first frame on. When the notification belongs to a component
    /// (`owner`), it counts as gone once that component is destroyed, so a navigator that goes
    /// first at shutdown is never touched again.
    void SetSceneChangedNotification(Notification<SceneType>* sceneChangedOnType,
                                     const platform::Ref<platform::Component>& owner = nullptr);

    void SetMusicVolume(float value);
    void SetSoundVolume(float value);
    float GetMusicVolume();
    float GetSoundVolume();
    void SetMasterMute(bool value);
    void SetMusicMute(bool value);
    void SetSoundMute(bool value);
    /// Plain flags for the settings screens; they change nothing by themselves.
    bool IsSoundMute = false;
    bool IsMusicMute = false;

    void StartBGMusic(LocationType locationType);
    /// The music of the scene loaded now.
    void StartBGMusic();
    void StopBGMusic();
    void PlayDefeatMusic();
    /// `audioClip` replaces whatever the UI source played and starts.
    void PlayUIAudioSource(const platform::AudioClipPtr& audioClip);
    void ChangeBGMusicAfterChangeScene(SceneType sceneType);
    void OnSimpleButtonOnClickedEvent(SimpleButtonOnClickedEvent& simpleButtonOnClickedEvent);

    platform::AudioSource* BGMusicAudioSource() const { return _BGMusicAudioSource.Get(); }
    platform::AudioSource* UIAudioSource() const { return _UIAudioSource.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetVolume(const char* parameter, const char* key, const char* logLine, float value);
    float GetVolume(const char* key, void (Audio::*set)(float));
    void SetMixer(const char* parameter, float value);
    void PlayMusic(const platform::AudioClipPtr& clip, bool loop);

    static inline Audio* s_instance = nullptr;

    platform::IPreferenceStore* _preferences = nullptr;
    Clips _clips;
    Notification<SceneType>* SceneChanged() const;

    Notification<SceneType>* _sceneChanged = nullptr;
    platform::Ref<platform::Component> _sceneChangedOwner;
    bool _sceneChangedOwned = false;
    bool _listening = false;
    platform::Ref<platform::AudioSource> _BGMusicAudioSource;
    platform::Ref<platform::AudioSource> _UIAudioSource;
    float _sessionMusicVolume = 0;
    float _sessionSoundVolume = 0;

    // Groups live as long as the world's mixer, which outlives every component of the world.
    platform::AudioMixerGroup* _masterMixer = nullptr;
    platform::AudioMixerGroup* _musicMixer = nullptr;
    platform::AudioMixerGroup* _soundMixer = nullptr;
};

}  // namespace sg
