// Day and night: the cycle on game time, the sky, the sun and moon, the light level with its
// global shader value, and the explosion flash.
#include <gtest/gtest.h>

#include "game/run/RunFixture.h"
#include "game_scene/Lighting.h"
#include "game_scene/TimesOfDay.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace sg::test {
namespace {

// Builds a mono clip of zero samples at 100 samples a second, so its length is exact: 2 s becomes
// 200 samples. Only the name and the length matter to these tests.
platform::AudioClipPtr Clip(std::string name, float seconds) {
    return platform::AudioClip::FromFloat(
        std::move(name), std::vector<float>(static_cast<size_t>(seconds * 100)), 1, 100);
}

class DayNightTest : public RunFixture {
protected:
    // The render and audio systems are added in the initialiser list because the members are
    // references and must be bound there. The scene objects follow in the body.
    DayNightTest()
        : render(world.AddSystem<platform::RenderSystem>()),
          audio(world.AddSystem<platform::AudioSystem>()) {
        auto& lightObject = world.CreateObject("Lighting");
        lighting = &lightObject.AddComponent<Lighting>();
        generalImage = &world.CreateObject("GeneralLighting", &lightObject)
                            .AddComponent<platform::SpriteRenderer>();
        flashImage = &world.CreateObject("FlashLighting", &lightObject)
                          .AddComponent<platform::SpriteRenderer>();
        // The flash starts fully transparent, so any alpha above zero later comes from an
        // explosion.
        flashImage->SetColor({1, 1, 1, 0});
        lighting->SetGeneralLightingImage(generalImage);
        lighting->SetFlashLightingImage(flashImage);

        auto& dayObject = world.CreateObject("TimesOfDay");
        // The source does not play by itself, so whatever ambience is heard was started by the
        // cycle.
        dayObject.AddComponent<platform::AudioSource>().SetPlayOnAwake(false);
        sunAndMoon = &world.CreateObject("SunAndMoon");
        auto* daySky = &world.CreateObject("DaySky").AddComponent<platform::SpriteRenderer>();
        nightSky = &world.CreateObject("NightSky").AddComponent<platform::SpriteRenderer>();
        nightSky->SetColor({1, 1, 1, 0});
        times = &dayObject.AddComponent<TimesOfDay>();
        // In order, the values are a sun angle of 60 degrees, a change lasting 1 s, a day of 10 s
        // and a night of 5 s. The frame counts in the tests are worked out from them.
        times->SetSettings({60.f, 1.f, 10.f, 5.f});
        times->SetLighting(lighting);
        times->SetBackgroundClips(Clip("ForestAmbience", 2), Clip("NightAmbience", 2));
        times->SetSunAndMoonObject(sunAndMoon);
        times->SetSkyImages(daySky, nightSky);
        // One frame runs before the test body, so the first day has already begun when a test
        // starts counting.
        world.Step();
    }
    void RunSeconds(float s) { RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    // Walks the backend's log from the newest entry back and returns the first clip still playing.
    // Older ambience that has been stopped is passed over, and an empty string means silence.
    std::string Ambience() const {
        const auto* silent = audio.BackendAs<platform::SilentAudioBackend>();
        for (auto it = silent->Log().rbegin(); it != silent->Log().rend(); ++it)
            if (it->Playing()) return it->clip;
        return "";
    }
    float Darkness() const {
        return render.Materials().GlobalShaderValue(platform::MaterialLibrary::kGlobalDarkness);
    }

    platform::RenderSystem& render;
    platform::AudioSystem& audio;
    Lighting* lighting = nullptr;
    platform::SpriteRenderer* generalImage = nullptr;
    platform::SpriteRenderer* flashImage = nullptr;
    platform::SpriteRenderer* nightSky = nullptr;
    platform::SceneObject* sunAndMoon = nullptr;
    TimesOfDay* times = nullptr;
};

TEST_F(DayNightTest, DayAndNightAlternateWithTheirSkySunLightAndSound) {
    EXPECT_EQ(times->GetTimesOfDay(), TimesOfDay::TimesOfDayType::Day);
    RunSeconds(1.1f);
    EXPECT_FLOAT_EQ(sunAndMoon->GetTransform().LocalEulerAngles().z, 60.f);
    EXPECT_FLOAT_EQ(nightSky->GetColor().a, 0.f);
    EXPECT_FLOAT_EQ(Darkness(), 0.f);
    EXPECT_EQ(Ambience(), "ForestAmbience");

    // 1.1 + 8.8 is 9.9 s, just before the day ends; another 0.2 s gives 10.1 s, just after it.
    RunSeconds(8.8f);
    EXPECT_EQ(times->GetTimesOfDay(), TimesOfDay::TimesOfDayType::Day) << "the day lasts 10 s";
    RunSeconds(0.2f);
    EXPECT_EQ(times->GetTimesOfDay(), TimesOfDay::TimesOfDayType::Night);
    EXPECT_EQ(Ambience(), "NightAmbience");
    RunSeconds(1.1f);
    EXPECT_FLOAT_EQ(sunAndMoon->GetTransform().LocalEulerAngles().z, -60.f);
    EXPECT_FLOAT_EQ(nightSky->GetColor().a, 1.f);
    EXPECT_FLOAT_EQ(lighting->LightValue(), Lighting::NIGHT_LIGHT_VALUE);
    EXPECT_FLOAT_EQ(generalImage->GetColor().a, Lighting::NIGHT_LIGHT_VALUE);
    EXPECT_FLOAT_EQ(Darkness(), Lighting::NIGHT_LIGHT_VALUE) << "pictures darken at night";
    EXPECT_TRUE(journal.Has("Освещение установлено на: Night"));

    // The clock stands at 11.2 s. Four more seconds pass the end of the night at 15 s, and a
    // further 1.1 s lets the change back to day finish before the light is read.
    RunSeconds(4.f);
    EXPECT_EQ(times->GetTimesOfDay(), TimesOfDay::TimesOfDayType::Day) << "the night lasts 5 s";
    RunSeconds(1.1f);
    EXPECT_FLOAT_EQ(Darkness(), 0.f);
    EXPECT_FLOAT_EQ(nightSky->GetColor().a, 0.f);
    EXPECT_EQ(Ambience(), "ForestAmbience");
}

TEST_F(DayNightTest, APauseHoldsTheDayAndAChangeFromOutsideRestartsTheCycle) {
    RunSeconds(5);
    // Thirty seconds at scale 0 would cover two whole cycles. Since they do not count, 5 + 5.2 s
    // of game time brings the first night.
    world.SetTimeScale(0);
    RunSeconds(30);
    EXPECT_EQ(times->GetTimesOfDay(), TimesOfDay::TimesOfDayType::Day);
    world.SetTimeScale(1);
    RunSeconds(5.2f);
    EXPECT_EQ(times->GetTimesOfDay(), TimesOfDay::TimesOfDayType::Night);

    // A control sets the day 2 s into the night: the old night's timer must not cut the new
    // day short.
    RunSeconds(2);
    // Clearing the journal here makes the count at the end start with the change from outside.
    journal.entries.clear();
    times->SetTimesOfDay(TimesOfDay::TimesOfDayType::Day);
    // The old night had about 2.8 s left when the day was set, so a surviving timer would show
    // well within these 9.8 s.
    RunSeconds(9.8f);
    EXPECT_EQ(times->GetTimesOfDay(), TimesOfDay::TimesOfDayType::Day);
    RunSeconds(0.4f);
    EXPECT_EQ(times->GetTimesOfDay(), TimesOfDay::TimesOfDayType::Night);
    // The night takes 5 of these 7.2 s, so the check falls about 2 s into the next day.
    RunSeconds(7.2f);
    EXPECT_EQ(times->GetTimesOfDay(), TimesOfDay::TimesOfDayType::Day);
    EXPECT_EQ(journal.Count("Освещение установлено на"), 3)
        << "day, night, day: one cycle, not two running side by side";
}

TEST_F(DayNightTest, TheExplosionFlashRisesOverTheSwitchDurationAndFallsInHalfOfIt) {
    lighting->FlashExplosion();
    // At 60 frames a second the flash is partway up after 8 frames, at its peak by frame 16 and
    // gone by frame 25.
    RunFrames(8);
    EXPECT_GT(flashImage->GetColor().a, 0.f);
    EXPECT_LT(flashImage->GetColor().a, Lighting::FLASH_VALUE);
    RunFrames(8);
    EXPECT_FLOAT_EQ(flashImage->GetColor().a, Lighting::FLASH_VALUE);
    RunFrames(9);
    EXPECT_FLOAT_EQ(flashImage->GetColor().a, 0.f);
    EXPECT_EQ(Lighting::Instance(), lighting);
}

}  // namespace
}  // namespace sg::test
