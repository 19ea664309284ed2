// Save records of the heroes node: the current hero and one progress entry per hero.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/storage/JsonCodec.h"
#include "services/ISavingData.h"
#include "services/TreeSkillData.h"

namespace sg {

struct CurrentHeroSaveData {
    /// Name of the PlayerType of the hero the player plays with.
    std::string currentPlayerType;

    static constexpr auto JsonMembers() {
        return std::tuple{
            platform::Member{"currentPlayerType", &CurrentHeroSaveData::currentPlayerType}};
    }
};

struct HeroesSaveData {
    std::int32_t index = 0;
    /// Name of the hero's PlayerType: the key by which a hero asset finds its entry.
    std::string playerType;
    bool isPurchased = false;
    std::int32_t currentLevel = 1;
    float currentExpValue = 0.0f;
    std::shared_ptr<TreeSkillData> treeSkillData = std::make_shared<TreeSkillData>();
    bool IsNew = false;

    static constexpr auto JsonMembers() {
        using R = HeroesSaveData;
        return std::tuple{platform::Member{"index", &R::index},
                          platform::Member{"playerType", &R::playerType},
                          platform::Member{"isPurchased", &R::isPurchased},
                          platform::Member{"currentLevel", &R::currentLevel},
                          platform::Member{"currentExpValue", &R::currentExpValue},
                          platform::Member{"treeSkillData", &R::treeSkillData},
                          platform::Member{"IsNew", &R::IsNew}};
    }
};

/// A small value that shares its nested record and list: copies of it see one another's changes,
/// which is how content assets change the save service's in-memory state in place.
struct HeroesData final : ISavingData {
    std::shared_ptr<CurrentHeroSaveData> currentHero = std::make_shared<CurrentHeroSaveData>();
    std::shared_ptr<std::vector<HeroesSaveData>> heroesSaveDatas =
        std::make_shared<std::vector<HeroesSaveData>>();

    [[nodiscard]] SavingData GetSavingData() const override { return SavingData::Heroes; }
    [[nodiscard]] SavingSource GetSavingSource() const override { return SavingSource::Users; }

    static constexpr auto JsonMembers() {
        return std::tuple{platform::Member{"currentHero", &HeroesData::currentHero},
                          platform::Member{"heroesSaveDatas", &HeroesData::heroesSaveDatas}};
    }
};

}  // namespace sg
