// A hero's skill tree on screen: builds its branches and skills, fills them by the hero's level
// and saves the talents the player takes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Notification.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "services/TreeSkillData.h"
#include "services/ui/SkillType.h"
#include "units/hero/ISkillTreeViewer.h"

namespace sg::platform {
class LocalizationPackage;
class ScrollRect;
}  // namespace sg::platform

namespace sg {

class HeroCard;
class IGameContentService;
class IResourceStorageService;
class ISaveService;
class ISkillTreeFactory;
class TreeBranch;
class TreeBranchSkill;

/// Show(hero) activates the tree, scrolls it to the start and runs the build routine:
///   1. reloads the player's data (LoadData) and waits for it;
///   2. shows the hero on the tree's hero card;
///   3. clears the branches and starts a new progress record;
///   4. for each layout entry, up to one branch per ten levels of the hero's maximum level:
///      makes the branch (index = branch counter) and its skills (index = the tree-wide skill
///      counter), fills each skill's information panel, restores the skills the hero's stored
///      record marks taken (Use(true), before the viewer listens, so restoring saves nothing),
///      then gives the branch its level labels and experience line;
///   5. AllBranchSkills becomes the skills built; SkillTreeAllBranchSkillUsedEvent is raised;
///   6. every branch picks its pictures and the fill cascade starts on the first branch.
/// Taking a skill marks it and its branch in the record, hands the record to the hero
/// (UpdateSkillTreeData, which saves the heroes record) and logs "SKILL TREE CHANGES SAVED".
/// Stored skills are matched by their tree-wide index alone; one whose index the layout no
/// longer has is simply not carried into the rebuilt record.
class SkillTreeViewer : public platform::Component,
                        public platform::di::IInjectable,
                        public ISkillTreeViewer {
public:
    /// One entry of the authored layout, per branch in display order.
    struct SkillBranchParametersStruct {
        bool isEmptyBranch = false;
        bool isLearnedBranch = false;
        std::vector<platform::ObjectTemplate> skillBranchTemplates;
    };

    static constexpr const char* SAVED_LOG_LINE = "SKILL TREE CHANGES SAVED";
    static constexpr const char* BRANCH_NOT_FOUND_LOG_LINE = "Talent Branch dont found";

    Notification<> SkillTreeAllBranchSkillUsed;

    void Construct(ISaveService* saveService, IResourceStorageService* resourceStorageService,
                   ISkillTreeFactory* skillTreeFactory,
                   platform::LocalizationPackage* localization);
    void InjectFrom(platform::di::Container& container) override;

    // --- template set-up ------------------------------------------------------------------
    void SetSkillBranchParameters(std::vector<SkillBranchParametersStruct> parameters) {
        _skillBranchParameters = std::move(parameters);
    }
    void SetSkillBranchContentTransform(platform::SceneObject* content) {
        _skillBranchContentTransform = content;
    }
    void SetHorizontalScrollbar(platform::ScrollRect* scroll);
    void SetSkillTreeType(SkillTreeType type) { _skillTreeType = type; }
    /// The card of the hero shown beside the tree.
    void SetHeroCard(HeroCard* card);
    HeroCard* GetHeroCard() const;

    // --- ISkillTreeViewer -----------------------------------------------------------------
    void Show(HeroAsset& hero) override;
    Notification<>& SkillTreeAllBranchSkillUsedEvent() override {
        return SkillTreeAllBranchSkillUsed;
    }
    const std::vector<platform::Ref<TreeBranchSkill>>& AllBranchSkills() const override {
        return _allBranchSkills;
    }

    /// Removes the tree's object (the close control calls it).
    void DestroyObject();
    SkillTreeType GetSkillTreeType() const { return _skillTreeType; }
    const std::vector<platform::Ref<TreeBranch>>& TalentBranches() const { return _talentBranches; }
    const std::shared_ptr<TreeSkillData>& GetTreeSkillData() const { return _treeSkillData; }
    HeroAsset* CurrentHeroAsset() const { return _currentHeroAsset; }
    platform::ScrollRect* HorizontalScrollbar() const;
    /// The build routine has run to its end (the fill cascade may still be running).
    bool IsBuilt() const { return _isBuilt; }
    /// The fill cascade has stopped.
    bool IsFillFinished() const { return _isFillFinished; }

    /// The build (steps 2 to 6) for `hero`, without the reload: for callers that have the data
    /// in hand (and the benchmark of the build step).
    void BuildFor(HeroAsset& hero) {
        _currentHeroAsset = &hero;
        Build();
    }

protected:
    void OnDisable() override;

private:
    platform::Routine BuildRoutine();
    void Build();
    void FillSkillInformation(TreeBranchSkill& skill);
    void OnSkillUsed(std::int32_t index);
    void FillNextTree(float remaining, std::int32_t branchIndex, bool lastFill);
    void RemoveHandlers();
    std::shared_ptr<HeroAsset> HeroCardAsset(HeroAsset& hero) const;

    platform::Ref<platform::Component> _heroCard;
    HeroAsset* _currentHeroAsset = nullptr;
    std::vector<SkillBranchParametersStruct> _skillBranchParameters;
    std::vector<platform::Ref<TreeBranch>> _talentBranches;
    std::vector<platform::Ref<TreeBranchSkill>> _allBranchSkills;
    platform::Ref<platform::SceneObject> _skillBranchContentTransform;
    platform::Ref<platform::ScrollRect> _horizontalScrollbar;
    SkillTreeType _skillTreeType = SkillTreeType::Default;
    std::shared_ptr<TreeSkillData> _treeSkillData = std::make_shared<TreeSkillData>();
    ISaveService* _saveService = nullptr;
    IResourceStorageService* _resourceStorageService = nullptr;
    ISkillTreeFactory* _skillTreeFactory = nullptr;
    platform::LocalizationPackage* _localization = nullptr;
    IGameContentService* _gameContentService = nullptr;
    bool _isBuilt = false;
    bool _isFillFinished = false;
};

}  // namespace sg
