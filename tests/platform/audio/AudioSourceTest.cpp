// Sources, one-shot objects and the audio system against the silent backend's log.
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OneShotAudio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/SceneObject.h"

namespace sg::platform {
namespace {

// Plays constant-level clips through sources in a simulated world and checks the outcome in the
// silent backend's play log. The fixture gives each test its own world, mixer and log; the test
// starts sounds, moves time on with Step or RunFor, then reads the source's state and the log
// records. Clips default to 1000 frames a second, so their lengths are exact to a millisecond.
AudioClipPtr Tone(const char* name, float seconds, int rate = 1000) {
    return AudioClip::FromFloat(name, std::vector<float>(static_cast<size_t>(seconds * rate), 0.1f),
                                1, rate);
}

struct AudioFixture : ::testing::Test {
    // The members below are initialised in this order, each from ones above it, so world must stay
    // first.
    World world;
    AudioSystem& audio = world.System<AudioSystem>();
    // Bound once to the backend in place at set-up; a test that swaps the backend must ask audio
    // for the new one.
    SilentAudioBackend& silent = *audio.BackendAs<SilentAudioBackend>();
    AudioMixer& mixer = audio.Mixer();
    AudioMixerGroup& sounds = mixer.AddGroup("Sounds", nullptr, "SOUND_VOLUME");
    AudioMixerGroup& heroes = mixer.AddGroup("HeroesFX", &sounds);

