// The sound service's mixer groups and one-shot sound objects, against the silent backend.
#include "services/Audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GlobalEventService.h"
#include "core/events/SimpleButtonOnClickedEvent.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/ui/Button.h"
#include "services/AudioEffects.h"
#include "services/ButtonClickedAudio.h"

namespace sg {
namespace {

// The clip is mono at 1000 samples per second, so `Tone("Chime", 2.f)` holds 2000 samples. The low
// rate keeps even the 30 s music clips down to 30000 floats.
platform::AudioClipPtr Tone(const char* name, float seconds) {
    constexpr int kRate = 1000;
    return platform::AudioClip::FromFloat(
        name, std::vector<float>(static_cast<size_t>(seconds * kRate), 0.1f), 1, kRate);
}

struct AudioTest : ::testing::Test {
    // Declared before the world so that it outlives the components the world destroys last.
    Notification<SceneType> sceneChanged;
    // The members below are initialised in declaration order, each from the ones above: `system`
    // comes from `world`, `silent` from `system`, and `groups` needs `world`. Moving one up would
    // read a member that is not built yet.
    platform::World world;
    platform::AudioSystem& system = world.System<platform::AudioSystem>();
    platform::SilentAudioBackend& silent = *system.BackendAs<platform::SilentAudioBackend>();
    Audio::MixerGroups groups = Audio::SetupMixer(world);

