// Loads and writes of the save start a connectivity check and never wait for its outcome.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "platform/cloud/MemoryCloudDatabase.h"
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

TEST_F(SaveNetworkChecksTest, LoadsAndWritesProbeWithoutWaiting) {
    HeldProbe probe;
    auto& network = world.CreateObject("Network").AddComponent<Network>();
    network.Construct(&probe, "http://127.0.0.1:9/");

    platform::MemoryCloudDatabase db(storageSink);
    SaveContent content;
    SaveService save(db, preferences, random);
    content.GiveTo(save);
    save.StartupLoad();
    ASSERT_TRUE(save.WaitForStartupLoad());  // done while its probe is still out
    ASSERT_EQ(probe.pending.size(), 1u);
    EXPECT_TRUE(network.IsChecking());

    // A write while the load's probe is out asks again and is ignored.
    content.resources[0]->AddAmount(5, false);
    EXPECT_EQ(probe.pending.size(), 1u);

    *probe.pending[0] = true;
    world.Step();
    EXPECT_FALSE(network.IsChecking());
    content.resources[0]->AddAmount(5, false);
    EXPECT_EQ(probe.pending.size(), 2u);
    EXPECT_TRUE(network.IsChecking());
    db.Flush();
    db.Pump();
    EXPECT_FLOAT_EQ(content.resources[0]->Amount(), 60.0f);
}

}  // namespace
}  // namespace sg::test
