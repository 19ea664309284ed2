// The settings panel's sliders and language buttons.
#include "services/ui/SoundSettings.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "services/Audio.h"
#include "services/Localization.h"
#include "services/ui/MainMenuButtons.h"

namespace sg {

namespace {

/// The slider at `db` without telling its listeners; through the low end first, since a slider
/// redraws only when its value moves (a fresh one already holds 0).
void ShowVolume(platform::Slider& slider, float db) {
    slider.SetValueWithoutNotify(MainMenuButtons::SLIDER_MIN_DB);
    slider.SetValueWithoutNotify(db);
}

}  // namespace

// Has to run before Awake, which sets the slider ranges and connects the buttons from these
// pointers. Parts may be null; the methods below test them before use.
void SoundSettings::SetParts(const Parts& parts) {
    _parts = parts;
}

void SoundSettings::Awake() {
    for (platform::Slider* slider : {_parts.soundSlider, _parts.musicSlider}) {
        if (!slider) continue;
        slider->SetMinValue(MainMenuButtons::SLIDER_MIN_DB);
        slider->SetMaxValue(MainMenuButtons::SLIDER_MAX_DB);
    }
    struct Language {
        platform::Button* button;
        Localization::LanguageList language;
    };
    // Buttons are connected here and stay so, while the slider listeners come and go with OnEnable
    // and OnDisable.
    for (const Language l :
         {Language{_parts.enLanguageButton, Localization::LanguageList::English},
          Language{_parts.ruLanguageButton, Localization::LanguageList::Russian},
          Language{_parts.zhLanguageButton, Localization::LanguageList::Chinese},
          Language{_parts.esLanguageButton, Localization::LanguageList::Spanish}})
        if (l.button)
            l.button->onClick.Add(
                this, l.button,
                [language = l.language] {
                    if (Localization* localization = Localization::Instance())
                        localization->ChangeLanguage(language);
                },
                Token());
}

void SoundSettings::OnEnable() {
    Audio* audio = Audio::Instance();
    if (_parts.soundSlider) {
        // Shown before the listener is added, so opening the panel does not write the volume back.
        // Without the audio service the slider keeps its position.
        if (audio) ShowVolume(*_parts.soundSlider, audio->GetSoundVolume());
        _parts.soundSlider->onValueChanged.Add(this, &SoundSettings::OnSound);
    }
    if (_parts.musicSlider) {
        if (audio) ShowVolume(*_parts.musicSlider, audio->GetMusicVolume());
        _parts.musicSlider->onValueChanged.Add(this, &SoundSettings::OnMusic);
    }
}

// Pairs with OnEnable; otherwise reopening the panel would add the listeners again.
void SoundSettings::OnDisable() {
    if (_parts.soundSlider)
        _parts.soundSlider->onValueChanged.Remove(this, &SoundSettings::OnSound);
    if (_parts.musicSlider)
        _parts.musicSlider->onValueChanged.Remove(this, &SoundSettings::OnMusic);
}

// The slider value is already in decibels and is passed on unconverted: -12 on the slider sets
// -12.
void SoundSettings::OnSound(float value) {
    if (Audio* audio = Audio::Instance()) audio->SetSoundVolume(value);
}

void SoundSettings::OnMusic(float value) {
    if (Audio* audio = Audio::Instance()) audio->SetMusicVolume(value);
}

}  // namespace sg
