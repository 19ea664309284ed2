// The connectivity check's probe, retry loop and screens.
#include "services/Network.h"

#include <fmt/format.h>

#include <memory>

#include "core/DebugService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/net/IWebProbe.h"
#include "platform/ui/Canvas.h"

namespace sg {

// An empty address keeps the one already held, which starts as DEFAULT_ECHO_SERVER.
void Network::Construct(platform::IWebProbe* probe, std::string echoServer) {
    _probe = probe;
    if (!echoServer.empty()) _echoServer = std::move(echoServer);
}

void Network::SetScreens(platform::Canvas* canvas, platform::SceneObject* noNetworkScreen,
                         platform::SceneObject* loadingScreen) {
    _canvas = canvas;
    _noNetworkScreen = noNetworkScreen;
    _loadingScreen = loadingScreen;
}

void Network::Awake() {
    // A later instance leaves s_instance alone, and Start and OnDestroy compare against it too, so
    // a duplicate on its way out neither probes nor clears the live one.
    if (s_instance && s_instance.Get() != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    s_instance = this;
    if (!Object().GetTransform().Parent()) GetWorld().KeepAlive(Object());
}

void Network::Start() {
    if (s_instance.Get() != this) return;
    CheckNetwork();
    _reconnectionValue = 0;
}

void Network::OnDestroy() {
    if (s_instance.Get() == this) s_instance = nullptr;
}

bool Network::IsNoNetworkScreenShown() const {
    const auto* screen = _noNetworkScreen.Get();
    return screen && screen->ActiveSelf();
}

void Network::CheckNetwork() {
    StartProbe(false);
}

void Network::CheckNetworkSilence() {
    StartProbe(true);
}

// One flag covers the whole cycle: it is raised here and stays up through the request and, after a
// failure, through the retry wait. Calls made meanwhile return at the guard, so two retry loops
// cannot run side by side.
void Network::StartProbe(bool silence) {
    // Routines of an inactive component would be dropped, and the flag left set for ever.
    if (_isChecking || !_probe || !IsActiveAndEnabled()) return;
    DebugService::LogMessage("Start Network Connection Checking", LogMessageType::NETWORK);
    _isChecking = true;
    BindCanvas();
    StartRoutine(CheckNetworkConnectionRoutine(
        [this, silence](bool connected) { OnProbeResult(connected, silence); }));
}

platform::Routine Network::CheckNetworkConnectionRoutine(std::function<void(bool)> syncResult) {
    std::unique_ptr<platform::IHeadRequest> request = _probe->Head(_echoServer, _timeout);
    ++_probesSent;
    bool connected = false;
    // A null request skips the wait and counts as a failure, so it enters the same retry path.
    if (request) {
        // The condition holds a raw pointer; the request itself is owned by this routine's frame,
        // which keeps it alive while the routine is suspended.
        co_await platform::Until{[r = request.get()] { return r->IsDone(); }};
        const platform::HeadResult result = request->Result();
        // Any response other than 200 is offline: a 204, for instance, is logged as an answer and
        // then retried.
        connected =
            result.outcome == platform::HeadResult::Outcome::Response && result.status == 200;
        if (!connected)
            DebugService::LogMessage(result.outcome == platform::HeadResult::Outcome::Response
                                         ? fmt::format("{} answered {}", _echoServer, result.status)
                                         : fmt::format("{}: {}", _echoServer, result.error),
                                     LogMessageType::NETWORK);
    }
    // The request is released before the callback, which may start the retry routine while this
    // frame still exists.
    request.reset();
    syncResult(connected);
}

void Network::OnProbeResult(bool connected, bool silence) {
    if (!connected) {
        // _isChecking is left set here; Reconection clears it once its wait is over.
        StartRoutine(Reconection());
        return;
    }
    _isChecking = false;
    ShowNoNetworkScreen(false);
    if (silence) _reconnectionValue = 0;
    DebugService::LogMessage("<color=green>Network Connected!</color>", LogMessageType::NETWORK);
}

platform::Routine Network::Reconection() {
    _reconnectionValue += 1;
    DebugService::LogMessage(fmt::format("<color=orange>Reconnection to Network</color> {} / {}",
                                         _reconnectionValue, RECONNECTION_COUNT),
                             LogMessageType::NETWORK);
    co_await platform::WaitSeconds{RECONNECTION_DELAY};
    // The flag has to drop before CheckNetwork below, or StartProbe would return at its guard and
    // the retries would end.
    _isChecking = false;
    // The count is raised before the wait, so failures 1 to 6 wait and probe again, while the 7th
    // waits, shows the screen and restarts the count at 0. With 10 s per wait the screen comes
    // after at least 70 s of game time, plus the time the probes take. Probing goes on behind the
    // screen, so a later success can hide it.
    if (_reconnectionValue >= RECONNECTION_COUNT) {
        ShowNoNetworkScreen(true);
        _reconnectionValue = 0;
    }
    CheckNetwork();
}

void Network::SetActiveLoad(bool value) {
    BindCanvas();
    if (auto* loading = _loadingScreen.Get()) loading->SetActive(value);
}

void Network::BindCanvas() {
    if (auto* canvas = _canvas.Get()) canvas->AttachOverlay();
}

void Network::ShowNoNetworkScreen(bool show) {
    auto* screen = _noNetworkScreen.Get();
    // Asking for the state the screen is already in does nothing, so the canvas is put back on the
    // overlay list only when the screen really appears.
    if (!screen || screen->ActiveSelf() == show) return;
    if (show) BindCanvas();
    screen->SetActive(show);
}

}  // namespace sg
