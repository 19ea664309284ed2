// Recipe loader: JSON to recipes with field-by-field checks, then to clips.
#include "platform/audio/synth/RecipeLoader.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/audio/synth/Synthesizer.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/ContentReader.h"
#include "platform/storage/FileReader.h"

namespace sg::platform {

namespace {

using nlohmann::json;

// Upper bound for each time field of a layer, and for the end of a sound's layer as a whole.
constexpr float kMaxSoundSeconds = 30.f;
constexpr double kMaxSongSeconds = 600.0;

constexpr std::pair<std::string_view, Waveform> kWaves[] = {{"sine", Waveform::Sine},
                                                            {"square", Waveform::Square},
                                                            {"saw", Waveform::Saw},
                                                            {"triangle", Waveform::Triangle},
                                                            {"noise", Waveform::Noise}};
constexpr std::pair<std::string_view, SweepCurve> kCurves[] = {
    {"linear", SweepCurve::Linear}, {"exponential", SweepCurve::Exponential}};

/// Every problem of a recipe is kept (a designer fixes them all in one go) and handed to the
/// caller's list.
void HandOver(const ContentProblems& problems, std::vector<RecipeError>& errors) {
    // Appends and never clears, as LoadDirectory passes one list through all its files.
    errors.insert(errors.end(), problems.All().begin(), problems.All().end());
}

/// A layer or an instrument (`instrument`: no start/duration, which the notes decide).
void ReadLayer(const ContentReader& r, int sampleRate, bool instrument, SynthLayer& l) {
    if (!r.IsObject()) return;
    // The two lists differ only in "start" and "duration", so that either of them in an instrument
    // counts as an unknown field.
    if (instrument)
        r.Known({"wave", "frequency", "sweepTo", "sweepTime", "sweepCurve", "duty", "volume",
                 "envelope", "vibrato", "lowPass", "highPass", "seed", "drive", "formants", "ring",
                 "crush"});
    else
        r.Known({"wave", "frequency", "sweepTo", "sweepTime", "sweepCurve", "duty", "start",
                 "duration", "volume", "envelope", "vibrato", "lowPass", "highPass", "seed",
                 "drive", "formants", "ring", "crush"});
    // Half the sample rate is the highest frequency the samples can hold: 22050 at 44100. The rate
    // must therefore be read before any layer.
    const double nyquist = sampleRate / 2.0;
    // Read ahead of the frequencies, because their upper bound depends on the wave.
    r.Enum("wave", l.wave, kWaves, Optional);
    // Noise draws values at `frequency`; up to the sample rate is white noise.
    const double maxFrequency = l.wave == Waveform::Noise ? sampleRate : nyquist;
    // At a rate of 44100, noise may go up to 44100 and the other waves up to 22050.
    r.Number("frequency", l.frequency, Optional, Between(1, maxFrequency));
    r.Number("sweepTo", l.sweepTo, Optional, Between(0, maxFrequency));
    r.Number("sweepTime", l.sweepTime, Optional, Between(0, kMaxSoundSeconds));
    r.Enum("sweepCurve", l.sweepCurve, kCurves, Optional);
    r.Number("duty", l.duty, Optional, Between(0.01, 0.99));
    if (!instrument) {
        r.Number("start", l.start, Optional, Between(0, kMaxSoundSeconds));
        r.Number("duration", l.duration, Optional, Between(0.001, kMaxSoundSeconds));
    }
    r.Number("volume", l.volume, Optional, Between(0, 4));
    r.Number("lowPass", l.lowPass, Optional, Between(0, nyquist));
    r.Number("highPass", l.highPass, Optional, Between(0, nyquist));
    r.Integer("seed", l.seed, Optional);
    if (const auto e = r.Object("envelope", Optional)) {
        e->Known({"attack", "decay", "sustain", "release"});
        e->Number("attack", l.envelope.attack, Optional, Between(0, kMaxSoundSeconds));
        e->Number("decay", l.envelope.decay, Optional, Between(0, kMaxSoundSeconds));
        e->Number("sustain", l.envelope.sustain, Optional, Between(0, 1));
        e->Number("release", l.envelope.release, Optional, Between(0, kMaxSoundSeconds));
    }
    if (const auto v = r.Object("vibrato", Optional)) {
        v->Known({"rate", "depth"});
        v->Number("rate", l.vibratoRate, Optional, Between(0, 100));
        v->Number("depth", l.vibratoDepth, Optional, Between(-12, 12));
    }
    r.Number("drive", l.drive, Optional, Between(0, 50));
    if (const auto formants = r.List("formants", Optional, Count{1, 5}))
        formants->ForEachObject([&](const ContentReader& fo, std::size_t) {
            fo.Known({"frequency", "sweepTo", "q", "gain"});
            // A fresh Formant for each entry, so that a field left out falls back to the default
            // and not to the previous entry's value.
            Formant f;
            fo.Number("frequency", f.frequency, Optional, Between(20, nyquist));
            fo.Number("sweepTo", f.sweepTo, Optional, Between(0, nyquist));
            fo.Number("q", f.q, Optional, Between(0.3, 100));
            fo.Number("gain", f.gain, Optional, Between(0, 8));
            l.formants.push_back(f);
        });
    if (const auto ring = r.Object("ring", Optional)) {
        ring->Known({"frequency", "mix"});
        // Set only when the recipe has a "ring" object, and before the read: {"mix": 0.5} alone
        // rings at 30, while a given "frequency" replaces it.
        l.ringFrequency = 30;
        ring->Number("frequency", l.ringFrequency, Optional, Between(0.1, nyquist));
        ring->Number("mix", l.ringMix, Optional, Between(0, 1));
    }
    if (const auto crush = r.Object("crush", Optional)) {
        crush->Known({"bits", "rate"});
        crush->Integer("bits", l.crushBits, Optional, Between(1, 16));
        crush->Number("rate", l.crushRate, Optional, Between(0, sampleRate));
    }
    // The field checks do not bound the end of the layer: a start of 20 and a duration of 15 both
    // pass, yet together they run past 30 s. An instrument has no end of its own until a note
    // plays it.
    if (!instrument && Synthesizer::LayerEnd(l) > kMaxSoundSeconds)
        r.Problem(fmt::format("ends after {} s, too long for a sound", kMaxSoundSeconds));
}

// Must run before layers or instruments are read, since `sampleRate` sets their frequency limits.
// The name starts as the default, usually the file's stem, and is replaced only when the recipe
// gives one.
void ReadCommon(const ContentReader& r, int& sampleRate, float& gain, std::string& name,
                std::string defaultName) {
    name = std::move(defaultName);
    r.NonEmptyText("name", name, Optional);
    r.Integer("sampleRate", sampleRate, Optional, Between(8000, 96000));
    r.Number("gain", gain, Optional, Between(0, 4));
}

// Splits at white space and drops lone bar lines, which are there for the reader's eye: "C4 - | x
// ." gives the four steps C4, -, x and . in that order. A bar written against a step, as in "C4|",
// stays part of that token.
std::vector<std::string> SplitSteps(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string tok; in >> tok;)
        if (tok != "|") out.push_back(tok);
    return out;
}

// A recipe whose type is absent or not text counts as a sound. The view may point into `doc`,
// which must outlive it.
std::string_view TypeOf(const json& doc) {
    auto it = doc.find("type");
    return (it != doc.end() && it->is_string())
               ? std::string_view(it->get_ref<const std::string&>())
               : std::string_view("sound");
}

}  // namespace

