// The main menu's controls: the location choice that starts a run, the shop, inventory and
// skill-tree buttons, the language panel, the sound and music sliders and the delete-all-data
// panel with its confirmation.
#pragma once

#include "data/LocationType.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/SceneType.h"

namespace sg::platform {
class Button;
class IPreferenceStore;
class LocalizationPackage;
class SceneObject;
class Slider;
}  // namespace sg::platform

namespace sg {

class Audio;
class ISaveService;

/// Handlers go on the buttons and sliders when the component is created and come off when it
/// is deactivated. The sliders are in decibels from -40 (silence) to 0 and start hidden; the
/// sound and music buttons show or hide them, set to the stored volume when they appear.
///
/// The location window offers the forest, and the swamp once it is open (LocationChoice); a
/// locked swamp shows its lock and does nothing. Choosing a location remembers it and starts
/// the run there.
///
/// Deleting all data empties the preference store (settings, statistics, tutorial marks and the
/// player id), then the save service erases the player's cloud data, makes a new player id and
/// goes back to the main menu.
class MainMenuButtons : public platform::Component, public platform::di::IInjectable {
public:
    struct Parts {
        platform::Button* start = nullptr;
        platform::Button* forestLocationStartButton = nullptr;
        platform::Button* swampLocationStartButton = nullptr;
        platform::SceneObject* swampLock = nullptr;
        platform::Button* closeLocationChooseButton = nullptr;
        platform::Button* shop = nullptr;
        platform::Button* inventory = nullptr;
        platform::Button* skillTree = nullptr;
        platform::Button* languages = nullptr;
        platform::Button* enLanguageButton = nullptr;
        platform::Button* ruLanguageButton = nullptr;
        platform::Button* zhLanguageButton = nullptr;
        platform::Button* esLanguageButton = nullptr;
        platform::Button* soundButton = nullptr;
        platform::Button* musicButton = nullptr;
        platform::Slider* soundSlider = nullptr;
        platform::Slider* musicSlider = nullptr;
        platform::Button* deleteButton = nullptr;
        platform::Button* deleteConfirmButton = nullptr;
        platform::Button* deleteCancelButton = nullptr;
        platform::SceneObject* locationChooseWindow = nullptr;
        platform::SceneObject* languageContent = nullptr;
        platform::SceneObject* deleteBlock = nullptr;
    };
    static constexpr float SLIDER_MIN_DB = -40.f;
    static constexpr float SLIDER_MAX_DB = 0.f;

    void SetParts(const Parts& parts);
    void Construct(ISaveService* saveService, platform::IPreferenceStore* preferences,
                   platform::LocalizationPackage* localization);
    void InjectFrom(platform::di::Container& container) override;

    void OpenLocationChooseWindow();
    void CloseLocationChooseWindow();
    void StartLocation(LocationType location);
    void SwitchLanguageContent();
    void ChooseLanguage(std::string_view language);
    void SwitchSoundSlider();
    void SwitchMusicSlider();
    void SoundSliderValueOnChanged(float value);
    void MusicSliderValueOnChanged(float value);
    void OpenDeletePanelBlock();
    void CloseDeletePanelBlock();
    void DeleteAllData();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Register(bool on);
    void RefreshLocations();
    static void Toggle(platform::SceneObject* object);
    void ChangeScene(SceneType scene);

    Parts _parts;
    bool _registered = false;
    ISaveService* _saveService = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    platform::LocalizationPackage* _localization = nullptr;
};

}  // namespace sg
