// Hero levelling: the experience curve, level-ups and -downs, upgrades and the saved progress.
#include "data/HeroAsset.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/DebugService.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "core/Rounding.h"
#include "platform/log/PlatformLog.h"
#include "services/ISaveService.h"
#include "services/Statistics.h"
#include "units/UnitState.h"

namespace sg {

namespace {

// The single-precision constant of the unit state, widened: the curve is computed in double.
constexpr double GROWTH = static_cast<double>(UnitState::DENOMINATOR);
constexpr double BASE = static_cast<double>(StatsValues::BASIC_EXP_VALUE);

// Rounds to the nearest whole number, ties to even under the default rounding mode. The negated
// test also sends NaN to 0, along with zero and negative values. From 2^64 upwards the result is
// pinned to the largest value, because converting a double that doesn't fit the integer type is
// undefined.
std::uint64_t ToExperience(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded > 0.0)) return 0;
    if (rounded >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(rounded);
}

// Upgrades of level 0 come first, before negative levels too; the rest by level.
bool UpgradeBefore(const LevelUpgrades& a, const LevelUpgrades& b) {
    // Two level 0 entries compare as equal, which keeps this a valid strict ordering for the sort.
    // Levels 3, -1, 0 come out as 0, -1, 3.
    const bool aZero = a.level == 0;
    const bool bZero = b.level == 0;
    if (aZero || bZero) return aZero && !bZero;
    return a.level < b.level;
}

}  // namespace

HeroAsset::HeroAsset(HeroAssetContent content)
    : _playerType(content.playerType),
      _playerName(std::move(content.playerName)),
      _playerNameTranslationName(std::move(content.playerNameTranslationName)),
      _biographTranslationName(std::move(content.biographTranslationName)),
      _heroTemplate(std::move(content.heroTemplate)),
      _abilityTemplate(std::move(content.abilityTemplate)),
      _mainSprite(std::move(content.mainSprite)),
      _portraitSprite(std::move(content.portraitSprite)),
      _statsValues(content.statsValues),
      _rightDownAttackParameters(std::move(content.rightDownAttackParameters)),
      _rightUpAttackParameters(std::move(content.rightUpAttackParameters)),
      _leftDownAttackParameters(std::move(content.leftDownAttackParameters)),
      _leftUpAttackParameters(std::move(content.leftUpAttackParameters)),
      _levelUpgrades(std::move(content.levelUpgrades)),
      _storePrice(content.storePrice),
      _audioClips(std::move(content.audioClips)) {}

std::string_view HeroAsset::TypeName() const {
    return ToString(_playerType);
}

// The first entry with this hero's name wins. The entry returned is writable although the record
// is const, because the list hangs off a pointer; the setters rely on that to save progress.
HeroesSaveData* HeroAsset::FindCurrentHeroesSaveDataFrom(const HeroesData& heroesData) const {
    if (!heroesData.heroesSaveDatas) return nullptr;
    const std::string_view name = TypeName();
    for (auto& entry : *heroesData.heroesSaveDatas) {
        if (entry.playerType == name) return &entry;
    }
    return nullptr;
}

bool HeroAsset::CheckIsCurrent(const HeroesData& heroesData) const {
    return heroesData.currentHero && heroesData.currentHero->currentPlayerType == TypeName();
}

// Looks the entry up anew on each call instead of caching it, so a list that was rebuilt in the
// meantime is picked up. Callers have to handle nullptr.
HeroesSaveData* HeroAsset::LocalRecord() const {
    if (!_saveService) {
        DebugService::LogMessage(fmt::format("Hero {} has no save service", TypeName()),
                                 LogMessageType::ERROR);
        return nullptr;
    }
    // The service keeps the list alive, so the entry outlives this copy of the record.
    HeroesSaveData* record = FindCurrentHeroesSaveDataFrom(_saveService->LocalHeroesData());
    if (!record) {
        DebugService::LogMessage(fmt::format("Hero {} has no save record", TypeName()),
                                 LogMessageType::ERROR);
    }
    return record;
}

