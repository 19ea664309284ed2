// Loads and writes of the save start a connectivity check and never wait for its outcome.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "platform/cloud/NodeDatabase.h"
#include "platform/services/net/IWebProbe.h"
#include "services/Network.h"

namespace sg::test {
namespace {

/// Requests that end only when the test says so.
struct HeldProbe : platform::IWebProbe {
    struct Request : platform::IHeadRequest {
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
        [[nodiscard]] bool IsDone() const override { return *done; }
        [[nodiscard]] platform::HeadResult Result() const override {
            return {platform::HeadResult::Outcome::Response, 200, {}};
        }
    };
    std::vector<std::shared_ptr<bool>> pending;
    std::unique_ptr<platform::IHeadRequest> Head(const std::string&,
                                                 std::chrono::milliseconds) override {
        auto request = std::make_unique<Request>();
        pending.push_back(request->done);
        return request;
    }
};

class SaveNetworkChecksTest : public SaveFixture {};

// Loads probe every time and never wait; writes probe at a pace (a kill writes three records,
// so a probe per write would be one request a second), and a refused write probes at once.
TEST_F(SaveNetworkChecksTest, LoadsProbeWithoutWaitingAndWritesProbeAtAPace) {
    HeldProbe probe;
    auto& network = world.CreateObject("Network").AddComponent<Network>();
    network.Construct(&probe, "http://127.0.0.1:9/");
    auto finishProbes = [&] {
        for (auto& done : probe.pending) *done = true;
        world.Step();
        ASSERT_FALSE(network.IsChecking());
    };

    auto rows = std::make_unique<FillableRows>();
    FillableRows& disk = *rows;
    platform::NodeDatabase db(std::move(rows), platform::NodeDatabase::Threading::Inline,
                              storageSink);
    SaveContent content;
    SaveService save(db, preferences, random);
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    save.SetClock([&] { return now; });
    content.GiveTo(save);
    save.StartupLoad();
    ASSERT_TRUE(save.WaitForStartupLoad());  // done while its probe is still out
    ASSERT_EQ(probe.pending.size(), 1u);
    EXPECT_TRUE(network.IsChecking());
    finishProbes();

    // Writes soon after a probe send none, however many there are.
    for (int kill = 0; kill < 20; ++kill) {
        content.resources[0]->AddAmount(5, false);
        now += std::chrono::seconds(2);
    }
    EXPECT_EQ(probe.pending.size(), 1u);
    db.Pump();
    EXPECT_FLOAT_EQ(content.resources[0]->Amount(), 150.0f) << "the writes did not wait";

    // The first write after the interval sends one.
    now += SaveService::WRITE_PROBE_INTERVAL;
    content.resources[0]->AddAmount(5, false);
    content.resources[0]->AddAmount(5, false);
    EXPECT_EQ(probe.pending.size(), 2u);
    finishProbes();

    // A refused write sends one at once; the next refusals within a short while do not.
    now += SaveService::FAILED_WRITE_PROBE_INTERVAL;
    disk.full = true;
    content.resources[0]->AddAmount(5, false);
    db.Pump();
    EXPECT_EQ(probe.pending.size(), 3u);
    finishProbes();
    content.resources[0]->AddAmount(5, false);
    db.Pump();
    EXPECT_EQ(probe.pending.size(), 3u);

    // A load probes whatever the pace.
    disk.full = false;
    save.LoadData(ISavingData::SavingSource::Users);
    EXPECT_EQ(probe.pending.size(), 4u);
}

}  // namespace
}  // namespace sg::test
