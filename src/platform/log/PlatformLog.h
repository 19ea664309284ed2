// The platform log: the one place where the game's diagnostic lines leave the process.
#pragma once

#include <string_view>

#include "platform/log/ILogSink.h"

namespace sg::platform {

/// Static facade over the current log sink. Until a sink is set, lines go to stderr. The sink is
/// not owned: whoever sets it keeps it alive until it is replaced (ScopedLogSink does that for
/// tests). Main thread only, like the rest of the engine.
class PlatformLog {
public:
    PlatformLog() = delete;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    /// Replaces the sink and returns the previous one; nullptr restores the console sink.
    static ILogSink* SetSink(ILogSink* sink);
    static ILogSink& Sink();
};

/// Points the platform log at a sink for the lifetime of this object, then puts the previous
/// sink back.
class ScopedLogSink {
public:
    explicit ScopedLogSink(ILogSink& sink) : _previous(PlatformLog::SetSink(&sink)) {}
    ~ScopedLogSink() { PlatformLog::SetSink(_previous); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    ILogSink* _previous;
};

}  // namespace sg::platform
