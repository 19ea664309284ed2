// The plate under the hero standing on the main menu: his name and level.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class LocalizationPackage;
class Text;
}  // namespace sg::platform

namespace sg {

class HeroAsset;

/// Shows "name  ·  level Lv" for its hero: the translated name and the translated level
/// abbreviation (the one the cards use). It looks both up when it becomes active, whenever the
/// language changes while it is (the main menu's language panel sits over it) and whenever the
/// hero's progress changes (a level gained). Without translations it shows the hero's plain name
/// and "Lv"; without a hero it leaves the text as it is.
class HeroPlate : public platform::Component {
public:
    static constexpr const char* SEPARATOR = "  ·  ";
    static constexpr const char* UNTRANSLATED_LEVEL_ABBR = "Lv";

    void Construct(platform::LocalizationPackage* localization);
    void SetHeroAsset(std::shared_ptr<HeroAsset> hero);
    void SetText(platform::Text* text);

    /// The line for the hero in the current language.
    [[nodiscard]] std::string Caption() const;
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool on);

    platform::LocalizationPackage* _localization = nullptr;
    std::shared_ptr<HeroAsset> _hero;
    platform::Ref<platform::Text> _text;
    platform::LocalizationPackage* _listeningToLanguage = nullptr;
    std::shared_ptr<HeroAsset> _listeningToHero;
};

}  // namespace sg
