// What the hero needs of the in-game skill tree viewer while it loads.
#pragma once

#include <vector>

#include "core/Notification.h"
#include "platform/engine/Ref.h"

namespace sg {

class HeroAsset;
class TreeBranchSkill;

/// The viewer shows the hero's tree, works out which talents are learnt, then raises
/// SkillTreeAllBranchSkillUsedEvent, on which the hero applies them and draws its health bar.
class ISkillTreeViewer {
public:
    virtual ~ISkillTreeViewer() = default;
    virtual void Show(HeroAsset& heroAsset) = 0;
    virtual Notification<>& SkillTreeAllBranchSkillUsedEvent() = 0;
    /// Every skill of the last build, in build order (tree-wide index order).
    virtual const std::vector<platform::Ref<TreeBranchSkill>>& AllBranchSkills() const = 0;
};

}  // namespace sg
