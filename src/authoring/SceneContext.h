// What the scenes are built with: the process-wide services the platform bootstrap made.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace sg::platform {
class IPreferenceStore;
class IWebProbe;
namespace di {
class Container;
}
}  // namespace sg::platform

namespace sg::authoring {

/// Handed to every scene's build code. The services outlive the world, so components may keep
/// the pointers. A missing service (tests that do not need one) is nullptr. Every field has a
/// default, so a caller names only what it sets.
struct SceneContext {
    platform::IPreferenceStore* preferences = nullptr;
    /// The project container (ProjectServices); scenes that need the game's services (the
    /// game scene) are only offered when it is set.
    platform::di::Container* services = nullptr;
    /// Where the player's settings files live (input.json); empty keeps the defaults.
    std::filesystem::path dataDirectory{};
    /// The game's content (mobs, locations, paths, translations); empty where no scene needs it.
    std::filesystem::path contentDirectory{};
    /// Sound names of the content (content/audio/<name>.json) to clips; empty plays nothing.
    std::function<platform::AudioClipPtr(std::string_view name)> clips{};
    /// The connectivity probe (not owned); null: every probe fails.
    platform::IWebProbe* webProbe = nullptr;
    /// The runner's probe address (headless runs: their loopback server); empty: the default.
    /// A "NETWORK.ECHO_SERVER" setting in the preference store wins over both.
    std::string echoServer{};
};

}  // namespace sg::authoring
