// The hero's attack sounds and background effect, heard through the silent backend.
#include "HeroFixture.h"

#include "core/GameSceneEvents.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "services/Audio.h"

namespace sg::test {
namespace {

// Extends the fixture's hero with a background source, mixer groups and clips long enough to
// measure. Tests raise hits or the spawn event, then look at the sources in the scene and at the
// silent backend's log of plays.
class HeroSounds : public HeroFixture {
protected:
    // Three seconds is long enough for two hits to overlap and for a missing loop to show.
    static constexpr float kClipLength = 3.f;
    platform::SilentAudioBackend* silent = nullptr;
    Audio::MixerGroups groups;
    platform::AudioSource* background = nullptr;

    void MakeSoundingHero() {
        silent = world.System<platform::AudioSystem>().BackendAs<platform::SilentAudioBackend>();
        groups = Audio::SetupMixer(world);
        auto c = Content();
        // Set before MakeHero, which hands the content to the hero.
        c.audioClips.backgroundFXAudioClip = "hum";
        MakeHero(c);
        auto& bg = world.CreateObject("BackgroundFX", &hero->SceneObject());
        background = &bg.AddComponent<platform::AudioSource>();
        // Off, so that a playing hum can only come from the hero's own code.
        background->SetPlayOnAwake(false);
        background->SetLoop(true);
        audio->VoiceAudioSource()->SetOutputAudioMixerGroup(groups.heroesFX);
        audio->FXAudioSource()->SetOutputAudioMixerGroup(groups.heroesFX);
        // MakeHero set no background source, so the sources are given again: the same voice and
        // effects, plus the new one.
        audio->SetSources(audio->VoiceAudioSource(), audio->FXAudioSource(), background, nullptr);
        audio->SetClipLookup([](std::string_view name) {
            constexpr int kRate = 1000;
            // 3 s at 1000 samples a second gives 3000 zero samples in one channel, which keeps the
            // clip small.
            return platform::AudioClip::FromFloat(
                std::string(name), std::vector<float>(static_cast<size_t>(kClipLength * kRate)), 1,
                kRate);
        });
    }
    std::vector<platform::AudioSource*> AttackSounds() {
        std::vector<platform::AudioSource*> out;
        // Attack sounds have no member to ask for, so they are picked out of the whole world by
        // their object's name.
        for (auto* source : world.FindComponents<platform::AudioSource>())
            if (source->Object().Name() == HeroAudio::ATTACK_FX_OBJECT_NAME) out.push_back(source);
        return out;
    }
};

TEST_F(HeroSounds, EachHitPlaysItsOwnOneShotOnTheEffectsGroupUntilItsSlowedClipEnds) {
    MakeSoundingHero();
    combat->AttackToRightDown();
    combat->AttackHit();
    combat->AttackToLeftUp();
    combat->AttackHit();
    auto sounds = AttackSounds();
    ASSERT_EQ(sounds.size(), 2u) << "attack sounds overlap";
    for (auto* sound : sounds) {
        EXPECT_EQ(sound->OutputAudioMixerGroup(), groups.heroesFX);
        EXPECT_EQ(sound->Clip()->Name(), "attack");
        EXPECT_TRUE(sound->IsPlaying());
        EXPECT_GE(sound->Pitch(), 0.8f);
        EXPECT_LE(sound->Pitch(), 1.0f);
        EXPECT_EQ(sound->Object().GetTransform().Parent(), nullptr) << "not carried by the hero";
    }
    // The varied pitch belongs to the one-shot's own source; the hero's shared effects source
    // keeps its pitch.
    EXPECT_EQ(audio->FXAudioSource()->Pitch(), 1.f);
    const platform::PlayRecord* played = silent->LastPlayOf("attack");
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->group, "Master/Sounds/HeroesFX");

    // Follow the first: it goes length / pitch + 0.5 s after the hit, once its clip is heard out.
    platform::Ref<platform::SceneObject> first(&sounds[0]->Object());
    // The lower the pitch, the longer the sound lives: at 0.8 the clip takes 3 / 0.8 = 3.75 s, at
    // 1.0 it takes 3 s, and the extra time is added to either.
    const float due = kClipLength / sounds[0]->Pitch() + Audio::ONE_SHOT_EXTRA_SECONDS;
    // Looks 0.05 s before the due time and then 0.05 s after it, so an early and a late removal
    // both fail.
    world.RunFor(due - 0.05f);
    EXPECT_TRUE(first.Get() != nullptr);
    world.RunFor(0.1f);
    EXPECT_TRUE(first.Get() == nullptr);
    for (const auto& record : silent->Log())
        if (record.clip == "attack") {
            EXPECT_FALSE(record.stopped) << "no attack sound is cut";
        }
}

TEST_F(HeroSounds, TheHerosHumStartsLoopingWhenTheHeroComesIntoPlay) {
    MakeSoundingHero();
    EXPECT_FALSE(background->IsPlaying());
    GlobalEventService::Broadcast(GameSceneEvents::HeroSpawnEvent);
    ASSERT_TRUE(background->IsPlaying());
    EXPECT_EQ(background->Clip()->Name(), "hum") << "the hero's own background clip";
    // 7.5 s is two and a half lengths of the clip, so without looping it would have ended long
    // before.
    world.RunFor(kClipLength * 2.5f);
    EXPECT_TRUE(background->IsPlaying()) << "it loops";

    // A hero without a background clip stays quiet and says so on the log channel.
    background->Stop();
    // A copy of the clips is changed and then handed back through SetAudioClips.
    auto clips = audio->AudioClips();
    clips.backgroundFXAudioClip.clear();
    audio->SetAudioClips(clips);
    journal.entries.clear();
    GlobalEventService::Broadcast(GameSceneEvents::HeroSpawnEvent);
    EXPECT_FALSE(background->IsPlaying());
    EXPECT_TRUE(journal.Has(HeroAudio::EMPTY_FX_TRACK_TEXT));
}

}  // namespace
}  // namespace sg::test
