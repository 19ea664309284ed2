// The run's world on screens of every shape: a tall phone held upright, a taller one, a wide
// monitor and the 16:9 screen the world is drawn for. The hero stands where the paths round him
// read, drawn scenery covers the whole view (no plain band below the clearing), and the storm's
// clouds and the rain cover the view as they cover 16:9.
//
// Set SG_SHOT_DIR to a folder to keep the frames these tests look at as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "authoring/SceneTestWorld.h"
#include "data/LocationData.h"
#include "game_scene/EnemySpawner.h"
#include "game_scene/LocationService.h"
#include "game_scene/LocationViewer.h"
#include "game_scene/Weather.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "services/LocationChoice.h"
#include "services/SceneType.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroState.h"

namespace sg::authoring {
namespace {

struct Shape {
    int width, height;
};

class ScreenShapeTest : public test::SceneTestWorld, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        device = platform::CreateNullRenderDevice(GetParam().width, GetParam().height);
        shotDevice =
            platform::CreateSoftwareRenderDevice(GetParam().width / 2, GetParam().height / 2);
        options.seed = 5;
        Start();
        Frames(120);
        ASSERT_NE(Hero::Instance(), nullptr);
        Hero::Instance()->HeroState()->SetDamageAbsorption(100);
        camera = platform::Camera::Main(game->GetWorld());
        ASSERT_NE(camera, nullptr);
        view = camera->VisibleRect();
    }
    std::string Name() const {
        return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    }
    /// The next frame drawn for real, without the run's controls over it.
    platform::Image WorldShot(const std::string& name) {
        std::vector<platform::SceneObject*> hidden;
        for (auto* canvas : game->GetWorld().FindComponents<platform::Canvas>())
            if (canvas->Object().ActiveSelf()) {
                canvas->Object().SetActive(false);
                hidden.push_back(&canvas->Object());
            }
        game->Render().SetDevice(shotDevice.get());
        game->GetWorld().Step(1.f / 60);
        game->Render().SetDevice(device.get());
        for (auto* object : hidden) object->SetActive(true);
        platform::Image image;
        image.width = GetParam().width / 2;
        image.height = GetParam().height / 2;
        EXPECT_TRUE(shotDevice->ReadPixels(image.rgba));
        if (const char* dir = std::getenv("SG_SHOT_DIR"))
            shotDevice->SavePng(std::string(dir) + "/" + name + "_" + Name() + ".png");
        return image;
    }
    platform::Rect Covered(const char* object) {
        platform::SceneObject* found = game->GetWorld().FindObject(object);
        EXPECT_NE(found, nullptr) << object;
        auto* picture = found ? found->GetComponent<platform::SpriteRenderer>() : nullptr;
        if (!picture || !picture->GetSprite()) return {};
        const platform::Vec2 size = picture->SizeOverride().value_or(picture->WorldSize());
        const platform::Vec3 at = found->GetTransform().Position();
        const platform::Vec2 pivot = picture->GetSprite()->Pivot();
        return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    std::unique_ptr<platform::IRenderDevice> shotDevice;
    platform::Camera* camera = nullptr;
    platform::Rect view{};
};

TEST_P(ScreenShapeTest, TheHeroStandsWhereHisPathsReadAndDrawnSceneryFillsTheView) {
    const platform::Vec2 hero =
        camera->WorldToViewportPoint(Hero::Instance()->Object().GetTransform().Position());
    EXPECT_GT(hero.x, 0.45f);
    EXPECT_LT(hero.x, 0.55f);
    if (GetParam().height > GetParam().width) {
        // On a portrait screen a little above the middle: the sky and the insects coming from
        // the top corners above him, the side paths at his height, the controls below.
        EXPECT_GT(hero.y, 0.45f) << "not pushed up into the top third";
        EXPECT_LT(hero.y, 0.65f);
    }

    // The skies reach the top of the view, the drawn meadow its bottom.
    const float top = view.y + view.h, bottom = view.y;
    for (const char* sky : {"DaySky", "NightSky"}) {
        const platform::Rect r = Covered(sky);
        EXPECT_GE(r.y + r.h, top) << sky;
    }
    const platform::Rect meadow = Covered("Meadow");
    EXPECT_LE(meadow.y, bottom) << "the meadow picture reaches the bottom of the view";

    // And what it draws there is scenery, not a plain band: every band of rows from the hero's
    // feet down holds grass, flowers and stones of many shades.
    const platform::Image image = WorldShot("world");
    const int feet = static_cast<int>((1 - hero.y) * static_cast<float>(image.height));
    for (int y0 = feet + 20; y0 + 24 <= image.height; y0 += 24) {
        std::set<int> shades;
        for (int y = y0; y < y0 + 24; ++y)
            for (int x = 0; x < image.width; ++x) {
                const platform::Color c = image.At(x, y);
                shades.insert((static_cast<int>(c.r * 15) << 8) |
                              (static_cast<int>(c.g * 15) << 4) | static_cast<int>(c.b * 15));
            }
        EXPECT_GE(shades.size(), 6u)
            << "rows " << y0 << " to " << y0 + 24 << " of " << image.height << " look plain";
    }
}

TEST_P(ScreenShapeTest, StormCloudsLineTheTopOfTheViewAndRainFallsOverAllOfIt) {
    EnemySpawner::Instance()->ExtraSpawnerActivated.Raise();
    auto* weather = game->GetWorld().FindComponents<Weather>(true).front();
    platform::ParticleSystem* rain = nullptr;
    for (int frame = 0; frame < 12 * 60 && !rain; ++frame) {
        Frames(1);
        for (auto* particles : game->GetWorld().FindComponents<platform::ParticleSystem>())
            if (particles->Object().Name().find("Rain") != std::string::npos &&
                particles->IsEmitting())
                rain = particles;
    }
    ASSERT_NE(rain, nullptr) << "it rains after the storm";
    ASSERT_TRUE(weather->IsStormActive());

    // Clouds along the whole top edge of the view.
    platform::SceneObject* sky = game->GetWorld().FindObject("StormSky");
    ASSERT_NE(sky, nullptr);
    for (float x = view.x + 0.2f; x < view.x + view.w; x += 0.5f) {
        bool clouded = false;
        for (auto* cloud : sky->GetComponentsInChildren<platform::SpriteRenderer>()) {
            if (cloud->Object().Name() != "StormCloud") continue;
            const platform::Vec3 at = cloud->Object().GetTransform().Position();
            const platform::Vec2 half =
                cloud->WorldSize() * 0.5f * cloud->Object().GetTransform().LossyScale().x;
            clouded |= x > at.x - half.x && x < at.x + half.x &&
                       view.y + view.h - 0.3f > at.y - half.y &&
                       view.y + view.h - 0.3f < at.y + half.y;
        }
        EXPECT_TRUE(clouded) << "no cloud over x = " << x << " at the top of the view";
    }
    // The bolt still reaches down behind the ground, as low as on 16:9.
    auto* bolt =
        game->GetWorld().FindObject("LightningBolt")->GetComponent<platform::SpriteRenderer>();
    const platform::Vec2 boltSize = bolt->SizeOverride().value_or(bolt->WorldSize());
    EXPECT_NEAR(bolt->Object().GetTransform().Position().y - boltSize.y, 4.7f - 7.2f, 0.05f);

    // Rain over every part of the view: each of a 4 x 4 grid of cells gets drops.
    Seconds(3);
    bool cells[4][4] = {};
    for (const auto& drop : rain->Particles()) {
        const platform::Vec2 at = rain->WorldPosition(drop);
        const int cx = static_cast<int>((at.x - view.x) / view.w * 4);
        const int cy = static_cast<int>((at.y - view.y) / view.h * 4);
        if (cx >= 0 && cx < 4 && cy >= 0 && cy < 4) cells[cy][cx] = true;
    }
    for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 4; ++cx)
            EXPECT_TRUE(cells[cy][cx]) << "no rain in the view's cell " << cx << ", " << cy;
    WorldShot("rain");
}

