// The connectivity check's canvas: the no-network screen and the loading overlay.
#include "authoring/NetworkScreens.h"

#include "authoring/UiParts.h"
#include "platform/services/LocalizedText.h"
#include "platform/storage/IPreferenceStore.h"
#include "services/Network.h"

namespace sg::authoring {

using namespace parts;

namespace {

// Builds the one Network object together with the two full-screen panels it shows, and picks the
// server its probe asks. The canvas comes first, then the no-network screen and the loading
// overlay, both switched off, and last the Network component, which receives the probe, the server
// and pointers to the canvas and panels. From then on showing and hiding them is up to Network. A
// second call builds nothing and hands back the object that exists.
constexpr Color kBackdrop{0.06f, 0.05f, 0.08f, 0.96f};
constexpr Color kCream{1.0f, 0.95f, 0.84f, 1};
constexpr Color kSoft{0.86f, 0.82f, 0.74f, 1};

// Gives a label its translated text by key. Callers style the label with Words first and then add
// this to the same object.
void Translated(SceneObject& label, platform::LocalizationPackage* localization,
                const char* translationName) {
    auto& text = label.AddComponent<platform::LocalizedText>();
    text.Construct(localization);
    text.SetTranslationName(translationName);
}

}  // namespace

std::string ChooseEchoServer(const platform::IPreferenceStore* preferences,
                             const std::string& runnerChoice) {
    if (preferences) {
        std::string stored = preferences->GetString(Network::ECHO_SERVER_KEY);
        // An empty stored text counts as no choice: with "" stored and "a" from the runner, "a" is
        // returned.
        if (!stored.empty()) return stored;
    }
    if (!runnerChoice.empty()) return runnerChoice;
    return std::string(Network::DEFAULT_ECHO_SERVER);
}

Network& BuildNetwork(platform::World& world, platform::IWebProbe* probe, std::string echoServer,
                      platform::LocalizationPackage* localization) {
    // The arguments of a later call are dropped here, so a new probe or server does not reach the
    // existing Network.
    if (Network* existing = Network::Instance()) return *existing;
    auto& root = world.CreateObject("Network");
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.SetSortOrder(kNetworkSortOrder);
    root.AddComponent<platform::RectTransform>();

    auto& screen = Fill(root, "NoNetworkScreen");
    screen.AddComponent<NetworkTroubleScreen>();
    Picture(screen, "", kBackdrop, true);  // takes the taps meant for the game below
    auto& icon = Box(screen, "Picture", {0.5f, 0.5f}, {300, 300}, {0, 170});
    Picture(icon, "ui/no_network").SetPreserveAspect(true);
    auto& title = Box(screen, "Title", {0.5f, 0.5f}, {1400, 110}, {-0, -60});
    Words(title, 72, kCream, platform::TextAnchor::MiddleCenter, true);
    Translated(title, localization, "NETWORK.NO_CONNECTION.TITLE");
    auto& line = Box(screen, "Text", {0.5f, 0.5f}, {1300, 180}, {0, -200});
    Words(line, 40, kSoft);
    Translated(line, localization, "NETWORK.NO_CONNECTION.TEXT");
    screen.SetActive(false);

    auto& loading = Fill(root, "LoadingScreen");
    // At 0.6 opacity the game stays visible under the loading text, unlike the 0.96 of the
    // no-network screen.
    Picture(loading, "", kBackdrop.WithAlpha(0.6f), true);
    auto& loadingText = Box(loading, "Text", {0.5f, 0.5f}, {900, 100});
    Words(loadingText, 56, kCream, platform::TextAnchor::MiddleCenter, true);
    Translated(loadingText, localization, "NETWORK.LOADING");
    loading.SetActive(false);

    auto& network = root.AddComponent<Network>();
    network.Construct(probe, std::move(echoServer));
    network.SetScreens(&canvas, &screen, &loading);
    return network;
}

}  // namespace sg::authoring
