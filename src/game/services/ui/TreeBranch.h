// One branch of a skill tree: a band of ten hero levels with its fill, its labels and its skills.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Notification.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"

namespace sg::platform {
class LocalizationPackage;
class Sprite;
class Text;
class UiImage;
}  // namespace sg::platform

namespace sg {

class ISkillTreeFactory;
class TreeBranchSkill;

/// Branch i (from 0) covers hero levels 10 i + 1 to 10 (i + 1). Fill(levelValue) animates the
/// fill picture to min(levelValue, 10) / 10 over FILL_DURATION; a full branch hides its
/// experience line, lights its arrow and (unless learned) makes its skills available, then
/// BranchFillOnCompleted hands the levels left over to the next branch. Taking one of its
/// skills locks the others (Deactivate) and marks the branch learned.
class TreeBranch : public platform::Component, public platform::di::IInjectable {
public:
    static constexpr float FILL_DURATION = 0.25f;
    static constexpr std::int32_t TALENT_BRANCH_LEVEL_COUNT = 10;

    enum class TalentBranchPosition : std::int32_t { Begin = 0, Center = 1, End = 2 };

    /// Raised with the branch index when one of its skills is taken.
    Notification<std::int32_t> SkillBranchLearned;
    /// Raised when the fill animation ends: levels left over, branch index, last fill.
    Notification<float, std::int32_t, bool> BranchFillOnCompleted;

    void Construct(ISkillTreeFactory* skillTreeFactory,
                   platform::LocalizationPackage* localization) {
        _skillTreeFactory = skillTreeFactory;
        _localization = localization;
    }
    void InjectFrom(platform::di::Container& container) override;

    // --- template set-up ------------------------------------------------------------------
    struct Pictures {
        const platform::Sprite* borderBegin = nullptr;
        const platform::Sprite* fillBegin = nullptr;
        const platform::Sprite* borderCenter = nullptr;
        const platform::Sprite* fillCenter = nullptr;
        const platform::Sprite* borderEnd = nullptr;
        const platform::Sprite* fillEnd = nullptr;
    };
    struct Views {
        platform::Text* middleLevelValueText = nullptr;
        platform::Text* finalLevelValueText = nullptr;
        platform::Text* fillExpText = nullptr;
        platform::UiImage* borderImage = nullptr;
        platform::UiImage* borderBGImage = nullptr;
        platform::UiImage* fillImage = nullptr;
        platform::UiImage* levelArrowImage = nullptr;
        platform::SceneObject* skillsContentTransform = nullptr;
    };
    void SetPictures(const Pictures& pictures) { _pictures = pictures; }
    void SetViews(const Views& views);
    void SetArrowColors(platform::Color dontCurrent, platform::Color current) {
        _talentBranchLevelArrowDontCurrentColor = dontCurrent;
        _talentBranchLevelArrowCurrentColor = current;
    }
    void SetFillExpTranslationName(std::string name) {
        _talentBracnhFillExpTranslationName = std::move(name);
    }

    // --- operations -----------------------------------------------------------------------
    void SetIndex(std::int32_t index) { _branchIndex = index; }
    /// Picks Begin, Center or End from the branch's place among its parent's children.
    void SetSprites();
    /// Makes a skill of the branch from `skillTemplate` (through the factory) and listens to it.
    TreeBranchSkill* InstantiateSkill(const platform::ObjectTemplate& skillTemplate);
    /// The level labels (levelValue - 5 and levelValue) and the experience line
    /// "current / max <word>", numbers grouped by thousands with a space.
    void SetLevelValue(std::int32_t levelValue, std::uint64_t currentToLearnBranchExpValue,
                       std::uint64_t maxExpToLearnBranchValue);
    void SetActiveArrowLevel(bool value);
    /// Shows the experience line and starts the fill routine.
    void Fill(float levelValue);

    bool IsFilled() const { return _isFilled; }
    bool IsLearned() const { return _isLearned; }
    std::int32_t BranchIndex() const { return _branchIndex; }
    TalentBranchPosition Position() const { return _talentBranchPosition; }
    const std::vector<platform::Ref<TreeBranchSkill>>& TalentBranchSkills() const {
        return _talentBranchSkills;
    }
    platform::UiImage* FillImage() const { return _talentBranchFillImage.Get(); }
    platform::UiImage* LevelArrowImage() const { return _talentBranchLevelArrowImage.Get(); }
    platform::Text* FillExpText() const { return _talentBranchFillExpText.Get(); }
    bool IsArrowOn() const { return _isArrowOn; }

    /// "12 500": whole numbers grouped by three with a single space.
    static std::string FormatThousands(std::uint64_t value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSkillUsed(std::int32_t skillIndex);
    platform::Routine FillRoutine(float levelValue);
    void RemoveSkillHandlers();

    std::int32_t _branchIndex = 0;
    TalentBranchPosition _talentBranchPosition = TalentBranchPosition::Begin;
    platform::Ref<platform::Text> _talentBranchMiddleLevelValueText;
    platform::Ref<platform::Text> _talentBranchFinalLevelValueText;
    Pictures _pictures;
    std::string _talentBracnhFillExpTranslationName;
    platform::Ref<platform::Text> _talentBranchFillExpText;
    platform::Ref<platform::UiImage> _talentBranchBorderImage;
    platform::Ref<platform::UiImage> _talentBranchBorderBGImage;
    platform::Ref<platform::UiImage> _talentBranchFillImage;
    platform::Ref<platform::UiImage> _talentBranchLevelArrowImage;
    platform::Color _talentBranchLevelArrowDontCurrentColor{0.35f, 0.3f, 0.3f, 1};
    platform::Color _talentBranchLevelArrowCurrentColor{1, 0.8f, 0.2f, 1};
    platform::Ref<platform::SceneObject> _talentBranchSkillsContentTransform;
    std::vector<platform::Ref<TreeBranchSkill>> _talentBranchSkills;
    bool _isFilled = false;
    bool _isLearned = false;
    bool _isArrowOn = false;
    platform::Tween _fill;
    ISkillTreeFactory* _skillTreeFactory = nullptr;
    platform::LocalizationPackage* _localization = nullptr;
};

}  // namespace sg
