// Level-up and new-location notices.
#include "game_scene/GameNotifications.h"

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "data/LocationData.h"
#include "game_scene/ILocationBehaviour.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/FloatingNumbers/FloatingNumbers.h"

namespace sg {

// Turns two global events into floating texts at the world position of a place object. The
// component is registered for both events from Awake to OnDestroy. Each handler looks up the
// number source and the place afresh, copies the template for its event, completes the copy and
// spawns it. What the setters store is read only when an event arrives, so a change counts from
// the next notice on.
void GameNotifications::SetHeroTopNotificationPlace(platform::SceneObject* place) {
    _heroTopNotificationPlaceTransform = place;
}

void GameNotifications::SetTemplates(platform::FloatingNumberTemplate levelUp,
                                     platform::FloatingNumberTemplate newLocation) {
    _levelUpDamageNumber = std::move(levelUp);
    _newLocationDamageNumber = std::move(newLocation);
}

void GameNotifications::SetTranslationNames(std::string level, std::string received,
                                            std::string newLocation) {
    _levelTranslationName = std::move(level);
    _receivedTranslationName = std::move(received);
    _newLocationTranslationName = std::move(newLocation);
}

void GameNotifications::SetFloatingNumbers(platform::FloatingNumbers* numbers) {
    _numbers = numbers;
}

// The instance set by hand wins; when there is none, or it has gone, the shared one is used. That
// may be null as well, so callers must test the result.
platform::FloatingNumbers* GameNotifications::Numbers() const {
    if (auto* numbers = _numbers.Get()) return numbers;
    return platform::FloatingNumbers::Instance();
}

void GameNotifications::Awake() {
    GlobalEventService::AddListener<HeroLevelChangedEvent>(this,
                                                           &GameNotifications::OnHeroLevelUpEvent);
    GlobalEventService::AddListener<LocationChangedEvent>(
        this, &GameNotifications::OnLocationChangedEvent);
}

void GameNotifications::OnDestroy() {
    GlobalEventService::RemoveListener<HeroLevelChangedEvent>(
        this, &GameNotifications::OnHeroLevelUpEvent);
    GlobalEventService::RemoveListener<LocationChangedEvent>(
        this, &GameNotifications::OnLocationChangedEvent);
}

void GameNotifications::OnHeroLevelUpEvent(HeroLevelChangedEvent& evt) {
    auto* numbers = Numbers();
    auto* place = _heroTopNotificationPlaceTransform.Get();
    // Without a source or a place the notice is dropped, not kept for later.
    if (!numbers || !place) return;
    // Work on a copy: names written into the template itself would no longer be empty, and a later
    // SetTranslationNames would not reach the next notice.
    platform::FloatingNumberTemplate style = _levelUpDamageNumber;
    if (style.leftTranslationName.empty()) style.leftTranslationName = _levelTranslationName;
    if (style.rightTranslationName.empty()) style.rightTranslationName = _receivedTranslationName;
    numbers->Spawn(style, place->GetTransform().Position(), static_cast<float>(evt.LevelValue));
}

void GameNotifications::OnLocationChangedEvent(LocationChangedEvent& evt) {
    auto* numbers = Numbers();
    auto* place = _heroTopNotificationPlaceTransform.Get();
    if (!numbers || !place) return;
    platform::FloatingNumberTemplate style = _newLocationDamageNumber;
    if (style.leftTranslationName.empty()) style.leftTranslationName = _newLocationTranslationName;
    std::string name;
    // An event without a location behaviour still gives a notice, with an empty name.
    if (evt.LocationBehaviour) {
        const LocationData& location = evt.LocationBehaviour->LocationData();
        name = _localization ? location.LocalizedName(*_localization) : location.TranslationName();
    }
    // Overrides the template's own setting, because this notice carries a name and no number; the
    // spawn call passes nullopt to match.
    style.enableNumber = false;
    numbers->Spawn(style, place->GetTransform().Position(), std::nullopt, name);
}

}  // namespace sg
