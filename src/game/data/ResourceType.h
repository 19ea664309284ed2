// The resources the player collects; gold is the only one.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

enum class ResourceType : std::int32_t {
    Gold = 0,
};

/// The value's name: the key of the resource's save record.
inline std::string_view ToString(ResourceType value) {
    switch (value) {
        case ResourceType::Gold:
            return "Gold";
    }
    throw std::invalid_argument("unknown ResourceType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

}  // namespace sg
