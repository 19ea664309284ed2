// The platform log: the one place where the game's diagnostic lines leave the process.
#include "platform/log/PlatformLog.h"

#include "platform/log/ConsoleLogSink.h"

namespace sg::platform {

namespace {
ILogSink* g_sink = nullptr;

// Never destroyed, so lines logged by other objects' destructors at exit still have a sink.
ILogSink& Console() {
    static auto* console = new ConsoleLogSink();
    return *console;
}
}  // namespace

void PlatformLog::Write(LogLevel level, std::string_view text) {
    Sink().Write(level, text);
}

ILogSink* PlatformLog::SetSink(ILogSink* sink) {
    ILogSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

ILogSink& PlatformLog::Sink() {
    return g_sink ? *g_sink : Console();
}

}  // namespace sg::platform
