// Save records of the statistics node: total mob kills and kills per mob type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/storage/JsonCodec.h"
#include "services/ISavingData.h"

namespace sg {

struct TotalMobKillAmountSaveData {
    std::int32_t TotalMobKill = 0;

    static constexpr auto JsonMembers() {
        return std::tuple{
            platform::Member{"TotalMobKill", &TotalMobKillAmountSaveData::TotalMobKill}};
    }
};

struct MobKillStatisticsSaveData {
    /// Name of the mob's MobType: the key.
    std::string MobType;
    std::int32_t DeathsAmount = 0;

    static constexpr auto JsonMembers() {
        using R = MobKillStatisticsSaveData;
        return std::tuple{platform::Member{"MobType", &R::MobType},
                          platform::Member{"DeathsAmount", &R::DeathsAmount}};
    }
};

struct StatisticsData final : ISavingData {
    // The member is named like its type, as the saved JSON names it; the type is spelt with its
    // namespace here so the name keeps one meaning inside the class.
    std::shared_ptr<sg::TotalMobKillAmountSaveData> TotalMobKillAmountSaveData =
        std::make_shared<sg::TotalMobKillAmountSaveData>();
    std::shared_ptr<std::vector<sg::MobKillStatisticsSaveData>> MobKillStatisticsSaveDatas =
        std::make_shared<std::vector<sg::MobKillStatisticsSaveData>>();

    [[nodiscard]] SavingData GetSavingData() const override { return SavingData::Statistics; }
    [[nodiscard]] SavingSource GetSavingSource() const override { return SavingSource::Users; }

    static constexpr auto JsonMembers() {
        using R = StatisticsData;
        return std::tuple{
            platform::Member{"TotalMobKillAmountSaveData", &R::TotalMobKillAmountSaveData},
            platform::Member{"MobKillStatisticsSaveDatas", &R::MobKillStatisticsSaveDatas}};
    }
};

}  // namespace sg
