// Storms and rain: each activation of the enemy spawner's extra spawner brings a storm with
// lightning and thunder, and rain that starts a little later.
#pragma once

#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"

namespace sg::platform {
class AudioSource;
class SceneObject;
class SpriteRenderer;
}  // namespace sg::platform

namespace sg {

class EnemySpawner;

/// A storm-and-rain sequence: the storm starts at once and lasts `stormDuration`; the rain
/// starts `stormFrequency` after the storm and lasts `rainDuration`. Every wait is game time.
///
/// Lightning, while a storm is on, one cycle after the other: the thunderclouds picture goes
/// clear (opacity 0) and flashes back to 0.2, each in 0.25 / r seconds (r random in [1, 2]),
/// then the thunder sounds and the cycle waits `stormFrequency`. When the storm ends the
/// picture fades to 0 over 0.3 s.
///
/// The storm's sky (clouds and a dark wash, each with the opacity it has in a storm) fades in
/// over STORM_SKY_FADE_SECONDS when a storm starts and out again when the last storm ends.
///
/// Sequences may overlap. Storms and rains are counted, so the weather stays on until the last
/// one that was started has ended: an earlier storm or rain that ends first does not cut a
/// later one short. The rain fades out over RAIN_FADE_SECONDS before its sound stops.
///
/// The rain object is made from the rain template under the weather holder the first time it
/// rains and reused after. On the first frame the holder is emptied (leftovers of the scene's
/// authoring) and ActiveStormRain is registered with the enemy spawner's extra-spawner
/// notification (the one given to SetEnemySpawner, else EnemySpawner::Instance()); without a
/// spawner no storm ever starts on its own.
class Weather : public platform::Component {
public:
    static constexpr float LIGHTNING_VALUE = 0.2f;
    static constexpr float LIGHTNING_STEP = 0.25f;
    static constexpr float STORM_FADE_SECONDS = 0.3f;
    static constexpr float RAIN_FADE_SECONDS = 1.f;
    static constexpr float STORM_SKY_FADE_SECONDS = 1.5f;

    struct Settings {
        float rainAudioSourceMaxVolume = 0.6f;
        float rainDuration = 20.f;
        float stormFrequency = 4.f;
        float stormDuration = 12.f;
    };

    void SetSettings(const Settings& settings) { _settings = settings; }
    void SetAudioSources(platform::AudioSource* rain, platform::AudioSource* storm);
    void SetClips(platform::AudioClipPtr rain, platform::AudioClipPtr thunder) {
        _rainAudioClip = std::move(rain);
        _thunderAudioClip = std::move(thunder);
    }
    void SetWeatherContent(platform::SceneObject* content);
    void SetRainTemplate(platform::ObjectTemplate rainTemplate) {
        _rainTemplate = std::move(rainTemplate);
    }
    void SetThundercloudsLightingImage(platform::SpriteRenderer* image);
    platform::SpriteRenderer* ThundercloudsLightingImage() const {
        return _thundercloudsLightingImage.Get();
    }
    /// A picture of the storm's sky, shown at `opacity` while a storm is on (clear otherwise).
    void AddStormSkyPicture(platform::SpriteRenderer* picture, float opacity);
    void SetEnemySpawner(EnemySpawner* spawner);

    void ActiveStormRain();
    void ActiveStorm();
    void ActiveRain();

    bool IsRainActive() const { return _isRainActive; }
    bool IsStormActive() const { return _isStormActive; }
    platform::SceneObject* RainObject() const { return _rainObject.Get(); }
    const Settings& GetSettings() const { return _settings; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine StormRainRoutine();
    platform::Routine StormRoutine();
    platform::Routine LightningRoutine();
    platform::Routine RainRoutine();
    void FadeStormSky(bool in);

    platform::Ref<platform::AudioSource> _rainAudioSource;
    platform::Ref<platform::AudioSource> _stormAudioSource;
    platform::Ref<platform::SceneObject> _weatherContent;
    bool _isRainActive = false;
    platform::ObjectTemplate _rainTemplate;
    platform::Ref<platform::SceneObject> _rainObject;
    platform::AudioClipPtr _rainAudioClip;
    bool _isStormActive = false;
    platform::Ref<platform::SpriteRenderer> _thundercloudsLightingImage;
    platform::AudioClipPtr _thunderAudioClip;
    Settings _settings;
    platform::Ref<EnemySpawner> _enemySpawner;
    int _activeStorms = 0;
    int _activeRains = 0;
    platform::Tween _rainFade;
    std::vector<std::pair<platform::Ref<platform::SpriteRenderer>, float>> _stormSky;
    std::vector<platform::Tween> _stormSkyFades;
};

}  // namespace sg
