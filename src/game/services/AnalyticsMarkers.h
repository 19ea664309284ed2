// The game's analytics markers: what would be counted, and from where.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "units/PlayerType.h"

namespace sg {

/// Process-wide (the first instance becomes Instance and stays across scene loads; later ones
/// destroy their object), but the operations are static and need no instance. Each hands its
/// marker to the platform's analytics service, which in this game has no sink: no marker is
/// recorded or sent. Callers: the hero's kill rewards (level reached) and death, the lost run
/// (mobs destroyed), and the shop's hero block (hero selected, hero purchased).
///
/// Markers and parameters: "total_mob_destroyed" {value}; "hero_upgrade_level" {hero, level};
/// "hero_selected", "hero_purchased", "hero_dead" {hero}; heroes by their PlayerType name.
class AnalyticsMarkers : public platform::Component {
public:
    static constexpr std::string_view TOTAL_MOB_DESTROYED_MARKER_NAME = "total_mob_destroyed";
    static constexpr std::string_view HERO_SELECTED_MARKER_NAME = "hero_selected";
    static constexpr std::string_view HERO_PURCHASED_MARKER_NAME = "hero_purchased";
    static constexpr std::string_view HERO_DEAD_MARKER_NAME = "hero_dead";
    /// The level marker has no name of its own in the catalogue; this one is ours.
    static constexpr std::string_view HERO_UPGRADE_LEVEL_MARKER_NAME = "hero_upgrade_level";

    static AnalyticsMarkers* Instance() { return s_instance.Get(); }

    static void SetTotalMobDestroyMarker(std::int32_t totalMobValue);
    static void SetHeroUpgradeLevelMarker(PlayerType heroType, std::int32_t level);
    static void SetHeroSelectedMarker(PlayerType heroType);
    static void SetHeroPurchasedMarker(PlayerType heroType);
    static void SetHeroDeadMarker(PlayerType heroType);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline platform::Ref<AnalyticsMarkers> s_instance;
};

}  // namespace sg
