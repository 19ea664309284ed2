// Log sink that writes every line to stderr.
#pragma once

#include "platform/log/ILogSink.h"

namespace sg::platform {

/// Writes each line, unprefixed, to stderr. Both levels go to stderr because stdout carries the
/// machine-readable output of the headless runner (one JSON summary per run).
class ConsoleLogSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

}  // namespace sg::platform
