// Log sink that writes every line to stderr.
#include "platform/log/ConsoleLogSink.h"

#include <cstdio>

namespace sg::platform {

void ConsoleLogSink::Write(LogLevel /*level*/, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace sg::platform
