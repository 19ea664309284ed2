// The main menu's daily-rewards window, its ladder and the ready mark for the menu's button.
#pragma once

#include <filesystem>
#include <memory>

namespace sg {
class DailyRewardsInterface;
class IResourceStorageService;
}  // namespace sg
namespace sg::platform {
class DailyRewardsClock;
class IPreferenceStore;
class LocalizationPackage;
class SceneObject;
}  // namespace sg::platform

namespace sg::authoring {

/// Sort order of the window's canvas: over the menu, under the tutorial's dialogue.
inline constexpr int kDailyRewardsSortOrder = 60;

struct DailyRewardsWindowSettings {
    platform::IPreferenceStore* preferences = nullptr;
    platform::LocalizationPackage* localization = nullptr;
    IResourceStorageService* gold = nullptr;
    /// The ladder: <content>/daily_rewards.json. A missing or broken file is reported once and
    /// leaves the window empty (its package reports no ladder).
    std::filesystem::path contentDirectory;
    /// The clock; null reads the system's.
    std::shared_ptr<const platform::DailyRewardsClock> clock;
};

/// Under `sceneRoot`, on a canvas of its own: the package and the window (hidden), with the
/// day cells' grid in a scroll view, the countdown, claim and close buttons, the close cross,
/// the reward-received panel and the debug panel (+1 day, +1 hour, reset, reload; shown only in
/// debug mode).
DailyRewardsInterface& BuildDailyRewardsWindow(platform::SceneObject& sceneRoot,
                                               const DailyRewardsWindowSettings& settings);

/// The red mark on a menu button (`button` is its UI object), lit while a reward is waiting.
void AddDailyRewardMark(platform::SceneObject& button, DailyRewardsInterface& window);

}  // namespace sg::authoring