bool HeroAsset::IsPurchased() const {
    const HeroesSaveData* record = LocalRecord();
    return record && record->isPurchased;
}

// Unlike the properties that go through LocalRecord, this one answers false without logging when
// there is no save service.
bool HeroAsset::IsCurrent() const {
    return _saveService && CheckIsCurrent(_saveService->LocalHeroesData());
}

std::int32_t HeroAsset::CurrentLevel() const {
    const HeroesSaveData* record = LocalRecord();
    return record ? record->currentLevel : 0;
}

float HeroAsset::CurrentExpValue() const {
    const HeroesSaveData* record = LocalRecord();
    return record ? record->currentExpValue : 0.0f;
}

std::shared_ptr<TreeSkillData> HeroAsset::TreeSkillData() const {
    const HeroesSaveData* record = LocalRecord();
    return record ? record->treeSkillData : nullptr;
}

bool HeroAsset::IsNew() const {
    const HeroesSaveData* record = LocalRecord();
    return record && record->IsNew;
}

// Loads through the ordinary setters, so memory and the local entry are filled together. Listeners
// of HeroOnUpdate are called after each setter and once more at the end, and the earlier calls see
// a hero that is only partly loaded.
void HeroAsset::UpdateHero(const HeroesData& heroesData) {
    const HeroesSaveData* given = FindCurrentHeroesSaveDataFrom(heroesData);
    if (!given) {
        DebugService::LogMessage(fmt::format("Hero {} has no record to load", TypeName()),
                                 LogMessageType::ERROR);
        return;
    }
    // Copied first: `heroesData` may be the local record that the setters below write to.
    const HeroesSaveData loaded = *given;
    // The level has to come before the experience: SetExperience works out the size of the bar
    // from _currentLevel.
    SetLevel(loaded.currentLevel);
    SetExperience(loaded.currentExpValue);
    SetPurchased(loaded.isPurchased);
    UpdateSkillTreeData(loaded.treeSkillData);
    // This flag has no copy in memory, so it goes straight into the entry; the Raise below
    // announces it.
    if (HeroesSaveData* record = LocalRecord()) record->IsNew = loaded.IsNew;
    HeroOnUpdate.Raise();
}

// Caps the level at maxLevel but sets no lower limit. The experience needed for the new level is
// not worked out here, so a caller changing the level follows up with SetExperience, as UpdateHero
// does.
void HeroAsset::SetLevel(std::int32_t level) {
    _currentLevel = std::min(level, _statsValues.maxLevel);
    ApplyLevelUpgrade();
    if (HeroesSaveData* record = LocalRecord()) record->currentLevel = _currentLevel;
    HeroOnUpdate.Raise();
}

// Takes the value as given: a total at or above the maximum does not level the hero up here, only
// the next AddExperience checks for that.
void HeroAsset::SetExperience(float value) {
    _currentExpValue = value;
    _maxExpValue = GetMaxExpForLevel(_currentLevel);
    RaiseExperienceChanged();
    if (HeroesSaveData* record = LocalRecord()) record->currentExpValue = _currentExpValue;
    HeroOnUpdate.Raise();
}

void HeroAsset::SetPurchased(bool value) {
    if (HeroesSaveData* record = LocalRecord()) record->isPurchased = value;
    HeroOnUpdate.Raise();
}

// One name in the shared record decides who is current, so writing it also ends the previous
// hero's turn; that hero's IsCurrent turns false without being told.
void HeroAsset::SetCurrent() {
    if (!_saveService) {
        DebugService::LogMessage(fmt::format("Hero {} has no save service", TypeName()),
                                 LogMessageType::ERROR);
        return;
    }
    _saveService->LocalHeroesData().currentHero->currentPlayerType = std::string(TypeName());
    platform::PlatformLog::Info(fmt::format("Current Player Changed: {}", TypeName()));
    HeroOnUpdate.Raise();
}

