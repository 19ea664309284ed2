// The sound service's mixer groups and one-shot sound objects, against the silent backend.
#include "services/Audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace sg {
namespace {

// Checks the sound service on a silent backend, whose log shows what was played, through which
// group and whether it was cut off. The fixture makes a world with an audio system and sets up the
// mixer groups; tests then change volumes through named parameters, or create one-shot objects
// from generated clips and step the world until those objects vanish. Clips are made at 1000
// samples a second, so a 2 s tone has 2000 samples. Lifetimes are measured in game time, which
// moves only when a test steps the world.
platform::AudioClipPtr Tone(const char* name, float seconds) {
    constexpr int kRate = 1000;
    return platform::AudioClip::FromFloat(
        name, std::vector<float>(static_cast<size_t>(seconds * kRate), 0.1f), 1, kRate);
}

// The members build on one another in the order written: the system comes from the world, the
// backend from the system, and the mixer set-up needs the world to have its audio system by then.
struct AudioTest : ::testing::Test {
    platform::World world;
    platform::AudioSystem& system = world.System<platform::AudioSystem>();
    platform::SilentAudioBackend& silent = *system.BackendAs<platform::SilentAudioBackend>();
    Audio::MixerGroups groups = Audio::SetupMixer(world);

    /// Runs the world until `object` is gone; the game time it took.
    float LifeOf(const char* name) {
        float t = 0;
        // The 30 s limit ends the wait for an object that is never destroyed; the caller's
        // comparison then fails instead of the test hanging. Time moves in steps of 0.01 s, which
        // is why callers allow 0.02 s of error.
        while (world.FindObject(name) && t < 30) {
            world.Step(0.01f);
            t += 0.01f;
        }
        return t;
    }
};

TEST_F(AudioTest, MixerGroupsNestUnderMasterAndTheirParametersDriveThem) {
    platform::AudioMixer& mixer = system.Mixer();
    ASSERT_NE(groups.heroesFX, nullptr);
    EXPECT_EQ(groups.master, &mixer.Master());
    EXPECT_EQ(groups.music->Path(), "Master/Music");
    EXPECT_EQ(groups.sound->Path(), "Master/Sounds");
    EXPECT_EQ(groups.heroesFX->Path(), "Master/Sounds/HeroesFX");

    struct Case {
        const char* parameter;
        platform::AudioMixerGroup* group;
    };
    for (const Case c : {Case{Audio::MASTER_VOLUME_AUDIO_MIXER_PARAMETER, groups.master},
                         Case{Audio::MUSIC_VOLUME_AUDIO_MIXER_PARAMETER, groups.music},
                         Case{Audio::SOUND_VOLUME_AUDIO_MIXER_PARAMETER, groups.sound},
                         Case{Audio::HEROES_FX__VOLUME_AUDIO_MIXER_PARAMETER, groups.heroesFX}}) {
        SCOPED_TRACE(c.parameter);
        ASSERT_TRUE(mixer.SetFloat(c.parameter, -12));
        EXPECT_FLOAT_EQ(c.group->VolumeDb(), -12);
        // Back to 0 dB, so each parameter is tried alone and all four groups are at full level for
        // the gain checks that follow.
        mixer.SetFloat(c.parameter, 0);
    }
    // By the usual formula -80 dB would be a gain of 0.0001, but the test wants exactly 0: the
    // bottom of the scale counts as silence. HeroesFX keeps its own 0 dB and falls silent through
    // its parent, while music, a sibling of sound, stays at 1.
    mixer.SetFloat(Audio::SOUND_VOLUME_AUDIO_MIXER_PARAMETER, -80);
    EXPECT_EQ(groups.heroesFX->EffectiveGain(), 0.f) << "the sound volume reaches the hero";
    EXPECT_EQ(groups.music->EffectiveGain(), 1.f);

    // Each scene sets the mixer up again: it keeps its groups and their levels.
    const Audio::MixerGroups again = Audio::SetupMixer(world);
    EXPECT_EQ(again.heroesFX, groups.heroesFX);
    EXPECT_EQ(again.sound, groups.sound);
    // Master, music, sound and heroesFX: a second set-up that added groups instead of finding the
    // existing ones would raise this count.
    EXPECT_EQ(mixer.Groups().size(), 4u);
    EXPECT_EQ(groups.sound->VolumeDb(), -80.f);

    // The component is handed no groups, yet must report the very ones the fixture holds.
    auto& audio = world.CreateObject("Audio").AddComponent<Audio>();
    EXPECT_EQ(audio.MusicMixer(), groups.music);
    EXPECT_EQ(audio.SoundMixer(), groups.sound);
    EXPECT_EQ(audio.MasterMixer(), groups.master);

    platform::World silentWorld;  // no sound system at all: nothing to route
    EXPECT_EQ(Audio::SetupMixer(silentWorld).heroesFX, nullptr);
}

TEST_F(AudioTest, WithoutAClipNothingIsCreated) {
    // The object count is compared as well as the result, since a null return alone wouldn't show
    // an empty object left behind in the world.
    const size_t before = world.ObjectCount();
    EXPECT_EQ(Audio::CreateAudioSourceObject(world, "Nothing", nullptr, groups.sound, true),
              nullptr);
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_TRUE(silent.Log().empty());
}

TEST_F(AudioTest, AOneShotPlaysAtOnceThroughItsGroupAndGoesHalfASecondAfterItsClip) {
    platform::AudioSource* source =
        Audio::CreateAudioSourceObject(world, "Chime", Tone("Chime", 2.f), groups.heroesFX, false);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Object().Name(), "Chime");
    EXPECT_EQ(source->Object().GetTransform().Parent(), nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Pitch(), 1.f);
    // No step has run yet, so the entry proves that playing starts inside the call and doesn't
    // wait for the next frame.
    ASSERT_EQ(silent.Log().size(), 1u);
    EXPECT_EQ(silent.Log()[0].group, "Master/Sounds/HeroesFX");
    EXPECT_NEAR(LifeOf("Chime"), 2.5f, 0.02f) << "a 2 s clip lives 2.5 s";
    EXPECT_FALSE(silent.Log()[0].stopped) << "the clip played to its end";
}

