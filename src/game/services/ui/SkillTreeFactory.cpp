// Making skill trees, branches and skills.
#include "services/ui/SkillTreeFactory.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "services/ui/SkillTreeViewer.h"
#include "services/ui/TreeBranch.h"
#include "services/ui/TreeBranchSkill.h"

namespace sg {

// Makes objects from templates, through the container when one was injected and through the world
// otherwise, and returns the component looked for inside each. The Create methods return null for
// an invalid template or one that lacks the component, so callers must check. The installer binds
// the factory interface to a factory that gets its templates as it is built.
platform::SceneObject& SkillTreeFactory::Make(const platform::ObjectTemplate& tmpl,
                                              platform::SceneObject* parent) {
    return _diContainer ? _diContainer->Instantiate(tmpl, parent)
                        : GetWorld().Instantiate(tmpl, parent);
}

SkillTreeViewer* SkillTreeFactory::CreateSkillTreeViewer(SkillTreeType skillTreeType,
                                                         platform::SceneObject* parent) {
    if (skillTreeType != SkillTreeType::Default || !_defaultSkillTreeTemplate.Valid())
        return nullptr;
    platform::SceneObject& tree = Make(_defaultSkillTreeTemplate, parent);
    auto* viewer = tree.GetComponentInChildren<SkillTreeViewer>(true);
    if (!viewer) {
        // The tree was already placed under the parent, so without this a useless object would
        // stay in the scene.
        GetWorld().Destroy(&tree);
        return nullptr;
    }
    viewer->SetSkillTreeType(SkillTreeType::Default);
    // Kept as a Ref rather than a raw pointer, so a tree destroyed elsewhere can be told apart
    // later.
    _skillTreeViewers.emplace_back(viewer);
    return viewer;
}

TreeBranchSkill* SkillTreeFactory::CreateTreeBranchSkill(
    const platform::ObjectTemplate& skillTemplate, platform::SceneObject* parent) {
    if (!skillTemplate.Valid()) return nullptr;
    platform::SceneObject& made = Make(skillTemplate, parent);
    auto* skill = made.GetComponentInChildren<TreeBranchSkill>(true);
    // After this the skill pointer is null, which is what the caller receives.
    if (!skill) GetWorld().Destroy(&made);
    return skill;
}

TreeBranch* SkillTreeFactory::CreateTreeBranch(platform::SceneObject* parent) {
    if (!_treeBranchTemplate.Valid()) return nullptr;
    platform::SceneObject& made = Make(_treeBranchTemplate, parent);
    auto* branch = made.GetComponentInChildren<TreeBranch>(true);
    if (!branch) GetWorld().Destroy(&made);
    return branch;
}

std::vector<SkillTreeViewer*> SkillTreeFactory::SkillTreeViewers() const {
    std::vector<SkillTreeViewer*> out;
    // Refs of destroyed trees are passed over but stay in the list, so the result may be shorter
    // than it.
    for (const auto& ref : _skillTreeViewers)
        if (SkillTreeViewer* viewer = ref.Get()) out.push_back(viewer);
    return out;
}

void SkillTreeFactoryInstaller::InstallBindings(platform::di::Container& container) {
    // The lambda captures copies of both templates, so it doesn't depend on the installer still
    // existing when the container builds the factory.
    const platform::ObjectTemplate factoryTemplate(
        "SkillTreeFactory", [tree = _defaultSkillTreeTemplate,
                             branch = _treeBranchTemplate](platform::SceneObject& root) {
            root.AddComponent<SkillTreeFactory>().SetTemplates(tree, branch);
        });
    container.Bind<ISkillTreeFactory>()
        .To<SkillTreeFactory>()
        .FromNewTemplateCopy(factoryTemplate)
        .AsSingle();
}

}  // namespace sg
