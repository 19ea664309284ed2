// Mixer levels: decibels to gain, group chains, exposed parameters.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Decibels.h"

namespace sg::platform {
namespace {

TEST(Decibels, GainConversionBothWays) {
    // Each pair is decibels, then gain, with gain = 10^(dB / 20): -20 gives 0.1 and 20 gives 10.
    // From -80 down the gain is 0, not the 0.0001 of the formula.
    const std::pair<float, float> cases[] = {
        {0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {20, 10}, {-80, 0}, {-120, 0},
    };
    for (auto [db, gain] : cases) {
        EXPECT_NEAR(DbToGain(db), gain, 1e-4) << db;
        // Gain 0 cannot be turned back into one level, since -80 and -120 both lead to it.
        if (gain > 0) {
            EXPECT_NEAR(GainToDb(gain), db, 1e-3) << gain;
        }
    }
    // Just above the floor the gain is still about 0.0001, so the cut to zero is a step at -80.
    EXPECT_EQ(DbToGain(-79.99f) > 0, true);
    EXPECT_EQ(DbToGain(NAN), 0);
    // Zero and negative gains have no logarithm and give the floor. A gain of 1e6 would be 120 dB
    // and is held at 20.
    EXPECT_EQ(GainToDb(0), -80);
    EXPECT_EQ(GainToDb(-1), -80);
    EXPECT_EQ(GainToDb(1e6f), 20);
}

TEST(AudioMixer, GroupChainsMultiplyAndParametersDriveGroups) {
    AudioMixer mixer;
    AudioMixerGroup& master = mixer.Master();
    master.SetVolumeDb(0);
    mixer.ExposeVolume("MASTER_VOLUME", master);
    // A null parent means the master group. The last argument exposes the group's volume under
    // that parameter name.
    AudioMixerGroup& music = mixer.AddGroup("Music", nullptr, "MUSIC_VOLUME");
    AudioMixerGroup& sounds = mixer.AddGroup("Sounds", &master, "SOUND_VOLUME");
    AudioMixerGroup& heroes = mixer.AddGroup("HeroesFX", &sounds, "HEROES_FX_VOLUME");

    EXPECT_EQ(heroes.Path(), "Master/Sounds/HeroesFX");
    EXPECT_EQ(music.Parent(), &master);
    EXPECT_EQ(&mixer.AddGroup("Sounds"), &sounds) << "a known name gives the existing group";
    EXPECT_EQ(mixer.FindGroup("HeroesFX"), &heroes);
    EXPECT_EQ(mixer.FindGroup("Nope"), nullptr);

    EXPECT_TRUE(mixer.SetFloat("SOUND_VOLUME", -6.0206f));
    EXPECT_TRUE(mixer.SetFloat("HEROES_FX_VOLUME", -6.0206f));
    // Each -6.0206 dB halves the level, so Sounds and HeroesFX together give 0.5 * 0.5 = 0.25.
    // Music hangs beside Sounds and keeps its gain.
    EXPECT_NEAR(heroes.EffectiveGain(), 0.25f, 1e-4);
    EXPECT_NEAR(music.EffectiveGain(), 1.f, 1e-6);
    EXPECT_TRUE(mixer.SetFloat("MASTER_VOLUME", -80));
    EXPECT_EQ(heroes.EffectiveGain(), 0) << "a silent master silences every child";
    EXPECT_EQ(music.EffectiveGain(), 0);

    EXPECT_FALSE(mixer.SetFloat("NOT_A_PARAMETER", 0));
    EXPECT_FALSE(mixer.GetFloat("NOT_A_PARAMETER").has_value());
    // NaN is refused and the old value of 0 stays, while the finite values below are accepted and
    // clamped to -80 and 20.
    EXPECT_FALSE(mixer.SetFloat("MUSIC_VOLUME", NAN));
    EXPECT_EQ(mixer.GetFloat("MUSIC_VOLUME"), 0.f);
    mixer.SetFloat("MUSIC_VOLUME", -200);
    EXPECT_EQ(mixer.GetFloat("MUSIC_VOLUME"), -80.f);
    mixer.SetFloat("MUSIC_VOLUME", 50);
    EXPECT_EQ(mixer.GetFloat("MUSIC_VOLUME"), 20.f);
    mixer.SetFloat("MUSIC_VOLUME", -39.9f);
    EXPECT_FLOAT_EQ(*mixer.GetFloat("MUSIC_VOLUME"), -39.9f);
}

TEST(AudioMixer, ForeignParentFallsBackToMaster) {
    AudioMixer a, b;
    AudioMixerGroup& g = a.AddGroup("G", &b.Master());
    EXPECT_EQ(g.Parent(), &a.Master());
    a.ExposeVolume("X", b.Master());  // a group of another mixer is not exposed
    EXPECT_FALSE(a.GetFloat("X").has_value());
}

}  // namespace
}  // namespace sg::platform
