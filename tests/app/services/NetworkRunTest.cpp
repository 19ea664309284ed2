// The connectivity check in the whole program: a probe pointed at a closed port brings up the
// no-network screen after seven failures, whatever the game is doing, and a server that starts
// answering takes it down.
#include <gtest/gtest.h>

#include "app/GameSceneWait.h"

#include <chrono>
#include <string>
#include <thread>

#include "app/Options.h"
#include "app/Platform.h"
#include "app/TempDir.h"
#include "platform/engine/World.h"
#include "platform/services/net/LoopbackHttpServer.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "services/Network.h"
#include "services/ui/DialogueWindow.h"
#include "services/ui/EducationType.h"

namespace sg::app {
namespace {

TEST(NetworkRunTest, OfflineForSevenProbesShowsTheScreenUntilTheServerAnswers) {
    test::TempDir data;
    Options options;
    options.headless = true;
    options.dataDir = data.Path().string();
    options.scene = "launch";
    std::string error;
    auto game = Platform::Create(options, {}, error);
    ASSERT_TRUE(game) << error;
    // A port that answered once and then closed.
    std::string closed;
    {
        platform::LoopbackHttpServer gone;
        closed = gone.Url("/");
    }
    game->Preferences().SetString(Network::ECHO_SERVER_KEY, closed);
    game->Start();
    platform::World& world = game->GetWorld();
    Network* network = Network::Instance();
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->EchoServer(), closed);

    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Step(1.f / 60.f);
            // The probe's real time, which a headless frame far outruns.
            if (network->IsChecking()) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    };
    // Through the main menu into the first run, whose tutorial freezes the game until its
    // windows are read; nobody reads them here, and the retry waits on game time: the screen
    // comes all the same, held only by the freeze.
    int frames = 0;
    ASSERT_TRUE(test::StepUntilGameScene(world, frames));
    step(60 * 5);
    ASSERT_TRUE(world.FindComponent<DialogueWindow>(true)->IsOpen());
    EXPECT_EQ(world.TimeScale(), 0.f);
    // Frozen: the retry waits on game time, so no probe goes out however long the window stays.
    const int probesWhileFrozen = network->ProbesSent();
    step(60 * 30);
    EXPECT_EQ(network->ProbesSent(), probesWhileFrozen);
    world.FindComponent<DialogueWindow>(true)->CloseButton()->OnSubmit();
    step(90);
    world.FindComponent<DialogueWindow>(true)->CloseButton()->OnSubmit();

    // Offline since the launch: the seventh failure in a row puts the screen up.
    for (int i = 0; i < 60 * 120 && !network->IsNoNetworkScreenShown(); ++i) step(1);
    EXPECT_TRUE(network->IsNoNetworkScreenShown());
    EXPECT_GE(network->ProbesSent(), 7);

    // The server comes back on that port: the next probe takes the screen down.
    const std::uint16_t port = static_cast<std::uint16_t>(
        std::stoi(closed.substr(closed.rfind(':') + 1, closed.size() - closed.rfind(':') - 2)));
    platform::LoopbackHttpServer back(
        [](const std::string&, const std::string&) {
            return platform::LoopbackHttpServer::Reply::Status(200);
        },
        port);
    ASSERT_TRUE(back.IsListening());
    step(60 * 12);
    EXPECT_FALSE(network->IsNoNetworkScreenShown());
    EXPECT_GE(back.Requests(), 1);
}

}  // namespace
}  // namespace sg::app