    AudioSource& MakeSource(const char* name) {
        return world.CreateObject(name).AddComponent<AudioSource>();
    }
};

TEST_F(AudioFixture, LogShowsWhatPlayedWhenForHowLongAndAtWhatGain) {
    AudioSource& src = MakeSource("Hero");
    src.SetOutputAudioMixerGroup(&heroes);
    src.SetVolume(0.5f);
    // Set on the parent while the source plays into the child group, so the gain checked below
    // also proves that levels pass down the group tree: 10^(-6.0206/20) = 0.5, times 0.5 gives
    // 0.25.
    mixer.SetFloat("SOUND_VOLUME", -6.0206f);
    // Half a second without sound, so that a start time of 0.5 cannot come from a clock that never
    // moved.
    world.RunFor(0.5f);
    src.SetClip(Tone("Swing", 1.f));
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
    world.RunFor(0.5f);
    EXPECT_NEAR(src.GetTime(), 0.5f, 1e-3);
    // Takes the total to 1.1 s, past the end of the 1 s clip; the log must still show a duration
    // of 1.0 s.
    world.RunFor(0.6f);
    EXPECT_FALSE(src.IsPlaying());

    ASSERT_EQ(silent.Log().size(), 1u);
    const PlayRecord& r = silent.Log()[0];
    EXPECT_EQ(r.clip, "Swing");
    EXPECT_EQ(r.group, "Master/Sounds/HeroesFX");
    EXPECT_EQ(r.source, "Hero");
    EXPECT_NEAR(r.startTime, 0.5, 1e-3);
    EXPECT_NEAR(r.Duration(silent.Clock()), 1.0, 1e-3);
    EXPECT_NEAR(r.startGain, 0.25f, 1e-4);  // -6 dB x volume 0.5
    // A clip that runs out is not marked stopped; the mark tells of a sound cut short by Stop,
    // deactivation or destruction.
    EXPECT_FALSE(r.stopped);
}

TEST_F(AudioFixture, MixerChangesReachPlayingVoicesAndMuteSilences) {
    AudioSource& music = MakeSource("Music");
    music.SetClip(Tone("Loop", 2.f));
    music.SetLoop(true);
    music.SetOutputAudioMixerGroup(&sounds);
    music.Play();
    world.Step();
    mixer.SetFloat("SOUND_VOLUME", -80);
    world.Step();
    // At -80 dB the gain must be exactly zero, not the 0.0001 that the decibel formula gives.
    EXPECT_EQ(silent.Log()[0].lastGain, 0.f);
    mixer.SetFloat("SOUND_VOLUME", 0);
    world.Step();
    EXPECT_EQ(silent.Log()[0].lastGain, 1.f);
    music.SetMute(true);
    // Checked without a step in between: mute reaches the voice at once, whereas the mixer changes
    // above are given a step first.
    EXPECT_EQ(silent.Log()[0].lastGain, 0.f);
    music.SetMute(false);

    world.RunFor(5.f);
    EXPECT_TRUE(music.IsPlaying()) << "a loop goes on";
    // 5.033 s less two full passes of 2 s leaves 1.033 s; the tolerance is a little over one
    // sixtieth of a second.
    EXPECT_NEAR(music.GetTime(), std::fmod(5.0 + 2 / 60.0, 2.0), 0.02);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(silent.Log()[0].stopped);
}

TEST_F(AudioFixture, PauseTimeAndPlayOnAwake) {
    AudioSource& src = MakeSource("S");
    src.SetClip(Tone("C", 1.f));
    src.Play();
    world.RunFor(0.25f);
    src.Pause();
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_TRUE(src.IsPaused());
    world.RunFor(1.f);
    EXPECT_NEAR(src.GetTime(), 0.25f, 0.02f) << "a paused clip holds its place";
    src.UnPause();
    world.RunFor(0.25f);
    EXPECT_NEAR(src.GetTime(), 0.5f, 0.02f);
    src.Stop();
    // Set while the source is stopped: the next Play must start from this position, not from zero.
    src.SetTime(0.8f);
    src.Play();
    world.RunFor(0.25f);
    EXPECT_FALSE(src.IsPlaying()) << "started at 0.8 s, a 1 s clip ends 0.2 s later";

    // Play on awake: plays each time the object becomes active, stops when it goes inactive.
    SceneObject& obj = world.CreateObject("Awake");
    // Made inactive before the source is added, so that the clip can be set before activation
    // starts it.
    obj.SetActive(false);
    auto& awake = obj.AddComponent<AudioSource>();
    awake.SetClip(Tone("A", 3.f));
    obj.SetActive(true);
    EXPECT_TRUE(awake.IsPlaying());
    obj.SetActive(false);
    EXPECT_FALSE(awake.IsPlaying());
    EXPECT_TRUE(silent.LastPlayOf("A")->stopped);
}

TEST_F(AudioFixture, TimeScaleDoesNotStopSoundUnlessAsked) {
    AudioSource& menu = MakeSource("Menu");
    AudioSource& game = MakeSource("Game");
    menu.SetClip(Tone("M", 10.f));
    game.SetClip(Tone("G", 10.f));
    // Only this source opts in; the menu source is the control.
    game.SetPauseWithTimeScale(true);
    menu.Play();
    game.Play();
    world.SetTimeScale(0);
    // RunFor still moves the audio clock at time scale 0, which is why the menu clip advances by a
    // second here.
    world.RunFor(1.f);
    EXPECT_NEAR(menu.GetTime(), 1.f, 0.03f);
    EXPECT_LT(game.GetTime(), 0.03f);
    // A held source reports that it is not playing, yet it goes on without another Play once time
    // runs.
    EXPECT_FALSE(game.IsPlaying());
    world.SetTimeScale(1);
    world.RunFor(1.f);
    EXPECT_NEAR(game.GetTime(), 1.f, 0.05f);
    EXPECT_TRUE(game.IsPlaying());
}

TEST_F(AudioFixture, OneShotsOverlapAndEndWithTheirSource) {
    AudioSource& src = MakeSource("Fx");
    src.SetOutputAudioMixerGroup(&sounds);
    src.PlayOneShot(Tone("Hit", 0.5f), 0.5f);
    src.PlayOneShot(Tone("Hit", 0.5f));
    // A null clip is ignored: the count below stays at two.
    src.PlayOneShot(nullptr);
    world.Step();
    EXPECT_EQ(src.PlayingOneShots(), 2);
    EXPECT_FALSE(src.IsPlaying()) << "one-shots are not the main clip";
    EXPECT_FLOAT_EQ(silent.Log()[0].startGain, 0.5f);
    world.RunFor(0.6f);
    EXPECT_EQ(src.PlayingOneShots(), 0);

    src.PlayOneShot(Tone("Long", 5.f));
    world.Destroy(&src.Object());
    // The destroyed source must not be touched after this, so the checks ask the backend instead.
    world.Step();
    EXPECT_TRUE(silent.LastPlayOf("Long")->stopped) << "a destroyed source falls silent";
    EXPECT_EQ(silent.PlayingCount(), 0);
}

// Only sources with voices are looked after each frame: one that fell silent and sounds again
// must be held by a stopped time, follow the mixer and end as if looked after all along.
TEST_F(AudioFixture, ASourceThatFellSilentIsLookedAfterWhenItSoundsAgain) {
    AudioSource& src = MakeSource("Fx");
    src.SetOutputAudioMixerGroup(&sounds);
    src.SetPauseWithTimeScale(true);
    src.PlayOneShot(Tone("Short", 0.1f));
    world.RunFor(0.3f);
    EXPECT_EQ(src.PlayingOneShots(), 0);

    world.SetTimeScale(0);
    world.Step();
    src.SetClip(Tone("Main", 1.f));
    src.Play();  // time stopped while the source was silent
    // Twice the clip's length, so without the hold Main would have ended. The log is asked because
    // IsPlaying is false for a held source too.
    world.RunFor(2.f);
    EXPECT_TRUE(silent.LastPlayOf("Main")->Playing()) << "held by the stopped time";
    world.SetTimeScale(1);
    // Started before the next step, which then has a resumed voice and a new one to bring to the
    // changed mixer level.
    src.PlayOneShot(Tone("Again", 1.f));
    mixer.SetFloat("SOUND_VOLUME", -6);
    world.Step();
    EXPECT_NEAR(silent.LastPlayOf("Main")->lastGain, sounds.EffectiveGain(), 1e-4f);
    EXPECT_NEAR(silent.LastPlayOf("Again")->lastGain, sounds.EffectiveGain(), 1e-4f);
    world.RunFor(1.2f);
    EXPECT_FALSE(silent.LastPlayOf("Main")->Playing()) << "and plays on once time runs";
    EXPECT_EQ(silent.PlayingCount(), 0);
    EXPECT_EQ(src.PlayingOneShots(), 0);
}

TEST_F(AudioFixture, OneShotObjectPlaysAtOnceAndIsDestroyedAfterItsLifetime) {
    EXPECT_EQ(CreateOneShotAudioObject(world, "Nothing", nullptr, &sounds), nullptr);
    EXPECT_EQ(world.FindObject("Nothing"), nullptr);

    // As the game's sound service asks: a 2 s clip's object lives 2.5 s.
    OneShotOptions o;
    // At pitch 0.8 the 2 s clip takes 2 / 0.8 = 2.5 s, equal to lifetime plus extraSeconds, so the
    // object goes just as the sound ends.
    o.pitch = 0.8f;
    o.lifetime = 2.f;
    o.extraSeconds = 0.5f;
    AudioSource* src =
        CreateOneShotAudioObject(world, "Mob Dead Audio Object", Tone("Dead", 2.f), &heroes, o);
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->IsPlaying());
    const PlayRecord* r = silent.LastPlayOf("Dead");
    EXPECT_EQ(r->pitch, 0.8f);
    EXPECT_EQ(r->group, "Master/Sounds/HeroesFX");
    EXPECT_EQ(r->source, "Mob Dead Audio Object");
    world.RunFor(2.45f);
    EXPECT_NE(world.FindObject("Mob Dead Audio Object"), nullptr);
    world.RunFor(0.1f);
    EXPECT_EQ(world.FindObject("Mob Dead Audio Object"), nullptr);
    EXPECT_NEAR(silent.LastPlayOf("Dead")->Duration(silent.Clock()), 2.5, 0.02)
        << "2 s at 0.8 pitch";