// A slowed-down clip plays for length / pitch: at pitch 0.8 a 5 s clip runs 6.25 s, so a fixed
// "length + 0.5 s" would destroy it (and cut it off) at 5.5 s.
TEST_F(AudioTest, ARandomPitchStaysInRangeAndTheObjectOutlivesTheSlowedClip) {
    // Starts at the unchanged pitch of 1, so a service that ignored the random flag would fail the
    // check below 0.9.
    float lowest = 1;
    for (int i = 0; i < 50; ++i) {
        platform::AudioSource* source =
            Audio::CreateAudioSourceObject(world, "Pitched", Tone("P", 0.1f), nullptr, true);
        ASSERT_NE(source, nullptr);
        EXPECT_GE(source->Pitch(), Audio::RANDOM_PITCH_MIN);
        EXPECT_LE(source->Pitch(), Audio::RANDOM_PITCH_MAX);
        lowest = std::min(lowest, source->Pitch());
        world.Destroy(&source->Object());
    }
    // Lets the destruction of the objects above take effect before the next part begins.
    world.Step();
    EXPECT_LT(lowest, 0.9f) << "the pitch really varies";

    // Draw until a pitch slow enough that the clip outlasts length + 0.5 s.
    constexpr float kLength = 5.f;
    platform::AudioSource* slow = nullptr;
    for (int i = 0; i < 200 && !slow; ++i) {
        slow = Audio::CreateAudioSourceObject(world, "Slow", Tone("Slow", kLength), nullptr, true);
        // At 0.88 the clip lasts 5 / 0.88 = 5.68 s, already past the 5.5 s that length plus half a
        // second would give; any slower pitch widens the gap.
        if (slow->Pitch() < 0.88f) break;
        world.Destroy(&slow->Object());
        // A rejected object must be gone before the next draw, because LifeOf looks objects up by
        // name and would otherwise find the wrong "Slow". Resetting the pointer keeps the loop
        // going and leaves null if all 200 draws fail.
        world.Step();
        slow = nullptr;
    }
    ASSERT_NE(slow, nullptr);
    // Read now, because the source is destroyed along with its object while LifeOf runs.
    const float pitch = slow->Pitch();
    const float life = LifeOf("Slow");
    EXPECT_NEAR(life, kLength / pitch + Audio::ONE_SHOT_EXTRA_SECONDS, 0.02f);
    EXPECT_GT(life, kLength + Audio::ONE_SHOT_EXTRA_SECONDS + 0.1f);
    // Rejected draws played under the same name, so the last record is the one wanted. Its
    // duration is length / pitch without the extra half second, which belongs to the object's life
    // and not to the sound.
    const platform::PlayRecord* played = silent.LastPlayOf("Slow");
    ASSERT_NE(played, nullptr);
    EXPECT_FALSE(played->stopped) << "the slowed clip was heard to its end";
    EXPECT_NEAR(played->Duration(silent.Clock()), kLength / pitch, 0.02);
}

}  // namespace
}  // namespace sg
