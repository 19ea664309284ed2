// The game scene's spawners with light mobs, plus the locations of a run: a forest and a
// swamp with a boss each, built in code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/LocationData.h"
#include "game/run/SpawnerFixture.h"
#include "game_scene/BossSpawner.h"
#include "game_scene/GameState.h"

namespace sg::test {

// Builds immutable location data and extends the spawner fixture with a boss spawner for world
// tests. The constructor attaches the boss spawner to an object in the inherited world and steps
// it once, so a test body starts after that step. Each spawned mob then passes through OnSpawned,
// which fills the shared boss list.
inline std::shared_ptr<const LocationData> MakeLocation(
    LocationType type, int target, std::vector<std::shared_ptr<BossEnemyData>> bosses,
    std::vector<EnemySpawnParameters> mobs = {}) {
    LocationDataContent c;
    c.locationType = type;
    c.locationTarget = target;
    c.bossEnemyDatas = std::move(bosses);
    c.enemySpawnParameters = std::move(mobs);
    c.anchoredPosition = {0, 120};
    c.sizeDelta = {1920, 1080};
    return std::make_shared<const LocationData>(std::move(c));
}

class WorldFixture : public SpawnerFixture {
protected:
    WorldFixture() {
        // Written before the spawner exists and the world steps, so the value is already in place
        // for both.
        preferences.SetInt(GameState::IS_FIRST_ENTER_THE_GAME_PREFS, 1);
        bossSpawner = &world.CreateObject("BossSpawner").AddComponent<BossSpawner>();
        bossSpawner->Construct(hero.get(), spawner);
        world.Step();
    }
    void OnSpawned(platform::SceneObject& mob) override {
        // The cast gives null for ordinary enemy data, so those mobs are left out.
        if (std::dynamic_pointer_cast<BossEnemyData>(mob.GetComponent<Enemy>()->EnemyData()))
            bosses.push_back(&mob);
    }
    std::shared_ptr<BossEnemyData> Boss(std::string name, int rebornTime = 3, int repeats = 1) {
        return std::make_shared<BossEnemyData>(MobContent(std::move(name), kEdges), rebornTime,
                                               repeats);
    }
    std::shared_ptr<OrdinaryEnemyData> Ordinary(std::string name) {
        return std::make_shared<OrdinaryEnemyData>(MobContent(std::move(name), kEdges));
    }

    BossSpawner* bossSpawner = nullptr;
    // Non-owning pointers, in spawn order; destroying a mob does not remove its entry.
    std::vector<platform::SceneObject*> bosses;
};

}  // namespace sg::test
