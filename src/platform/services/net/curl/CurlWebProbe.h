// The connectivity probe over libcurl: each HEAD request on its own short-lived thread.
#pragma once

#include "platform/services/net/IWebProbe.h"

namespace sg::platform {

/// Only http and https are spoken, also after a redirect, so a probe address (a setting) or a
/// server's redirect can never make the game read a file or another protocol.
class CurlWebProbe final : public IWebProbe {
public:
    CurlWebProbe();
    [[nodiscard]] std::unique_ptr<IHeadRequest> Head(const std::string& url,
                                                     std::chrono::milliseconds timeout) override;
};

}  // namespace sg::platform
