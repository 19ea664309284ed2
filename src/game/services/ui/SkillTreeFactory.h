// Makes skill trees, branches and skills from their templates through the scene's container.
#pragma once

#include <vector>

#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "services/ui/ISkillTreeFactory.h"

namespace sg {

/// Everything is made through the container, so trees, branches and skills receive their
/// services (Construct) before they wake. Trees of a type other than Default are not made.
class SkillTreeFactory : public platform::Component,
                         public platform::di::IInjectable,
                         public ISkillTreeFactory {
public:
    void Construct(platform::di::Container* diContainer) { _diContainer = diContainer; }
    void InjectFrom(platform::di::Container& container) override { Construct(&container); }

    void SetTemplates(platform::ObjectTemplate defaultSkillTreeTemplate,
                      platform::ObjectTemplate treeBranchTemplate) {
        _defaultSkillTreeTemplate = std::move(defaultSkillTreeTemplate);
        _treeBranchTemplate = std::move(treeBranchTemplate);
    }

    SkillTreeViewer* CreateSkillTreeViewer(SkillTreeType skillTreeType,
                                           platform::SceneObject* parent) override;
    TreeBranchSkill* CreateTreeBranchSkill(const platform::ObjectTemplate& skillTemplate,
                                           platform::SceneObject* parent) override;
    TreeBranch* CreateTreeBranch(platform::SceneObject* parent) override;

    /// Every tree made that still exists.
    std::vector<SkillTreeViewer*> SkillTreeViewers() const;

private:
    platform::SceneObject& Make(const platform::ObjectTemplate& tmpl,
                                platform::SceneObject* parent);

    platform::di::Container* _diContainer = nullptr;
    platform::ObjectTemplate _defaultSkillTreeTemplate;
    platform::ObjectTemplate _treeBranchTemplate;
    std::vector<platform::Ref<SkillTreeViewer>> _skillTreeViewers;
};

/// Binds ISkillTreeFactory in a scene's container to one SkillTreeFactory made from its own
/// template, holding the tree and branch templates the authoring code built from the layout.
class SkillTreeFactoryInstaller : public platform::di::IInstaller {
public:
    SkillTreeFactoryInstaller(platform::ObjectTemplate defaultSkillTreeTemplate,
                              platform::ObjectTemplate treeBranchTemplate)
        : _defaultSkillTreeTemplate(std::move(defaultSkillTreeTemplate)),
          _treeBranchTemplate(std::move(treeBranchTemplate)) {}

    void InstallBindings(platform::di::Container& container) override;

private:
    platform::ObjectTemplate _defaultSkillTreeTemplate;
    platform::ObjectTemplate _treeBranchTemplate;
};

}  // namespace sg
