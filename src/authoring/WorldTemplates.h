// Builders for the game scene's world: locations and their background, sky with sun and moon,
// light, weather and the tombstone, made from the world sprites and sound recipes.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/LocationType.h"
#include "game_scene/Lighting.h"
#include "game_scene/TimesOfDay.h"
#include "game_scene/Weather.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/ObjectTemplate.h"

namespace sg::platform {
class AudioMixerGroup;
class SceneObject;
class SpriteRenderer;
class World;
}  // namespace sg::platform

namespace sg {
class BossSpawner;
class EnemySpawner;
class IHero;
class LocationData;
class LocationService;
class LocationViewer;
class Tombstone;
}  // namespace sg

namespace sg::authoring {

/// Turns a recipe name ("Rain", "Thunder", ...) into a clip; may return nullptr.
using WorldClipLookup = std::function<platform::AudioClipPtr(std::string_view name)>;

/// Sorting orders of the world pictures, back to front. The location background sits at -100
/// (as the game scene's backdrop does): the sky, sun and moon show through where it is clear.
/// Rain and the light washes lie on OVERLAY_LAYER, above the hero, the mobs and their effects,
/// so night, storm and flashes fall on everything in the world (the HUD is drawn after it).
struct WorldSorting {
    static constexpr int DAY_SKY = -130;
    static constexpr int NIGHT_SKY = -129;
    static constexpr int SUN_AND_MOON = -120;
    static constexpr int BACKGROUND = -100;
    static constexpr int LIGHTNING_BOLT = -97;
    static constexpr int STORM_CLOUDS = -96;
    static constexpr int TOMBSTONE = 40;
    static constexpr int OVERLAY_LAYER = 6;
    static constexpr int RAIN = 200;
    static constexpr int GENERAL_LIGHTING = 400;
    static constexpr int STORM_WASH = 405;
    static constexpr int THUNDERCLOUDS = 410;
    static constexpr int FLASH_LIGHTING = 420;
};

/// A plain white picture ("world/screen_fill", drawn by scripts/art/world.py), stretched for light
/// washes and flashes.
inline constexpr const char* SCREEN_FILL_SPRITE = "world/screen_fill";

/// The location service with every location asset, in order; it connects to the spawners
/// given (or, when null, to their Instances on the first frame). Each location entered plays
/// its music through the sound service.
LocationService& BuildLocationService(platform::World& world, platform::SceneObject* parent,
                                      std::vector<std::shared_ptr<const LocationData>> locations,
                                      IHero* hero, EnemySpawner* enemySpawner,
                                      BossSpawner* bossSpawner);

/// The location background: a hidden full-screen picture that the first location entered
/// shows (forest: "backgrounds/forest_day", swamp: "world/swamp_day").
LocationViewer& BuildLocationBackground(platform::World& world, platform::SceneObject* parent);

/// Light of the scene: a night-blue wash and a white explosion flash over the whole screen.
Lighting& BuildLighting(platform::World& world, platform::SceneObject* parent);

/// Day and night: day and night skies behind the background, the sun and moon turning on a
/// pivot below the screen (the sun is up by day, the moon by night), and the "ForestAmbience"
/// / "NightAmbience" backgrounds. Needs the Lighting made by BuildLighting.
TimesOfDay& BuildTimesOfDay(platform::World& world, platform::SceneObject* parent,
                            Lighting& lighting, const WorldClipLookup& clips,
                            const TimesOfDay::Settings& settings = {});

/// The rain particle effect: drops falling over the whole screen, started and stopped by the
/// weather.
platform::ObjectTemplate RainTemplate();

/// Storms and rain with the "Rain" and "Thunder" sounds; reacts to `enemySpawner` (or the
/// spawner's Instance when null). A storm rolls dark clouds ("world/storm_cloud") in over the
/// top of the screen and dims the whole scene (a faint wash and the darker thunderclouds
/// wash); each lightning clears the thunderclouds for a moment while a bolt
/// ("world/lightning") strikes from the clouds, at a new place every time.
Weather& BuildWeather(platform::World& world, platform::SceneObject* parent,
                      const WorldClipLookup& clips, EnemySpawner* enemySpawner = nullptr,
                      const Weather::Settings& settings = {});

/// The grave stone with its "TombstoneFall" sound and landing dust; once it lands the sound
/// service plays the defeat music.
Tombstone& BuildTombstone(platform::World& world, platform::SceneObject* parent, IHero* hero,
                          const WorldClipLookup& clips, platform::AudioMixerGroup* group = nullptr);

}  // namespace sg::authoring
