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

/// The summary's card sits in the lose window's panel, between the best score and "play again"
/// (the panel is centred on the screen), and rises a little into place as it fades in.
inline constexpr float kRunSummaryX = 0;
inline constexpr float kRunSummaryShownY = -112;
inline constexpr float kRunSummaryHiddenY = kRunSummaryShownY - 70;
/// Just over the run HUD (the lose window it sits on).
inline constexpr int kRunSummarySortOrder = 46;
/// Seconds from the loss to the rise (the player has just seen the stone land and the window
/// fade in), of the rise, and of each count-up of a row.
inline constexpr float kRunSummaryShowDelay = 1.0f;
inline constexpr float kRunSummaryShowDuration = 0.5f;
inline constexpr float kRunSummaryFillDuration = 1.0f;
/// Game seconds after the lose window shows by which the summary has at the latest risen and
/// counted up to its last figure, a bonus included (count, wait twice as long, count again).
inline constexpr float kRunSummarySettleSeconds =
    kRunSummaryShowDelay + kRunSummaryShowDuration + 4 * kRunSummaryFillDuration;

/// The summary card ("RunSummary", its own canvas under `parent`): ReceivedResourcesStats with
/// one row per kind received ("HUD.EXPERIENCE", "HUD.GOLD") side by side, each a ResourceStats
/// with its name in the kind's colour, its counted value and its bonus line, on a dark plaque
/// that keeps those colours readable on the window's parchment.
///
/// The card is active from the start, hidden and transparent, because it counts every reward of
/// the run as it is announced; the lose window itself only wakes when the run is lost. Once the
/// run is lost it waits its delay, rises into place and counts up. It stays transparent until
/// the lose window shows (after the tombstone has landed) and fades in as it rises, so it never
/// floats over the glade on its own.
///
/// The multiplier comes from the project's gold storage (IResourceStorageService in `container`,
/// else the live ResourceStorageService); without one the gold row shows no bonus.
ReceivedResourcesStats& BuildRunSummary(platform::SceneObject& parent,
                                        platform::di::Container& container,
                                        platform::LocalizationPackage* localization);

}  // namespace sg::authoring
