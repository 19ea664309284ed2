// Which slot a hero ability takes: the main ability or an additional one.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

enum class AbilityOrder : std::int32_t {
    Main = 0,
    Additional = 1,
};

/// The value's name, as stored in saved data and shown in logs.
inline std::string_view ToString(AbilityOrder value) {
    switch (value) {
        case AbilityOrder::Main:
            return "Main";
        case AbilityOrder::Additional:
            return "Additional";
    }
    throw std::invalid_argument("unknown AbilityOrder value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

}  // namespace sg
