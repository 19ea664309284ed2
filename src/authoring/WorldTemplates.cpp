// The game scene's world objects: locations, sky, light, weather and the tombstone.
#include "authoring/WorldTemplates.h"

#include <algorithm>
#include <cmath>

#include "data/LocationData.h"
#include "game_scene/LightningBolt.h"
#include "game_scene/LocationService.h"
#include "game_scene/LocationViewer.h"
#include "game_scene/Tombstone.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ViewFill.h"
#include "platform/render/ViewFollow.h"

namespace sg::authoring {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::SpriteRenderer;
using platform::Vec2;

constexpr float kScreenHeight = platform::Camera::kDefaultOrthographicSize * 2;
constexpr float kScreenWidth = kScreenHeight * platform::RenderSystem::kReferenceAspect;
constexpr Vec2 kScreen{kScreenWidth, kScreenHeight};
/// The 16:9 screen as a world rect: what the weather is laid out for.
constexpr platform::Rect kScreenRect{-kScreenWidth / 2, -kScreenHeight / 2, kScreenWidth,
                                     kScreenHeight};
/// The skies reach this far above the 16:9 screen (their pictures' upper part), for the taller
/// view of a portrait screen.
constexpr float kSkyAbove = 8;
/// How far a location's own sky goes on above the 16:9 screen before the game's sky takes over.
constexpr float kLocationSkyAbove = 3;

// The sun and moon hang on a pivot below the screen. Turned +60 degrees (day) the sun stands
// at the top and the moon is below the ground; turned -60 (night) the other way round.
constexpr platform::Vec3 kSunAndMoonPivot{0, -9, 0};
// Measured from the pivot. At the top of its arc a body sits at y = -9 + 12.5 = 3.5, and at 60
// degrees to either side it is at -9 + 6.25 = -2.75 before the pivot turns.
constexpr float kSunAndMoonRadius = 12.5f;
constexpr float kSunAndMoonTurn = 60;

// Base of the pictures here: makes a new object under `parent` and returns its renderer by
// reference. The object belongs to the world, so callers reach it through Object() to place or
// hide it.
SpriteRenderer& Picture(platform::World& world, SceneObject* parent, std::string name,
                        std::string_view sprite, int order, Color color = Color::White()) {
    auto& renderer = world.CreateObject(std::move(name), parent).AddComponent<SpriteRenderer>();
    renderer.SetSpriteName(sprite);
    renderer.SetSortingOrder(order);
    renderer.SetColor(color);
    return renderer;
}

/// A picture of the 16:9 screen's size. On other screens: a sky widens with the view and keeps
/// its height (the scenery covers what lies below it), a drawn location continues in mirror
/// copies at its sides.
enum class ScreenFit { Sky, Scenery, Wash };

SpriteRenderer& ScreenPicture(platform::World& world, SceneObject* parent, std::string name,
                              std::string_view sprite, int order, Color color, ScreenFit fit) {
    SpriteRenderer& renderer = Picture(world, parent, std::move(name), sprite, order, color);
    renderer.SetSizeOverride(kScreen);
    auto& fill = renderer.Object().AddComponent<platform::ViewFill>();
    switch (fit) {
        case ScreenFit::Sky:
            fill.SetEdges(platform::ViewFill::kSides);
            break;
        case ScreenFit::Scenery:
            fill.SetMirroredSides(true);
            break;
        case ScreenFit::Wash:
            fill.SetEdges(platform::ViewFill::kAll);
            break;
    }
    return renderer;
}

/// A wash over everything in the world, whatever the screen's shape.
SpriteRenderer& OverlayPicture(platform::World& world, SceneObject* parent, std::string name,
                               int order, Color color) {
    SpriteRenderer& renderer = ScreenPicture(world, parent, std::move(name), SCREEN_FILL_SPRITE,
                                             order, color, ScreenFit::Wash);
    renderer.SetSortingLayer(WorldSorting::OVERLAY_LAYER);
    return renderer;
}

// The storm's clouds hang along the top of the screen, a little apart, big and small. The band
// repeats every kCloudRepeat units, far enough out for the widest screens (21:9 and beyond).
struct StormCloud {
    float x, y, scale;
    bool flip;
};
constexpr StormCloud kStormClouds[] = {{-7.6f, 4.7f, 1.1f, false}, {-2.8f, 5.0f, 0.9f, true},
                                       {1.9f, 4.6f, 1.15f, false}, {6.9f, 4.9f, 1.0f, true},
                                       {-5.0f, 5.5f, 0.8f, true},  {4.6f, 5.6f, 0.85f, false}};
constexpr float kCloudRepeat = 19.2f;
constexpr int kCloudRepeats = 1;  // copies of the band on either side of the middle one
constexpr float kStormWashOpacity = 0.15f;
/// Where a bolt may strike; it hangs from the clouds (its pivot is its top) down behind the
/// ground, so it strikes the horizon behind the hero and the mobs.
constexpr float kBoltReach = 8.f;
// Within the clouds' own range of heights (4.6 to 5.6), so the bolt's upper end starts among them.
constexpr float kBoltTopY = 4.7f;

// An empty lookup gives a null clip; calling an empty std::function would throw instead.
platform::AudioClipPtr ClipOf(const WorldClipLookup& clips, std::string_view name) {
    return clips ? clips(name) : nullptr;
}

// Playing on awake is switched off so that the sound waits for the component that is handed this
// source.
platform::AudioSource& Source(platform::World& world, SceneObject* parent, std::string name) {
    auto& source =
        world.CreateObject(std::move(name), parent).AddComponent<platform::AudioSource>();
    source.SetPlayOnAwake(false);
    return source;
}

}  // namespace

