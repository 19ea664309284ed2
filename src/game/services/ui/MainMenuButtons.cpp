// The main menu's controls.
#include "services/ui/MainMenuButtons.h"

#include "platform/engine/SceneObject.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "services/Audio.h"
#include "services/ISaveService.h"
#include "services/Localization.h"
#include "services/LocationChoice.h"
#include "services/Scenes.h"

namespace sg {

namespace {

/// The slider at `db` without telling its listeners; through the low end first, since a slider
/// redraws only when its value moves (a fresh one already holds 0).
void ShowVolume(platform::Slider& slider, float db) {
    slider.SetValueWithoutNotify(MainMenuButtons::SLIDER_MIN_DB);
    slider.SetValueWithoutNotify(db);
}

}  // namespace

// The pointers are copied as they stand, and Awake and Register work from this copy. Set the parts
// before either runs, and don't swap them while the handlers are on: Register(false) walks the
// current parts, so it would look for the handlers on the new buttons and leave them on the old
// ones.
void MainMenuButtons::SetParts(const Parts& parts) {
    _parts = parts;
}

// The save service, preferences and localization package may each be null. DeleteAllData and
// ChooseLanguage test them before use, while StartLocation hands the preferences on to
// LocationChoice as they are.
void MainMenuButtons::Construct(ISaveService* saveService, platform::IPreferenceStore* preferences,
                                platform::LocalizationPackage* localization) {
    _saveService = saveService;
    _preferences = preferences;
    _localization = localization;
}

void MainMenuButtons::InjectFrom(platform::di::Container& container) {
    Construct(container.TryResolve<ISaveService>(),
              container.TryResolve<platform::IPreferenceStore>(),
              container.TryResolve<platform::LocalizationPackage>());
}

void MainMenuButtons::Awake() {
    for (platform::Slider* slider : {_parts.soundSlider, _parts.musicSlider}) {
        if (!slider) continue;
        // Audio's volumes go to and from the sliders unconverted, so a slider's range has to be
        // the decibel range before ShowVolume writes to it or a player moves it.
        slider->SetMinValue(SLIDER_MIN_DB);
        slider->SetMaxValue(SLIDER_MAX_DB);
        // The sound and music buttons flip this flag, so starting inactive makes the first click
        // show the slider and load its volume.
        slider->Object().SetActive(false);
    }
    for (platform::SceneObject* window :
         {_parts.locationChooseWindow, _parts.languageContent, _parts.deleteBlock})
        if (window) window->SetActive(false);
}

void MainMenuButtons::OnEnable() {
    Register(true);
    // Refreshed on each enable, because the swamp may have opened while the menu was inactive.
    RefreshLocations();
}

void MainMenuButtons::OnDisable() {
    Register(false);
}

// Puts the handlers on or takes them off by walking the same three tables, so what one call adds
// the opposite call removes. A new control needs only a row here. The _registered flag turns a
// repeated call with the same value into a no-op, which keeps a handler from being added twice; a
// doubled toggle would open and close its panel in one click.
void MainMenuButtons::Register(bool on) {
    if (on == _registered) return;
    _registered = on;
    struct Binding {
        platform::Button* button;
        void (MainMenuButtons::*handler)();
    };
    const Binding bindings[] = {
        {_parts.start, &MainMenuButtons::OpenLocationChooseWindow},
        {_parts.closeLocationChooseButton, &MainMenuButtons::CloseLocationChooseWindow},
        {_parts.languages, &MainMenuButtons::SwitchLanguageContent},
        {_parts.soundButton, &MainMenuButtons::SwitchSoundSlider},
        {_parts.musicButton, &MainMenuButtons::SwitchMusicSlider},
        {_parts.deleteButton, &MainMenuButtons::OpenDeletePanelBlock},
        {_parts.deleteCancelButton, &MainMenuButtons::CloseDeletePanelBlock},
        {_parts.deleteConfirmButton, &MainMenuButtons::DeleteAllData},
    };
    for (const Binding& b : bindings) {
        // A part left null is skipped, so a menu layout may lack some of the controls.
        if (!b.button) continue;
        if (on)
            b.button->onClick.Add(this, b.handler);
        else
            b.button->onClick.Remove(this, b.handler);
    }
    // The buttons that carry an argument share one owner tag each.
    struct Action {
        platform::Button* button;
        std::function<void()> run;
    };
    // StartLocation, ChangeScene and ChooseLanguage need an argument, which a plain click can't
    // supply, so each row wraps its call in a lambda with the value fixed.
    const Action actions[] = {
        {_parts.forestLocationStartButton,
         [this] { StartLocation(LocationType::Location01_Forest); }},
        {_parts.swampLocationStartButton,
         [this] { StartLocation(LocationType::Location02_Swamp); }},
        {_parts.shop, [this] { ChangeScene(SceneType::Shop); }},
        {_parts.inventory, [this] { ChangeScene(SceneType::Inventory); }},
        {_parts.skillTree, [this] { ChangeScene(SceneType::SkillTree); }},
        {_parts.enLanguageButton, [this] { ChooseLanguage("English"); }},
        {_parts.ruLanguageButton, [this] { ChooseLanguage("Russian"); }},
        {_parts.zhLanguageButton, [this] { ChooseLanguage("Chinese"); }},
        {_parts.esLanguageButton, [this] { ChooseLanguage("Spanish"); }},
    };
    for (const Action& a : actions) {
        if (!a.button) continue;
        // The table is built anew on each call and std::function objects can't be compared, so a
        // lambda can't be found again by value. The button's address serves as the key instead:
        // Add files the lambda under it and Remove names the same one.
        if (on)
            a.button->onClick.Add(this, a.button, a.run, Token());
        else
            a.button->onClick.Remove(this, a.button);
    }
    struct SliderBinding {
        platform::Slider* slider;
        void (MainMenuButtons::*handler)(float);
    };
    // These handlers pass a player's change on to Audio. ShowVolume sets the slider without
    // notifying, so opening a slider doesn't write the volume back.
    for (const SliderBinding s :
         {SliderBinding{_parts.soundSlider, &MainMenuButtons::SoundSliderValueOnChanged},
          SliderBinding{_parts.musicSlider, &MainMenuButtons::MusicSliderValueOnChanged}}) {
        if (!s.slider) continue;
        if (on)
            s.slider->onValueChanged.Add(this, s.handler);
        else
            s.slider->onValueChanged.Remove(this, s.handler);
    }
}

void MainMenuButtons::RefreshLocations() {
    // One answer drives both parts in opposite ways: while the swamp is closed its button can't be
    // pressed and the lock shows; once it is open the button works and the lock is hidden.
    const bool swampOpen = LocationChoice::IsOpen(LocationType::Location02_Swamp);
    if (_parts.swampLocationStartButton)
        _parts.swampLocationStartButton->SetInteractable(swampOpen);
    if (_parts.swampLock) _parts.swampLock->SetActive(!swampOpen);
}

void MainMenuButtons::Toggle(platform::SceneObject* object) {
    if (object) object->SetActive(!object->ActiveSelf());
}

void MainMenuButtons::ChangeScene(SceneType scene) {
    // Without a Scenes instance the request is dropped, and callers get no sign of it.
    if (Scenes* scenes = Scenes::Instance()) scenes->ChangeScene(scene);
}

void MainMenuButtons::OpenLocationChooseWindow() {
    // Asked again here, since the window may be opened long after OnEnable last set the swamp's
    // button and lock.
    RefreshLocations();
    if (_parts.locationChooseWindow) _parts.locationChooseWindow->SetActive(true);
}

void MainMenuButtons::CloseLocationChooseWindow() {
    if (_parts.locationChooseWindow) _parts.locationChooseWindow->SetActive(false);
}

void MainMenuButtons::StartLocation(LocationType location) {
    // The check doesn't rely on the button being disabled: this method is public, and the forest's
    // button is never disabled here.
    if (!LocationChoice::IsOpen(location)) return;
    // The choice is made before the scene change is requested, so it is already in place when the
    // Game scene starts.
    LocationChoice::Choose(_preferences, location);
    ChangeScene(SceneType::Game);
}

void MainMenuButtons::SwitchLanguageContent() {
    Toggle(_parts.languageContent);
}

void MainMenuButtons::ChooseLanguage(std::string_view language) {
    Localization* localization = Localization::Instance();
    const std::optional<Localization::LanguageList> value = Localization::FromName(language);
    // The Localization service is preferred, but it needs both an instance and a name that
    // FromName knows. If either is lacking, the name goes straight to the localization package;
    // with no package either, the language stays as it was.
    if (localization && value)
        localization->ChangeLanguage(*value);
    else if (_localization)
        _localization->SetCurrentLanguage(language);
    // The language buttons belong to the open panel, so the toggle closes it, whether or not the
    // language changed. Called with the panel closed, it would open it.
    Toggle(_parts.languageContent);
}

void MainMenuButtons::SwitchSoundSlider() {
    platform::Slider* slider = _parts.soundSlider;
    if (!slider) return;
    // Read before anything changes: the volume is loaded only on the way to showing, and hiding
    // leaves the value alone. Without Audio the slider still appears, with the value it last held.
    const bool show = !slider->Object().ActiveSelf();
    if (show)
        if (Audio* audio = Audio::Instance()) ShowVolume(*slider, audio->GetSoundVolume());
    slider->Object().SetActive(show);
}

void MainMenuButtons::SwitchMusicSlider() {
    platform::Slider* slider = _parts.musicSlider;
    if (!slider) return;
    const bool show = !slider->Object().ActiveSelf();
    // As with the sound slider, the value is set before the slider becomes visible, so the player
    // doesn't see the old position first.
    if (show)
        if (Audio* audio = Audio::Instance()) ShowVolume(*slider, audio->GetMusicVolume());
    slider->Object().SetActive(show);
}

void MainMenuButtons::SoundSliderValueOnChanged(float value) {
    if (Audio* audio = Audio::Instance()) audio->SetSoundVolume(value);
}

void MainMenuButtons::MusicSliderValueOnChanged(float value) {
    if (Audio* audio = Audio::Instance()) audio->SetMusicVolume(value);
}

void MainMenuButtons::OpenDeletePanelBlock() {
    if (_parts.deleteBlock) _parts.deleteBlock->SetActive(true);
}

void MainMenuButtons::CloseDeletePanelBlock() {
    if (_parts.deleteBlock) _parts.deleteBlock->SetActive(false);
}

void MainMenuButtons::DeleteAllData() {
    if (_preferences) {
        // The store is emptied before the volumes are read again and before the save service
        // starts erasing, so both steps work on the emptied preferences.
        _preferences->DeleteAll();
        _preferences->Save();
    }
    // The volumes were preferences too: back to full, as on a first launch.
    if (Audio* audio = Audio::Instance()) {
        audio->SetMusicVolume(audio->GetMusicVolume());
        audio->SetSoundVolume(audio->GetSoundVolume());
    }
    // With a save service, leaving for the menu is part of its erasing, so no scene change is
    // requested here. Without one, this method reloads the main menu itself.
    if (_saveService)
        _saveService->EraseSave(ISavingData::SavingSource::Users);
    else
        ChangeScene(SceneType::MainMenu);
}

}  // namespace sg