void HeroAsset::SetNotNew() {
    if (HeroesSaveData* record = LocalRecord()) record->IsNew = false;
    HeroOnUpdate.Raise();
}

void HeroAsset::UpdateSkillTreeData(std::shared_ptr<sg::TreeSkillData> treeSkillData) {
    // The member takes its copy first because the next line moves the parameter away. Both then
    // point to the same tree object.
    _treeSkillData = treeSkillData;
    if (HeroesSaveData* record = LocalRecord()) record->treeSkillData = std::move(treeSkillData);
    HeroOnUpdate.Raise();
}

// A multiplier of 0.25 turns 10 points into 12.5; a negative one counts as 0, so it never reduces
// the gain. _maxExpValue is 0 until progress is loaded, and before that a total of 0 or more would
// already count as a full bar.
bool HeroAsset::AddExperience(std::int32_t value) {
    const float added = static_cast<float>(value) * (1.0f + std::max(_multiplyValue, 0.0f));
    _currentExpValue += added;
    _currentExpValue = RoundHalfEven(_currentExpValue, 2);
    DebugService::LogMessage(
        fmt::format("EXP added with multiplier. Old EXP value: {}. [ MULTIPLIER: {} ] Added "
                    "value: {}. New EXP value: {}",
                    _currentExpValue - added, _multiplyValue, added, _currentExpValue),
        LogMessageType::HERO);
    RaiseExperienceChanged();
    if (HeroesSaveData* record = LocalRecord()) record->currentExpValue = _currentExpValue;
    HeroOnUpdate.Raise();
    // At the maximum level LevelUp declines, so the total stays where it is, even above the
    // maximum, and the call returns false.
    if (_currentExpValue >= static_cast<float>(_maxExpValue)) return LevelUp();
    return false;
}

bool HeroAsset::LevelUp() {
    if (_currentLevel >= _statsValues.maxLevel) return false;
    _currentLevel += 1;
    Statistics::SetFirstHeroLevelGain(_currentLevel);
    RaiseLevelChanged();
    _currentExpValue = 0.0f;
    // Needs the level already raised above, since the bar is sized for the level now being played.
    _maxExpValue = GetMaxExpForLevel(_currentLevel);
    RaiseExperienceChanged();
    // ApplyLevelUpgrade takes the last entry in list order that the level reaches, so the list
    // must be sorted first. With levels 5, 0, 2 at hero level 3, sorting gives 0, 2, 5 and the
    // upgrade of level 2 is chosen.
    LevelUpgradesSorting();
    ApplyLevelUpgrade();
    // The record takes the emptied bar together with the new level: one that kept the experience
    // of the level just completed would come back at the next launch as the new level with a
    // nearly full bar, handing out a second level-up for free.
    if (HeroesSaveData* record = LocalRecord()) {
        record->currentLevel = _currentLevel;
        record->currentExpValue = _currentExpValue;
    }
    HeroOnUpdate.Raise();
    return true;
}

// Stops at level 1. The lower level comes back one point short of complete: if it needs 100, the
// hero has 99.
bool HeroAsset::LevelDown() {
    if (_currentLevel < 2) return false;
    _currentLevel -= 1;
    RaiseLevelChanged();
    _maxExpValue = GetMaxExpForLevel(_currentLevel);
    _currentExpValue = static_cast<float>(_maxExpValue) - 1.0f;
    RaiseExperienceChanged();
    LevelUpgradesSorting();
    ApplyLevelUpgrade();
    return true;
}

// Costs at most one level, and any loss beyond zero is dropped. Removing 50 from 30 empties the
// bar, then LevelDown refills it to one below the lower level's maximum. Landing exactly on 0 also
// costs a level; at level 1 the bar just stays at 0.
void HeroAsset::RemoveExperience(std::int32_t value) {
    _currentExpValue -= static_cast<float>(value);
    if (_currentExpValue <= 0.0f) {
        _currentExpValue = 0.0f;
        LevelDown();
    }
    RaiseExperienceChanged();
}

