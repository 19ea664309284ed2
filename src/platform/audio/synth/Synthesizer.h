// Synthesiser: renders sound recipes and songs to clips. Output is deterministic: the same
// recipe gives the same samples on every run (noise comes from a seeded generator).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/synth/SoundRecipe.h"

namespace sg::platform {

class Synthesizer {
public:
    /// Level of the envelope `t` seconds after the note starts, with the gate open for `gate`
    /// seconds.
    static float EnvelopeAt(const Envelope& env, float gate, float t);
    /// Seconds a layer sounds: start + gate + release.
    static float LayerEnd(const SynthLayer& layer);

    /// Mixes `layer` into `out` (mono) from sample `offset`; frequencies scale by
    /// `pitchRatio`. Samples past the end of `out` wrap to its start when `wrap` is set (loops)
    /// and are dropped otherwise.
    static void RenderLayer(const SynthLayer& layer, int sampleRate, float pitchRatio,
                            size_t offset, std::vector<float>& out, bool wrap);

    /// Mono clip as long as the longest layer (to its last gate end, tails wrapped, for loops).
    static AudioClipPtr Render(const SoundRecipe& recipe);
    /// Frames Render makes for the recipe, worked out without rendering.
    static size_t FrameCount(const SoundRecipe& recipe);
    /// The same clip as Render, with its samples made on first use (see AudioClip::Deferred).
    static AudioClipPtr RenderDeferred(SoundRecipe recipe);

    /// The notes of a song in time order (ties by track order).
    static std::vector<NoteEvent> Schedule(const SongRecipe& song);
    /// Seconds of one pass through the pattern order.
    static double SongLength(const SongRecipe& song);
    /// Mono clip exactly one pass long; release tails wrap to the start so the clip loops
    /// seamlessly. The recipe must have passed validation (RecipeLoader) first.
    static AudioClipPtr RenderSong(const SongRecipe& song);
    /// Frames RenderSong makes for the song.
    static size_t SongFrameCount(const SongRecipe& song);
    static AudioClipPtr RenderSongDeferred(SongRecipe song);

    /// Frequency of a note name ("A4" = 440 Hz, "C#5", "Bb3"), or nothing.
    static std::optional<float> NoteFrequency(std::string_view note);
};

}  // namespace sg::platform
