// What mobs leave behind when they die, in a real run: the effects their content names reach
// the hero and the other mobs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "authoring/SceneTestWorld.h"
#include "data/EnemyContentCatalog.h"
#include "game_scene/EnemySpawner.h"
#include "platform/engine/World.h"
#include "platform/render/RenderBackends.h"
#include "units/abilities/InfluenceEffect.h"
#include "units/abilities/PeriodicInfluenceEffect.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/EnemyState.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroState.h"

namespace sg::authoring {
namespace {

class MobActionEffectsSceneTest : public test::SceneTestWorld {
protected:
    void SetUp() override {
        Start();
        Frames(6);
        ASSERT_NE(EnemySpawner::Instance(), nullptr);
        ASSERT_NE(Hero::Instance(), nullptr);
    }
    EnemyState& Spawn(MobType type) {
        Enemy* mob = EnemySpawner::Instance()->SpawnEnemy(mobs.GetOrdinaryEnemyDataByType(type));
        EXPECT_NE(mob, nullptr) << ToString(type);
        return *mob->EnemyState();
    }
    /// The hero lands the killing blow, so the mob's actions after death count as the hero's.
    void HeroKills(EnemyState& mob) {
        platform::Ref<platform::SceneObject> hero(&Hero::Instance()->Object());
        mob.TakeDamage(mob.Health() + 100, hero, std::nullopt, false);
    }
    std::vector<std::string> HeroEffectTitles() const {
        std::vector<std::string> out;
        for (const auto& effect : Hero::Instance()->HeroState()->UnderInfluenceEffects())
            if (effect) out.push_back(effect->TitleTranslationName());
        return out;
    }

    EnemyContentCatalog mobs{EnemyContentLoader::LoadAll(SG_CONTENT_DIR)};
};

TEST_F(MobActionEffectsSceneTest, PoisonousMobsPoisonTheHeroAndASnailPurifiesEveryPoison) {
    // The spider and the swamp monster poison the hero who kills them, the mosquito the hero it
    // bites.
    struct Poisoner {
        MobType type;
        bool bites;
        const char* poison;
    };
    const Poisoner poisoners[] = {
        {MobType::GreenSpider, false, "EFFECT.SPIDER_VENOM.TITLE"},
        {MobType::GreenMosquito, true, "EFFECT.MOSQUITO_POISON.TITLE"},
        {MobType::SwampMonster, false, "EFFECT.SWAMP_POISON_CLOUD.TITLE"},
    };
    std::vector<std::string> expected;
    for (const auto& [type, bites, poison] : poisoners) {
        EnemyState& mob = Spawn(type);
        if (bites)
            mob.ToDamage(platform::Ref<platform::SceneObject>(&Hero::Instance()->Object()),
                         mob.Damage(), std::nullopt, false);
        else
            HeroKills(mob);
        Frames(1);
        expected.push_back(poison);
        EXPECT_EQ(HeroEffectTitles(), expected) << ToString(type);
    }
    HeroState* hero = Hero::Instance()->HeroState();
    const float before = hero->Health();
    Frames(70);  // every poison has bitten once by now
    EXPECT_LT(hero->Health(), before);

    HeroKills(Spawn(MobType::Snail));
    Frames(1);
    EXPECT_TRUE(HeroEffectTitles().empty()) << "the snail takes every poison away";
    const float purified = hero->Health();
    Frames(150);
    EXPECT_GE(hero->Health(), purified) << "no more bites after the purge";
}

TEST_F(MobActionEffectsSceneTest, AWispCursesTheHeroWhoKillsIt) {
    HeroState* hero = Hero::Instance()->HeroState();
    const float before = hero->Health();
    HeroKills(Spawn(MobType::Wisp));
    Frames(1);
    // A quarter of a heart, kept to one decimal.
    EXPECT_NEAR(hero->Health(), before - 0.25f, 0.051f) << "the curse nibbles at a heart";
}

TEST_F(MobActionEffectsSceneTest, AFireFlyBurstsOverTheOtherMobsWhenItDies) {
    EnemyState& bystander = Spawn(MobType::GraySpider);
    const float full = bystander.Health();
    HeroKills(Spawn(MobType::FireFly));
    Frames(30);  // the burst lands a quarter of a second later
    EXPECT_FLOAT_EQ(bystander.Health(), full - 10);
}

}  // namespace
}  // namespace sg::authoring