LocationService& BuildLocationService(platform::World& world, SceneObject* parent,
                                      std::vector<std::shared_ptr<const LocationData>> locations,
                                      IHero* hero, EnemySpawner* enemySpawner,
                                      BossSpawner* bossSpawner) {
    auto& service = world.CreateObject("LocationService", parent).AddComponent<LocationService>();
    service.Construct(nullptr, hero);
    service.SetLocationSettings(std::move(locations));
    if (enemySpawner || bossSpawner) service.ConnectSpawners(enemySpawner, bossSpawner);
    return service;
}

LocationViewer& BuildLocationBackground(platform::World& world, SceneObject* parent) {
    auto& holder = world.CreateObject("LocationBackground", parent);
    auto& picture = ScreenPicture(world, &holder, "LocationPicture", "backgrounds/forest_day",
                                  WorldSorting::BACKGROUND, Color::White(), ScreenFit::Scenery);
    picture.Object().SetActive(false);
    // Above the 16:9 screen a location with a sky of its own goes on into the game's sky.
    auto& above = ScreenPicture(world, &holder, "LocationSkyAbove", "world/swamp_sky_above",
                                WorldSorting::BACKGROUND, Color::White(), ScreenFit::Sky);
    above.SetSizeOverride(Vec2{kScreenWidth, kLocationSkyAbove});
    above.Object().GetTransform().SetLocalPosition({0, (kScreenHeight + kLocationSkyAbove) / 2, 0});
    above.Object().SetActive(false);
    auto& viewer = holder.AddComponent<LocationViewer>();
    viewer.SetLocationSprite(LocationType::Location01_Forest, "backgrounds/forest_day");
    viewer.SetLocationSprite(LocationType::Location02_Swamp, "world/swamp_day");
    viewer.SetSkyAbove(&above);
    viewer.SetLocationSkyAbove(LocationType::Location02_Swamp, "world/swamp_sky_above");
    return viewer;
}

Lighting& BuildLighting(platform::World& world, SceneObject* parent) {
    auto& object = world.CreateObject("Lighting", parent);
    auto& wash = OverlayPicture(world, &object, "GeneralLighting", WorldSorting::GENERAL_LIGHTING,
                                Color::Hex(0x0b1640));
    auto& flash = OverlayPicture(world, &object, "FlashLighting", WorldSorting::FLASH_LIGHTING,
                                 Color::Hex(0xfff6dc));
    flash.SetColor({flash.GetColor().r, flash.GetColor().g, flash.GetColor().b, 0});
    auto& lighting = object.AddComponent<Lighting>();
    lighting.SetGeneralLightingImage(&wash);
    lighting.SetFlashLightingImage(&flash);
    return lighting;
}

