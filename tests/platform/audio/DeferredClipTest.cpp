// Deferred clips: a recipe built for first use has its final length at once, makes the same
// samples as one rendered straight away, and a silent backend never makes them at all.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OneShotAudio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/synth/RecipeLoader.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"

namespace sg::platform {
namespace {

// Builds a clip from a recipe that is meant to be valid. A recipe error fails the calling test but
// does not end this function, so the result may be null and callers check it with ASSERT before
// using it.
AudioClipPtr Build(const char* json, RecipeLoader::Rendering when) {
    std::vector<RecipeError> errors;
    auto clip = RecipeLoader::BuildClip(json, "test.json", "Test", errors, when);
    EXPECT_TRUE(errors.empty()) << RecipeLoader::OneLine("test.json", errors);
    return clip;
}

TEST(DeferredClip, SameLengthAndSamplesAsRenderingAtOnce) {
    const char* recipes[] = {
        // layers ending at different times, a release tail and an odd rate
        R"({"sampleRate": 22050, "layers": [
              {"wave": "square", "frequency": 300, "duration": 0.07,
               "envelope": {"attack": 0.01, "decay": 0.02, "sustain": 0.5, "release": 0.033}},
              {"wave": "noise", "frequency": 4000, "start": 0.05, "duration": 0.01}]})",
        // a loop, whose clip ends at its last gate and wraps the tail
        R"({"loop": true, "normalize": -6, "layers": [
              {"wave": "saw", "frequency": 110, "duration": 0.3,
               "envelope": {"release": 0.2}}]})",
        // a song: one pass of the pattern order
        R"({"type": "song", "tempo": 137, "stepsPerBeat": 4,
            "instruments": {"lead": {"wave": "triangle", "frequency": 440}},
            "patterns": {"A": {"lead": "C4 - . E4 | G4 . x ."}}, "order": ["A", "A"]})",
    };
    for (const char* json : recipes) {
        // Adds the recipe text to a failure reported in this pass of the loop, including one
        // raised inside Build.
        SCOPED_TRACE(json);
        const AudioClipPtr now = Build(json, RecipeLoader::Rendering::Now);
        const AudioClipPtr later = Build(json, RecipeLoader::Rendering::OnFirstUse);
        ASSERT_TRUE(now && later);
        // The order matters: the getters below sit between two SamplesReady checks, so one that
        // rendered the samples would be caught. Keep calls that need samples after the second
        // check.
        EXPECT_FALSE(later->SamplesReady());
        EXPECT_EQ(later->Name(), now->Name());
        EXPECT_EQ(later->SampleRate(), now->SampleRate());
        EXPECT_EQ(later->FrameCount(), now->FrameCount());
        EXPECT_EQ(later->Length(), now->Length());
        EXPECT_FALSE(later->SamplesReady()) << "the length alone makes no samples";
        // This read makes the samples. The comparison has no tolerance, so both ways of rendering
        // must agree in every float.
        EXPECT_EQ(later->FloatSamples(), now->FloatSamples());
        EXPECT_TRUE(later->SamplesReady());
        EXPECT_EQ(later->ToPcm16(), now->ToPcm16());
    }
}

TEST(DeferredClip, ABrokenRecipeIsStillRefusedAtOnce) {
    std::vector<RecipeError> errors;
    // Only the rendering is put off. The recipe is still parsed and checked inside BuildClip, so
    // the caller gets null and the errors here and not at the first play.
    EXPECT_EQ(RecipeLoader::BuildClip(R"({"layers": [{"wave": "sqare"}]})", "bad.json", "Bad",
                                      errors, RecipeLoader::Rendering::OnFirstUse),
              nullptr);
    EXPECT_FALSE(errors.empty());
}

TEST(DeferredClip, AFailedRenderPlaysSilenceOfTheStatedLength) {
    MemoryLogSink log;
    ScopedLogSink scoped(log);
    // One channel of 50 frames promises 50 samples. The exception must not leave FloatSamples; the
    // clip turns into 50 zeros.
    auto throws = AudioClip::Deferred("Boom", 1, 1000, 50, []() -> std::vector<float> {
        throw std::runtime_error("out of memory");
    });
    EXPECT_EQ(throws->FloatSamples(), std::vector<float>(50, 0.f));
    // Two channels of 10 frames need 20 samples, but the function gives 4. They fill frames 0 and
    // 1, so Sample(1, 1) is the last one supplied and the rest, up to Sample(9, 1), is padded with
    // zeros.
    auto shortOne =
        AudioClip::Deferred("Short", 2, 1000, 10, [] { return std::vector<float>(4, 1.f); });
    ASSERT_EQ(shortOne->FloatSamples().size(), 20u);
    EXPECT_EQ(shortOne->Sample(1, 1), 1.f);
    EXPECT_EQ(shortOne->Sample(9, 1), 0.f);
    // One line for each failed render, although the short clip is read three times.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(DeferredClip, HeadlessOneShotLivesItsLengthOverPitchWithoutSynthesising) {
    World world;
    AudioSystem& audio = world.System<AudioSystem>();
    SilentAudioBackend& silent = *audio.BackendAs<SilentAudioBackend>();
    bool rendered = false;
    // 2000 frames at 1000 Hz make the 2 s checked below. The lambda holds a reference to the flag,
    // which is therefore declared before the clip.
    auto clip = AudioClip::Deferred("Dead", 1, 1000, 2000, [&rendered] {
        rendered = true;
        return std::vector<float>(2000, 0.1f);
    });
    OneShotOptions o;
    o.pitch = 0.8f;
    o.extraSeconds = 0.5f;
    ASSERT_NE(CreateOneShotAudioObject(world, "Mob Dead Audio Object", clip, nullptr, o), nullptr);
    ASSERT_NE(silent.LastPlayOf("Dead"), nullptr);
    EXPECT_DOUBLE_EQ(silent.LastPlayOf("Dead")->clipLength, 2.0);
    world.RunFor(2.95f);  // 2 s / 0.8 + 0.5 s = 3 s
    EXPECT_NE(world.FindObject("Mob Dead Audio Object"), nullptr);
    // The two runs bracket the 3 s lifetime: the object is still there at 2.95 s and gone by 3.05
    // s.
    world.RunFor(0.1f);
    EXPECT_EQ(world.FindObject("Mob Dead Audio Object"), nullptr);
    EXPECT_FALSE(rendered);
}

}  // namespace
}  // namespace sg::platform
