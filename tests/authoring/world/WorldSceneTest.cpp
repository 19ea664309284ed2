// The game scene's world as the program builds it: the forest's boss fight that opens the swamp,
// a run in the swamp, storms over the real scenery, and the explosion flash. Real content, a
// headless platform and the software renderer for the pictures.
//
// Set SG_SHOT_DIR to a folder to keep the frames these tests look at as PNG files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "authoring/SceneTestWorld.h"
#include "data/LocationData.h"
#include "game_scene/BossHealthBar.h"
#include "game_scene/BossSpawner.h"
#include "game_scene/EnemySpawner.h"
#include "game_scene/LocationService.h"
#include "game_scene/LocationViewer.h"
#include "game_scene/TimesOfDay.h"
#include "game_scene/VisualEffect.h"
#include "game_scene/Weather.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "services/Audio.h"
#include "services/LocationChoice.h"
#include "services/SceneType.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/EnemyState.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroState.h"

namespace sg::authoring {
namespace {

class WorldSceneTest : public test::SceneTestWorld {
protected:
    void SetUp() override {
        options.seed = 7;
        Start();
        Seconds(3);  // the hero is on and the first mobs are coming
        hero = Hero::Instance();
        ASSERT_NE(hero, nullptr);
        // Nobody plays: the hero must outlast the test.
        hero->HeroState()->SetDamageAbsorption(100);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    /// The next frame drawn for real; kept under SG_SHOT_DIR when that is set.
    platform::Image Shot(const std::string& name) {
        game->Render().SetDevice(shotDevice.get());
        game->GetWorld().Step(1.f / 60);
        game->Render().SetDevice(device.get());
        platform::Image image;
        image.width = 480;
        image.height = 270;
        EXPECT_TRUE(shotDevice->ReadPixels(image.rgba));
        if (const char* dir = std::getenv("SG_SHOT_DIR"))
            shotDevice->SavePng(std::string(dir) + "/" + name + ".png");
        return image;
    }
    /// Mean brightness of the rows [top, bottom) of the picture, 0 to 1.
    static float Brightness(const platform::Image& image, int top, int bottom) {
        double sum = 0;
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width; x += 2, ++n) {
                const platform::Color c = image.At(x, y);
                sum += (c.r + c.g + c.b) / 3;
            }
        return n ? static_cast<float>(sum / n) : 0.f;
    }
    template <class T>
    T* One() {
        auto all = game->GetWorld().FindComponents<T>(true);
        return all.empty() ? nullptr : all.front();
    }
    /// The forest boss beaten once and the swamp chosen, then a fresh run.
    void StartInSwamp() {
        auto* locations = One<LocationService>();
        ASSERT_NE(locations, nullptr);
        const auto forest = locations->GetBehaviour(LocationType::Location01_Forest);
        ASSERT_NE(forest, nullptr);
        forest->LocationData().BossEnemyDatas().front()->AddStatistics(1);
        LocationChoice::Choose(&game->Preferences(), LocationType::Location02_Swamp);
        game->GetWorld().LoadScene(static_cast<int>(SceneType::Game));
        Seconds(3);
        hero = Hero::Instance();
        ASSERT_NE(hero, nullptr);
        hero->HeroState()->SetDamageAbsorption(100);
    }
    bool ShowsText(const std::string& part) {
        for (auto* text : game->GetWorld().FindComponents<platform::Text>())
            if (text->GetText().find(part) != std::string::npos) return true;
        return false;
    }

