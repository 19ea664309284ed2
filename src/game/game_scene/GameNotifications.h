// Floating notices above the hero: a level reached and a location entered.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/FloatingNumbers/FloatingNumberTemplate.h"

namespace sg::platform {
class FloatingNumbers;
class LocalizationPackage;
class SceneObject;
}  // namespace sg::platform

namespace sg {

class ILocationBehaviour;
struct HeroLevelChangedEvent;
struct LocationChangedEvent;

/// Listens from creation to destruction. The notices are floating texts of the floating-text
/// package shown at the notice place's world position:
/// - level-up: "<level text><level><received text>", the number being the new level;
/// - new location: "<new-location text>" followed by the location's translated name.
/// The three translation names fill the texts' sides that the templates leave without a
/// translation of their own. The location's display name is its LocationData.LocalizedName in
/// the localisation's current language (its translation name when there is no localisation).
class GameNotifications : public platform::Component {
public:
    void Construct(platform::LocalizationPackage* localization) { _localization = localization; }
    void SetHeroTopNotificationPlace(platform::SceneObject* place);
    void SetTemplates(platform::FloatingNumberTemplate levelUp,
                      platform::FloatingNumberTemplate newLocation);
    void SetTranslationNames(std::string level, std::string received, std::string newLocation);
    void SetFloatingNumbers(platform::FloatingNumbers* numbers);

    void OnHeroLevelUpEvent(HeroLevelChangedEvent& evt);
    void OnLocationChangedEvent(LocationChangedEvent& evt);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::FloatingNumbers* Numbers() const;

    platform::Ref<platform::SceneObject> _heroTopNotificationPlaceTransform;
    platform::FloatingNumberTemplate _levelUpDamageNumber;
    platform::FloatingNumberTemplate _newLocationDamageNumber;
    std::string _levelTranslationName;
    std::string _receivedTranslationName;
    std::string _newLocationTranslationName;
    platform::LocalizationPackage* _localization = nullptr;
    platform::Ref<platform::FloatingNumbers> _numbers;
};

}  // namespace sg
