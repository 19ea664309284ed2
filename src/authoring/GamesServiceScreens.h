// The games service's own screens: the player's achievements and the best-score leaderboard.
#pragma once

#include <string_view>

namespace sg::platform {
class IGamesService;
class LocalizationPackage;
class SceneObject;
class World;
}  // namespace sg::platform

namespace sg::authoring {

/// Sort order of the screens: over the menus and their tutorial, under the overlay notices.
inline constexpr int kGamesServiceScreenSortOrder = 90;

/// A full-screen canvas over a dimmed backdrop that takes every tap: the wooden board with the
/// title on its ribbon, the twenty achievements as cards in two columns (a trophy or a lock, the
/// translated title and description, "Unlocked" with the UTC date, or "Locked" with the progress
/// reached and a bar showing it) and a Close button that destroys the screen. Texts shrink to
/// their card rather than run out of it in a long translation.
platform::SceneObject& BuildAchievementsScreen(platform::World& world,
                                               const platform::IGamesService& gamesService,
                                               platform::LocalizationPackage* localization);

/// The same frame for one leaderboard: its translated name, then the player's best scores, best
/// first (the top ten), each card with its rank and the date it was set; a card inviting a first
/// run when empty.
platform::SceneObject& BuildLeaderboardScreen(platform::World& world,
                                              const platform::IGamesService& gamesService,
                                              std::string_view leaderboardId,
                                              platform::LocalizationPackage* localization);

/// Makes the service's Show...UI calls open these screens in `world`; a screen already open is
/// replaced. The world and the localisation package must outlive the service's use of them.
void InstallGamesServiceScreens(platform::World& world, platform::IGamesService& gamesService,
                                platform::LocalizationPackage* localization);

}  // namespace sg::authoring
