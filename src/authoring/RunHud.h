// The game scene's HUD canvas: the score bar, the pause button and the pause and lose windows.
#pragma once

#include <string>

#include "game_scene/GameSceneWindows.h"

namespace sg::platform {
class IGamesService;
class IPreferenceStore;
class LocalizationPackage;
}  // namespace sg::platform

namespace sg {
class DialogueWindow;
class IHero;
}  // namespace sg

namespace sg::authoring {

/// The HUD canvas under `root` with the score bar (top centre, counting `hero`'s kills), the
/// pause button (top right), the pause window and the lose
/// window (title, run score, best score, room for the run summary, "play again" between the
/// achievements and best-scores buttons), all texts translated. The lose window carries
/// LoseWindow, so its best score is settled as it opens. The two games-service buttons open
/// `gamesService`'s screens (the best scores of `leaderboardId`); without a service a press is
/// logged and nothing opens. Escape leaves `tutorialDialogue` (when given) to itself while it
/// is open.
GameSceneWindows& BuildGameSceneWindows(platform::SceneObject& root, IHero* hero,
                                        platform::IPreferenceStore* preferences,
                                        platform::LocalizationPackage* localization,
                                        platform::IGamesService* gamesService = nullptr,
                                        std::string leaderboardId = {},
                                        DialogueWindow* tutorialDialogue = nullptr);

}  // namespace sg::authoring