    /// Runs the world until `object` is gone; the game time it took.
    float LifeOf(const char* name) {
        // Time advances in 10 ms steps, so the result is only good to about a step and callers
        // compare it with a tolerance. The 30 s cap ends the loop for an object that never goes.
        // The lookup is by name, so a second object of the same name would lengthen the result.
        float t = 0;
        while (world.FindObject(name) && t < 30) {
            world.Step(0.01f);
            t += 0.01f;
        }
        return t;
    }
};

TEST_F(AudioTest, MixerGroupsNestUnderMasterAndTheirParametersDriveThem) {
    platform::AudioMixer& mixer = system.Mixer();
    // Fatal, because the lines below dereference the groups.
    ASSERT_NE(groups.heroesFX, nullptr);
    EXPECT_EQ(groups.master, &mixer.Master());
    EXPECT_EQ(groups.music->Path(), "Master/Music");
    EXPECT_EQ(groups.sound->Path(), "Master/Sounds");
    EXPECT_EQ(groups.heroesFX->Path(), "Master/Sounds/HeroesFX");

    struct Case {
        const char* parameter;
        platform::AudioMixerGroup* group;
    };
    // Each parameter must move its own group. It goes back to 0 dB afterwards, so that the gain
    // checks after the loop start from unity.
    for (const Case c : {Case{Audio::MASTER_VOLUME_AUDIO_MIXER_PARAMETER, groups.master},
                         Case{Audio::MUSIC_VOLUME_AUDIO_MIXER_PARAMETER, groups.music},
                         Case{Audio::SOUND_VOLUME_AUDIO_MIXER_PARAMETER, groups.sound},
                         Case{Audio::HEROES_FX__VOLUME_AUDIO_MIXER_PARAMETER, groups.heroesFX}}) {
        SCOPED_TRACE(c.parameter);
        ASSERT_TRUE(mixer.SetFloat(c.parameter, -12));
        EXPECT_FLOAT_EQ(c.group->VolumeDb(), -12);
        mixer.SetFloat(c.parameter, 0);
    }
    // Only the Sounds group is lowered here. HeroesFX still stands at 0 dB itself, so its zero
    // gain can come only from its parent. Plain decibel arithmetic would give 0.0001 at -80, so
    // the exact 0 also shows that the mixer treats -80 as silence.
    mixer.SetFloat(Audio::SOUND_VOLUME_AUDIO_MIXER_PARAMETER, -80);
    EXPECT_EQ(groups.heroesFX->EffectiveGain(), 0.f) << "the sound volume reaches the hero";
    EXPECT_EQ(groups.music->EffectiveGain(), 1.f);

    // Each scene sets the mixer up again: it keeps its groups and their levels.
    const Audio::MixerGroups again = Audio::SetupMixer(world);
    EXPECT_EQ(again.heroesFX, groups.heroesFX);
    EXPECT_EQ(again.sound, groups.sound);
    // Master, Music, Sounds and HeroesFX: a repeated setup that added groups would raise this
    // count.
    EXPECT_EQ(mixer.Groups().size(), 4u);
    EXPECT_EQ(groups.sound->VolumeDb(), -80.f);

    auto& audio = world.CreateObject("Audio").AddComponent<Audio>();
    EXPECT_EQ(audio.MusicMixer(), groups.music);
    EXPECT_EQ(audio.SoundMixer(), groups.sound);
    EXPECT_EQ(audio.MasterMixer(), groups.master);

    platform::World silentWorld;  // no sound system at all: nothing to route
    EXPECT_EQ(Audio::SetupMixer(silentWorld).heroesFX, nullptr);
}

TEST_F(AudioTest, WithoutAClipNothingIsCreated) {
    const size_t before = world.ObjectCount();
    EXPECT_EQ(Audio::CreateAudioSourceObject(world, "Nothing", nullptr, groups.sound, true),
              nullptr);
    // An object created before the clip was checked would stay behind in the world, with no clip
    // length to time its removal.
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_TRUE(silent.Log().empty());
}

TEST_F(AudioTest, AOneShotPlaysAtOnceThroughItsGroupAndGoesHalfASecondAfterItsClip) {
    platform::AudioSource* source =
        Audio::CreateAudioSourceObject(world, "Chime", Tone("Chime", 2.f), groups.heroesFX, false);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Object().Name(), "Chime");
    // At the root of the scene the sound has no parent whose destruction could cut it off.
    EXPECT_EQ(source->Object().GetTransform().Parent(), nullptr);
    // The world has not stepped since the call, so playback began inside `CreateAudioSourceObject`
    // itself.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Pitch(), 1.f);
    ASSERT_EQ(silent.Log().size(), 1u);
    EXPECT_EQ(silent.Log()[0].group, "Master/Sounds/HeroesFX");
    EXPECT_NEAR(LifeOf("Chime"), 2.5f, 0.02f) << "a 2 s clip lives 2.5 s";
    EXPECT_FALSE(silent.Log()[0].stopped) << "the clip played to its end";
}

// A slowed-down clip plays for length / pitch: at pitch 0.8 a 5 s clip runs 6.25 s, so a fixed
// "length + 0.5 s" would destroy it (and cut it off) at 5.5 s.
TEST_F(AudioTest, ARandomPitchStaysInRangeAndTheObjectOutlivesTheSlowedClip) {
    float lowest = 1;
    // The pitch is random, so one draw proves little. Fifty draws check the range each time and
    // make it very likely that at least one falls below 0.9.
    for (int i = 0; i < 50; ++i) {
        platform::AudioSource* source =
            Audio::CreateAudioSourceObject(world, "Pitched", Tone("P", 0.1f), nullptr, true);
        ASSERT_NE(source, nullptr);
        EXPECT_GE(source->Pitch(), Audio::RANDOM_PITCH_MIN);
        EXPECT_LE(source->Pitch(), Audio::RANDOM_PITCH_MAX);
        lowest = std::min(lowest, source->Pitch());
        world.Destroy(&source->Object());
    }
    world.Step();
    EXPECT_LT(lowest, 0.9f) << "the pitch really varies";

    // Draw until a pitch slow enough that the clip outlasts length + 0.5 s.
    constexpr float kLength = 5.f;
    platform::AudioSource* slow = nullptr;
    // A rejected draw is destroyed and `slow` reset to null, so the loop goes on and
    // `LifeOf("Slow")` later finds just the accepted object. At pitch 0.88 the clip runs 5 / 0.88
    // = 5.68 s, already past the fixed 5.5 s. If 200 draws all fail, `slow` stays null and the
    // assertion below reports it.
    for (int i = 0; i < 200 && !slow; ++i) {
        slow = Audio::CreateAudioSourceObject(world, "Slow", Tone("Slow", kLength), nullptr, true);
        if (slow->Pitch() < 0.88f) break;
        world.Destroy(&slow->Object());
        world.Step();
        slow = nullptr;
    }
    ASSERT_NE(slow, nullptr);
    // Read the pitch before `LifeOf`, which runs until the object is destroyed and leaves `slow`
    // dangling.
    const float pitch = slow->Pitch();
    const float life = LifeOf("Slow");
    EXPECT_NEAR(life, kLength / pitch + Audio::ONE_SHOT_EXTRA_SECONDS, 0.02f);
    // Guards the draw itself: the accepted pitch gives at least 5.68 + 0.5 = 6.18 s, well above
    // the 5.6 s asked for here, so a life of length + 0.5 s cannot pass.
    EXPECT_GT(life, kLength + Audio::ONE_SHOT_EXTRA_SECONDS + 0.1f);
    const platform::PlayRecord* played = silent.LastPlayOf("Slow");
    ASSERT_NE(played, nullptr);
    EXPECT_FALSE(played->stopped) << "the slowed clip was heard to its end";
    EXPECT_NEAR(played->Duration(silent.Clock()), kLength / pitch, 0.02);
}

/// The sound service on its own object, over a preference store, with every music clip set.
struct AudioServiceTest : AudioTest {
    platform::MemoryPreferenceStore prefs;
    Audio* audio = nullptr;
    // The initialisers are positional and must follow the field order of `Audio::Clips`. The 30 s
    // tracks are long enough not to run out during the 3 s that the music test plays.
    Audio::Clips clips{Tone("Click", 0.1f), Tone("Buy", 0.2f),   Tone("Menu", 30.f),
                       Tone("Shop", 30.f),  Tone("Defeat", 4.f), Tone("Forest", 30.f),
                       Tone("Swamp", 30.f)};

