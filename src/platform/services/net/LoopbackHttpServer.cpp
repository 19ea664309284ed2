// The loopback HTTP server: POSIX sockets, poll with a short timeout so Stop is prompt.
#include "platform/services/net/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "platform/log/PlatformLog.h"

namespace sg::platform {

namespace {

// Accepts loopback connections on one acceptor thread and hands each to a detached thread running
// Serve, which reads the request head, asks the route for a reply and writes it. The threads share
// _stopping, which they check between short polls, and _open, the count of live connections
// guarded by _mutex. Stop raises the flag, joins the acceptor and then waits for _open to reach
// zero, so no detached thread still uses the object after it. The route can run on several threads
// at once, so it must tolerate that.
constexpr int POLL_MS = 50;
// Checked before each read, so a head can overshoot by most of one 1024-byte buffer.
constexpr std::size_t MAX_HEAD = 8192;

std::string_view ReasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

void SendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // send may take just part of the text, hence the loop. MSG_NOSIGNAL turns a vanished
        // client into an error return instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer()
    : LoopbackHttpServer([](const auto&, const auto&) { return Reply{}; }) {}

LoopbackHttpServer::LoopbackHttpServer(Route route, std::uint16_t port) : _route(std::move(route)) {
    _listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_listen < 0) {
        PlatformLog::Error(std::string("loopback server: no socket: ") + std::strerror(errno));
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // Allows binding a port again while old connections on it linger in TIME_WAIT.
    const int reuse = 1;
    ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
    socklen_t length = sizeof(address);
    if (::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(_listen, 16) != 0 ||
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        PlatformLog::Error(std::string("loopback server: cannot listen: ") + std::strerror(errno));
        ::close(_listen);
        _listen = -1;
        return;
    }
    // Port 0 was a request for any free port; getsockname has put the actual one into address.
    _port = ntohs(address.sin_port);
    // Started last, because AcceptLoop uses _listen at once.
    _acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    Stop();
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LoopbackHttpServer::Stop() {
    _stopping.store(true);
    // The acceptor must end first: after the join _open can no longer grow and nobody polls
    // _listen, so waiting for zero and closing are final. A second call finds nothing left to do.
    if (_acceptor.joinable()) _acceptor.join();
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _open == 0; });
    if (_listen >= 0) ::close(_listen);
    _listen = -1;
}

void LoopbackHttpServer::AcceptLoop() {
    while (!_stopping.load()) {
        pollfd waiting{_listen, POLLIN, 0};
        if (::poll(&waiting, 1, POLL_MS) <= 0) continue;
        const int connection = ::accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        {
            std::lock_guard lock(_mutex);
            // Counted before the thread starts, so Stop cannot see zero while a connection is
            // about to be served.
            ++_open;
        }
        std::thread([this, connection] {
            Serve(connection);
            // Notifying under the lock keeps Stop from returning, and the condition variable from
            // being destroyed, during the call.
            std::lock_guard lock(_mutex);
            if (--_open == 0) _idle.notify_all();
        }).detach();
    }
    // Close the port before the connections finish, so a stopped server reads as a closed port.
    ::shutdown(_listen, SHUT_RDWR);
}

void LoopbackHttpServer::Serve(int connection) {
    std::string head;
    char buffer[1024];
    while (!_stopping.load() && head.find("\r\n\r\n") == std::string::npos &&
           head.size() < MAX_HEAD) {
        pollfd waiting{connection, POLLIN, 0};
        if (::poll(&waiting, 1, POLL_MS) <= 0) continue;
        const ssize_t n = ::recv(connection, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    std::istringstream requestLine(head.substr(0, head.find("\r\n")));
    std::string method, path;
    requestLine >> method >> path;
    // An empty method means the client sent nothing usable, or the server is stopping; the
    // connection is closed without a reply or a count.
    if (!method.empty() && !_stopping.load()) {
        ++_requests;
        // An exception leaving the route would end the process, as it would escape a thread
        // function.
        const Reply reply = _route(method, path);
        if (reply.stall) {
            while (!_stopping.load()) ::poll(nullptr, 0, POLL_MS);
        } else {
            std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                                 std::string(ReasonOf(reply.status)) + "\r\n";
            if (!reply.location.empty()) answer += "Location: " + reply.location + "\r\n";
            answer += "Content-Length: 0\r\nConnection: close\r\n\r\n";
            SendAll(connection, answer);
        }
    }
    ::close(connection);
}

}  // namespace sg::platform