// A null result means that nothing is filed under the name. A recipe that failed to load can still
// answer with the silent clip LoadDirectory put in its place.
AudioClipPtr AudioLibrary::Find(std::string_view name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

// Reads on after a problem so that one pass reports as many as it can, then returns the recipe
// only if there were none. Half-read layers may be in `recipe` until then, but they never leave
// this method.
std::optional<SoundRecipe> RecipeLoader::ParseSound(const json& doc, const std::string& file,
                                                    std::string defaultName,
                                                    std::vector<RecipeError>& errors) {
    ContentProblems problems(file);
    const auto root = ContentReader::Root(doc, problems);
    SoundRecipe recipe;
    if (root) {
        const ContentReader& r = *root;
        r.Known({"type", "name", "sampleRate", "gain", "loop", "normalize", "layers"});
        ReadCommon(r, recipe.sampleRate, recipe.gain, recipe.name, std::move(defaultName));
        r.Flag("loop", recipe.loop, Optional);
        // Presence is tested first because 0 is a valid level: a recipe without the field must
        // stay different from one that asks for 0 dB.
        if (r.Has("normalize")) {
            float db = 0;
            r.Number("normalize", db, Between(-60, 0));
            recipe.normalize = db;
        }
        if (const auto layers = r.List("layers", Required, Count{1, 32}))
            layers->ForEach([&](const ContentReader& layer, std::size_t) {
                SynthLayer l;
                ReadLayer(layer, recipe.sampleRate, false, l);
                recipe.layers.push_back(l);
            });
    }
    // Handed over before the return below, as `problems` is local and would be lost with it.
    HandOver(problems, errors);
    if (!problems.Empty()) return std::nullopt;
    return recipe;
}

// Reads instruments, then patterns, then the order, because each part is checked against the names
// of the one before. As with a sound, one problem anywhere means no song, but reading goes on to
// collect the others.
std::optional<SongRecipe> RecipeLoader::ParseSong(const json& doc, const std::string& file,
                                                  std::string defaultName,
                                                  std::vector<RecipeError>& errors) {
    ContentProblems problems(file);
    const auto root = ContentReader::Root(doc, problems);
    if (!root) {
        HandOver(problems, errors);
        return std::nullopt;
    }
    const ContentReader& r = *root;
    r.Known({"type", "name", "sampleRate", "gain", "tempo", "stepsPerBeat", "gate", "instruments",
             "patterns", "order"});
    SongRecipe song;
    ReadCommon(r, song.sampleRate, song.gain, song.name, std::move(defaultName));
    r.Number("tempo", song.tempo, Optional, Between(20, 400));
    r.Integer("stepsPerBeat", song.stepsPerBeat, Optional, Between(1, 16));
    r.Number("gate", song.gate, Optional, Between(0.05, 1));

    const auto instruments = r.Object("instruments");
    if (instruments && instruments->Value().empty())
        instruments->Problem("needs at least one instrument");
    if (instruments)
        instruments->ForEachMember([&](const std::string& name, const ContentReader& value) {
            // Read as an instrument, so it has no start or duration; the notes supply those.
            SynthLayer l;
            ReadLayer(value, song.sampleRate, true, l);
            song.instruments.emplace_back(name, l);
        });
    auto known = [&](const std::string& name) {
        return std::any_of(song.instruments.begin(), song.instruments.end(),
                           [&](const auto& p) { return p.first == name; });
    };

    const auto patterns = r.Object("patterns");
    if (patterns && patterns->Value().empty()) patterns->Problem("needs at least one pattern");
    if (patterns)
        patterns->ForEachMember([&](const std::string& name, const ContentReader& p) {
            if (!p.IsObject()) return;
            if (p.Value().empty()) {
                p.Problem("must map instrument names to step texts");
                return;
            }
            SongRecipe::Pattern pattern{name, {}};
            p.ForEachMember([&](const std::string& instrument, const ContentReader& t) {
                // Skipped when the instruments themselves could not be read, or each track would
                // add an error that only follows from that one.
                if (instruments && !known(instrument))
                    t.Problem(fmt::format("no instrument named \"{}\"", instrument));
                std::string steps;
                if (!t.AsText(steps)) return;
                SongRecipe::Track track{instrument, SplitSteps(steps)};
                for (size_t s = 0; s < track.steps.size(); ++s) {
                    const std::string& tok = track.steps[s];
                    // A step is one of the three signs or a note the synthesizer can turn into a
                    // frequency. The index reported counts steps without bar lines: in "C4 | Q4"
                    // the bad step is number 1, counting from 0.
                    if (tok != "." && tok != "-" && tok != "x" && !Synthesizer::NoteFrequency(tok))
                        problems.Add(t.PathOf(s),
                                     fmt::format("\"{}\" is not a note (like C4, F#3, Bb2), x, - "
                                                 "or .",
                                                 tok));
                }
                if (track.steps.empty()) t.Problem("has no steps");
                // The first track read sets the length for the whole pattern: after one of 16
                // steps, a track of 12 is reported.
                if (!pattern.tracks.empty() && track.steps.size() != pattern.tracks[0].steps.size())
                    t.Problem(fmt::format("has {} steps, but {} has {}", track.steps.size(),
                                          pattern.tracks[0].instrument,
                                          pattern.tracks[0].steps.size()));
                // Moved last, since the checks above still read the track's steps.
                pattern.tracks.push_back(std::move(track));
            });
            song.patterns.push_back(std::move(pattern));
        });

    if (const auto order = r.List("order", Required, Count{1}))
        order->ForEach([&](const ContentReader& entry, std::size_t) {
            std::string name;
            if (!entry.AsText(name)) return;
            // Looks in the JSON and not in song.patterns, which lacks patterns that were skipped
            // as empty or malformed. Those already have their own error and should not be reported
            // as missing too.
            if (patterns && !patterns->Has(name))
                entry.Problem(fmt::format("no pattern named \"{}\"", name));
            song.order.push_back(name);
        });
    // The length is worked out only for a song without problems, as before that the tempo may be
    // out of range or the order may name a pattern that does not exist.
    if (problems.Empty() && Synthesizer::SongLength(song) > kMaxSongSeconds)
        r.Problem("order", "the song is longer than 600 s");
    HandOver(problems, errors);
    if (!problems.Empty()) return std::nullopt;
    return song;
}

// Parses the text, picks the sound or song reader by type and renders the result, now or on first
// use. A null return comes with at least one entry added to `errors`; entries already there are
// kept.
AudioClipPtr RecipeLoader::BuildClip(std::string_view jsonText, const std::string& file,
                                     std::string defaultName, std::vector<RecipeError>& errors,
                                     Rendering rendering) {
    const bool later = rendering == Rendering::OnFirstUse;
    ContentProblems problems(file);
    const auto parsed = ParseContentJson(jsonText, problems);
    // Called only for the problem it records when the root is an array or a plain value; the
    // reader it returns is not needed.
    if (parsed && !parsed->is_object()) (void)ContentReader::Root(*parsed, problems);
    if (!problems.Empty()) {
        HandOver(problems, errors);
        return nullptr;
    }
    // Relies on the check above: with no problem recorded, `parsed` holds an object.
    const json& doc = *parsed;
    // The checks above keep every value in range; this is the last guard against content
    // taking the game down (an allocation failure, a library exception).
    try {
        const std::string_view type = TypeOf(doc);
        if (type == "sound") {
            auto recipe = ParseSound(doc, file, std::move(defaultName), errors);
            // ParseSound has already put its problems into `errors`, so nothing is added here.
            if (!recipe) return nullptr;
            // The deferred clip outlives this call and takes the recipe over; rendering at once
            // only needs to read it.
            return later ? Synthesizer::RenderDeferred(std::move(*recipe))
                         : Synthesizer::Render(*recipe);
        }
        if (type == "song") {
            auto song = ParseSong(doc, file, std::move(defaultName), errors);
            if (!song) return nullptr;
            return later ? Synthesizer::RenderSongDeferred(std::move(*song))
                         : Synthesizer::RenderSong(*song);
        }
        errors.push_back({file, "type", "must be \"sound\" or \"song\""});
    } catch (const std::exception& e) {
        // An exception belongs to no single field, so it is filed under the whole file.
        errors.push_back(
            {file, std::string(kWholeFile), std::string("could not be synthesised: ") + e.what()});
    }
    // Reached with an unknown type or after an exception, both already recorded.
    return nullptr;
}

// Joins field and problem pairs with semicolons, so that a recipe takes one log line however many
// errors it has, for example "a.json: gain: too high; layers: missing".
std::string RecipeLoader::OneLine(const std::string& path, const std::vector<RecipeError>& errors) {
    std::string line = path + ": ";
    for (size_t i = 0; i < errors.size(); ++i) {
        if (i) line += "; ";
        line += errors[i].field + ": " + errors[i].problem;
    }
    return line;
}

// One channel of zeros at 44100 samples a second; the cast drops a fraction of a frame.
AudioClipPtr RecipeLoader::SilentClip(std::string name) {
    const auto frames = static_cast<size_t>(kSilentStandInSeconds * 44100);
    return AudioClip::FromFloat(std::move(name), std::vector<float>(frames, 0.f), 1, 44100);
}

// Loads each recipe in path order, settles who owns its name, and logs the file's errors as one
// line. A bad recipe does not end the load: its errors stay in the library and a silent clip takes
// its place if the name is free.
AudioLibrary RecipeLoader::LoadDirectory(const std::filesystem::path& dir) {
    AudioLibrary lib;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        lib.errors.push_back({dir.string(), "(folder)", "missing"});
        PlatformLog::Error("sound recipes: " + lib.errors.back().Line());
        return lib;
    }
    std::vector<std::filesystem::path> files;
    // Sub-folders group recipes (content/audio/heroes/...); names stay one flat namespace.
    // Anything but a folder is taken, so that a device or pipe in a recipe's place is reported
    // by the reader instead of passed over in silence.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
        if (!entry.is_directory() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // The walk's order is unspecified, and the first recipe to claim a name keeps it, so sorting
    // makes the outcome repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        // Relative and with forward slashes on every platform, such as "heroes/Zap.json".
        const std::string label = path.lexically_relative(dir).generic_string();
        const std::string stem = path.stem().string();
        // The error list is shared by all files; this marks where the current file's entries
        // begin.
        const size_t firstError = lib.errors.size();
        AudioClipPtr clip;
        ContentProblems unread(label);
        if (const auto text = ReadContentFile(path, FileKind::SoundRecipe, unread))
            clip = BuildClip(*text, label, stem, lib.errors);
        else
            HandOver(unread, lib.errors);
        auto& standIns = lib.silentStandIns;
        if (clip && std::erase(standIns, clip->Name()) > 0) {
            lib.clips.erase(clip->Name());  // a real recipe of that name beats the stand-in
        } else if (clip && lib.clips.count(clip->Name())) {
            lib.errors.push_back(
                {label, "name", fmt::format("\"{}\" is used by another recipe", clip->Name())});
            // The earlier recipe keeps the name, and the null stops this clip from being stored
            // below.
            clip = nullptr;
        } else if (!clip && !lib.clips.count(stem)) {
            lib.clips.emplace(stem, SilentClip(stem));
            standIns.push_back(stem);
        }
        if (lib.errors.size() > firstError) {
            // Copies only this file's entries, including a name clash found just above, so earlier
            // files' errors are not logged again.
            const std::vector<RecipeError> mine(lib.errors.begin() + firstError, lib.errors.end());
            PlatformLog::Error(OneLine(path.string(), mine));
        }
        if (clip) lib.clips.emplace(clip->Name(), std::move(clip));
    }
    return lib;
}

}  // namespace sg::platform