    // Frames drawn for real; the fixture lets the game go before it.
    std::unique_ptr<platform::IRenderDevice> shotDevice =
        platform::CreateSoftwareRenderDevice(480, 270);
    Hero* hero = nullptr;
};

TEST_F(WorldSceneTest, BeatingTheForestBossOpensTheSwampAndTheRunStaysInTheForest) {
    auto* locations = One<LocationService>();
    auto* bosses = BossSpawner::Instance();
    auto* spawner = EnemySpawner::Instance();
    ASSERT_TRUE(locations && bosses && spawner);
    const LocationData& forest = locations->CurrentBehaviour()->LocationData();
    ASSERT_EQ(forest.LocationType(), LocationType::Location01_Forest);

    // The forest's target reached: its boss is announced and comes after its return time.
    bosses->OnCurrentLocationFinished(forest.BossEnemyDatas());
    platform::SceneObject* boss = nullptr;
    for (int i = 0; i < 60 * 60 && !boss; ++i) {
        Seconds(1.f / 60);
        for (auto* mob : spawner->SpawnedMobs())
            if (mob->Name().find("Boss") != std::string::npos) boss = mob;
    }
    ASSERT_NE(boss, nullptr);
    boss->GetComponent<UnitState>()->TakeDamage(9999, &hero->SceneObject(), std::nullopt, false);
    ASSERT_TRUE(bosses->IsBossHasDefeated());
    // The announcement slows the game while it plays; the run stays in the forest all the same.
    Seconds(12);
    EXPECT_EQ(locations->CurrentBehaviour()->LocationData().LocationType(),
              LocationType::Location01_Forest);
    EXPECT_TRUE(LocationChoice::IsOpen(LocationType::Location02_Swamp))
        << "the boss's kill is recorded: the menu offers the swamp";
}

TEST_F(WorldSceneTest, ARunInTheChosenSwampHasItsSceneryMusicAndMobs) {
    StartInSwamp();
    auto* locations = One<LocationService>();
    auto* bosses = BossSpawner::Instance();
    auto* spawner = EnemySpawner::Instance();
    ASSERT_TRUE(locations && bosses && spawner);
    ASSERT_EQ(locations->CurrentBehaviour()->LocationData().LocationType(),
              LocationType::Location02_Swamp);
    platform::SpriteRenderer* background = One<LocationViewer>()->Image();
    ASSERT_NE(background->GetSprite(), nullptr);
    EXPECT_EQ(background->GetSprite()->Name(), "world/swamp_day");
    auto* music = Audio::Instance()->BGMusicAudioSource();
    ASSERT_NE(music->Clip(), nullptr);
    EXPECT_EQ(music->Clip()->Name(), "SwampMusic");
    EXPECT_TRUE(music->IsPlaying());
    bool swampMonster = false;
    for (const auto& entry : spawner->EnemySpawnParameters())
        swampMonster |= entry.mobsAsset->MobType() == MobType::SwampMonster;
    EXPECT_TRUE(swampMonster) << "the swamp's own mobs come";
    EXPECT_FALSE(bosses->IsBossHasDefeated()) << "the swamp's boss is still to come";
    Shot("swamp");
}

TEST_F(WorldSceneTest, AStormDarkensTheSkyWithCloudsAndFlashesWithLightning) {
    const platform::Image before = Shot("before_storm");
    auto* weather = One<Weather>();
    ASSERT_NE(weather, nullptr);
    EnemySpawner::Instance()->ExtraSpawnerActivated.Raise();
    Seconds(Weather::STORM_SKY_FADE_SECONDS + 0.5f);
    ASSERT_TRUE(weather->IsStormActive());
    const platform::Image storm = Shot("storm");
    EXPECT_LT(Brightness(storm, 0, 60), Brightness(before, 0, 60) * 0.75f)
        << "clouds over the top of the sky";
    EXPECT_LT(Brightness(storm, 60, 270), Brightness(before, 60, 270) * 0.9f)
        << "the whole scene dims";

    // A lightning: the thunderclouds clear for a moment and the bolt strikes.
    auto* bolt =
        game->GetWorld().FindObject("LightningBolt")->GetComponent<platform::SpriteRenderer>();
    EXPECT_FLOAT_EQ(bolt->GetColor().a, 0.f) << "no bolt between lightnings";
    platform::SpriteRenderer* thunderclouds = weather->ThundercloudsLightingImage();
    for (int frame = 0; frame < 8 * 60 && thunderclouds->GetColor().a > 0.01f; ++frame)
        Seconds(1.f / 60);
    ASSERT_LE(thunderclouds->GetColor().a, 0.01f);
    const platform::Image flash = Shot("lightning");
    EXPECT_GT(bolt->GetColor().a, 0.8f);
    EXPECT_GT(Brightness(flash, 60, 270), Brightness(storm, 60, 270) * 1.1f);

    Seconds(weather->GetSettings().stormDuration + Weather::STORM_SKY_FADE_SECONDS);
    EXPECT_FALSE(weather->IsStormActive());
    Shot("after_storm");
    // The sky clears: every storm picture has faded out. (Its brightness is no measure by then:
    // the day has moved on towards evening, and a blow on the hero may be washing the screen.)
    EXPECT_LE(thunderclouds->GetColor().a, 0.01f);
    platform::SceneObject* sky = game->GetWorld().FindObject("StormSky");
    ASSERT_NE(sky, nullptr);
    const auto pictures = sky->GetComponentsInChildren<platform::SpriteRenderer>();
    EXPECT_GE(pictures.size(), 2u);
    for (const platform::SpriteRenderer* picture : pictures)
        EXPECT_LE(picture->GetColor().a, 0.01f) << picture->Object().Name();
}

TEST_F(WorldSceneTest, NightBringsItsDarkBlueSkyAndTheMoonOverTheForest) {
    // Between the hearts, the big mushroom and the score panel: open sky.
    auto skyColour = [](const platform::Image& image) {
        platform::Color sum{0, 0, 0, 0};
        int n = 0;
        for (int y = 4; y < 18; ++y)
            for (int x = 140; x < 185; ++x, ++n) {
                const platform::Color c = image.At(x, y);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 0};
            }
        return platform::Color{sum.r / n, sum.g / n, sum.b / n, 1};
    };
    const platform::Color day = skyColour(Shot("day"));
    auto* times = One<TimesOfDay>();
    ASSERT_NE(times, nullptr);
    times->SetTimesOfDay(TimesOfDay::TimesOfDayType::Night);
    Seconds(times->GetSettings().switchSpeed + 0.5f);
    const platform::Image nightShot = Shot("night");
    const platform::Color night = skyColour(nightShot);
    EXPECT_GT(day.r + day.g + day.b, 1.4f)
        << "a bright day sky first: " << day.r << " " << day.g << " " << day.b;
    EXPECT_LT(night.r + night.g + night.b, 0.75f) << "the night sky is dark";
    EXPECT_GT(night.b, night.r + 0.05f) << "and blue";
    EXPECT_GT(night.b, night.g);

