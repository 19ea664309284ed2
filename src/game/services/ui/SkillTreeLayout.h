// The authored layout of a skill tree, as read from content/skill_tree/<Type>.json.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "services/ui/SkillType.h"

namespace sg {

/// One talent of a branch: its kind, its price in gold and the influence-effect template that
/// describes it (title, description, picture, duration and, for an active talent, the ability
/// it grants).
struct SkillTreeSkillLayout {
    SkillType skillType = SkillType::Passive;
    std::int32_t price = 0;
    std::string influenceEffectTemplate;  // "effects/<Name>"
};

/// One branch: the flags the editor keeps (the build does not read them) and its skills in
/// display order.
struct SkillTreeBranchLayout {
    bool isEmptyBranch = false;
    bool isLearnedBranch = false;
    std::vector<SkillTreeSkillLayout> skillBranchTemplates;
};

/// The whole tree: the words and clips every skill shares, the colours of the skill and arrow
/// states, and the branches in display order (branch i stands for hero levels 10 i + 1 to
/// 10 (i + 1)).
struct SkillTreeLayout {
    SkillTreeType skillTreeType = SkillTreeType::Default;
    std::string titleTranslationName;
    std::string talentBranchFillExpTranslationName;
    std::string passiveTranslationName;
    std::string activeTranslationName;
    std::string priceTranslationName;
    std::string confirmTranslationName;
    std::string onClickAudioClip;
    std::string usedAudioClip;
    platform::Color skillAvailableColor{1, 1, 1, 1};
    platform::Color skillDontUsedColor{0.45f, 0.45f, 0.5f, 1};
    platform::Color skillUsedColor{1, 0.85f, 0.4f, 1};
    platform::Color arrowDontCurrentColor{0.35f, 0.3f, 0.3f, 1};
    platform::Color arrowCurrentColor{1, 0.8f, 0.2f, 1};
    std::vector<SkillTreeBranchLayout> skillBranchParameters;
};

/// Reads and checks a layout file. Besides wrong or missing members a file is refused when a
/// price is negative, a branch has no skill, an effect name is empty or does not start with
/// "effects/", or a colour is not "#rrggbb" / "#rrggbbaa". `effectExists`, when given, also
/// refuses effect names it does not know. Problems are one line "<file>: <field>: <problem>";
/// nothing throws.
class SkillTreeLayoutLoader {
public:
    static constexpr std::string_view FOLDER = "skill_tree";

    static std::optional<SkillTreeLayout> Parse(
        std::string_view text, std::string_view fileName, std::string* error,
        const std::function<bool(std::string_view)>& effectExists = {});
    /// <content>/skill_tree/<Type>.json; the error also goes to the platform error log.
    static std::optional<SkillTreeLayout> Load(
        const std::filesystem::path& contentDirectory, SkillTreeType type, std::string* error,
        const std::function<bool(std::string_view)>& effectExists = {});
};

/// How many branches a hero's tree shows: one per ten levels of its maximum level.
constexpr std::int32_t BranchCountForMaxLevel(std::int32_t maxLevel) {
    return maxLevel > 0 ? maxLevel / 10 : 0;
}

}  // namespace sg