    // By default the object goes when the clip is done.
    CreateOneShotAudioObject(world, "Click", Tone("Click", 0.1f), nullptr);
    world.RunFor(0.05f);
    EXPECT_NE(world.FindObject("Click"), nullptr);
    world.RunFor(0.1f);
    EXPECT_EQ(world.FindObject("Click"), nullptr);
}

TEST_F(AudioFixture, SwappingTheBackendStopsVoicesAndDevicePauseHoldsEverything) {
    AudioSource& src = MakeSource("S");
    src.SetClip(Tone("C", 4.f));
    src.Play();
    audio.SetPaused(true);
    world.RunFor(1.f);
    EXPECT_LT(src.GetTime(), 0.02f);
    audio.SetPaused(false);
    // The paused second must not count: the position is now about 1 s, not 2 s.
    world.RunFor(1.f);
    EXPECT_NEAR(src.GetTime(), 1.f, 0.03f);

    // The source keeps its clip through the swap, so a plain Play is enough to sound on the new
    // backend, whose log starts empty.
    audio.SetBackend(std::make_unique<SilentAudioBackend>());
    EXPECT_FALSE(src.IsPlaying());
    src.Play();
    world.Step();
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_EQ(audio.BackendAs<SilentAudioBackend>()->Log().size(), 1u);
}

TEST(AudioClip, ConstructionRulesAndConversion) {
    // Three samples do not make whole two-channel frames; the next two lines refuse zero channels
    // and a zero rate.
    EXPECT_THROW(AudioClip::FromFloat("x", {0, 0, 0}, 2, 44100), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromFloat("x", {}, 0, 44100), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromPcm16("x", {}, 1, 0), std::invalid_argument);
    // Four interleaved samples in two channels make 2 frames, which at 4 frames a second last 0.5
    // s.
    auto f = AudioClip::FromFloat("f", {1.5f, -1.f, 0.5f, NAN}, 2, 4);
    EXPECT_EQ(f->FrameCount(), 2u);
    EXPECT_FLOAT_EQ(f->Length(), 0.5f);
    // 1.5 is clamped to full scale and NaN becomes 0. The scale is 32767 both ways, so -1 gives
    // -32767 and 0.5 gives 16383.5, rounded to 16384.
    EXPECT_EQ(f->ToPcm16(), (std::vector<int16_t>{32767, -32767, 16384, 0}));
    // Reading divides by 32768 instead, so -32768 becomes exactly -1.
    auto p = AudioClip::FromPcm16("p", {16384, -32768}, 1, 2);
    EXPECT_FLOAT_EQ(p->Sample(0), 0.5f);
    EXPECT_FLOAT_EQ(p->Sample(1), -1.f);
    // An index past the last sample reads as silence.
    EXPECT_EQ(p->Sample(2), 0.f);
    EXPECT_NE(f->Id(), p->Id());
}

}  // namespace
}  // namespace sg::platform
