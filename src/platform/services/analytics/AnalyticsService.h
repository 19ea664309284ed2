// The analytics service of the platform: named markers with a few parameters.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sg::platform {

/// What receives markers. The game ships without one, so every marker is dropped where it is
/// made: nothing is recorded, nothing leaves the device. Tests install a sink to see which
/// markers the game would send, and a build with a real analytics SDK would install its own.
class IAnalyticsSink {
public:
    using Parameters = std::vector<std::pair<std::string_view, std::string>>;
    virtual ~IAnalyticsSink() = default;
    virtual void Marker(std::string_view name, const Parameters& parameters) = 0;
};

/// Main thread only, like the rest of the engine.
class AnalyticsService {
public:
    AnalyticsService() = delete;
    /// Replaces the sink (not owned) and returns the previous one; nullptr drops markers.
    static IAnalyticsSink* SetSink(IAnalyticsSink* sink) { return std::exchange(s_sink, sink); }
    static void Marker(std::string_view name, const IAnalyticsSink::Parameters& parameters) {
        if (s_sink) s_sink->Marker(name, parameters);
    }

private:
    static inline IAnalyticsSink* s_sink = nullptr;
};

/// Points the analytics service at a sink for the lifetime of this object (tests).
class ScopedAnalyticsSink {
public:
    explicit ScopedAnalyticsSink(IAnalyticsSink& sink)
        : _previous(AnalyticsService::SetSink(&sink)) {}
    ~ScopedAnalyticsSink() { AnalyticsService::SetSink(_previous); }
    ScopedAnalyticsSink(const ScopedAnalyticsSink&) = delete;
    ScopedAnalyticsSink& operator=(const ScopedAnalyticsSink&) = delete;

private:
    IAnalyticsSink* _previous;
};

}  // namespace sg::platform
