// Range checks of the save records after they have been read.
#include "services/SaveRanges.h"

#include <fmt/format.h>

#include <limits>

namespace sg {

namespace {

// Puts numbers of a loaded save record that lie outside their range back to a fallback and reports
// each reset as one message. A Check overload walks its record, hands the numbers to Keep with a
// path that names the place, and returns the collected messages; an empty list means nothing was
// changed. Records are changed in place, and their main lists must not be null.
class Problems {
public:
    /// Puts `value` back to `fallback` when it lies outside [low, high], noting where.
    template <class T>
    void Keep(T& value, T low, T high, T fallback, const std::string& where) {
        // Tests for being inside, bounds included, so a NaN fails the comparison and is reset too.
        if (value >= low && value <= high) return;
        // Written before the reset, so the message shows the rejected value.
        list.push_back(fmt::format("{}: {} is out of range; kept the default", where, value));
        value = fallback;
    }
    std::vector<std::string> list;
};

// For example, "itemsSaveDatas", 2 and "amount" give "itemsSaveDatas[2].amount".
std::string At(std::string_view list, std::size_t index, std::string_view member) {
    return fmt::format("{}[{}].{}", list, index, member);
}

// As an upper bound for a 32-bit integer this excludes nothing, so with a low bound of 0 only
// negative values are reset.
constexpr std::int32_t MAX_INT = std::numeric_limits<std::int32_t>::max();

}  // namespace

std::vector<std::string> SaveRanges::Check(HeroesData& record, const MaxLevel& maxLevel) {
    Problems p;
    auto& heroes = *record.heroesSaveDatas;
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        auto& hero = heroes[i];
        // Without a maxLevel function, or when it returns 0 or less, the level has no upper limit
        // of its own. With a top of 20, a stored 25 goes back to 1, not down to 20.
        const std::int32_t top = maxLevel ? maxLevel(hero.playerType) : 0;
        p.Keep(hero.index, 0, MAX_INT, 0, At("heroesSaveDatas", i, "index"));
        p.Keep(hero.currentLevel, 1, top > 0 ? top : MAX_INT, 1,
               At("heroesSaveDatas", i, "currentLevel"));
        // Lets through every finite value from 0 up; infinity and NaN become 0.
        p.Keep(hero.currentExpValue, 0.0f, std::numeric_limits<float>::max(), 0.0f,
               At("heroesSaveDatas", i, "currentExpValue"));
        // A hero without skill data has nothing further to check.
        if (!hero.treeSkillData) continue;
        auto& branches = hero.treeSkillData->treeSkillBranchDatas;
        for (std::size_t b = 0; b < branches.size(); ++b) {
            const std::string branch =
                At("heroesSaveDatas", i, "treeSkillData.treeSkillBranchDatas") +
                fmt::format("[{}]", b);
            p.Keep(branches[b].branchIndex, 0, MAX_INT, 0, branch + ".branchIndex");
            auto& skills = branches[b].branchSkills;
            for (std::size_t s = 0; s < skills.size(); ++s)
                p.Keep(skills[s].branchSkillIndex, 0, MAX_INT, 0,
                       branch + fmt::format(".branchSkills[{}].branchSkillIndex", s));
        }
    }
    return p.list;
}

std::vector<std::string> SaveRanges::Check(ItemsData& record) {
    Problems p;
    auto& items = *record.itemsSaveDatas;
    for (std::size_t i = 0; i < items.size(); ++i)
        p.Keep(items[i].amount, 0, MAX_INT, 0, At("itemsSaveDatas", i, "amount"));
    return p.list;
}

// MAX_GOLD bounds every resource, whatever its type. An amount above it is reset to 0, not cut to
// the limit.
std::vector<std::string> SaveRanges::Check(ResourcesData& record) {
    Problems p;
    auto& resources = *record.resourcesSaveDatas;
    for (std::size_t i = 0; i < resources.size(); ++i)
        p.Keep(resources[i].amount, 0.0f, MAX_GOLD, 0.0f, At("resourcesSaveDatas", i, "amount"));
    return p.list;
}

std::vector<std::string> SaveRanges::Check(InventoryData&) {
    // Slots hold names; an unknown name is an empty slot to the inventory, nothing to reset.
    return {};
}

std::vector<std::string> SaveRanges::Check(StatisticsData& record) {
    Problems p;
    // The total is optional and checked on its own; it is not compared with the sum of the kills
    // per mob.
    if (record.TotalMobKillAmountSaveData)
        p.Keep(record.TotalMobKillAmountSaveData->TotalMobKill, 0, MAX_INT, 0,
               "TotalMobKillAmountSaveData.TotalMobKill");
    auto& kills = *record.MobKillStatisticsSaveDatas;
    for (std::size_t i = 0; i < kills.size(); ++i)
        p.Keep(kills[i].DeathsAmount, 0, MAX_INT, 0,
               At("MobKillStatisticsSaveDatas", i, "DeathsAmount"));
    return p.list;
}

}  // namespace sg
