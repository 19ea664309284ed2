// The connectivity probe of the platform: one web request that fetches headers only.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace sg::platform {

/// How a HEAD request ended.
struct HeadResult {
    enum class Outcome {
        Response,         // a final response came back (after any redirects); see `status`
        ConnectionError,  // no answer: refused, unreachable, name not found, timed out
        ProtocolError,    // an answer that is not usable HTTP, or too many redirects
    };
    Outcome outcome = Outcome::ConnectionError;
    long status = 0;    // the final response code when Outcome::Response
    std::string error;  // one line for the log when not a response
};

/// One request under way. It runs off the main thread; the caller polls IsDone once a frame
/// (a timed routine's Until) and reads Result once it is. Destroying an unfinished request
/// cancels it.
class IHeadRequest {
public:
    virtual ~IHeadRequest() = default;
    [[nodiscard]] virtual bool IsDone() const = 0;
    /// Valid once IsDone.
    [[nodiscard]] virtual HeadResult Result() const = 0;
};

/// Starts HEAD requests. Redirects are followed; `timeout` bounds the whole request.
class IWebProbe {
public:
    virtual ~IWebProbe() = default;
    [[nodiscard]] virtual std::unique_ptr<IHeadRequest> Head(const std::string& url,
                                                             std::chrono::milliseconds timeout) = 0;
};

}  // namespace sg::platform