    // The object stays inactive while the store, clips and notification are handed over, so the
    // service comes to life with all of them in place. It may be called again within a test once
    // the previous service is destroyed; `audio` then points to the new one.
    void Make() {
        GlobalEventService::Clear();
        auto& object = world.CreateObject("Audio");
        object.SetActive(false);
        audio = &object.AddComponent<Audio>();
        audio->Construct(&prefs);
        audio->SetClips(clips);
        audio->SetSceneChangedNotification(&sceneChanged);
        object.SetActive(true);
        world.Step();
    }
    // This body runs before the base fixture destroys the world. The event bus is static, so
    // listeners left on it would carry over into the next test.
    ~AudioServiceTest() override { GlobalEventService::Clear(); }
    float Mixer(const char* parameter) const {
        // No test expects 99, so an unknown parameter fails the comparison instead of passing for
        // 0 dB.
        return system.Mixer().GetFloat(parameter).value_or(99);
    }
    const platform::AudioClip* Music() const { return audio->BGMusicAudioSource()->Clip().get(); }
};

TEST_F(AudioServiceTest, VolumesAreStoredInDecibelsAndFortyBelowIsSilence) {
    Make();
    // The fallback of 7 would come back if the key were missing, so reading 0 proves that starting
    // the service wrote it.
    EXPECT_FLOAT_EQ(prefs.GetFloat(Audio::MUSIC_VOLUME_PREFS_KEY, 7), 0) << "first read writes 0";
    EXPECT_FLOAT_EQ(prefs.GetFloat(Audio::SOUND_VOLUME_PREFS_KEY, 7), 0);

    struct Case {
        float slider, stored;
    };
    // The cut-off includes -40 itself: -40 and -55 are both stored as -80, while -39.9 and -6 pass
    // through unchanged.
    for (const Case c : {Case{-40, -80}, Case{-55, -80}, Case{-39.9f, -39.9f}, Case{-6, -6}}) {
        SCOPED_TRACE(c.slider);
        audio->SetMusicVolume(c.slider);
        audio->SetSoundVolume(c.slider);
        EXPECT_FLOAT_EQ(audio->GetMusicVolume(), c.stored);
        EXPECT_FLOAT_EQ(audio->GetSoundVolume(), c.stored);
        EXPECT_FLOAT_EQ(Mixer(Audio::MUSIC_VOLUME_AUDIO_MIXER_PARAMETER), c.stored);
        EXPECT_FLOAT_EQ(Mixer(Audio::SOUND_VOLUME_AUDIO_MIXER_PARAMETER), c.stored);
    }

    // Music now differs from sound, which still holds -6 from the last case. The checks after
    // unmuting can therefore tell the two levels apart.
    audio->SetMusicVolume(-12);
    audio->SetMusicMute(true);
    audio->SetSoundMute(true);
    audio->SetMasterMute(true);
    EXPECT_FLOAT_EQ(Mixer(Audio::MUSIC_VOLUME_AUDIO_MIXER_PARAMETER), -80);
    EXPECT_FLOAT_EQ(Mixer(Audio::MASTER_VOLUME_AUDIO_MIXER_PARAMETER), -80);
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), -12) << "a mute stores nothing";
    audio->SetMusicMute(false);
    audio->SetSoundMute(false);
    audio->SetMasterMute(false);
    EXPECT_FLOAT_EQ(Mixer(Audio::MUSIC_VOLUME_AUDIO_MIXER_PARAMETER), -12) << "the player's level";
    EXPECT_FLOAT_EQ(Mixer(Audio::SOUND_VOLUME_AUDIO_MIXER_PARAMETER), -6);
    EXPECT_FLOAT_EQ(Mixer(Audio::MASTER_VOLUME_AUDIO_MIXER_PARAMETER), 0);

    // A new start applies what was stored.
    world.Destroy(&audio->Object());
    // The old service must be gone before `Make` adds another, since a second service beside a
    // living one is removed.
    world.Step();
    // The mixer outlives the service and would still hold -12. Overwriting it means that the -12
    // below can come only from the preference store.
    system.Mixer().SetFloat(Audio::MUSIC_VOLUME_AUDIO_MIXER_PARAMETER, 0);
    Make();
    EXPECT_FLOAT_EQ(Mixer(Audio::MUSIC_VOLUME_AUDIO_MIXER_PARAMETER), -12);
}

