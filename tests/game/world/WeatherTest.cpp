// Weather: the extra spawner's storm with lightning and thunder, the rain that follows, and
// overlapping sequences.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/run/SpawnerFixture.h"
#include "game_scene/Weather.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace sg::test {
namespace {

// A weather object with silent clips, two audio sources and a cloud sprite is driven through
// storms and rain, mostly by raising the spawner's extra-spawner event as the game does. The tests
// then advance whole frames and compare the clouds' opacity, the rain's particles and volume, and
// the thunders logged by the silent audio backend against a timeline. Clip() makes those clips
// from zero samples at 100 a second, so a 3 s clip has 300. The fixture's closing step must run
// before a test starts a storm, since it gives the weather its first frame.
platform::AudioClipPtr Clip(std::string name, float seconds) {
    return platform::AudioClip::FromFloat(
        std::move(name), std::vector<float>(static_cast<size_t>(seconds * 100)), 1, 100);
}

class WeatherTest : public SpawnerFixture {
protected:
    WeatherTest() : audio(world.AddSystem<platform::AudioSystem>()) {
        auto& object = world.CreateObject("Weather");
        rainSource =
            &world.CreateObject("RainAudio", &object).AddComponent<platform::AudioSource>();
        stormSource =
            &world.CreateObject("StormAudio", &object).AddComponent<platform::AudioSource>();
        // Neither source may start by itself, so one that is playing was started by the weather.
        rainSource->SetPlayOnAwake(false);
        stormSource->SetPlayOnAwake(false);
        content = &world.CreateObject("WeatherContent", &object);
        // A child that is there before the first frame, so that the clearing of the holder has
        // something to remove.
        world.CreateObject("AuthoringLeftover", content);
        clouds =
            &world.CreateObject("Thunderclouds", &object).AddComponent<platform::SpriteRenderer>();
        clouds->SetColor({1, 1, 1, 0});
        weather = &object.AddComponent<Weather>();
        // As the tests measure them: rain volume 0.6, rain length 5 s, rain delay 2 s and storm
        // length 6 s. One sequence therefore has its storm from 0 to 6 s and its rain from 2 to 7
        // s.
        weather->SetSettings({0.6f, 5.f, 2.f, 6.f});
        weather->SetAudioSources(rainSource, stormSource);
        weather->SetClips(Clip("Rain", 3), Clip("Thunder", 1));
        weather->SetWeatherContent(content);
        weather->SetThundercloudsLightingImage(clouds);
        weather->SetRainTemplate(
            platform::ObjectTemplate("Rain", [this](platform::SceneObject& root) {
                // Counts the instances built, which is how the overlap test sees that a second
                // rain reuses the first one's object.
                ++rainObjectsMade;
                platform::ParticleSettings settings;
                settings.playOnAwake = false;
                root.AddComponent<platform::ParticleSystem>(settings);
            }));
        world.Step();
    }
    // Adding a half rounds to the nearest frame; plain truncation could lose a frame when the
    // float product falls just below a whole number.
    void RunSeconds(float s) { RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    const platform::SilentAudioBackend& Silent() {
        return *audio.BackendAs<platform::SilentAudioBackend>();
    }
    // Counts over the backend's whole log, which is not cleared in between, so the results are
    // totals since the start of the test.
    int Thunders() {
        int n = 0;
        for (const auto& r : Silent().Log()) n += r.clip == "Thunder";
        return n;
    }
    // Null until the first rain has created its object.
    platform::ParticleSystem* RainParticles() const {
        auto* rain = weather->RainObject();
        return rain ? rain->GetComponent<platform::ParticleSystem>() : nullptr;
    }

    platform::AudioSystem& audio;
    platform::AudioSource* rainSource = nullptr;
    platform::AudioSource* stormSource = nullptr;
    platform::SceneObject* content = nullptr;
    platform::SpriteRenderer* clouds = nullptr;
    Weather* weather = nullptr;
    int rainObjectsMade = 0;
};

TEST_F(WeatherTest, TheExtraSpawnerBringsAStormWithLightningThenRainAndBothEnd) {
    EXPECT_EQ(content->GetTransform().ChildCount(), 0) << "authoring leftovers are cleared";
    EXPECT_FALSE(weather->IsStormActive());

    spawner->ExtraSpawnerActivated.Raise();
    EXPECT_TRUE(weather->IsStormActive());
    EXPECT_FALSE(weather->IsRainActive());
    RunSeconds(0.6f);
    EXPECT_EQ(Thunders(), 1);
    EXPECT_FLOAT_EQ(clouds->GetColor().a, Weather::LIGHTNING_VALUE);

    // Now at 2.1 s, just after the rain's start.
    RunSeconds(1.5f);
    EXPECT_TRUE(weather->IsRainActive()) << "the rain starts 2 s after the storm";
    ASSERT_NE(RainParticles(), nullptr);
    EXPECT_EQ(weather->RainObject()->GetTransform().Parent(), content);
    EXPECT_TRUE(RainParticles()->IsEmitting());
    EXPECT_TRUE(rainSource->IsPlaying());
    EXPECT_FLOAT_EQ(rainSource->Volume(), 0.6f);

    // At 6.1 s the storm is over, but the rain that started at 2 s still has almost a second to
    // go.
    RunSeconds(4.f);
    EXPECT_FALSE(weather->IsStormActive()) << "the storm lasts 6 s";
    EXPECT_EQ(Thunders(), 3) << "a thunder every 2 s of storm";
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(clouds->GetColor().a, 0.f);
    EXPECT_TRUE(weather->IsRainActive());

    // At 7.1 s the rain has ended and the emission stops at once, while the sound is still on its
    // way down from 0.6; 1.1 s later it is silent.
    RunSeconds(0.6f);
    EXPECT_FALSE(weather->IsRainActive()) << "the rain lasts 5 s";
    EXPECT_FALSE(RainParticles()->IsEmitting());
    EXPECT_TRUE(rainSource->IsPlaying()) << "the rain fades out";
    EXPECT_LT(rainSource->Volume(), 0.6f);
    RunSeconds(1.1f);
    EXPECT_FALSE(rainSource->IsPlaying());
    // No lightning loop may outlive its storm, so ten more seconds add no thunder.
    RunSeconds(10);
    EXPECT_EQ(Thunders(), 3);
}

TEST_F(WeatherTest, OverlappingSequencesLastUntilTheLaterOneEndsAndReuseTheRain) {
    spawner->ExtraSpawnerActivated.Raise();
    RunSeconds(3);
    spawner->ExtraSpawnerActivated.Raise();
    // The storms run from 0 to 6 s and from 3 to 9 s. This check falls at 6.2 s, the next at 9.2
    // s.
    RunSeconds(3.2f);
    EXPECT_TRUE(weather->IsStormActive()) << "the first storm's end does not end the second";
    RunSeconds(3);
    EXPECT_FALSE(weather->IsStormActive());
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(clouds->GetColor().a, 0.f);
    EXPECT_TRUE(weather->IsRainActive()) << "the second rain runs from 5 s to 10 s";
    // At 10.6 s the second rain, due to end at 10 s, is over as well.
    RunSeconds(1);
    EXPECT_FALSE(weather->IsRainActive());
    EXPECT_EQ(rainObjectsMade, 1);
}

TEST_F(WeatherTest, TheStormSkyDarkensWithTheFirstStormAndClearsAfterTheLast) {
    auto& sky = world.CreateObject("StormSky").AddComponent<platform::SpriteRenderer>();
    // Starts opaque, so the zero checked below must come from handing the picture to the weather.
    // The 0.4 is the opacity it takes on during a storm.
    sky.SetColor({1, 1, 1, 1});
    weather->AddStormSkyPicture(&sky, 0.4f);
    EXPECT_FLOAT_EQ(sky.GetColor().a, 0.f) << "clear until a storm comes";
    spawner->ExtraSpawnerActivated.Raise();
    RunSeconds(Weather::STORM_SKY_FADE_SECONDS + 0.1f);
    EXPECT_FLOAT_EQ(sky.GetColor().a, 0.4f);
    RunSeconds(3);
    spawner->ExtraSpawnerActivated.Raise();  // the second storm runs from 4.6 s to 10.6 s
    // At 7.6 s the first storm has been over for 1.6 s, long enough for a full fade if its end had
    // wrongly started one.
    RunSeconds(3);
    EXPECT_FLOAT_EQ(sky.GetColor().a, 0.4f) << "the first storm's end leaves the second's sky";
    RunSeconds(3 + Weather::STORM_SKY_FADE_SECONDS + 0.1f);
    EXPECT_FLOAT_EQ(sky.GetColor().a, 0.f);
}

TEST_F(WeatherTest, AStormThatEndsDuringALightningNeverLeavesTheCloudsDark) {
    // A storm of 0.1 s ends before its first lightning could flash.
    weather->SetSettings({0.6f, 5.f, 2.f, 0.1f});
    weather->ActiveStorm();
    float darkest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        // Looked at after every frame, because a short flash would be gone again by the end of the
        // two seconds.
        darkest = std::max(darkest, clouds->GetColor().a);
    }
    EXPECT_FALSE(weather->IsStormActive());
    EXPECT_FLOAT_EQ(darkest, 0.f) << "no flash after the storm is over";
    EXPECT_EQ(Thunders(), 0);
}

TEST_F(WeatherTest, APauseHoldsTheStorm) {
    spawner->ExtraSpawnerActivated.Raise();
    world.SetTimeScale(0);
    // Frames keep running with time standing still; 20 s would otherwise outlast both the 2 s rain
    // delay and the 6 s storm.
    RunSeconds(20);
    EXPECT_TRUE(weather->IsStormActive());
    EXPECT_FALSE(weather->IsRainActive());
    world.SetTimeScale(1);
    RunSeconds(2.1f);
    EXPECT_TRUE(weather->IsRainActive());
}

}  // namespace
}  // namespace sg::test
