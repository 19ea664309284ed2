// The connectivity check: probes the network, retries on game time, shows the no-network screen.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace sg::platform {
class Canvas;
class IWebProbe;
class SceneObject;
}  // namespace sg::platform

namespace sg {

/// Marks the full-screen no-network screen; no behaviour.
class NetworkTroubleScreen : public platform::Component {};

/// Process-wide: the first instance becomes Instance and stays across scene loads, later ones
/// destroy their object. The first frame starts a probe and clears the failure count.
///
/// A probe is one HEAD request to ECHO_SERVER (10 s timeout, redirects followed) made by the
/// platform's web probe off the main thread; a routine polls it once a frame, so no frame waits.
/// Online means a final answer of 200; a connection or protocol error, or any other status, is
/// offline. A failure waits RECONNECTION_DELAY seconds of game time (a paused game holds the
/// retries) and probes again; the seventh failure in a row shows the no-network screen, which
/// the next success hides. A success through CheckNetwork keeps the failure count, one through
/// CheckNetworkSilence (the save service's writes) clears it.
///
/// The probe address is a setting: "NETWORK.ECHO_SERVER" in the preference store when set,
/// else what the runner chose (headless runs answer from their own loopback server), else
/// DEFAULT_ECHO_SERVER. Nothing here writes it.
///
/// The screens sit on a canvas of their own, drawn as a screen overlay; binding it to the main
/// camera means putting it back on the renderer's overlay list (a scene load may have cleared
/// the main camera it drew over).
class Network : public platform::Component {
public:
    static constexpr std::string_view ECHO_SERVER_KEY = "NETWORK.ECHO_SERVER";
    /// IANA's example domain: public, stable and answers HEAD with 200.
    static constexpr std::string_view DEFAULT_ECHO_SERVER = "https://example.com/";
    static constexpr float RECONNECTION_DELAY = 10.0f;
    static constexpr float RECONNECTION_COUNT = 7.0f;
    static constexpr std::chrono::milliseconds PROBE_TIMEOUT{10000};

    /// The live instance, or nullptr.
    static Network* Instance() { return s_instance.Get(); }

    /// The web probe (not owned) and the address to probe. Without a probe nothing is checked
    /// (tools and tests that build scenes without a network stack): the game reads as online.
    void Construct(platform::IWebProbe* probe, std::string echoServer);
    /// The screens' canvas, the no-network screen and the loading overlay (all optional).
    void SetScreens(platform::Canvas* canvas, platform::SceneObject* noNetworkScreen,
                    platform::SceneObject* loadingScreen);
    /// How long one request may take; PROBE_TIMEOUT unless a test wants it short.
    void SetProbeTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }

    [[nodiscard]] const std::string& EchoServer() const { return _echoServer; }
    [[nodiscard]] float ReconnectionValue() const { return _reconnectionValue; }
    [[nodiscard]] bool IsChecking() const { return _isChecking; }
    [[nodiscard]] bool IsNoNetworkScreenShown() const;
    /// Probes sent so far (for the autoplay summary and tests).
    [[nodiscard]] int ProbesSent() const { return _probesSent; }

    /// Starts a probe unless one (or its retry wait) is under way.
    void CheckNetwork();
    /// The same; a success also clears the failure count.
    void CheckNetworkSilence();
    /// Shows or hides the loading overlay.
    void SetActiveLoad(bool value);

    /// The probe: calls `syncResult` with the outcome.
    platform::Routine CheckNetworkConnectionRoutine(std::function<void(bool)> syncResult);
    /// The retry: counts the failure, waits, shows the screen at the seventh, probes again.
    platform::Routine Reconection();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartProbe(bool silence);
    void OnProbeResult(bool connected, bool silence);
    void BindCanvas();
    void ShowNoNetworkScreen(bool show);

    static inline platform::Ref<Network> s_instance;

    platform::IWebProbe* _probe = nullptr;
    std::string _echoServer{DEFAULT_ECHO_SERVER};
    std::chrono::milliseconds _timeout = PROBE_TIMEOUT;
    float _reconnectionValue = 0;
    bool _isChecking = false;
    int _probesSent = 0;
    platform::Ref<platform::Canvas> _canvas;
    platform::Ref<platform::SceneObject> _noNetworkScreen;
    platform::Ref<platform::SceneObject> _loadingScreen;
};

}  // namespace sg