TEST_F(AudioServiceTest, MusicFollowsTheSceneAndRestartsWhenTheMenuComesBack) {
    Make();
    sceneChanged.Raise(SceneType::MainMenu);
    EXPECT_EQ(Music(), clips.mainMenuMusic.get());
    world.RunFor(3);
    const float playedFor = audio->BGMusicAudioSource()->GetTime();
    EXPECT_GT(playedFor, 2.5f);

    sceneChanged.Raise(SceneType::Inventory);
    sceneChanged.Raise(SceneType::SkillTree);
    EXPECT_EQ(Music(), clips.mainMenuMusic.get()) << "the inventory keeps the menu's music";
    // The world has not stepped since `playedFor` was read, so a restarted track would show a time
    // near 0 here.
    EXPECT_GE(audio->BGMusicAudioSource()->GetTime(), playedFor) << "and it goes on";

    sceneChanged.Raise(SceneType::MainMenu);
    EXPECT_LT(audio->BGMusicAudioSource()->GetTime(), 0.1f) << "back in the menu it starts over";
    EXPECT_TRUE(audio->BGMusicAudioSource()->IsPlaying());

    struct Case {
        SceneType scene;
        const platform::AudioClipPtr& clip;
    };
    // Launch shares the menu's track and comes after Game on purpose: the clip has to change back
    // for this case to pass.
    for (const Case& c : {Case{SceneType::Shop, clips.shopMusic},
                          Case{SceneType::Game, clips.location01ForestMusic},
                          Case{SceneType::Launch, clips.mainMenuMusic}}) {
        sceneChanged.Raise(c.scene);
        EXPECT_EQ(Music(), c.clip.get()) << ToString(c.scene);
    }
    audio->StartBGMusic(LocationType::Location02_Swamp);
    EXPECT_EQ(Music(), clips.location02SwampMusic.get());
    EXPECT_TRUE(audio->BGMusicAudioSource()->Loop());
    audio->PlayDefeatMusic();
    EXPECT_EQ(Music(), clips.defeatMusic.get());
    // Both tunes use the same source, so the loop flag has to be set on each start, or the swamp
    // music's looping would carry over.
    EXPECT_FALSE(audio->BGMusicAudioSource()->Loop()) << "the defeat tune plays once";
}