TimesOfDay& BuildTimesOfDay(platform::World& world, SceneObject* parent, Lighting& lighting,
                            const WorldClipLookup& clips, const TimesOfDay::Settings& settings) {
    auto& object = world.CreateObject("TimesOfDay", parent);
    // TimesOfDay plays its ambience through the audio source on its own object.
    auto& ambience = object.AddComponent<platform::AudioSource>();
    ambience.SetPlayOnAwake(false);

    auto& daySky = ScreenPicture(world, &object, "DaySky", "world/day_sky", WorldSorting::DAY_SKY,
                                 Color::White(), ScreenFit::Sky);
    auto& nightSky = ScreenPicture(world, &object, "NightSky", "world/night_sky",
                                   WorldSorting::NIGHT_SKY, {1, 1, 1, 0}, ScreenFit::Sky);
    // The skies' pictures go on above the 16:9 screen; their lower part is the screen's.
    for (SpriteRenderer* sky : {&daySky, &nightSky}) {
        sky->SetSizeOverride(Vec2{kScreenWidth, kScreenHeight + kSkyAbove});
        sky->Object().GetTransform().SetLocalPosition({0, kSkyAbove / 2, 0});
    }

    auto& pivot = world.CreateObject("SunAndMoon", &object);
    pivot.GetTransform().SetLocalPosition(kSunAndMoonPivot);
    auto place = [&](const char* name, const char* sprite, float degrees) {
        SpriteRenderer& body = Picture(world, &pivot, name, sprite, WorldSorting::SUN_AND_MOON);
        const float radians = degrees * 3.14159265f / 180.f;
        body.Object().GetTransform().SetLocalPosition(
            {kSunAndMoonRadius * std::cos(radians), kSunAndMoonRadius * std::sin(radians), 0});
    };
    place("Sun", "world/sun", 90 - kSunAndMoonTurn);
    place("Moon", "world/moon", 90 + kSunAndMoonTurn);

    auto& times = object.AddComponent<TimesOfDay>();
    TimesOfDay::Settings s = settings;
    s.sunAndMoonZRotationValue = kSunAndMoonTurn;
    times.SetSettings(s);
    times.SetLighting(&lighting);
    times.SetBackgroundClips(ClipOf(clips, "ForestAmbience"), ClipOf(clips, "NightAmbience"));
    times.SetSunAndMoonObject(&pivot);
    times.SetSkyImages(&daySky, &nightSky);
    return times;
}

platform::ObjectTemplate RainTemplate() {
    return platform::ObjectTemplate("Rain", [](SceneObject& root) {
        root.GetTransform().SetLocalPosition({0, kScreenHeight / 2 + 0.5f, 0});
        platform::ParticleSettings s;
        s.looping = true;
        s.playOnAwake = false;
        s.duration = 1;
        s.emissionRate = 140;
        s.lifetime = {1.0f, 1.3f};
        s.speed = {11, 14};
        s.direction = -100;  // down and a little to the left: the wind
        s.spread = 4;
        s.emitterSize = {kScreenWidth + 4, 0.2f};
        s.startColor = {0.75f, 0.85f, 1.f, 0.75f};
        s.endColor = {0.75f, 0.85f, 1.f, 0.45f};
        s.startSize = 0.42f;
        s.endSize = 0.42f;
        s.maxParticles = 260;
        s.sortingLayer = WorldSorting::OVERLAY_LAYER;
        s.sortingOrder = WorldSorting::RAIN;
        if (auto* render = root.GetWorld().FindSystem<platform::RenderSystem>())
            s.sprite = render->Sprites().Get("world/rain_drop");
        root.AddComponent<platform::ParticleSystem>(s);
        // Laid out for the 16:9 screen; falls over the whole view on any other shape.
        root.AddComponent<platform::ViewEmitter>(kScreenRect);
    });
}

