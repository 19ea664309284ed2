// The tutorial's dialogue window and its steps, for any scene that explains itself.
#pragma once

#include <string>

#include "services/ui/EducationType.h"

namespace sg {
class DialogueWindow;
class EducationHandler;
}  // namespace sg
namespace sg::platform {
class IPreferenceStore;
class LocalizationPackage;
class SceneObject;
}  // namespace sg::platform

namespace sg::authoring {

/// Sort order of the dialogue's canvas: over a scene's own canvases and HUD, under the
/// process-wide overlay and the connectivity screens.
inline constexpr int kDialogueSortOrder = 90;

/// A canvas of its own under `sceneRoot` with the dialogue window, closed: a dim backdrop that
/// takes every tap, the panel (mentor picture, title, typed explanation, the button) and the
/// pointer (a pulsing ring and an arrow for the control a step talks about).
DialogueWindow& BuildDialogueWindow(platform::SceneObject& sceneRoot,
                                    platform::LocalizationPackage* localization);

/// One step under `parent`, showing in `window` the texts "EDUCATION.<name>.TITLE" and
/// "EDUCATION.<name>.TEXT" with the button label `buttonTranslationName`, where <name> is the
/// step's key without its "EDUCATION." area. `pointAt` (optional) is the control it explains.
/// The step's object is active unless `startInactive` (a step that follows another).
EducationHandler& AddEducationStep(platform::SceneObject& parent, EducationType type,
                                   DialogueWindow& window, platform::IPreferenceStore* preferences,
                                   platform::LocalizationPackage* localization,
                                   platform::SceneObject* pointAt,
                                   const std::string& buttonTranslationName,
                                   bool startInactive = false);

}  // namespace sg::authoring
