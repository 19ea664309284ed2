// Log sink that keeps every line in memory so tests can read what was logged.
#include "platform/log/MemoryLogSink.h"

namespace sg::platform {

std::vector<std::string> MemoryLogSink::Texts() const {
    std::vector<std::string> out;
    out.reserve(_lines.size());
    for (const auto& l : _lines) out.push_back(l.text);
    return out;
}

bool MemoryLogSink::Contains(std::string_view fragment) const {
    for (const auto& l : _lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace sg::platform
