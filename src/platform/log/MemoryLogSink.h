// Log sink that keeps every line in memory so tests can read what was logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log/ILogSink.h"

namespace sg::platform {

class MemoryLogSink final : public ILogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    void Write(LogLevel level, std::string_view text) override {
        _lines.push_back({level, std::string(text)});
    }

    const std::vector<Line>& Lines() const { return _lines; }
    /// The texts alone, in the order written.
    std::vector<std::string> Texts() const;
    /// Whether some line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
};

}  // namespace sg::platform
