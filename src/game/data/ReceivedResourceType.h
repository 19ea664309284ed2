// What a run reward counts: gold or experience.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

enum class ReceivedResourceType : std::int32_t {
    Gold = 0,
    Experience = 1,
};

/// The value's name, as stored in saved data and shown in logs.
inline std::string_view ToString(ReceivedResourceType value) {
    switch (value) {
        case ReceivedResourceType::Gold:
            return "Gold";
        case ReceivedResourceType::Experience:
            return "Experience";
    }
    throw std::invalid_argument("unknown ReceivedResourceType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

}  // namespace sg
