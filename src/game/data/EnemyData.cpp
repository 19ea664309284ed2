// A mob kind and its kill statistics.
#include "data/EnemyData.h"

#include "data/Counter.h"
#include "services/ISaveService.h"
#include "services/Statistics.h"

namespace sg {

// Keeps a kind's kill count in two places, the record in the save service's statistics and a
// cached number in the object. Reading prefers the record and falls back to the cache. UpdateEnemy
// refills the cache from loaded records, and AddStatistics raises both. The two updating methods
// raise EnemyOnUpdateEvent last, so listeners see the new count.
MobKillStatisticsSaveData* EnemyData::FindRecord(std::vector<MobKillStatisticsSaveData>& list,
                                                 sg::MobType type) {
    const std::string_view name = ToString(type);
    for (auto& record : list)
        if (record.MobType == name) return &record;
    return nullptr;
}

std::int32_t EnemyData::DeathAmountsFromPlayer() const {
    if (!_saveService) return _deathsAmountFromPlayer;
    const StatisticsData statistics = _saveService->LocalStatisticsData();
    if (statistics.MobKillStatisticsSaveDatas)
        if (auto* record = FindRecord(*statistics.MobKillStatisticsSaveDatas, MobType()))
            return record->DeathsAmount;
    return _deathsAmountFromPlayer;
}

void EnemyData::UpdateEnemy(const TotalMobKillAmountSaveData& /*total*/,
                            const std::vector<MobKillStatisticsSaveData>& kinds) {
    // A kind without a record keeps its old cached count, and the event is still raised.
    const std::string_view name = ToString(MobType());
    for (const auto& record : kinds) {
        if (record.MobType == name) {
            _deathsAmountFromPlayer = record.DeathsAmount;
            break;
        }
    }
    EnemyOnUpdateEvent.Raise();
}

void EnemyData::AddStatistics(std::int32_t value) {
    // Counts in the cache first, for kinds without a record. Where a record exists its sum
    // replaces this one: with cache 3, record 10 and value 1, the cache goes to 4 and then to 11.
    _deathsAmountFromPlayer = SaturatingAdd(_deathsAmountFromPlayer, value);
    if (_saveService) {
        // The records share their lists with the save service, so changes land in its copy.
        const StatisticsData statistics = _saveService->LocalStatisticsData();
        if (statistics.MobKillStatisticsSaveDatas)
            if (auto* record = FindRecord(*statistics.MobKillStatisticsSaveDatas, MobType())) {
                record->DeathsAmount = SaturatingAdd(record->DeathsAmount, value);
                _deathsAmountFromPlayer = record->DeathsAmount;
            }
        if (statistics.TotalMobKillAmountSaveData) {
            auto& total = statistics.TotalMobKillAmountSaveData->TotalMobKill;
            total = SaturatingAdd(total, value);
            Statistics::ReportTotalKillProgress(total);
        }
    }
    EnemyOnUpdateEvent.Raise();
}

}  // namespace sg
