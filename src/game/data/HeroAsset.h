// A playable hero: its authored content and its live progression (level, experience, purchase).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Notification.h"
#include "data/HeroAssetContent.h"
#include "data/SavingData.h"
#include "services/HeroesData.h"
#include "services/TreeSkillData.h"

namespace sg {

class ISaveService;

/// The asset carries what the authors set (HeroAssetContent) and owns the experience and level
/// rules. Persistent progress lives in the hero's entry of the save service's heroes record (the
/// first entry whose playerType is this hero's PlayerType name); every change of it raises
/// HeroOnUpdate, on which the save service writes the heroes record.
///
/// Level and experience are kept twice: in memory (_currentLevel, _currentExpValue, which the
/// rules work on) and in the record (CurrentLevel, CurrentExpValue, which are saved). The
/// operations keep them in step; RemoveExperience and LevelDown change only the memory. A
/// level-up saves twice: first the experience that completed the level, then the new level with
/// an empty bar, so the saved pair (level, experience) only ever grows during play.
///
/// The save service guarantees an entry for every hero before it is used. Should one still be
/// missing (or no save service have been given), record-backed properties answer their defaults
/// and setters change nothing; both log an error instead of failing later.
class HeroAsset : public SavingData {
public:
    using HeroEvent = Notification<>;

    explicit HeroAsset(HeroAssetContent content);

    /// Raised after every change of persistent progress.
    HeroEvent HeroOnUpdate;

    // Authored content.
    [[nodiscard]] sg::PlayerType PlayerType() const { return _playerType; }
    [[nodiscard]] const std::string& PlayerName() const { return _playerName; }
    [[nodiscard]] const std::string& PlayerNameTranslationName() const {
        return _playerNameTranslationName;
    }
    [[nodiscard]] const std::string& BiographyTranslationName() const {
        return _biographTranslationName;
    }
    [[nodiscard]] const std::string& HeroTemplate() const { return _heroTemplate; }
    [[nodiscard]] const std::string& AbilityTemplate() const { return _abilityTemplate; }
    [[nodiscard]] const std::string& MainSprite() const { return _mainSprite; }
    [[nodiscard]] const std::string& PortraitSprite() const { return _portraitSprite; }
    /// Base stats; level upgrades change the maximum health in memory.
    [[nodiscard]] const sg::StatsValues& StatsValues() const { return _statsValues; }
    [[nodiscard]] const std::vector<sg::LevelUpgrades>& LevelUpgrades() const {
        return _levelUpgrades;
    }
    [[nodiscard]] const AttackParametersStruct& RightDownAttackParameters() const {
        return _rightDownAttackParameters;
    }
    [[nodiscard]] const AttackParametersStruct& RightUpAttackParameters() const {
        return _rightUpAttackParameters;
    }
    [[nodiscard]] const AttackParametersStruct& LeftDownAttackParameters() const {
        return _leftDownAttackParameters;
    }
    [[nodiscard]] const AttackParametersStruct& LeftUpAttackParameters() const {
        return _leftUpAttackParameters;
    }
    [[nodiscard]] const AudioClipsType& AudioClips() const { return _audioClips; }
    [[nodiscard]] std::int32_t StorePrice() const { return _storePrice; }
    /// The hero's PlayerType name: the key of its save entry.
    [[nodiscard]] std::string_view TypeName() const;

    /// Position in the content service's sorted hero list.
    [[nodiscard]] std::int32_t Index() const { return _index; }
    void SetIndex(std::int32_t index) { _index = index; }

    // Read from the hero's save entry.
    [[nodiscard]] bool IsPurchased() const;
    [[nodiscard]] bool IsCurrent() const;
    [[nodiscard]] std::int32_t CurrentLevel() const;
    [[nodiscard]] float CurrentExpValue() const;
    [[nodiscard]] std::shared_ptr<sg::TreeSkillData> TreeSkillData() const;
    [[nodiscard]] bool IsNew() const;

    /// In-memory experience needed to complete the current level.
    [[nodiscard]] std::uint64_t MaxExpValue() const { return _maxExpValue; }
    /// In-memory level and experience, as the level rules see them.
    [[nodiscard]] std::int32_t Level() const { return _currentLevel; }
    [[nodiscard]] float ExpValue() const { return _currentExpValue; }

    void Construct(ISaveService* saveService) { _saveService = saveService; }

    /// Loads the hero's progress from `heroesData` into the asset and its local entry.
    void UpdateHero(const HeroesData& heroesData);

    void SetLevel(std::int32_t level);
    void SetExperience(float value);
    void SetPurchased(bool value);
    void SetCurrent();
    void SetNotNew();
    void UpdateSkillTreeData(std::shared_ptr<sg::TreeSkillData> treeSkillData);

    /// Adds experience (times the multiplier); true when the hero levelled up. At most one level
    /// per call: the level-up empties the experience, dropping any surplus.
    bool AddExperience(std::int32_t value);
    bool LevelUp();
    bool LevelDown();
    void RemoveExperience(std::int32_t value);

    /// Experience needed to complete `level`.
    [[nodiscard]] static std::uint64_t GetMaxExpForLevel(std::int32_t level);
    /// Experience needed to complete levels 1 to `level` together.
    [[nodiscard]] static std::uint64_t GetGeneralExpAmountForLevel(std::int32_t level);

    [[nodiscard]] float GetMultiplyValue() const { return _multiplyValue; }
    void SetMultiplyValue(float value);
    void ChangeMultiplyValue(float value);
    /// The bonus part alone: max(multiplier, 0) x value.
    [[nodiscard]] float GetMultiplyResult(float value) const;

    [[nodiscard]] bool CheckIsCurrent(const HeroesData& heroesData) const;
    /// This hero's entry in `heroesData`, or nullptr. The pointer is valid while the list is
    /// neither rebuilt nor resized.
    [[nodiscard]] HeroesSaveData* FindCurrentHeroesSaveDataFrom(const HeroesData& heroesData) const;

    /// Sorts the upgrades by level, level 0 first (before negative levels too).
    void LevelUpgradesSorting();
    /// Applies upgrade `levelUpgradeIndex`: its maximum health when it changes it.
    void ChangeUpgrades(std::size_t levelUpgradeIndex);

private:
    /// The local entry, or nullptr after logging why there is none.
    HeroesSaveData* LocalRecord() const;
    void ApplyLevelUpgrade();
    void RaiseExperienceChanged();
    void RaiseLevelChanged();

    std::int32_t _index = 0;
    sg::PlayerType _playerType;
    std::string _playerName;
    std::string _playerNameTranslationName;
    std::string _biographTranslationName;
    std::string _heroTemplate;
    std::string _abilityTemplate;
    std::string _mainSprite;
    std::string _portraitSprite;
    sg::StatsValues _statsValues;
    AttackParametersStruct _rightDownAttackParameters;
    AttackParametersStruct _rightUpAttackParameters;
    AttackParametersStruct _leftDownAttackParameters;
    AttackParametersStruct _leftUpAttackParameters;
    std::vector<sg::LevelUpgrades> _levelUpgrades;
    std::int32_t _storePrice = 0;
    std::int32_t _currentLevel = 0;
    float _currentExpValue = 0.0f;
    AudioClipsType _audioClips;
    std::shared_ptr<sg::TreeSkillData> _treeSkillData = std::make_shared<sg::TreeSkillData>();
    std::uint64_t _maxExpValue = 0;
    float _multiplyValue = 0.0f;
    ISaveService* _saveService = nullptr;
};

}  // namespace sg
