// The connectivity check and its two screens, built once for the whole process.
#pragma once

#include <string>

namespace sg {
class Network;
}
namespace sg::platform {
class IPreferenceStore;
class IWebProbe;
class LocalizationPackage;
class World;
}  // namespace sg::platform

namespace sg::authoring {

/// Sort order of the connectivity screens: over every other canvas, the overlay included.
inline constexpr int kNetworkSortOrder = 200;

/// Where the probe goes: "NETWORK.ECHO_SERVER" from the preference store when it holds a
/// non-empty text, else `runnerChoice` when not empty, else Network::DEFAULT_ECHO_SERVER.
std::string ChooseEchoServer(const platform::IPreferenceStore* preferences,
                             const std::string& runnerChoice);

/// The kept-alive Network object with its canvas, the no-network screen (dimmed backdrop that
/// takes every tap, the unplugged-mushroom picture, a title and a line that says the game keeps
/// trying) and the loading overlay, both hidden. When a Network exists already it is returned
/// and nothing is built.
Network& BuildNetwork(platform::World& world, platform::IWebProbe* probe, std::string echoServer,
                      platform::LocalizationPackage* localization);

}  // namespace sg::authoring
