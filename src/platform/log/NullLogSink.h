// Log sink that drops every line (quiet headless runs).
#pragma once

#include "platform/log/ILogSink.h"

namespace sg::platform {

class NullLogSink final : public ILogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

}  // namespace sg::platform