    // The moon stands in the sky, drawn over it.
    auto* moon = game->GetWorld().FindObject("Moon");
    ASSERT_NE(moon, nullptr);
    auto* camera = platform::Camera::Main(game->GetWorld());
    ASSERT_NE(camera, nullptr);
    const platform::Vec2 at = camera->WorldToScreenPoint(moon->GetTransform().Position());
    const float scale = 480.f / game->Render().ScreenSize().x;
    const int x = static_cast<int>(at.x * scale), y = static_cast<int>(at.y * scale);
    ASSERT_TRUE(x >= 0 && x < 480 && y >= 0 && y < 270) << x << "," << y;
    float brightest = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const platform::Color c =
                nightShot.At(std::clamp(x + dx, 0, 479), std::clamp(y + dy, 0, 269));
            brightest = std::max(brightest, c.r + c.g + c.b);
        }
    EXPECT_GT(brightest, 1.6f) << "a pale moon at " << x << "," << y << ": " << brightest;
}

TEST_F(WorldSceneTest, TheBossHasItsOwnHealthBarThatFollowsItsHealth) {
    auto* bar = One<BossHealthBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsShown()) << "no boss, no bar";
    auto* locations = One<LocationService>();
    ASSERT_NE(locations, nullptr);
    const auto forest = locations->GetBehaviour(LocationType::Location01_Forest);
    Enemy* boss =
        EnemySpawner::Instance()->SpawnEnemy(forest->LocationData().BossEnemyDatas().front());
    ASSERT_NE(boss, nullptr);
    Frames(1);
    ASSERT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->Boss(), boss->EnemyState());
    EXPECT_TRUE(ShowsText("Forest Boss")) << "the bar names the boss";
    EXPECT_FLOAT_EQ(bar->ShownFill(), 1.f);

    UnitState* state = boss->EnemyState();
    const float top = state->Stats().maxHealth;
    state->TakeDamage(top * 0.4f, &hero->SceneObject(), std::nullopt, false);
    Frames(2);
    EXPECT_GT(bar->ShownFill(), 0.6f) << "it eases down, no jump";
    Seconds(1);
    EXPECT_NEAR(bar->ShownFill(), 0.6f, 0.01f);
    Shot("boss_bar");

    state->TakeDamage(top, &hero->SceneObject(), std::nullopt, false);
    Frames(2);
    EXPECT_FALSE(bar->IsShown()) << "a beaten boss takes its bar away";
}

TEST_F(WorldSceneTest, AMobExplosionFlashesTheScene) {
    auto* effects = VisualEffect::Instance();
    ASSERT_NE(effects, nullptr);
    auto* flash =
        game->GetWorld().FindObject("FlashLighting")->GetComponent<platform::SpriteRenderer>();
    ASSERT_FLOAT_EQ(flash->GetColor().a, 0.f);
    effects->InstantiateEffect({0, 0, 0}, EffectType::MobExplosion);
    Seconds(0.25f);
    EXPECT_GT(flash->GetColor().a, 0.1f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(flash->GetColor().a, 0.f);
}

}  // namespace
}  // namespace sg::authoring
