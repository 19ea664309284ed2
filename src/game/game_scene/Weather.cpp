// Storm, lightning and rain.
#include "game_scene/Weather.h"

#include <vector>

#include "game_scene/EnemySpawner.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace sg {

// Runs storms with lightning, each followed by rain, whenever the enemy spawner reports an extra
// spawner. ActiveStormRain starts the storm at once and the rain after a delay; each then runs in
// its own routine. Storms and rains may overlap, so _activeStorms and _activeRains count them and
// only the last one to end clears the sky or fades the sound. LightningRoutine loops for as long
// as _isStormActive is set.
void Weather::SetAudioSources(platform::AudioSource* rain, platform::AudioSource* storm) {
    _rainAudioSource = rain;
    _stormAudioSource = storm;
}
void Weather::SetWeatherContent(platform::SceneObject* content) {
    _weatherContent = content;
}
void Weather::SetThundercloudsLightingImage(platform::SpriteRenderer* image) {
    _thundercloudsLightingImage = image;
}
void Weather::SetEnemySpawner(EnemySpawner* spawner) {
    _enemySpawner = spawner;
}
void Weather::AddStormSkyPicture(platform::SpriteRenderer* picture, float opacity) {
    if (!picture) return;
    platform::Color c = picture->GetColor();
    // A picture added during a storm shows at its full storm opacity at once; otherwise it starts
    // transparent and waits for FadeStormSky.
    c.a = _isStormActive ? opacity : 0.f;
    picture->SetColor(c);
    _stormSky.emplace_back(picture, opacity);
}

void Weather::FadeStormSky(bool in) {
    // A storm that starts while the last one's sky is still clearing takes the fade over.
    for (platform::Tween& fade : _stormSkyFades) fade.Kill();
    _stormSkyFades.clear();
    for (auto& [picture, opacity] : _stormSky)
        if (platform::SpriteRenderer* p = picture.Get())
            _stormSkyFades.push_back(
                platform::TweenAlpha(*p, in ? opacity : 0.f, STORM_SKY_FADE_SECONDS));
}

void Weather::Start() {
    // The fallback is stored, so OnDestroy unsubscribes from the same spawner that was subscribed
    // to here.
    if (!_enemySpawner) _enemySpawner = EnemySpawner::Instance();
    if (EnemySpawner* spawner = _enemySpawner.Get())
        spawner->ExtraSpawnerActivated.Add(this, &Weather::ActiveStormRain);
    if (platform::SceneObject* content = _weatherContent.Get()) {
        // The children are copied into a local list first, so destroying them can't disturb the
        // loop.
        const std::vector<platform::SceneObject*> leftovers = content->GetTransform().Children();
        for (platform::SceneObject* child : leftovers) GetWorld().Destroy(child);
    }
}

void Weather::OnDestroy() {
    if (EnemySpawner* spawner = _enemySpawner.Get())
        spawner->ExtraSpawnerActivated.Remove(this, &Weather::ActiveStormRain);
}

void Weather::ActiveStormRain() {
    StartRoutine(StormRainRoutine());
}

platform::Routine Weather::StormRainRoutine() {
    ActiveStorm();
    // The rain's delay is the same setting that spaces the lightning strikes.
    co_await platform::WaitSeconds{_settings.stormFrequency};
    ActiveRain();
}

void Weather::ActiveStorm() {
    StartRoutine(StormRoutine());
}

platform::Routine Weather::StormRoutine() {
    if (platform::AudioSource* storm = _stormAudioSource.Get())
        if (storm->Clip() != _thunderAudioClip) storm->SetClip(_thunderAudioClip);
    // With two overlapping storms the count goes 1, 2, 1, 0: the sky fades in at the first step
    // and out at the last.
    if (++_activeStorms == 1) FadeStormSky(true);
    // Must be set before the lightning starts, because its loop tests this flag.
    _isStormActive = true;
    StartRoutine(LightningRoutine());
    co_await platform::WaitSeconds{_settings.stormDuration};
    if (--_activeStorms > 0) co_return;
    if (platform::SpriteRenderer* clouds = _thundercloudsLightingImage.Get())
        platform::TweenAlpha(*clouds, 0.f, STORM_FADE_SECONDS);
    FadeStormSky(false);
    _isStormActive = false;
}

