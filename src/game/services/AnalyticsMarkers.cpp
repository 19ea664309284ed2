// Analytics markers handed to the platform's analytics service.
#include "services/AnalyticsMarkers.h"

#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/analytics/AnalyticsService.h"

namespace sg {

// Keeps one process-wide instance and turns game events into named markers with text parameters.
// The marker methods read no instance state: each converts its arguments and calls the analytics
// service on the spot, so they work before Awake and after OnDestroy. Only the instance itself has
// a life cycle, in which the first to wake stays registered.
void AnalyticsMarkers::Awake() {
    if (s_instance && s_instance.Get() != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    s_instance = this;
    // Only a root object is kept alive here; one placed under a parent shares the parent's fate.
    if (!Object().GetTransform().Parent()) GetWorld().KeepAlive(Object());
}

void AnalyticsMarkers::OnDestroy() {
    // A duplicate's end leaves the registered instance in place.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void AnalyticsMarkers::SetTotalMobDestroyMarker(std::int32_t totalMobValue) {
    platform::AnalyticsService::Marker(TOTAL_MOB_DESTROYED_MARKER_NAME,
                                       {{"value", std::to_string(totalMobValue)}});
}

void AnalyticsMarkers::SetHeroUpgradeLevelMarker(PlayerType heroType, std::int32_t level) {
    // Both values are passed as text, so level 7 becomes "7".
    platform::AnalyticsService::Marker(
        HERO_UPGRADE_LEVEL_MARKER_NAME,
        {{"hero", std::string(ToString(heroType))}, {"level", std::to_string(level)}});
}

void AnalyticsMarkers::SetHeroSelectedMarker(PlayerType heroType) {
    platform::AnalyticsService::Marker(HERO_SELECTED_MARKER_NAME,
                                       {{"hero", std::string(ToString(heroType))}});
}

void AnalyticsMarkers::SetHeroPurchasedMarker(PlayerType heroType) {
    platform::AnalyticsService::Marker(HERO_PURCHASED_MARKER_NAME,
                                       {{"hero", std::string(ToString(heroType))}});
}

void AnalyticsMarkers::SetHeroDeadMarker(PlayerType heroType) {
    platform::AnalyticsService::Marker(HERO_DEAD_MARKER_NAME,
                                       {{"hero", std::string(ToString(heroType))}});
}

}  // namespace sg
