// Daily rewards and tutorial steps for the menu screens.
#include "authoring/ScreenCare.h"

#include "authoring/DailyRewardsWindow.h"
#include "authoring/SceneServices.h"
#include "authoring/TutorialScreens.h"
#include "data/IResourceStorageService.h"
#include "platform/di/Container.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Button.h"
#include "services/ui/DailyRewardsInterface.h"
#include "services/ui/DialogueWindow.h"
#include "services/ui/EducationHandler.h"

namespace sg::authoring {

// Services that are not found go into the settings as null. The window is built before the button
// is wired, because both the click handler and the ready mark refer to it.
DailyRewardsInterface& AddDailyRewards(platform::SceneObject& sceneRoot,
                                       const SceneContext& context, platform::Button& giftButton) {
    DailyRewardsWindowSettings settings;
    settings.preferences = context.preferences;
    settings.localization = FindService<platform::LocalizationPackage>(context);
    settings.gold = FindService<IResourceStorageService>(context);
    settings.contentDirectory = context.contentDirectory;
    DailyRewardsInterface& window = BuildDailyRewardsWindow(sceneRoot, settings);
    giftButton.onClick.Add(&window, &DailyRewardsInterface::Open);
    AddDailyRewardMark(giftButton.Object(), window);
    return window;
}

DialogueWindow& SceneDialogue(platform::SceneObject& sceneRoot, const SceneContext& context) {
    // The search includes inactive objects, so a window that is currently closed is found as well;
    // otherwise the next caller would build a second one.
    if (auto* existing = sceneRoot.GetComponentInChildren<DialogueWindow>(true)) return *existing;
    return BuildDialogueWindow(sceneRoot, FindService<platform::LocalizationPackage>(context));
}

// Steps under one scene root share a single dialogue window. The shop calls this four times: the
// first call may build the window, the other three find it. The step itself is attached to
// `parent`, not to the root.
EducationHandler& AddScreenTutorial(platform::SceneObject& sceneRoot, platform::SceneObject& parent,
                                    const SceneContext& context, EducationType type,
                                    platform::SceneObject* pointAt) {
    DialogueWindow& window = SceneDialogue(sceneRoot, context);
    return AddEducationStep(parent, type, window, context.preferences,
                            FindService<platform::LocalizationPackage>(context), pointAt,
                            "EDUCATION.BUTTON.NEXT");
}

}  // namespace sg::authoring
