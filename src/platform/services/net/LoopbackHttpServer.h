// A tiny HTTP server on the loopback address: the probe's target in headless runs and tests.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace sg::platform {

/// Listens on 127.0.0.1 at a port the system picks and answers every request from `route`
/// (method and path in, reply out): a status with an empty body, an optional Location header,
/// or a stall that keeps the connection open without answering until the server stops. It
/// never reads a body, serves no files and talks to nothing but loopback clients; request heads
/// over 8 KiB are cut off. Each connection is served on its own thread; Stop (or destruction)
/// closes the port and waits until every connection is closed.
class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string location;  // sent as Location when not empty
        bool stall = false;    // never answer

        static Reply Status(int status) { return Reply{status, {}, false}; }
        static Reply Redirect(std::string location) {
            return Reply{302, std::move(location), false};
        }
        static Reply Stall() { return Reply{200, {}, true}; }
    };
    using Route = std::function<Reply(const std::string& method, const std::string& path)>;

    /// A server answering 200 to everything.
    LoopbackHttpServer();
    /// `port` 0 lets the system pick one; another port is taken if it is free (a test bringing
    /// a server back where one stopped).
    explicit LoopbackHttpServer(Route route, std::uint16_t port = 0);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    /// False when no port could be opened (the reason went to the platform log).
    [[nodiscard]] bool IsListening() const { return _listen >= 0; }
    [[nodiscard]] std::uint16_t Port() const { return _port; }
    /// "http://127.0.0.1:<port>" followed by `path`.
    [[nodiscard]] std::string Url(const std::string& path = "/") const;
    /// Requests answered or stalled so far.
    [[nodiscard]] int Requests() const { return _requests.load(); }

    void Stop();

private:
    void AcceptLoop();
    void Serve(int connection);

    Route _route;
    int _listen = -1;
    std::uint16_t _port = 0;
    std::atomic<bool> _stopping{false};
    std::atomic<int> _requests{0};
    std::thread _acceptor;
    std::mutex _mutex;
    std::condition_variable _idle;
    int _open = 0;  // connections being served, each on a detached thread
};

}  // namespace sg::platform