platform::Routine Weather::LightningRoutine() {
    platform::Random& rng = GetWorld().Rng();
    while (_isStormActive) {
        platform::SpriteRenderer* clouds = _thundercloudsLightingImage.Get();
        // Dividing by 1 to 2 makes the fade last between half of LIGHTNING_STEP and all of it, so
        // strikes vary.
        if (clouds)
            co_await platform::TweenAlpha(*clouds, 0.f, LIGHTNING_STEP / rng.Range(1.f, 2.f));
        // The storm may have ended during the clearing; flashing now would leave the clouds
        // dark after the fade-out.
        if (!_isStormActive) co_return;
        // Fetched again because the picture may have been destroyed while the clearing was
        // awaited.
        clouds = _thundercloudsLightingImage.Get();
        if (clouds)
            platform::TweenAlpha(*clouds, LIGHTNING_VALUE, LIGHTNING_STEP / rng.Range(1.f, 2.f));
        // The flash isn't awaited, so the thunder starts one frame later, alongside the
        // brightening.
        co_await platform::NextFrame{};
        if (platform::AudioSource* storm = _stormAudioSource.Get()) storm->Play();
        co_await platform::WaitSeconds{_settings.stormFrequency};
    }
}

void Weather::ActiveRain() {
    // One rain object serves all rains; it is created on first use and again if the old one is
    // gone.
    if (!_rainObject && _rainTemplate.Valid())
        _rainObject = &GetWorld().Instantiate(_rainTemplate, _weatherContent.Get());
    StartRoutine(RainRoutine());
}

platform::Routine Weather::RainRoutine() {
    ++_activeRains;
    // Ends a fade-out left by the previous rain, which would keep lowering the volume set below.
    // The count is raised first, so that fade's completion handler, which tests for zero, can't
    // stop the new sound.
    _rainFade.Kill();
    if (platform::AudioSource* rain = _rainAudioSource.Get()) {
        if (rain->Clip() != _rainAudioClip) rain->SetClip(_rainAudioClip);
        rain->SetLoop(true);
        rain->SetVolume(_settings.rainAudioSourceMaxVolume);
        if (!rain->IsPlaying()) rain->Play();
    }
    _isRainActive = true;
    if (platform::SceneObject* rainObject = _rainObject.Get())
        for (auto* particles : rainObject->GetComponentsInChildren<platform::ParticleSystem>(true))
            particles->Play();

    co_await platform::WaitSeconds{_settings.rainDuration};
    // An earlier rain ending during a later one leaves sound and particles running.
    if (--_activeRains > 0) co_return;

    if (platform::AudioSource* rain = _rainAudioSource.Get()) {
        // The tween's callbacks hold a checked reference, since the audio source may be destroyed
        // before the fade finishes.
        platform::Ref<platform::AudioSource> source = rain;
        _rainFade = platform::TweenFloat(
                        *this, [source] { return source ? source->Volume() : 0.f; },
                        [source](float v) {
                            if (source) source->SetVolume(v);
                        },
                        0.f, RAIN_FADE_SECONDS)
                        .OnComplete([this, source] {
                            // The count is tested again here, as a new rain may have begun during
                            // the fade.
                            if (_activeRains == 0 && source) source->Stop();
                        });
    }
    if (platform::SceneObject* rainObject = _rainObject.Get())
        for (auto* particles : rainObject->GetComponentsInChildren<platform::ParticleSystem>(true))
            particles->Stop();
    // Cleared as the fade-out begins, so the sound can still be heard for up to RAIN_FADE_SECONDS
    // afterwards.
    _isRainActive = false;
}

}  // namespace sg
