// The HEAD probe over libcurl against a loopback server: answers, redirects, stalls, closed ports.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/services/net/LoopbackHttpServer.h"
#include "platform/services/net/curl/CurlWebProbe.h"

using namespace sg::platform;
using namespace std::chrono_literals;
using Outcome = HeadResult::Outcome;

namespace {

using Reply = LoopbackHttpServer::Reply;

// Runs the curl probe against a server on this machine, so no outside network is needed. Route
// decides the server's answer from method and path, Probe sends one request and waits for its end,
// and the tests compare the outcome. An HTTP error status still counts as a response; error
// outcomes are for requests that got no usable answer.
Reply Route(const std::string& method, const std::string& path) {
    // Refusing other methods makes a probe that sent GET fail the status checks.
    if (method != "HEAD") return Reply::Status(405);
    if (path == "/ok") return Reply::Status(200);
    if (path == "/missing") return Reply::Status(404);
    if (path == "/empty") return Reply::Status(204);
    if (path == "/moved") return Reply::Redirect("/ok");
    // Points at itself, so the request ends only if the probe limits how many redirects it
    // follows.
    if (path == "/loop") return Reply::Redirect("/loop");
    if (path == "/to-file") return Reply::Redirect("file:///etc/hostname");
    if (path == "/stall") return Reply::Stall();
    return Reply::Status(404);
}

// Polls until the request is done. The 20 s limit is longer than the timeouts passed here, so a
// request that ignores its timeout becomes a test failure instead of a hang.
HeadResult Probe(IWebProbe& probe, const std::string& url, std::chrono::milliseconds timeout) {
    auto request = probe.Head(url, timeout);
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (!request->IsDone() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(request->IsDone()) << url;
    return request->Result();
}

TEST(WebProbe, HeadRequestsEndAsTheServerAnswers) {
    LoopbackHttpServer server(Route);
    ASSERT_TRUE(server.IsListening());
    CurlWebProbe probe;
    struct Case {
        std::string path;
        Outcome outcome;
        long status;
    };
    // The 0 in the error rows is a filler: status is compared for responses alone, and the other
    // rows must carry an error text.
    const Case cases[] = {
        {"/ok", Outcome::Response, 200},
        {"/missing", Outcome::Response, 404},
        {"/empty", Outcome::Response, 204},
        {"/moved", Outcome::Response, 200},  // the redirect is followed
        {"/loop", Outcome::ProtocolError, 0},
        {"/to-file", Outcome::ProtocolError, 0},  // never leaves http(s)
    };
    for (const auto& c : cases) {
        const HeadResult result = Probe(probe, server.Url(c.path), 5s);
        EXPECT_EQ(result.outcome, c.outcome) << c.path << ": " << result.error;
        if (c.outcome == Outcome::Response) {
            EXPECT_EQ(result.status, c.status) << c.path;
        } else {
            EXPECT_FALSE(result.error.empty()) << c.path;
        }
    }
    // The scheme rule holds for the address asked for as well as for a redirect's target.
    EXPECT_EQ(Probe(probe, "file:///etc/hostname", 5s).outcome, Outcome::ProtocolError);
}

TEST(WebProbe, AStallTimesOutAndAClosedPortIsRefused) {
    LoopbackHttpServer server(Route);
    CurlWebProbe probe;
    const auto started = std::chrono::steady_clock::now();
    const HeadResult stalled = Probe(probe, server.Url("/stall"), 300ms);
    EXPECT_EQ(stalled.outcome, Outcome::ConnectionError) << stalled.error;
    // Well under Probe's own 20 s limit, so it was the 300 ms timeout that ended the request.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);

    // Taken while the server runs, so it names a port that was just in use and has no listener
    // after Stop.
    const std::string closed = server.Url("/ok");
    server.Stop();
    const HeadResult refused = Probe(probe, closed, 5s);
    EXPECT_EQ(refused.outcome, Outcome::ConnectionError) << refused.error;
}

TEST(WebProbe, DroppingARequestUnderWayCancelsIt) {
    LoopbackHttpServer server(Route);
    CurlWebProbe probe;
    // The wait that follows lets the server count the request first, so the reset meets a transfer
    // under way and not one still to begin.
    auto request = probe.Head(server.Url("/stall"), 60s);
    while (server.Requests() == 0) std::this_thread::sleep_for(1ms);
    const auto started = std::chrono::steady_clock::now();
    request.reset();  // must not wait out the minute
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

}  // namespace
