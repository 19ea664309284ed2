// Day and night, alternating for as long as the game scene lives: sky, sun and moon, light and
// the background sound of each.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace sg::platform {
class AudioSource;
class SceneObject;
class SpriteRenderer;
}  // namespace sg::platform

namespace sg {

class Lighting;

/// The first frame starts the day. Each change plays the new background clip (looping) on the
/// object's audio source, turns the sun-and-moon object to +rotation (day) or -rotation (night)
/// and fades the night sky in or out over `_switchSpeed`, sets the light, then waits the day's
/// or night's duration in game time (a pause holds it) and changes again.
///
/// Calling SetTimesOfDay from outside the cycle (scene controls) starts a fresh period and ends
/// the one that was running, so there is never more than one cycle.
class TimesOfDay : public platform::Component {
public:
    enum class TimesOfDayType : std::int32_t { Day = 0, Night = 1 };

    struct Settings {
        float sunAndMoonZRotationValue = 60.f;
        float switchSpeed = 3.f;
        float dayDuration = 90.f;
        float nightDuration = 60.f;
    };

    void SetSettings(const Settings& settings) { _settings = settings; }
    void SetLighting(Lighting* lighting);
    void SetBackgroundClips(platform::AudioClipPtr day, platform::AudioClipPtr night) {
        _dayBackgroundFXAudioClip = std::move(day);
        _nightBackgroundFXAudioClip = std::move(night);
    }
    void SetSunAndMoonObject(platform::SceneObject* object);
    void SetSkyImages(platform::SpriteRenderer* daySky, platform::SpriteRenderer* nightSky);

    void SetTimesOfDay(TimesOfDayType type);
    TimesOfDayType GetTimesOfDay() const { return _timesOfDayType; }
    const Settings& GetSettings() const { return _settings; }

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine DurationRoutine(TimesOfDayType type, std::uint64_t period);

    platform::Ref<platform::AudioSource> _audioSource;
    platform::Ref<Lighting> _lighting;
    platform::AudioClipPtr _dayBackgroundFXAudioClip;
    platform::AudioClipPtr _nightBackgroundFXAudioClip;
    platform::Ref<platform::SceneObject> _sunAndMoonObject;
    platform::Ref<platform::SpriteRenderer> _daySkyImage;
    platform::Ref<platform::SpriteRenderer> _nightSkyImage;
    Settings _settings;
    TimesOfDayType _timesOfDayType = TimesOfDayType::Day;
    std::uint64_t _period = 0;  // counts changes; a waiting period that is no longer current ends
};

inline std::string_view ToString(TimesOfDay::TimesOfDayType value) {
    switch (value) {
        case TimesOfDay::TimesOfDayType::Day:
            return "Day";
        case TimesOfDay::TimesOfDayType::Night:
            return "Night";
    }
    throw std::invalid_argument("unknown TimesOfDayType value");
}

}  // namespace sg