TEST_P(ScreenShapeTest, TheSwampsHazySkyGoesOnAboveItWhereTheForestLeavesTheGamesSky) {
    auto* viewer = game->GetWorld().FindComponents<LocationViewer>(true).front();
    ASSERT_NE(viewer->SkyAbove(), nullptr);
    EXPECT_FALSE(viewer->SkyAbove()->Object().ActiveInHierarchy()) << "the forest has none";

    auto* locations = game->GetWorld().FindComponents<LocationService>(true).front();
    locations->GetBehaviour(LocationType::Location01_Forest)
        ->LocationData()
        .BossEnemyDatas()
        .front()
        ->AddStatistics(1);
    LocationChoice::Choose(&game->Preferences(), LocationType::Location02_Swamp);
    game->GetWorld().LoadScene(static_cast<int>(SceneType::Game));
    Seconds(3);
    viewer = game->GetWorld().FindComponents<LocationViewer>(true).front();
    platform::SpriteRenderer* above = viewer->SkyAbove();
    ASSERT_NE(above, nullptr);
    ASSERT_TRUE(above->Object().ActiveInHierarchy());
    const platform::Rect sky = Covered("LocationSkyAbove");
    const platform::Rect swamp = Covered("LocationPicture");
    EXPECT_NEAR(sky.y, swamp.y + swamp.h, 0.05f) << "it starts where the swamp's picture ends";
    EXPECT_LE(sky.x, view.x);
    EXPECT_GE(sky.x + sky.w, view.x + view.w) << "across the whole view";
    WorldShot("swamp");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeTest,
                         ::testing::Values(Shape{720, 1280}, Shape{1080, 2340}, Shape{2560, 1080},
                                           Shape{1920, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sg::authoring
