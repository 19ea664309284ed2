// Reads sound and song recipes (content/audio/*.json), checks every field and renders them
// into clips. Bad content never crashes: each problem is reported with its file, field and
// what is wrong, and the broken recipe yields no clip.
//
// A sound effect:
//   { "type": "sound", "name": "Click", "sampleRate": 44100, "gain": 0.8, "loop": false,
//     "normalize": -3,
//     "layers": [ { "wave": "square", "frequency": 1800, "sweepTo": 600, "sweepTime": 0.03,
//                   "sweepCurve": "exponential", "duty": 0.5, "start": 0, "duration": 0.02,
//                   "volume": 0.5, "seed": 7, "lowPass": 6000, "highPass": 300,
//                   "envelope": { "attack": 0.001, "decay": 0.02, "sustain": 0, "release": 0.01 },
//                   "vibrato": { "rate": 6, "depth": 0.3 }, "drive": 3,
//                   "formants": [ { "frequency": 700, "sweepTo": 300, "q": 8, "gain": 1 } ],
//                   "ring": { "frequency": 90, "mix": 1 }, "crush": { "bits": 5, "rate": 8000 }
//                 } ] }
// A song (one loop of music):
//   { "type": "song", "name": "MenuLoop", "tempo": 110, "stepsPerBeat": 4, "gate": 0.9,
//     "instruments": { "bass": { <layer fields without start/duration> } },
//     "patterns": { "A": { "bass": "C2 - . C2 | G1 - . ." } },
//     "order": ["A", "A"] }
// "formants" are band-passes summed in place of the raw wave (a vowel; "sweepTo" glides to the
// next one over the gate), "drive" saturates, "ring" multiplies by a sine (metallic, robotic),
// "crush" quantises to "bits" and holds samples at "rate" Hz (lo-fi). A "loop" sound ends
// where its last gate closes and wraps release tails to its start (seamless backgrounds).
// "normalize" scales the finished sound to that peak in dBFS (-60 to 0) instead of "gain".
// Every field but "layers" (sounds) and "instruments", "patterns", "order" (songs) is optional
// and defaults as in SoundRecipe.h; "name" defaults to the file name without ".json"; "type"
// defaults to "sound". Unknown fields are reported, so a typo does not go unnoticed.
//
// A broken file in a folder load does not stop the game: the platform log gets one error line
// for it ("content/audio/Hit.json: layers[0].wave: unknown name "sqare" (...)", further problems
// of the same file joined with "; "), and its name (the file name without ".json") gets a short
// silent clip, so whatever plays it plays silence for kSilentStandInSeconds.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/synth/SoundRecipe.h"
#include "platform/storage/ContentReader.h"

namespace sg::platform {

/// One problem of a recipe: "file: field: problem" (field "layers[1].envelope.attack", or
/// "(file)" for the whole file).
using RecipeError = ContentProblem;

/// Length of the silent clip that stands in for a broken recipe.
inline constexpr float kSilentStandInSeconds = 0.25f;

/// Clips by name, and what went wrong while making them.
struct AudioLibrary {
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    std::vector<RecipeError> errors;
    /// Names whose recipe was broken and which hold a silent clip instead.
    std::vector<std::string> silentStandIns;
    AudioClipPtr Find(std::string_view name) const;
};

class RecipeLoader {
public:
    static std::optional<SoundRecipe> ParseSound(const nlohmann::json& doc, const std::string& file,
                                                 std::string defaultName,
                                                 std::vector<RecipeError>& errors);
    static std::optional<SongRecipe> ParseSong(const nlohmann::json& doc, const std::string& file,
                                               std::string defaultName,
                                               std::vector<RecipeError>& errors);
    enum class Rendering { Now, OnFirstUse };
    /// Parses JSON text of either kind and renders it; nullptr (and errors) when it is broken.
    /// OnFirstUse checks the recipe now but leaves the samples until something reads them
    /// (the clip's length is right at once).
    static AudioClipPtr BuildClip(std::string_view jsonText, const std::string& file,
                                  std::string defaultName, std::vector<RecipeError>& errors,
                                  Rendering rendering = Rendering::Now);
    /// Every *.json in `dir` and its sub-folders, in path order; errors name the file by its
    /// path inside `dir` ("heroes/AshmoReplica.json"). A missing folder is one error; two recipes
    /// with the same name keep the first and report the second. Each broken file writes one
    /// line to the platform log and leaves a silent stand-in clip (see above).
    static AudioLibrary LoadDirectory(const std::filesystem::path& dir);
    /// One line for the problems of one file: "path: field: problem; field: problem".
    static std::string OneLine(const std::string& path, const std::vector<RecipeError>& errors);
    /// A silent mono clip of kSilentStandInSeconds.
    static AudioClipPtr SilentClip(std::string name);
};

}  // namespace sg::platform
