// The kinds of talent a skill-tree skill grants, and the kinds of tree.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

/// Passive: an influence effect on the hero for the whole run. Active: an additional ability.
enum class SkillType : std::int32_t {
    Passive = 0,
    Active = 1,
};

enum class SkillTreeType : std::int32_t {
    Default = 0,
};

inline std::string_view ToString(SkillType value) {
    switch (value) {
        case SkillType::Passive:
            return "Passive";
        case SkillType::Active:
            return "Active";
    }
    throw std::invalid_argument("unknown SkillType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

inline std::string_view ToString(SkillTreeType value) {
    switch (value) {
        case SkillTreeType::Default:
            return "Default";
    }
    throw std::invalid_argument("unknown SkillTreeType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

inline std::optional<SkillType> ParseSkillType(std::string_view name) {
    if (name == "Passive") return SkillType::Passive;
    if (name == "Active") return SkillType::Active;
    return std::nullopt;
}

inline std::optional<SkillTreeType> ParseSkillTreeType(std::string_view name) {
    if (name == "Default") return SkillTreeType::Default;
    return std::nullopt;
}

}  // namespace sg
