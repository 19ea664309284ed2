// Save records of one hero's skill-tree progress, nested in that hero's entry of the heroes record.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/storage/JsonCodec.h"

namespace sg {

struct TreeSkillBranchSkillData {
    std::int32_t branchSkillIndex = 0;
    bool isBranchSkillUsed = false;

    static constexpr auto JsonMembers() {
        using R = TreeSkillBranchSkillData;
        return std::tuple{platform::Member{"branchSkillIndex", &R::branchSkillIndex},
                          platform::Member{"isBranchSkillUsed", &R::isBranchSkillUsed}};
    }
    bool operator==(const TreeSkillBranchSkillData&) const = default;
};

struct TreeSkillBranchData {
    std::int32_t branchIndex = 0;
    bool branchLearned = false;
    std::vector<TreeSkillBranchSkillData> branchSkills;

    static constexpr auto JsonMembers() {
        using R = TreeSkillBranchData;
        return std::tuple{platform::Member{"branchIndex", &R::branchIndex},
                          platform::Member{"branchLearned", &R::branchLearned},
                          platform::Member{"branchSkills", &R::branchSkills}};
    }
    bool operator==(const TreeSkillBranchData&) const = default;
};

/// Shared by reference between the hero's save entry and the hero asset, so the skill tree's
/// changes reach the record that is written.
struct TreeSkillData {
    std::vector<TreeSkillBranchData> treeSkillBranchDatas;

    static constexpr auto JsonMembers() {
        return std::tuple{
            platform::Member{"treeSkillBranchDatas", &TreeSkillData::treeSkillBranchDatas}};
    }
    bool operator==(const TreeSkillData&) const = default;
};

}  // namespace sg
