// Makes skill trees, their branches and their skills through the composition container.
#pragma once

#include "platform/engine/ObjectTemplate.h"
#include "services/ui/SkillType.h"

namespace sg::platform {
class SceneObject;
}

namespace sg {

class SkillTreeViewer;
class TreeBranch;
class TreeBranchSkill;

class ISkillTreeFactory {
public:
    virtual ~ISkillTreeFactory() = default;
    /// A new tree of `skillTreeType` under `parent` (the scene root without one), or nullptr for
    /// a type without a tree.
    virtual SkillTreeViewer* CreateSkillTreeViewer(SkillTreeType skillTreeType,
                                                   platform::SceneObject* parent) = 0;
    /// A skill from `skillTemplate` under `parent`, or nullptr when it carries no skill.
    virtual TreeBranchSkill* CreateTreeBranchSkill(const platform::ObjectTemplate& skillTemplate,
                                                   platform::SceneObject* parent) = 0;
    /// A branch under `parent`, or nullptr when none can be made.
    virtual TreeBranch* CreateTreeBranch(platform::SceneObject* parent) = 0;
};

}  // namespace sg
