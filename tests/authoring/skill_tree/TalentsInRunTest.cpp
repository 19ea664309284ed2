// Learnt talents in the run: the hero spawner builds the current hero's tree, a passive talent
// acts on the hero for the run and an active one becomes the additional ability with its button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "authoring/ProjectServices.h"
#include "authoring/SceneTestWorld.h"
#include "data/GameContentService.h"
#include "data/HeroAsset.h"
#include "data/ResourceAsset.h"
#include "data/ResourceStorageService.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "services/SceneType.h"
#include "services/TreeSkillData.h"
#include "units/abilities/Ability.h"
#include "units/abilities/AbilityActivator.h"
#include "units/abilities/InfluenceEffect.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/HeroState.h"

namespace sg::authoring::test {
namespace {

class TalentsInRunTest : public SceneTestWorld {
protected:
    void SetUp() override {
        options.hero = "Ashmo";
        Start();
        Frames(2);
    }
    /// Learns the talents at these tree-wide indexes for Ashmo at `level` and starts a new run.
    void LearnAndRestart(std::int32_t level, std::vector<std::pair<int, int>> branchAndSkill) {
        auto hero = game->Project().ContentService()->GetAssetHeroByTypeName("Ashmo");
        ASSERT_NE(hero, nullptr);
        hero->SetLevel(level);
        hero->SetExperience(0);
        auto record = std::make_shared<TreeSkillData>();
        for (auto [branch, skill] : branchAndSkill)
            record->treeSkillBranchDatas.push_back({branch, true, {{skill, true}}});
        hero->UpdateSkillTreeData(record);
        game->GetWorld().LoadScene(static_cast<int>(SceneType::Game));
        Frames(12);
    }
    Hero* RunHero() { return Hero::Instance(); }
};

TEST_F(TalentsInRunTest, AFreshHeroRunsWithoutTalents) {
    LearnAndRestart(12, {});
    ASSERT_NE(RunHero(), nullptr);
    EXPECT_EQ(RunHero()->HeroCombat()->Abilities().size(), 1u);
    EXPECT_TRUE(RunHero()->HeroState()->UnderInfluenceEffects().empty());
}

TEST_F(TalentsInRunTest, LearntTalentsActOnTheNextRun) {
    // Thick Cap (skill 0 of the first branch) and Magic Shield (skill 5, second branch).
    LearnAndRestart(20, {{0, 0}, {1, 5}});
    Hero* hero = RunHero();
    ASSERT_NE(hero, nullptr);
    HeroState* state = hero->HeroState();
    // Ashmo has 10 hearts at level 20; the talent adds one and fills the bar up to it.
    EXPECT_FLOAT_EQ(state->Stats().maxHealth, 11.f);
    EXPECT_FLOAT_EQ(state->Health(), 11.f);
    ASSERT_EQ(state->UnderInfluenceEffects().size(), 1u);
    EXPECT_EQ(state->UnderInfluenceEffects()[0].Get()->Sprite(), "talents/ThickCap");

    const auto abilities = hero->HeroCombat()->Abilities();
    ASSERT_EQ(abilities.size(), 2u);
    Ability* talent = abilities[1];
    EXPECT_EQ(talent->AbilityOrder(), AbilityOrder::Additional);
    EXPECT_EQ(talent->Object().Name(), "MagicShieldAbility");
    EXPECT_FLOAT_EQ(talent->Duration(), 6.f) << "the talent's duration";
    auto* render = game->GetWorld().FindSystem<platform::RenderSystem>();
    EXPECT_EQ(talent->AbilitySprite(), render->Sprites().Get("talents/MagicShield"));
    EXPECT_NE(talent->AbilityStartAudioClip(), nullptr);

    // Its own button in the additional slot fires it, and its effect rides on the hero.
    platform::SceneObject* slot = game->GetWorld().FindObject("AdditionalAbility");
    ASSERT_NE(slot, nullptr);
    AbilityActivator* button = slot->GetComponentInChildren<AbilityActivator>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->CurrentAbility(), talent);
    const float absorption = state->DamageAbsorption();
    button->OnActiveAbilityButton(AbilityOrder::Additional);
    Frames(2);
    EXPECT_TRUE(talent->IsActive());
    EXPECT_FLOAT_EQ(state->DamageAbsorption(), absorption + 25.f);
    Frames(60 * 7);
    EXPECT_FALSE(talent->IsActive());
    EXPECT_FLOAT_EQ(state->DamageAbsorption(), absorption);
}

TEST_F(TalentsInRunTest, TalentMultipliersEndWithTheRunThatAppliedThem) {
    // Wise Spores (skill 4, second branch) and Golden Touch (skill 6, third branch): +25 % each.
    LearnAndRestart(30, {{1, 4}, {2, 6}});
    ASSERT_NE(RunHero(), nullptr);
    auto hero = game->Project().ContentService()->GetAssetHeroByTypeName("Ashmo");
    const ResourceStorageService* storage = ResourceStorageService::Instance();
    ASSERT_NE(storage, nullptr);
    std::shared_ptr<ResourceAsset> gold;
    for (const auto& asset : storage->ResourceAssets())
        if (asset && asset->ResourceType() == ResourceType::Gold) gold = asset;
    ASSERT_NE(gold, nullptr);
    EXPECT_FLOAT_EQ(hero->GetMultiplyValue(), 0.25f);
    EXPECT_FLOAT_EQ(gold->MultiplyValue(), 0.25f);

    game->GetWorld().LoadScene(static_cast<int>(SceneType::MainMenu));
    Frames(12);
    EXPECT_FLOAT_EQ(hero->GetMultiplyValue(), 0.f) << "no bonus outside the run";
    EXPECT_FLOAT_EQ(gold->MultiplyValue(), 0.f) << "gold won in the menus is not multiplied";
}

}  // namespace
}  // namespace sg::authoring::test
