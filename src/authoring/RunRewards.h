// What a run pays out on screen: the end-of-run summary of gold and experience beside the lose
// window, and the best-score report to the games service when a run is lost.
#pragma once

#include <cstdint>
#include <functional>

#include "authoring/SceneContext.h"

namespace sg::platform {
class LocalizationPackage;
class SceneObject;
namespace di {
class Container;
}
}  // namespace sg::platform

namespace sg {
class ReceivedResourcesStats;
}

namespace sg::authoring {

/// The summary's card sits right of the lose window's panel and slides up into place.
inline constexpr float kRunSummaryX = 740;
inline constexpr float kRunSummaryShownY = -40;
/// Over the run HUD (the lose window), under the floating texts and announcements.
inline constexpr int kRunSummarySortOrder = 11;

/// The summary card ("RunSummary", its own canvas under `parent`): ReceivedResourcesStats with
/// one row per kind received ("HUD.EXPERIENCE", "HUD.GOLD"), each a ResourceStats with its name,
/// its counted value and its bonus line.
///
/// The card is active from the start, hidden below the screen, because it counts every reward of
/// the run as it is announced; the lose window itself only wakes when the run is lost. Once the
/// run is lost it waits its delay, slides up and counts up. The lose window appears only when
/// the tombstone has landed, so the card stays transparent until the window shows and then fades
/// in with it: it never floats over the glade on its own.
///
/// The multiplier comes from the project's gold storage (IResourceStorageService in `container`,
/// else the live ResourceStorageService); without one the gold row shows no bonus.
ReceivedResourcesStats& BuildRunSummary(platform::SceneObject& parent,
                                        platform::di::Container& container,
                                        platform::LocalizationPackage* localization);

/// For GameStateServices::reportBestScore: the project's GamesServiceReporter (found in
/// `context.services`) sends the best score to its leaderboard. Empty without one.
std::function<void(std::int32_t score, std::function<void(bool success)> done)> BestScoreReport(
    const SceneContext& context);

}  // namespace sg::authoring
