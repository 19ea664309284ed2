// The connectivity check against a loopback server: ignored repeats, offline answers, the
// failure count, the no-network screen and the game-time retry wait.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "core/DebugService.h"
#include "game/LogJournal.h"
#include "platform/engine/World.h"
#include "platform/services/net/LoopbackHttpServer.h"
#include "platform/services/net/curl/CurlWebProbe.h"
#include "services/Network.h"

using namespace sg;
using namespace std::chrono_literals;

namespace {

struct NetworkFixture {
    std::atomic<int> status{200};
    /// While set, the server keeps each request waiting: a probe that starts while the test
    /// steps frames then gets the answer the test gives next (Answer), however the machine
    /// schedules the probe's thread, instead of whichever answer it happened to reach first.
    std::atomic<bool> held{false};
    platform::LoopbackHttpServer server{[this](const std::string&, const std::string&) {
        while (held.load()) std::this_thread::sleep_for(1ms);
        // 0 stands for a server that never answers.
        const int answer = status.load();
        return answer == 0 ? platform::LoopbackHttpServer::Reply::Stall()
                           : platform::LoopbackHttpServer::Reply::Status(answer);
    }};
    platform::CurlWebProbe probe;
    test::LogJournal log;
    platform::ScopedLogSink scoped{log};
    platform::World world;
    Network* network = nullptr;
    platform::SceneObject* screen = nullptr;

    explicit NetworkFixture(int firstStatus, std::string url = {}) {
        status = firstStatus;
        world.CreateObject("Debug").AddComponent<DebugService>().SetDebugMode(true);
        auto& object = world.CreateObject("Network");
        screen = &world.CreateObject("NoNetworkScreen", &object);
        screen->AddComponent<NetworkTroubleScreen>();
        screen->SetActive(false);
        network = &object.AddComponent<Network>();
        network->Construct(&probe, url.empty() ? server.Url("/") : url);
        network->SetScreens(nullptr, screen, nullptr);
        network->SetProbeTimeout(2s);
    }
    ~NetworkFixture() {
        held = false;
        world.Destroy(&network->Object());
        world.Step();
    }

    void Hold() { held = true; }
    void Answer(int answer) {
        status = answer;
        held = false;
    }

    int Results() const {
        return log.Count("Network Connected!") + log.Count("Reconnection to Network</color>");
    }
    /// Steps frames, giving the probe's thread real time, until one more probe has ended.
    void NextResult() {
        const int before = Results();
        for (int i = 0; i < 20000 && Results() == before; ++i) {
            world.Step();
            std::this_thread::sleep_for(100us);
        }
        ASSERT_GT(Results(), before) << "no probe ended";
    }
    /// Steps `seconds` of game time at 1/60 s per frame.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) world.Step();
    }
};

TEST(Network, RepeatedRequestsWhileProbingOrWaitingAreIgnored) {
    NetworkFixture f(404);
    f.world.Step();  // the first frame starts the probe
    EXPECT_TRUE(f.network->IsChecking());
    EXPECT_EQ(f.log.Count("Start Network Connection Checking"), 1);
    f.network->CheckNetwork();
    f.network->CheckNetworkSilence();
    f.NextResult();
    // 404 is offline: the retry waits.
    EXPECT_EQ(f.network->ReconnectionValue(), 1.f);
    EXPECT_TRUE(f.log.Has("<color=orange>Reconnection to Network</color> 1 / 7"));
    f.network->CheckNetworkSilence();
    f.Run(9.5f);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(f.network->ProbesSent(), 1);
    EXPECT_EQ(f.server.Requests(), 1);
    EXPECT_EQ(f.log.Count("Start Network Connection Checking"), 1);
    f.NextResult();
    EXPECT_EQ(f.network->ProbesSent(), 2);
    EXPECT_EQ(f.network->ReconnectionValue(), 2.f);
}

TEST(Network, TheSeventhFailureShowsTheScreenAndASuccessHidesIt) {
    NetworkFixture f(404);
    for (int failure = 1; failure <= 7; ++failure) {
        f.NextResult();
        EXPECT_FALSE(f.screen->ActiveSelf()) << failure;
    }
    EXPECT_TRUE(f.log.Has("Reconnection to Network</color> 7 / 7"));
    f.Hold();
    f.Run(10.f);  // the seventh retry wait ends: screen up, count cleared, probing on
    EXPECT_TRUE(f.screen->ActiveSelf());
    EXPECT_EQ(f.network->ReconnectionValue(), 0.f);
    EXPECT_TRUE(f.network->IsChecking());

    f.Answer(200);
    f.NextResult();
    EXPECT_FALSE(f.screen->ActiveSelf());
    EXPECT_FALSE(f.network->IsChecking());
    EXPECT_TRUE(f.log.Has("<color=green>Network Connected!</color>"));
}

TEST(Network, ASuccessThroughCheckNetworkKeepsTheCountAndASilentOneClearsIt) {
    NetworkFixture f(404);
    for (int failure = 1; failure <= 3; ++failure) f.NextResult();
    f.status = 200;
    f.NextResult();  // the retry's own CheckNetwork
    EXPECT_EQ(f.network->ReconnectionValue(), 3.f);
    EXPECT_FALSE(f.network->IsChecking());

    // The next offline spell shows the screen after four more failures, not seven.
    f.status = 404;
    f.network->CheckNetwork();
    for (int failure = 4; failure <= 7; ++failure) f.NextResult();
    f.Hold();
    f.Run(10.f);
    EXPECT_TRUE(f.screen->ActiveSelf());

    f.Answer(200);
    f.NextResult();
    f.status = 404;
    f.network->CheckNetwork();
    f.NextResult();
    f.status = 200;
    f.NextResult();
    EXPECT_EQ(f.network->ReconnectionValue(), 1.f);
    f.network->CheckNetworkSilence();
    f.NextResult();
    EXPECT_EQ(f.network->ReconnectionValue(), 0.f);
}

TEST(Network, AClosedPortIsOfflineAndAPausedGameHoldsTheRetry) {
    NetworkFixture f(200);
    // A port that was just closed; made after the fixture's server, so that one cannot get it.
    std::string closed;
    {
        platform::LoopbackHttpServer gone;
        closed = gone.Url("/");
    }
    f.network->Construct(&f.probe, closed);
    f.NextResult();
    EXPECT_EQ(f.network->ReconnectionValue(), 1.f);

    f.world.SetTimeScale(0);
    f.Run(30.f);
    EXPECT_EQ(f.network->ProbesSent(), 1);
    f.world.SetTimeScale(1);
    f.NextResult();
    EXPECT_EQ(f.network->ProbesSent(), 2);
}

TEST(Network, AProbeThatTimesOutIsOffline) {
    NetworkFixture f(0);
    f.network->SetProbeTimeout(200ms);
    f.NextResult();
    EXPECT_EQ(f.network->ReconnectionValue(), 1.f);
    EXPECT_FALSE(f.log.Has("Network Connected!"));
}

TEST(Network, ASecondInstanceRemovesItself) {
    NetworkFixture f(200);
    auto& other = f.world.CreateObject("Network2").AddComponent<Network>();
    f.world.Step();
    EXPECT_EQ(Network::Instance(), f.network);
    EXPECT_EQ(f.world.FindObject("Network2"), nullptr);
    (void)other;
}

}  // namespace
