// The main menu's hero plate, in the current language.
#include "services/ui/HeroPlate.h"

#include <fmt/format.h>

#include <utility>

#include "data/HeroAsset.h"
#include "items/CardSettings.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Text.h"

namespace sg {

// Keeps a hero's name and level written in a text object and rewrites them when the language or
// the hero's progress changes. Construct, SetHeroAsset and SetText all end in Refresh, so they may
// come in any order; the line appears once both the text and the hero are set.
void HeroPlate::Construct(platform::LocalizationPackage* localization) {
    _localization = localization;
    if (IsActiveAndEnabled()) Listen(true);
    Refresh();
}

void HeroPlate::SetHeroAsset(std::shared_ptr<HeroAsset> hero) {
    _hero = std::move(hero);
    if (IsActiveAndEnabled()) Listen(true);
    Refresh();
}

void HeroPlate::SetText(platform::Text* text) {
    _text = text;
    Refresh();
}

std::string HeroPlate::Caption() const {
    if (!_hero) return {};
    // For a hero named "Hero" at level 3 this gives "Hero  ·  3 Lv".
    if (!_localization)
        return fmt::format("{}{}{} {}", _hero->PlayerName(), SEPARATOR, _hero->CurrentLevel(),
                           UNTRANSLATED_LEVEL_ABBR);
    return fmt::format("{}{}{} {}", _localization->GetText(_hero->PlayerNameTranslationName()),
                       SEPARATOR, _hero->CurrentLevel(),
                       _localization->GetText(CardSettings::LEVEL_ABBR_TEXT_TRANSLATION_NAME));
}

void HeroPlate::Refresh() {
    platform::Text* text = _text.Get();
    if (text && _hero) text->SetText(Caption());
}

void HeroPlate::OnEnable() {
    Listen(true);
    Refresh();
}

void HeroPlate::OnDisable() {
    Listen(false);
}

void HeroPlate::Listen(bool on) {
    // Unsubscribes from the remembered sources, because the setters have already replaced
    // _localization or _hero by now. Removing first also keeps a second Listen(true) from
    // subscribing twice.
    if (_listeningToLanguage)
        _listeningToLanguage->LanguageChanged.Remove(this, &HeroPlate::Refresh);
    if (_listeningToHero) _listeningToHero->HeroOnUpdate.Remove(this, &HeroPlate::Refresh);
    _listeningToLanguage = nullptr;
    _listeningToHero.reset();
    if (!on) return;
    if (_localization) {
        _localization->LanguageChanged.Add(this, &HeroPlate::Refresh);
        _listeningToLanguage = _localization;
    }
    if (_hero) {
        _hero->HeroOnUpdate.Add(this, &HeroPlate::Refresh);
        // Shared ownership keeps a replaced hero alive until its subscription is removed.
        _listeningToHero = _hero;
    }
}

}  // namespace sg
