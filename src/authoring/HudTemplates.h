// Builders for the game screen's effects and heads-up displays: the effect maker with its
// effect templates and floating-text styles, the announcements and screen flashes, the score
// counter, the lose window's best score, the floating notices and the overlay canvas.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/ObjectTemplate.h"

namespace sg::platform {
class FloatingNumbers;
class IPreferenceStore;
class LocalizationPackage;
class SceneObject;
class World;
struct Material;
}  // namespace sg::platform

namespace sg {
class BossHealthBar;
class GameNotifications;
class LoseWindow;
class OverlayCanvas;
class OverlayFilterHandler;
class SaveProblemNotice;
class ScoreBar;
class ScreenEffectService;
class VisualEffect;
}  // namespace sg

namespace sg::authoring {

/// Sort orders of the game scene's own canvases: floating texts over the world, the
/// announcements over the HUD, the overlay canvas over everything.
inline constexpr int kFloatingTextSortOrder = 20;
inline constexpr int kScreenEffectSortOrder = 40;
inline constexpr int kOverlaySortOrder = 100;

/// A sprite effect that swells and fades over `seconds` (content/sprites/<sprite>.svg).
platform::ObjectTemplate SpriteEffectTemplate(std::string name, const std::string& sprite,
                                              float worldSize, float seconds);

/// A screen canvas root with the floating-text package on it.
platform::FloatingNumbers& BuildFloatingNumbers(platform::World& world,
                                                platform::LocalizationPackage* localization);
/// The effect maker with every effect kind and the damage (red), heal (green), block, boom and
/// shot texts, using `numbers` for its texts.
VisualEffect& BuildVisualEffects(platform::World& world, platform::FloatingNumbers& numbers);
/// A canvas with the boss-has-come, boss-defeated and new-location announcements (texts from the
/// translation names "HUD.BOSS_HAS_COME", "HUD.BOSS_DEFEATED", "HUD.NEW_LOCATION_OPEN") and
/// the red hit / green heal flashes (the hit flash also shakes the camera a little).
ScreenEffectService& BuildScreenEffects(platform::World& world,
                                        platform::LocalizationPackage* localization);
/// The score panel at the top centre of `hudRoot` (a UI object under the HUD canvas). Give it
/// the hero with ScoreBar::Construct once the hero exists.
ScoreBar& BuildScoreBar(platform::SceneObject& hudRoot);
/// The boss's health bar with its picture and name, under the score panel; hidden until a boss
/// comes.
BossHealthBar& BuildBossHealthBar(platform::SceneObject& hudRoot,
                                  platform::LocalizationPackage* localization);
/// The lose window's best-score row and new-best marker under `window` (a UI object; the
/// LoseWindow component goes on it, so place it on the window that the game state opens).
LoseWindow& BuildLoseWindowScore(platform::SceneObject& window,
                                 platform::LocalizationPackage* localization = nullptr);
/// Level-up and new-location notices shown at `heroTopPlace` (a world object above the hero).
GameNotifications& BuildGameNotifications(platform::World& world,
                                          platform::SceneObject& heroTopPlace,
                                          platform::LocalizationPackage* localization);
/// The full-screen ability tint under `canvasRoot`, with `defaultMaterial` at rest.
OverlayFilterHandler& BuildAbilityTint(platform::SceneObject& canvasRoot,
                                       const platform::Material* defaultMaterial);
/// The process-wide overlay canvas with its notice and screen containers (call it in the launch
/// scene; later calls in other scenes are harmless, the second copy removes itself).
OverlayCanvas& BuildOverlayCanvas(platform::World& world);
/// A notice for OverlayNotificationInitEvent's NotificationTemplate: a banner with a text.
platform::ObjectTemplate OverlayNoticeTemplate();
/// The overlay's word to the player when progress cannot be saved (a full disk).
SaveProblemNotice& BuildSaveProblemNotice(OverlayCanvas& overlay,
                                          platform::LocalizationPackage* localization);

}  // namespace sg::authoring
