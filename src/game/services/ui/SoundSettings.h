// The sound and music sliders and the language buttons of a settings panel (the pause window).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Button;
class Slider;
}  // namespace sg::platform

namespace sg {

/// The sliders run from -40 dB (silence) to 0 and show the stored volumes each time the panel
/// opens; moving one sets the volume through the sound service (stored at once). A language
/// button changes the language through the localisation service.
class SoundSettings : public platform::Component {
public:
    struct Parts {
        platform::Slider* soundSlider = nullptr;
        platform::Slider* musicSlider = nullptr;
        platform::Button* enLanguageButton = nullptr;
        platform::Button* ruLanguageButton = nullptr;
        platform::Button* zhLanguageButton = nullptr;
        platform::Button* esLanguageButton = nullptr;
    };
    void SetParts(const Parts& parts);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSound(float value);
    void OnMusic(float value);

    Parts _parts;
};

}  // namespace sg
