// A log sink for game tests: keeps every line the log channel writes so a test can ask for one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log/PlatformLog.h"

namespace sg::test {

struct LogJournal : platform::ILogSink {
    std::vector<std::string> entries;
    void Write(platform::LogLevel, std::string_view text) override { entries.emplace_back(text); }
    int Count(std::string_view fragment) const {
        int n = 0;
        for (const auto& e : entries) n += e.find(fragment) != std::string::npos;
        return n;
    }
    bool Has(std::string_view fragment) const { return Count(fragment) > 0; }
    /// Index of the first entry containing `fragment`, or -1.
    int IndexOf(std::string_view fragment) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].find(fragment) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace sg::test
