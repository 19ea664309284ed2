// Destination of platform log lines (console, memory for tests, nowhere).
#pragma once

#include <string_view>

#include "platform/log/LogLevel.h"

namespace sg::platform {

/// Receives one complete log line per call, without a trailing newline. Called on the main
/// thread only.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

}  // namespace sg::platform
