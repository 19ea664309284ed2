// The "new location open" announcement.
#pragma once

#include <array>

#include "game_scene/ScreenEffect.h"

namespace sg {

/// On game time, so when it is shown with the boss-defeated announcement its first part runs
/// in the slowed time. It stays active afterwards with its backdrops empty.
class NewLocationHasOpenScreenEffect : public ScreenEffect {
public:
    void SetBackdrops(platform::UiImage* backdrop1, platform::UiImage* backdrop2);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::array<platform::Ref<platform::UiImage>, 2> _backdrops;  // _mainTextBGImage1, 2
};

}  // namespace sg
