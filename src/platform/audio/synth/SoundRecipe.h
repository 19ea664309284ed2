// Recipes the synthesiser turns into clips: layered oscillator voices for sound effects and a
// step-sequenced song for music. Written as JSON under content/audio/ (see RecipeLoader.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sg::platform {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class SweepCurve { Linear, Exponential };

/// Attack, decay and release in seconds; sustain is a level in [0, 1]. The gate (the note's
/// duration) ends the sustain; the release then falls from wherever the level is.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

/// A resonant band-pass, one resonance of a vocal tract. Two or three in parallel turn a buzzy
/// wave into a vowel; sweeping them from one vowel to the next makes the voice "talk".
struct Formant {
    float frequency = 800;  // centre in Hz
    float sweepTo = 0;      // centre at the end of the gate, gliding linearly; 0 = fixed
    float q = 6;            // centre / bandwidth: higher rings narrower
    float gain = 1;         // level at the centre
};

/// One oscillator voice with its envelope and filters. The signal runs oscillator -> drive ->
/// formants -> low/high pass -> ring modulation -> envelope and volume -> bit crush.
struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float frequency = 440;  // Hz; for noise, the rate new random values are drawn at
    float sweepTo = 0;      // Hz at the end of the sweep; 0 = no sweep
    float sweepTime = -1;   // seconds the sweep takes; negative = the gate
    SweepCurve sweepCurve = SweepCurve::Exponential;
    float duty = 0.5f;      // square: fraction of the period spent high
    float start = 0;        // seconds after the clip starts
    float duration = 0.2f;  // gate length in seconds (the release follows)
    float volume = 1;
    Envelope envelope;
    float vibratoRate = 0;          // Hz
    float vibratoDepth = 0;         // semitones
    float lowPass = 0;              // one-pole cut-off in Hz; 0 = off
    float highPass = 0;             // one-pole cut-off in Hz; 0 = off
    uint32_t seed = 1;              // noise generator seed
    float drive = 0;                // tanh saturation gain for grit; 0 = off
    std::vector<Formant> formants;  // summed band-passes; empty = the raw wave
    float ringFrequency = 0;        // Hz of the sine the signal is multiplied by; 0 = off
    float ringMix = 1;              // 1 = full ring modulation, 0 = dry
    int crushBits = 0;              // quantise to this many bits; 0 = off
    float crushRate = 0;            // Hz the output is held at (sample-rate reduction); 0 = off
};

struct SoundRecipe {
    std::string name;
    int sampleRate = 44100;
    float gain = 1;
    /// A loop (a background texture): the clip ends where the last gate closes and release
    /// tails wrap to its start, so a bed that fades out at the end crossfades into its own
    /// beginning and the loop point does not click.
    bool loop = false;
    /// Peak level in dBFS the finished clip is scaled to, in place of `gain`, so sets of
    /// sounds (one hero's voice lines, every hero's replica) play at matched levels.
    std::optional<float> normalize;
    std::vector<SynthLayer> layers;
};

/// One note of a song, after scheduling.
struct NoteEvent {
    std::string instrument;
    double start = 0;     // seconds from the song start
    double duration = 0;  // gate in seconds
    float frequency = 0;
};

/// Patterns are grids of steps; each track is one instrument's steps. Step tokens: a note name
/// ("C4", "F#3", "Bb2"), "x" (a hit at the instrument's own frequency), "-" (holds the note
/// before for another step) or "." (rest). "|" may separate bars and is ignored.
struct SongRecipe {
    struct Track {
        std::string instrument;
        std::vector<std::string> steps;
    };
    struct Pattern {
        std::string name;
        std::vector<Track> tracks;
        int StepCount() const {
            return tracks.empty() ? 0 : static_cast<int>(tracks[0].steps.size());
        }
    };
    std::string name;
    int sampleRate = 44100;
    float gain = 1;
    float tempo = 120;  // beats per minute
    int stepsPerBeat = 4;
    float gate = 0.9f;  // fraction of its steps a note sounds before its release
    /// Instruments by name; a layer's frequency is the pitch of "x" hits and sweeps scale
    /// with the played note.
    std::vector<std::pair<std::string, SynthLayer>> instruments;
    std::vector<Pattern> patterns;
    std::vector<std::string> order;  // pattern names, played in this order
};

}  // namespace sg::platform
