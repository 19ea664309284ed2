// One branch of a skill tree.
#include "services/ui/TreeBranch.h"

#include <fmt/format.h>

#include "platform/engine/SceneObject.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/ui/ISkillTreeFactory.h"
#include "services/ui/TreeBranchSkill.h"

namespace sg {

// Drives one branch from set-up to learned. The owner sets index and pictures, then adds skills
// through InstantiateSkill, which also subscribes the branch to them. Fill starts a coroutine that
// animates the picture, opens the skills once it is full and reports the surplus levels through
// BranchFillOnCompleted. A taken skill comes back through OnSkillUsed, which closes the branch;
// _isLearned then keeps later fills from opening its skills again.
void TreeBranch::InjectFrom(platform::di::Container& container) {
    Construct(container.Resolve<ISkillTreeFactory>(),
              container.Resolve<platform::LocalizationPackage>());
}

void TreeBranch::SetViews(const Views& views) {
    _talentBranchMiddleLevelValueText = views.middleLevelValueText;
    _talentBranchFinalLevelValueText = views.finalLevelValueText;
    _talentBranchFillExpText = views.fillExpText;
    _talentBranchBorderImage = views.borderImage;
    _talentBranchBorderBGImage = views.borderBGImage;
    _talentBranchFillImage = views.fillImage;
    _talentBranchLevelArrowImage = views.levelArrowImage;
    _talentBranchSkillsContentTransform = views.skillsContentTransform;
}

// Starts from an empty picture and a dim arrow; the experience line stays hidden until Fill shows
// it.
void TreeBranch::Awake() {
    if (platform::Text* text = _talentBranchFillExpText.Get()) text->Object().SetActive(false);
    if (platform::UiImage* fill = _talentBranchFillImage.Get()) fill->SetFillAmount(0);
    SetActiveArrowLevel(false);
}

// The routine and the tween both work on this branch's views, so they end with it. The handlers go
// too, because a skill still alive would otherwise call into a destroyed branch.
void TreeBranch::OnDestroy() {
    StopAllRoutines();
    _fill.Kill();
    RemoveSkillHandlers();
}

void TreeBranch::RemoveSkillHandlers() {
    for (const auto& ref : _talentBranchSkills)
        if (TreeBranchSkill* skill = ref.Get())
            skill->BranchSkillOnUsed.Remove(this, &TreeBranch::OnSkillUsed);
}

// Needs the index set and all sibling branches already under the parent, since the last place is
// found from the child count. With three children, index 0 is Begin, 1 is Center and 2 is End. End
// is tested first, so a lone branch, or one without a parent, gets the End pictures.
void TreeBranch::SetSprites() {
    platform::SceneObject* parent = Object().GetTransform().Parent();
    const std::int32_t siblings = parent ? parent->GetTransform().ChildCount() : 1;
    if (_branchIndex >= siblings - 1)
        _talentBranchPosition = TalentBranchPosition::End;
    else if (_branchIndex <= 0)
        _talentBranchPosition = TalentBranchPosition::Begin;
    else
        _talentBranchPosition = TalentBranchPosition::Center;

    const platform::Sprite* border = _pictures.borderCenter;
    const platform::Sprite* fill = _pictures.fillCenter;
    if (_talentBranchPosition == TalentBranchPosition::Begin) {
        border = _pictures.borderBegin;
        fill = _pictures.fillBegin;
    } else if (_talentBranchPosition == TalentBranchPosition::End) {
        border = _pictures.borderEnd;
        fill = _pictures.fillEnd;
    }
    if (platform::UiImage* image = _talentBranchBorderImage.Get()) image->SetSprite(border);
    // The background takes the fill sprite, not the border one, so that it has the same shape as
    // the fill drawn with it.
    if (platform::UiImage* image = _talentBranchBorderBGImage.Get()) image->SetSprite(fill);
    if (platform::UiImage* image = _talentBranchFillImage.Get()) image->SetSprite(fill);
}

TreeBranchSkill* TreeBranch::InstantiateSkill(const platform::ObjectTemplate& skillTemplate) {
    if (!_skillTreeFactory) return nullptr;
    // Without a content object the skill is placed directly under the branch.
    platform::SceneObject* parent = _talentBranchSkillsContentTransform.Get();
    TreeBranchSkill* skill =
        _skillTreeFactory->CreateTreeBranchSkill(skillTemplate, parent ? parent : &Object());
    if (!skill) return nullptr;
    // The list holds Refs, so each loop over it checks Get() for a skill that has gone. A skill
    // used before the next line runs would not mark the branch learned.
    _talentBranchSkills.emplace_back(skill);
    skill->BranchSkillOnUsed.Add(this, &TreeBranch::OnSkillUsed);
    return skill;
}

std::string TreeBranch::FormatThousands(std::uint64_t value) {
    std::string digits = std::to_string(value);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space goes in wherever the digits still to come are a multiple of three, except at the
        // start. For 1234567 that is before i = 1 (6 left) and i = 4 (3 left), giving "1 234 567".
        if (i != 0 && (digits.size() - i) % 3 == 0) out.push_back(' ');
        out.push_back(digits[i]);
    }
    return out;
}

