// The bomb against the real spawner's mobs: who it spares, when it lands, whose kills they are.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GameSceneEvents.h"
#include "game/run/SpawnerFixture.h"
#include "items/BombItem.h"
#include "platform/render/SpriteRenderer.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/EnemyState.h"
#include "units/enemy/IEnemyKiller.h"

namespace sg::test {
namespace {

class BombTest : public SpawnerFixture {
protected:
    BombTest() {
        GlobalEventService::AddListener<EnemyKilledEvent>(this, &BombTest::OnKilled);
        world.Step();
    }
    ~BombTest() override {
        GlobalEventService::RemoveListener<EnemyKilledEvent>(this, &BombTest::OnKilled);
    }

    void OnKilled(EnemyKilledEvent& e) {
        platform::SceneObject* killer = e.EnemyKillerObject.Get();
        killers.push_back(killer);
    }
    void Spawn(std::string name, bool dontExplode = false, bool useful = false) {
        EnemyDataContent c = MobContent(name, kEdges);
        c.isDontExplode = dontExplode;
        c.isUseful = useful;
        spawner->SpawnMob(std::make_shared<OrdinaryEnemyData>(c))->SetName(std::move(name));
    }
    std::set<std::string> Living() const {
        std::set<std::string> out;
        for (auto* mob : spawner->SpawnedMobs()) out.insert(mob->Name());
        return out;
    }

    std::vector<platform::SceneObject*> killers;
};

TEST_F(BombTest, BlowsUpEveryMobButTheUsefulOnesAQuarterSecondAfterLanding) {
    Spawn("Plain");
    Spawn("Armoured", /*dontExplode=*/true);
    Spawn("Helper", false, /*useful=*/true);
    auto& bomb =
        world.Instantiate(platform::ObjectTemplate("BombItem", [](platform::SceneObject& root) {
            auto& picture = root.AddComponent<platform::SpriteRenderer>();
            auto& item = root.AddComponent<BombItem>();
            item.SetImage(&picture);
            Item::Settings s;
            s.throwDuration = 0.5f;
            s.throwYPosition = 3;
            item.Setup(s);
        }));
    platform::Ref<platform::SceneObject> bombRef(bomb);

    RunFrames(40);  // the throw (0.5 s) is over, the fuse (0.25 s) not yet
    ASSERT_TRUE(bomb.GetComponent<BombItem>()->IsActivated());
    EXPECT_EQ(Living().size(), 3u);
    RunFrames(12);
    EXPECT_EQ(Living(), (std::set<std::string>{"Helper"}));

    // Both kills are the bomb's: a killer item, not the hero, so no reward reaches the hero.
    ASSERT_EQ(killers.size(), 2u);
    for (auto* killer : killers) {
        EXPECT_EQ(killer, bombRef.Get());
        EXPECT_NE(killer->GetComponent<IEnemyKiller>(), nullptr);
        EXPECT_NE(killer, heroObject);
    }
}

}  // namespace
}  // namespace sg::test