// A geometric curve: level 1 needs BASE, level 2 BASE x GROWTH, level 3 BASE x GROWTH squared.
std::uint64_t HeroAsset::GetMaxExpForLevel(std::int32_t level) {
    return ToExperience(BASE * std::pow(GROWTH, static_cast<double>(level) - 1.0));
}

// The closed sum of the same curve: level 1 gives BASE, level 2 gives BASE x (GROWTH + 1), level 0
// gives 0. It is rounded once at the end, so it can differ slightly from adding up
// GetMaxExpForLevel results. GROWTH must not be 1.
std::uint64_t HeroAsset::GetGeneralExpAmountForLevel(std::int32_t level) {
    return ToExperience((std::pow(GROWTH, static_cast<double>(level)) - 1.0) * BASE /
                        (GROWTH - 1.0));
}

void HeroAsset::SetMultiplyValue(float value) {
    _multiplyValue = RoundHalfEven(value, 2);
}

void HeroAsset::ChangeMultiplyValue(float value) {
    // The total is rounded, so adding and later removing an amount returns to the same value.
    _multiplyValue = RoundHalfEven(_multiplyValue + value, 2);
    DebugService::LogMessage(fmt::format("Multiply Value for EXP changed on {}", _multiplyValue),
                             LogMessageType::HERO);
}

float HeroAsset::GetMultiplyResult(float value) const {
    return std::max(_multiplyValue, 0.0f) * value;
}

// Stable, so upgrades of equal level keep their relative order, and the later one is the one
// ApplyLevelUpgrade finds first.
void HeroAsset::LevelUpgradesSorting() {
    std::stable_sort(_levelUpgrades.begin(), _levelUpgrades.end(), UpgradeBefore);
}

void HeroAsset::ChangeUpgrades(std::size_t levelUpgradeIndex) {
    if (levelUpgradeIndex >= _levelUpgrades.size()) {
        DebugService::LogMessage(
            fmt::format("Hero {} has no level upgrade {}", TypeName(), levelUpgradeIndex),
            LogMessageType::ERROR);
        return;
    }
    // An upgrade that leaves health alone keeps the current maximum, which may itself come from an
    // earlier upgrade rather than from the authored stats.
    const auto& upgrade = _levelUpgrades[levelUpgradeIndex];
    _statsValues =
        sg::StatsValues(upgrade.isChangeMaxHealth ? upgrade.maxHealth : _statsValues.maxHealth,
                        _statsValues.maxLevel);
}

// Walks from the back and applies a single upgrade, the last one the level reaches; upgrades do
// not add up, so each holds a final value, not an increase. If none is reached, the stats stay as
// they are.
void HeroAsset::ApplyLevelUpgrade() {
    for (std::size_t i = _levelUpgrades.size(); i-- > 0;) {
        if (_levelUpgrades[i].level <= _currentLevel) {
            ChangeUpgrades(i);
            return;
        }
    }
}

// The event object is shared and reused by all heroes, so every field is filled in before the
// broadcast; one left out would still carry the previous hero's value.
void HeroAsset::RaiseExperienceChanged() {
    auto& evt = GameSceneEvents::HeroExperienceChangedEvent;
    evt.PlayerType = _playerType;
    evt.CurrentExperienceValue = _currentExpValue;
    evt.MaxExperienceValue = _maxExpValue;
    GlobalEventService::Broadcast(evt);
}

void HeroAsset::RaiseLevelChanged() {
    auto& evt = GameSceneEvents::HeroLevelUpEvent;
    evt.PlayerType = _playerType;
    evt.LevelValue = _currentLevel;
    GlobalEventService::Broadcast(evt);
}

}  // namespace sg