// levelValue is the last level of the band: 20 labels the middle 15 and the end 20. Without a
// localization package the translation key itself is shown as the word.
void TreeBranch::SetLevelValue(std::int32_t levelValue, std::uint64_t currentToLearnBranchExpValue,
                               std::uint64_t maxExpToLearnBranchValue) {
    if (platform::Text* text = _talentBranchFillExpText.Get()) {
        const std::string word = _localization
                                     ? _localization->GetText(_talentBracnhFillExpTranslationName)
                                     : _talentBracnhFillExpTranslationName;
        text->SetText(fmt::format("{} / {} {}", FormatThousands(currentToLearnBranchExpValue),
                                  FormatThousands(maxExpToLearnBranchValue), word));
    }
    if (platform::Text* text = _talentBranchMiddleLevelValueText.Get())
        text->SetText(std::to_string(levelValue - 5));
    if (platform::Text* text = _talentBranchFinalLevelValueText.Get())
        text->SetText(std::to_string(levelValue));
}

void TreeBranch::SetActiveArrowLevel(bool value) {
    _isArrowOn = value;
    if (platform::UiImage* arrow = _talentBranchLevelArrowImage.Get())
        arrow->SetColor(value ? _talentBranchLevelArrowCurrentColor
                              : _talentBranchLevelArrowDontCurrentColor);
}

void TreeBranch::Fill(float levelValue) {
    if (platform::Text* text = _talentBranchFillExpText.Get()) text->Object().SetActive(true);
    StartRoutine(FillRoutine(levelValue));
}

platform::Routine TreeBranch::FillRoutine(float levelValue) {
    float remaining = 0;
    const auto bandLevels = static_cast<float>(TALENT_BRANCH_LEVEL_COUNT);
    // Splits off what this band cannot hold: 13 levels fill the picture to 10 / 10 and leave 3 to
    // report, while 4 levels fill it to 0.4 and leave 0.
    if (levelValue > bandLevels) {
        remaining = levelValue - bandLevels;
        levelValue = bandLevels;
    }
    SetActiveArrowLevel(false);
    platform::UiImage* fill = _talentBranchFillImage.Get();
    if (fill) {
        _fill.Kill();
        _fill = platform::TweenFill(*fill, levelValue / bandLevels, FILL_DURATION);
        co_await _fill;
    }
    // Fetched again because the image may have been destroyed while the routine was suspended.
    fill = _talentBranchFillImage.Get();
    if (fill && fill->FillAmount() >= 1.0f) {
        if (platform::Text* text = _talentBranchFillExpText.Get()) text->Object().SetActive(false);
        _isFilled = true;
        SetActiveArrowLevel(true);
        // A branch with a taken skill, including one restored from the save, still lights its
        // arrow but leaves its skills locked.
        if (!_isLearned)
            for (const auto& ref : _talentBranchSkills)
                if (TreeBranchSkill* skill = ref.Get()) skill->Activate();
    }
    // Raised for a partial fill too, then with 0 left over and true as the last argument.
    // _isFilled is never reset, so a branch that has once been full reports false from then on.
    BranchFillOnCompleted.Raise(remaining, _branchIndex, !_isFilled);
}

// Runs for the first skill taken. That skill has set its used flag before raising, so Deactivate
// clears its availability but keeps its taken look. Dropping the handlers stops later uses from
// reaching the branch, and _isLearned is set before the event so that listeners already see it.
void TreeBranch::OnSkillUsed(std::int32_t) {
    for (const auto& ref : _talentBranchSkills) {
        if (TreeBranchSkill* skill = ref.Get()) {
            skill->Deactivate();
            skill->BranchSkillOnUsed.Remove(this, &TreeBranch::OnSkillUsed);
        }
    }
    _isLearned = true;
    SkillBranchLearned.Raise(_branchIndex);
}

}  // namespace sg
