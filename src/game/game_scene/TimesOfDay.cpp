// The day-night cycle.
#include "game_scene/TimesOfDay.h"

#include "game_scene/Lighting.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace sg {

// Alternates day and night without end. SetTimesOfDay switches the sound and the sun-and-moon
// turn, then starts DurationRoutine, which fades the night sky, sets the light, waits, and calls
// SetTimesOfDay with the opposite type. _period ties the two together: a routine carries on only
// while its number is the latest.
void TimesOfDay::SetLighting(Lighting* lighting) {
    _lighting = lighting;
}
void TimesOfDay::SetSunAndMoonObject(platform::SceneObject* object) {
    _sunAndMoonObject = object;
}
void TimesOfDay::SetSkyImages(platform::SpriteRenderer* daySky,
                              platform::SpriteRenderer* nightSky) {
    _daySkyImage = daySky;
    _nightSkyImage = nightSky;
}

void TimesOfDay::Awake() {
    _audioSource = Object().GetComponent<platform::AudioSource>();
}

void TimesOfDay::Start() {
    SetTimesOfDay(TimesOfDayType::Day);
}

void TimesOfDay::SetTimesOfDay(TimesOfDayType type) {
    _timesOfDayType = type;
    const bool night = type == TimesOfDayType::Night;
    if (platform::AudioSource* audio = _audioSource.Get()) {
        audio->SetClip(night ? _nightBackgroundFXAudioClip : _dayBackgroundFXAudioClip);
        audio->SetLoop(true);
        audio->Play();
    }
    if (platform::SceneObject* sunAndMoon = _sunAndMoonObject.Get()) {
        // A change in mid-turn replaces the old rotation, so two tweens don't pull the object
        // towards opposite angles.
        platform::KillTweens(*sunAndMoon);
        platform::TweenLocalRotation(
            *sunAndMoon,
            night ? -_settings.sunAndMoonZRotationValue : _settings.sunAndMoonZRotationValue,
            _settings.switchSpeed);
    }
    // The first call passes 1; a manual change during that wait passes 2, and routine 1 sees the
    // mismatch when it wakes.
    StartRoutine(DurationRoutine(type, ++_period));
}

platform::Routine TimesOfDay::DurationRoutine(TimesOfDayType type, std::uint64_t period) {
    const bool night = type == TimesOfDayType::Night;
    if (platform::SpriteRenderer* nightSky = _nightSkyImage.Get()) {
        platform::KillTweens(*nightSky);
        platform::TweenAlpha(*nightSky, night ? 1.f : 0.f, _settings.switchSpeed);
    }
    if (Lighting* lighting = _lighting.Get())
        lighting->SetLight(night ? Lighting::LightType::Night : Lighting::LightType::Day);
    // The wait starts alongside the fade, so with the default settings the 3 seconds of switching
    // are part of the 90 or 60.
    co_await platform::WaitSeconds{night ? _settings.nightDuration : _settings.dayDuration};
    if (period != _period) co_return;
    SetTimesOfDay(night ? TimesOfDayType::Day : TimesOfDayType::Night);
}

}  // namespace sg
