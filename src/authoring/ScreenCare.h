// What the menu screens get from the tutorial and the daily rewards: one call per screen.
#pragma once

#include "authoring/SceneContext.h"
#include "services/ui/EducationType.h"

namespace sg {
class DailyRewardsInterface;
class DialogueWindow;
class EducationHandler;
}  // namespace sg
namespace sg::platform {
class Button;
class SceneObject;
}  // namespace sg::platform

namespace sg::authoring {

/// The daily-rewards window under `sceneRoot` (its ladder from the context's content folder),
/// opened by `giftButton`, which carries the ready mark.
DailyRewardsInterface& AddDailyRewards(platform::SceneObject& sceneRoot,
                                       const SceneContext& context, platform::Button& giftButton);

/// The scene's dialogue window: made under `sceneRoot` on the first call, the same one after.
DialogueWindow& SceneDialogue(platform::SceneObject& sceneRoot, const SceneContext& context);

/// A tutorial step on `parent` (a screen, or a section of one whose step shows when it opens),
/// pointing at `pointAt` when given. Its button reads "Got it!".
EducationHandler& AddScreenTutorial(platform::SceneObject& sceneRoot, platform::SceneObject& parent,
                                    const SceneContext& context, EducationType type,
                                    platform::SceneObject* pointAt = nullptr);

}  // namespace sg::authoring
