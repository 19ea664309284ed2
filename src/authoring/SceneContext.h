// What the scenes are built with: the process-wide services the platform bootstrap made.
#pragma once

namespace sg::platform {
class IPreferenceStore;
}

namespace sg::authoring {

/// Handed to every scene's build code. The services outlive the world, so components may keep
/// the pointers. A missing service (tests that do not need one) is nullptr.
struct SceneContext {
    platform::IPreferenceStore* preferences = nullptr;
};

}  // namespace sg::authoring