TEST_F(AudioServiceTest, AClickSoundsThroughTheBusOnlyWhenTheButtonHasAClip) {
    Make();
    int raised = 0;
    struct Counter {
        int* n;
        void On(SimpleButtonOnClickedEvent&) { ++*n; }
    } counter{&raised};
    GlobalEventService::AddListener<SimpleButtonOnClickedEvent>(&counter, &Counter::On);

    auto& silentObject = world.CreateObject("Silent");
    auto& silentButton = silentObject.AddComponent<platform::Button>();
    silentObject.AddComponent<ButtonClickedAudio>();
    auto& loudObject = world.CreateObject("Loud");
    auto& loudButton = loudObject.AddComponent<platform::Button>();
    loudObject.AddComponent<ButtonClickedAudio>().SetAudioClip(clips.simpleButtonOnClickSound);
    world.Step();

    // The button without a clip goes first, while the count is 0 and the UI source idle, so
    // whatever changes later belongs to the other button.
    silentButton.OnSubmit();
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(audio->UIAudioSource()->IsPlaying());
    loudButton.OnSubmit();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(audio->UIAudioSource()->Clip(), clips.simpleButtonOnClickSound);
    EXPECT_TRUE(audio->UIAudioSource()->IsPlaying());
    // This call bypasses the bus. No step has run since the click, so its 0.1 s clip is still
    // playing when the new one takes over.
    audio->PlayUIAudioSource(clips.purchaseButtonOnClickSound);
    EXPECT_EQ(audio->UIAudioSource()->Clip(), clips.purchaseButtonOnClickSound)
        << "a new clip replaces the one playing";
    // The bus was given the address of a local variable, so the listener must come off before
    // `counter` goes out of scope.
    GlobalEventService::RemoveListener<SimpleButtonOnClickedEvent>(&counter, &Counter::On);
}

TEST_F(AudioServiceTest, ASecondServiceGoesAndAnEffectLivesThreeSeconds) {
    Make();
    auto& second = world.CreateObject("SecondAudio");
    second.AddComponent<Audio>();
    world.Step();
    // The newcomer's whole object goes, not just its component, and `Instance()` keeps pointing to
    // the first service.
    EXPECT_EQ(world.FindObject("SecondAudio"), nullptr);
    EXPECT_EQ(Audio::Instance(), audio);

    auto& effects = world.CreateObject("Effects").AddComponent<AudioEffects>();
    world.Step();
    EXPECT_EQ(AudioEffects::Instance(), &effects);
    effects.InstantiateEffect(Tone("Splash", 0.5f), groups.sound);
    // The life is fixed and does not follow the clip: a 0.5 s clip under the one-shot rule would
    // be gone after 1 s.
    EXPECT_NEAR(LifeOf("Audio Effect"), 3.0f, 0.05f);
}

}  // namespace
}  // namespace sg
