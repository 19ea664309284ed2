// A mob kind: what a mob of this kind is, and the player's lifetime kills of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Notification.h"
#include "data/EnemyDataContent.h"
#include "services/StatisticsData.h"

namespace sg {

class ISaveService;

/// Read-only configuration at run time, apart from the kill-count cache and the save service it
/// is given. Ordinary kinds are OrdinaryEnemyData, bosses BossEnemyData; the base class is used
/// only where the difference does not matter.
///
/// Kill statistics: the kind's record in the save service's statistics list is the first whose
/// MobType text is this kind's name. Kinds without a record (bosses by default, since records
/// are made for the ordinary kinds) still count: AddStatistics adds the kill to the total kills
/// and to this asset's cache, and DeathAmountsFromPlayer then answers from the cache. So a boss
/// kill is never lost, it is only not stored per kind.
class EnemyData {
public:
    explicit EnemyData(EnemyDataContent content) : _content(std::move(content)) {}
    virtual ~EnemyData() = default;
    EnemyData(const EnemyData&) = delete;
    EnemyData& operator=(const EnemyData&) = delete;

    /// Raised after this kind's kill statistics were read or changed.
    Notification<> EnemyOnUpdateEvent;

    // --- accessors ----------------------------------------------------------------------------
    const std::string& LocalTranslationName() const { return _content.localTranslationName; }
    const std::string& MobName() const { return _content.mobName; }
    const std::string& MainSprite() const { return _content.mainSprite; }
    const std::string& AnimatorController() const { return _content.animatorController; }
    float DefaultMoveSpeed() const { return _content.defaultMoveSpeed; }
    const std::string& MoveTrail() const { return _content.moveTrail; }
    std::int32_t KillReward() const { return _content.killReward; }
    sg::MobType MobType() const { return _content.mobType; }
    void SetMobType(sg::MobType value) { _content.mobType = value; }
    bool IsRangeAttack() const { return _content.isRangeAttack; }
    bool IsHeroAttackResistance() const { return _content.isHeroAttackResistance; }
    float XColliderDivider() const { return _content.xColliderDivider; }
    float YColliderDivider() const { return _content.yColliderDivider; }
    const MobAudioClips& AudioClips() const { return _content.audioClips; }
    const StatsValues& Stats() const { return _content.stats; }
    const sg::SpawnPointPosition& SpawnPointPosition() const { return _content.spawnPointPosition; }
    float BounceBackDuration() const { return _content.bounceBackDuration; }
    bool IsDontExplode() const { return _content.isDontExplode; }
    bool IsUseful() const { return _content.isUseful; }
    float Damage() const { return _content.damage; }
    const std::vector<sg::LevelUpgrades>& LevelUpgrades() const { return _content.levelUpgrades; }
    void SetLevelUpgrades(std::vector<sg::LevelUpgrades> value) {
        _content.levelUpgrades = std::move(value);
    }
    std::int32_t CurrentLevel() const { return _content.currentLevel; }
    void SetCurrentLevel(std::int32_t value) { _content.currentLevel = value; }
    const std::vector<ActionAfterDead>& ActionAfterDeads() const {
        return _content.actionAfterDeads;
    }
    void SetActionAfterDeads(std::vector<ActionAfterDead> value) {
        _content.actionAfterDeads = std::move(value);
    }
    const std::vector<ActionAttack>& ActionAttacks() const { return _content.actionAttacks; }
    const EnemyDataContent& Content() const { return _content; }

    // --- statistics ---------------------------------------------------------------------------
    void Construct(ISaveService* saveService) { _saveService = saveService; }
    ISaveService* SaveService() const { return _saveService; }
    /// Lifetime kills of this kind, read live from the save service's statistics.
    std::int32_t DeathAmountsFromPlayer() const;
    /// The cache, filled by UpdateEnemy and kept up by AddStatistics.
    std::int32_t DeathsAmountFromPlayerCache() const { return _deathsAmountFromPlayer; }
    /// After the statistics were loaded: caches this kind's count and raises EnemyOnUpdateEvent.
    void UpdateEnemy(const TotalMobKillAmountSaveData& total,
                     const std::vector<MobKillStatisticsSaveData>& kinds);
    /// One more kill (or `value` more) of this kind by the player; the new kill total goes to
    /// the statistics' achievement thresholds (Statistics::ReportTotalKillProgress).
    void AddStatistics(std::int32_t value);

private:
    static MobKillStatisticsSaveData* FindRecord(std::vector<MobKillStatisticsSaveData>& list,
                                                 sg::MobType type);

    EnemyDataContent _content;
    std::int32_t _deathsAmountFromPlayer = 0;
    ISaveService* _saveService = nullptr;
};

}  // namespace sg
