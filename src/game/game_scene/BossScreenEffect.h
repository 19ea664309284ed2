// What the two boss announcements share: a background, three text backdrops, the slowed time.
#pragma once

#include <array>

#include "game_scene/ScreenEffect.h"

namespace sg {

/// While the announcement plays, on real time, the game runs at `_timeSlowNormalized` speed;
/// its last step restores normal speed. Hiding it early (a scene change) also restores it, so
/// the slow motion never outlives the announcement.
class BossScreenEffect : public ScreenEffect {
public:
    float TimeSlowNormalized() const { return _timeSlowNormalized; }
    void SetTimeSlowNormalized(float value) { _timeSlowNormalized = value; }
    void SetPictures(platform::UiImage* background, platform::UiImage* backdrop1,
                     platform::UiImage* backdrop2, platform::UiImage* backdrop3);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Resets the pictures and appends the animation between slowing and restoring time.
    virtual void BuildAnimation(platform::Sequence& sequence) = 0;

    platform::UiImage* Backdrop(int i) const { return _backdrops[static_cast<size_t>(i)].Get(); }

    float _timeSlowNormalized = 0.25f;
    platform::Ref<platform::UiImage> _bgImage;
    std::array<platform::Ref<platform::UiImage>, 3> _backdrops;  // _mainTextBGImage1..3

private:
    bool _slowing = false;  // the time scale is ours until the last step
};

}  // namespace sg
