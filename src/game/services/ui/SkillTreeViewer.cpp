// Building, filling and saving a hero's skill tree.
#include "services/ui/SkillTreeViewer.h"

#include <algorithm>
#include <string>

#include "core/DebugService.h"
#include "data/HeroAsset.h"
#include "data/IGameContentService.h"
#include "data/IResourceStorageService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/ISaveService.h"
#include "services/ui/BranchSkillInformation.h"
#include "services/ui/HeroCard.h"
#include "services/ui/ISkillTreeFactory.h"
#include "services/ui/SkillTreeLayout.h"
#include "services/ui/TreeBranch.h"
#include "services/ui/TreeBranchSkill.h"
#include "units/abilities/InfluenceEffect.h"

namespace sg {

// Builds one hero's tree on screen and keeps a TreeSkillData record in step with it. Show starts a
// routine that waits for the reload and then calls Build, which BuildFor reaches directly; the
// services and template parts should be set before either. Build numbers the skills with one
// counter across the tree, and OnSkillUsed finds the record entry again by that number. Filling
// runs as a chain: Build fills the first branch, and the completion event of a branch leads to
// FillNextTree, which fills the one after it. RemoveHandlers drops both kinds of subscription
// before a rebuild and on disable.
void SkillTreeViewer::Construct(ISaveService* saveService,
                                IResourceStorageService* resourceStorageService,
                                ISkillTreeFactory* skillTreeFactory,
                                platform::LocalizationPackage* localization) {
    _saveService = saveService;
    _resourceStorageService = resourceStorageService;
    _skillTreeFactory = skillTreeFactory;
    _localization = localization;
}

void SkillTreeViewer::InjectFrom(platform::di::Container& container) {
    Construct(container.Resolve<ISaveService>(), container.Resolve<IResourceStorageService>(),
              container.Resolve<ISkillTreeFactory>(),
              container.Resolve<platform::LocalizationPackage>());
    // Set here and not through Construct, so a viewer set up by Construct alone has no content
    // service and HeroCardAsset returns null for it.
    _gameContentService = container.Resolve<IGameContentService>();
}

void SkillTreeViewer::SetHorizontalScrollbar(platform::ScrollRect* scroll) {
    _horizontalScrollbar = scroll;
}

platform::ScrollRect* SkillTreeViewer::HorizontalScrollbar() const {
    return _horizontalScrollbar.Get();
}

void SkillTreeViewer::SetHeroCard(HeroCard* card) {
    _heroCard = card;
}

HeroCard* SkillTreeViewer::GetHeroCard() const {
    // The reference is held as a plain Component, since the header only forward-declares HeroCard.
    // The cast holds because SetHeroCard, which takes a HeroCard, is the one place that assigns
    // it.
    return static_cast<HeroCard*>(_heroCard.Get());
}

// Finds the shared owner of the hero by comparing addresses, not contents. Wrapping the reference
// in a new shared_ptr would create a second, unrelated owner. Null means the hero is not among the
// content's assets, and Build then leaves the card as it is.
std::shared_ptr<HeroAsset> SkillTreeViewer::HeroCardAsset(HeroAsset& hero) const {
    // The card takes the content's shared hero; the viewer was handed the asset itself.
    if (_gameContentService)
        for (const auto& asset : _gameContentService->HeroAssets())
            if (asset.get() == &hero) return asset;
    return nullptr;
}

void SkillTreeViewer::Show(HeroAsset& hero) {
    Object().SetActive(true);
    if (platform::ScrollRect* scroll = _horizontalScrollbar.Get())
        scroll->SetHorizontalNormalizedPosition(0);
    // Stored before the routine starts, because Build reads the hero from here. Only the address
    // is kept, so the hero must outlive the viewer's use of it.
    _currentHeroAsset = &hero;
    StartRoutine(BuildRoutine());
}

void SkillTreeViewer::DestroyObject() {
    GetWorld().Destroy(&Object());
}

platform::Routine SkillTreeViewer::BuildRoutine() {
    // Without a save service there is no reload, and the tree is built from the data already in
    // memory.
    if (_saveService) {
        // Waited on by reference: a copy of the task inside the condition is released twice.
        const auto reload = _saveService->LoadData(ISavingData::SavingSource::Users);
        // A task that is not valid counts as finished, so the wait cannot hang on it. The
        // reference stays good while suspended because reload lives in the coroutine's frame.
        co_await platform::Until{[&reload] { return !reload.IsValid() || reload.IsCompleted(); }};
    }
    Build();
}

void SkillTreeViewer::Build() {
    HeroAsset* hero = _currentHeroAsset;
    if (!hero) return;
    if (HeroCard* card = GetHeroCard()) {
        const std::shared_ptr<HeroAsset> shown = HeroCardAsset(*hero);
        if (shown) card->UpdateCard(shown);
    }

    // Must come before the lists are replaced, since it finds the old branches and skills through
    // them.
    RemoveHandlers();
    if (platform::SceneObject* content = _skillBranchContentTransform.Get()) {
        // A copy, because detaching a child changes the parent's own list during the loop.
        const std::vector<platform::SceneObject*> old = content->GetTransform().Children();
        for (platform::SceneObject* child : old) {
            // Taken out at once so the new branches count their places without the old ones.
            child->SetParent(nullptr);
            GetWorld().Destroy(child);
        }
    }
    _talentBranches.clear();
    // A new record rather than the old one emptied: after a save the old one is the hero's.
    _treeSkillData = std::make_shared<TreeSkillData>();
    std::int32_t branchCounter = 0;
    std::int32_t skillCounter = 0;
    std::vector<platform::Ref<TreeBranchSkill>> skills;

    const std::shared_ptr<TreeSkillData> stored = hero->TreeSkillData();
    const auto branchCount =
        static_cast<std::size_t>(std::max(0, BranchCountForMaxLevel(hero->StatsValues().maxLevel)));
    // A maximum level of 35 gives 35 / 10 = 3 branches. With five configured entries the first
    // three are built; with two, only those two.
    const std::size_t entries = std::min(_skillBranchParameters.size(), branchCount);
    const std::int32_t level = hero->CurrentLevel();
    // The clamp comes before the cast because converting a negative float to an unsigned type is
    // undefined.
    const auto experience = static_cast<std::uint64_t>(std::max(0.0f, hero->CurrentExpValue()));
    // Turns progress within the level into a running total: at level 12 with 30 points this is 30
    // plus the amount for level 11. SetLevelValue below gets it next to a total from the same
    // function.
    const std::uint64_t currentAmount =
        experience + HeroAsset::GetGeneralExpAmountForLevel(level - 1);

    for (std::size_t e = 0; e < entries; ++e) {
        const SkillBranchParametersStruct& entry = _skillBranchParameters[e];
        TreeBranch* branch =
            _skillTreeFactory
                ? _skillTreeFactory->CreateTreeBranch(_skillBranchContentTransform.Get())
                : nullptr;
        if (!branch) {
            DebugService::LogMessage(BRANCH_NOT_FOUND_LOG_LINE, LogMessageType::ERROR);
            // Skipped without advancing branchCounter, so a branch's index stays equal to its
            // position in _talentBranches. FillNextTree relies on that when it uses the index to
            // look up neighbours.
            continue;
        }
        TreeSkillBranchData branchRecord;
        branch->SetIndex(branchCounter);
        branchRecord.branchIndex = branchCounter;
        ++branchCounter;

        for (const platform::ObjectTemplate& skillTemplate : entry.skillBranchTemplates) {
            TreeBranchSkill* skill = branch->InstantiateSkill(skillTemplate);
            if (!skill) {
                DebugService::LogMessage(
                    "Skill template " + skillTemplate.Name() + " carries no skill",
                    LogMessageType::ERROR);
                continue;
            }
            // The number runs on across branches: if the first branch has skills 0 to 2, the
            // second starts at 3. Stored progress is matched by it, so inserting or reordering
            // templates makes old records point at different talents.
            skill->SetIndex(skillCounter);
            FillSkillInformation(*skill);
            TreeSkillBranchSkillData skillRecord;
            skillRecord.branchSkillIndex = skillCounter;
            // Taken skills are copied into the new record as well as shown. OnSkillUsed hands the
            // hero the whole record, so a talent left out here would be lost at the next save. All
            // stored branches are searched, because the skill number alone decides the match.
            if (stored) {
                for (const TreeSkillBranchData& storedBranch : stored->treeSkillBranchDatas)
                    for (const TreeSkillBranchSkillData& storedSkill : storedBranch.branchSkills)
                        if (storedSkill.branchSkillIndex == skillCounter &&
                            storedSkill.isBranchSkillUsed) {
                            skill->Use(true);
                            branchRecord.branchLearned = true;
                            skillRecord.isBranchSkillUsed = true;
                        }
            }
            branchRecord.branchSkills.push_back(skillRecord);
            skills.emplace_back(skill);
            skill->BranchSkillOnUsed.Add(this, &SkillTreeViewer::OnSkillUsed);
            ++skillCounter;
        }

        _talentBranches.emplace_back(branch);
        _treeSkillData->treeSkillBranchDatas.push_back(std::move(branchRecord));
        // Counted after the branch was added, so the first branch gets n = 1 and its upper level
        // is one full TALENT_BRANCH_LEVEL_COUNT, the second two.
        const auto n = static_cast<std::int32_t>(_talentBranches.size());
        branch->SetLevelValue(
            n * TreeBranch::TALENT_BRANCH_LEVEL_COUNT, currentAmount,
            HeroAsset::GetGeneralExpAmountForLevel(n * TreeBranch::TALENT_BRANCH_LEVEL_COUNT));
        branch->BranchFillOnCompleted.Add(this, &SkillTreeViewer::FillNextTree);
    }

    // The new list and the built flag are in place before the event is raised, so a listener that
    // asks for AllBranchSkills or IsBuilt sees this tree and not the previous one.
    _allBranchSkills = std::move(skills);
    _isBuilt = true;
    SkillTreeAllBranchSkillUsed.Raise();
    for (const auto& ref : _talentBranches)
        if (TreeBranch* branch = ref.Get()) branch->SetSprites();
    // An empty tree is finished at once, as no branch will report completion. The flag is set
    // before Fill so that a fill ending immediately can still turn it true.
    _isFillFinished = _talentBranches.empty();
    if (!_talentBranches.empty())
        if (TreeBranch* first = _talentBranches.front().Get())
            first->Fill(static_cast<float>(level));
}

void SkillTreeViewer::FillSkillInformation(TreeBranchSkill& skill) {
    BranchSkillInformation* information = skill.SkillInformation();
    sg::InfluenceEffect* effect = skill.InfluenceEffect();
    // The panel texts are optional one by one below, but without a panel or an effect there is
    // nothing to write or nowhere to write it.
    if (!information || !effect) return;
    auto translate = [this](const std::string& name) {
        // With no localization package the translation key itself is shown.
        return _localization ? _localization->GetText(name) : name;
    };
    if (platform::Text* title = information->SkillTitleText())
        title->SetText(translate(effect->TitleTranslationName()));
    if (platform::Text* price = information->SkillPriceText())
        price->SetText(std::to_string(skill.Price()));
    if (platform::Text* description = information->SkillDescriptionText()) {
        const auto& words = skill.SkillTypeTranslationNameValues();
        // A kind that has no entry in the map yields an empty key instead of an exception, and the
        // line still gets its ": " and the description.
        const auto word = words.find(skill.SkillType());
        description->SetText(translate(word != words.end() ? word->second : std::string()) + ": " +
                             translate(effect->DescriptionTranslationName()));
    }
}

void SkillTreeViewer::OnSkillUsed(std::int32_t index) {
    for (TreeSkillBranchData& branch : _treeSkillData->treeSkillBranchDatas)
        for (TreeSkillBranchSkillData& skill : branch.branchSkills)
            if (skill.branchSkillIndex == index) {
                skill.isBranchSkillUsed = true;
                branch.branchLearned = true;
            }
    // The hero receives the same shared record that the viewer goes on marking, not a snapshot.
    if (_currentHeroAsset) _currentHeroAsset->UpdateSkillTreeData(_treeSkillData);
    platform::PlatformLog::Info(SAVED_LOG_LINE);
}

// Runs when a branch has finished filling. With three branches, index 0 lights its own arrow and
// fills branch 1; index 2 clears arrow 1, lights arrow 2 and, with no branch 3, ends the chain.
// When lastFill is set the chain stops early and the arrows are not touched here.
void SkillTreeViewer::FillNextTree(float remaining, std::int32_t branchIndex, bool lastFill) {
    if (lastFill) {
        _isFillFinished = true;
        return;
    }
    const auto at = static_cast<std::size_t>(branchIndex);
    // The test for a positive index keeps at - 1 from wrapping round to a huge unsigned value on
    // the first branch.
    if (branchIndex > 0 && at - 1 < _talentBranches.size())
        if (TreeBranch* previous = _talentBranches[at - 1].Get())
            previous->SetActiveArrowLevel(false);
    if (at < _talentBranches.size())
        if (TreeBranch* branch = _talentBranches[at].Get()) branch->SetActiveArrowLevel(true);
    if (at + 1 < _talentBranches.size()) {
        if (TreeBranch* next = _talentBranches[at + 1].Get()) next->Fill(remaining);
    } else {
        _isFillFinished = true;
    }
}

// Mirrors the two Add calls in Build, so a subscription added there needs its counterpart here.
// References whose object is gone are skipped.
void SkillTreeViewer::RemoveHandlers() {
    for (const auto& ref : _talentBranches)
        if (TreeBranch* branch = ref.Get())
            branch->BranchFillOnCompleted.Remove(this, &SkillTreeViewer::FillNextTree);
    for (const auto& ref : _allBranchSkills)
        if (TreeBranchSkill* skill = ref.Get())
            skill->BranchSkillOnUsed.Remove(this, &SkillTreeViewer::OnSkillUsed);
}

void SkillTreeViewer::OnDisable() {
    // Enabling the object again does not bring the handlers back; they return with the next Build.
    RemoveHandlers();
}

}  // namespace sg