Weather& BuildWeather(platform::World& world, SceneObject* parent, const WorldClipLookup& clips,
                      EnemySpawner* enemySpawner, const Weather::Settings& settings) {
    auto& object = world.CreateObject("Weather", parent);
    auto& rain = Source(world, &object, "RainAudio");
    auto& storm = Source(world, &object, "StormAudio");
    auto& content = world.CreateObject("WeatherContent", &object);
    // Dark at the storm's LIGHTNING_VALUE; each lightning clears it for a moment.
    Color dark = Color::Hex(0x0e1322);
    dark.a = 0;
    auto& clouds =
        OverlayPicture(world, &object, "Thunderclouds", WorldSorting::THUNDERCLOUDS, dark);
    auto& weather = object.AddComponent<Weather>();

    auto& sky = world.CreateObject("StormSky", &object);
    weather.AddStormSkyPicture(
        &OverlayPicture(world, &sky, "StormWash", WorldSorting::STORM_WASH, Color::Hex(0x1c2233)),
        kStormWashOpacity);
    for (int repeat = -kCloudRepeats; repeat <= kCloudRepeats; ++repeat)
        for (const StormCloud& c : kStormClouds) {
            SpriteRenderer& cloud =
                Picture(world, &sky, "StormCloud", "world/storm_cloud", WorldSorting::STORM_CLOUDS);
            cloud.Object().GetTransform().SetLocalPosition(
                {c.x + static_cast<float>(repeat) * kCloudRepeat, c.y, 0});
            cloud.Object().GetTransform().SetLocalScale({c.scale, c.scale, 1});
            // Every other band mirrored, so the repeat does not show.
            cloud.SetFlipX(c.flip != (repeat % 2 != 0));
            weather.AddStormSkyPicture(&cloud, 1.f);
        }
    SpriteRenderer& bolt = Picture(world, &sky, "LightningBolt", "world/lightning",
                                   WorldSorting::LIGHTNING_BOLT, {1, 1, 1, 0});
    bolt.Object().GetTransform().SetLocalPosition({0, kBoltTopY, 0});
    sky.AddComponent<LightningBolt>().Set(&weather, &bolt, kBoltReach);
    // On a taller view the clouds stay along its top, and the bolt still strikes the horizon.
    sky.AddComponent<platform::ViewTopFollow>(kScreenHeight / 2).AddHanging(bolt);
    weather.SetSettings(settings);
    weather.SetAudioSources(&rain, &storm);
    weather.SetClips(ClipOf(clips, "Rain"), ClipOf(clips, "Thunder"));
    weather.SetWeatherContent(&content);
    weather.SetRainTemplate(RainTemplate());
    weather.SetThundercloudsLightingImage(&clouds);
    if (enemySpawner) weather.SetEnemySpawner(enemySpawner);
    return weather;
}

Tombstone& BuildTombstone(platform::World& world, SceneObject* parent, IHero* hero,
                          const WorldClipLookup& clips, platform::AudioMixerGroup* group) {
    auto& object = world.CreateObject("Tombstone", parent);
    Picture(world, &object, "TombstonePicture", "world/tombstone", WorldSorting::TOMBSTONE);
    auto& dust = world.CreateObject("FallEffects", &object);
    platform::ParticleSettings s;
    s.looping = false;
    s.duration = 0.6f;
    s.emissionRate = 0;
    s.bursts = {{0, 26}};
    s.lifetime = {0.5f, 0.9f};
    s.speed = {1.2f, 2.6f};
    s.direction = 90;
    s.spread = 160;
    s.emitterSize = {2.2f, 0.1f};
    s.gravity = {0, -3};
    s.startColor = Color::Hex(0x8a7a66);
    s.endColor = {0.54f, 0.48f, 0.4f, 0};
    s.startSize = 0.22f;
    s.endSize = 0.45f;
    s.sortingOrder = WorldSorting::TOMBSTONE + 1;
    dust.AddComponent<platform::ParticleSystem>(s);

    auto& tombstone = object.AddComponent<Tombstone>();
    tombstone.Construct(hero);
    tombstone.SetFallEffectsObject(&dust);
    tombstone.SetFallAudioClip(ClipOf(clips, "TombstoneFall"));
    tombstone.SetAudioOutputMixerGroup(group);
    return tombstone;
}

}  // namespace sg::authoring
