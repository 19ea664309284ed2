// SDL_mixer backend on SDL's dummy audio driver: voices start, end, loop, pause and pile up.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/sdl/SdlMixerBackend.h"
#include "platform/engine/SceneObject.h"

namespace sg::platform {
namespace {

// A quiet square wave that changes sign every 25 samples, so a period is 50 samples, or 441 Hz at
// this rate. The frame count is cut to a whole number: 0.1 s gives 2205 frames.
AudioClipPtr Beep(float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * 22050));
    for (size_t i = 0; i < s.size(); ++i) s[i] = (i / 25) % 2 ? 0.2f : -0.2f;
    return AudioClip::FromFloat("Beep", std::move(s), 1, 22050);
}

// Fields not listed here, such as startAt, keep their defaults and are set by the test that needs
// them.
VoiceRequest Req(AudioClipPtr clip, float gain = 1, float pitch = 1, bool loop = false) {
    VoiceRequest r;
    r.clip = std::move(clip);
    r.gain = gain;
    r.pitch = pitch;
    r.loop = loop;
    return r;
}

class SdlMixer : public ::testing::Test {
protected:
    void SetUp() override {
        // Must run before the backend opens the device, as SDL picks its driver then. The final 0
        // keeps a driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SdlMixerOptions o;
        // Kept small so that the test with 20 voices has to make the pool grow.
        o.initialChannels = 4;
        o.maxChannels = 64;
        std::string error;
        backend = CreateSdlMixerBackend(o, &error);
        // A fatal failure in SetUp skips the test body, so the tests can use the backend without a
        // null check.
        ASSERT_TRUE(backend) << error;
    }
    /// Waits real time, then lets the backend notice what ended.
    void Wait(double seconds) {
        // The device plays on its own clock, so passing a number of seconds to Advance would not
        // bring a voice to its end.
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        backend->Advance(seconds);
    }
    // The last test moves this into an AudioSystem, after which Wait must not be called.
    std::unique_ptr<IAudioBackend> backend;
};

TEST_F(SdlMixer, VoicesPlayToTheirEndLoopAndStop) {
    std::string error;
    // The fixture's backend still holds the device, so a second one is refused with a null result
    // and a message.
    EXPECT_FALSE(CreateSdlMixerBackend({}, &error)) << "one device per process";
    EXPECT_NE(error.find("already open"), std::string::npos);

    const VoiceId once = backend->Play(Req(Beep(0.1f)));
    VoiceRequest loopReq = Req(Beep(0.1f), 0.5f, 1.f, true);
    const VoiceId loop = backend->Play(loopReq);
    VoiceRequest highReq = Req(Beep(0.4f), 1.f, 2.f);  // twice the speed: 0.2 s
    const VoiceId high = backend->Play(highReq);
    ASSERT_NE(once, 0u);
    ASSERT_NE(loop, 0u);
    ASSERT_NE(high, 0u);
    EXPECT_EQ(backend->State(once), VoiceState::Playing);
    // Id 0 means that no voice was started, here because there is no clip.
    EXPECT_EQ(backend->Play(Req(nullptr)), 0u);

    // Longer than both single voices, which last 0.1 s and 0.4 / 2 = 0.2 s, and about six passes
    // of the loop.
    Wait(0.6);
    EXPECT_EQ(backend->State(once), VoiceState::Stopped);
    EXPECT_EQ(backend->State(high), VoiceState::Stopped);
    EXPECT_EQ(backend->State(loop), VoiceState::Playing);
    backend->SetPaused(loop, true);
    EXPECT_EQ(backend->State(loop), VoiceState::Paused);
    backend->SetPaused(loop, false);
    backend->SetGain(loop, 0.1f);
    backend->Stop(loop);
    EXPECT_EQ(backend->State(loop), VoiceState::Stopped);
}

TEST_F(SdlMixer, ChannelPoolGrowsAndOffsetLoopsContinue) {
    std::vector<VoiceId> voices;
    for (int i = 0; i < 20; ++i) voices.push_back(backend->Play(Req(Beep(1.f))));
    // All 20 are started before any is checked, and each lasts 1 s, so they overlap and cannot
    // share the first 4 channels.
    for (VoiceId v : voices) EXPECT_NE(v, 0u);
    for (VoiceId v : voices) EXPECT_EQ(backend->State(v), VoiceState::Playing);
    for (VoiceId v : voices) backend->Stop(v);

    VoiceRequest r = Req(Beep(0.2f), 1.f, 1.f, true);
    r.startAt = 0.15;
    const VoiceId v = backend->Play(r);
    Wait(0.3);  // the 0.05 s tail ended; the loop carries on from the start
    EXPECT_EQ(backend->State(v), VoiceState::Playing);
}

TEST_F(SdlMixer, AudioSystemDrivesSourcesThroughTheDevice) {
    World world;
    auto& audio = world.AddSystem<AudioSystem>(std::move(backend));
    auto& src = world.CreateObject("Src").AddComponent<AudioSource>();
    src.SetOutputAudioMixerGroup(&audio.Mixer().Master());
    src.SetClip(Beep(0.1f));
    src.Play();
    world.Step();
    EXPECT_TRUE(src.IsPlaying());
    // Three times the length of the beep. Sleeping does not move the world, so the Step after it
    // is what lets the source see that its voice has ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    world.Step();
    EXPECT_FALSE(src.IsPlaying());
}

}  // namespace
}  // namespace sg::platform
