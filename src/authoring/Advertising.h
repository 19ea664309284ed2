// The game's advertising: the local house-ad provider and the facade that the shop's free gold
// card and the lost runs ask for ads.
#pragma once

#include <filesystem>

namespace sg::platform {
class LocalizationPackage;
class World;
}  // namespace sg::platform

namespace sg::authoring {

/// Adds the house-ad provider to the world, with the placements and house ads of
/// `contentDirectory`/ads/placements.json, and makes the advertising facade (kept across scene
/// loads) with its interstitial, rewarded-video and banner workers and the loading overlay
/// (a dimmed screen with a turning busy wheel). A placements file that cannot be read is
/// logged; the facade then has no provider and every request ends with its 5 s stop timer.
void InstallAdvertising(platform::World& world, const std::filesystem::path& contentDirectory,
                        platform::LocalizationPackage* localization);

}  // namespace sg::authoring
