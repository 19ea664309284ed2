// Recipe loader: JSON to recipes with field-by-field checks, then to clips.
#include "platform/audio/synth/RecipeLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio/synth/Synthesizer.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/FileReader.h"

namespace sg::platform {

namespace {

using nlohmann::json;

constexpr float kMaxSoundSeconds = 30.f;
constexpr double kMaxSongSeconds = 600.0;

/// Reads fields of one file, collecting every problem instead of stopping at the first.
class Reader {
public:
    Reader(const std::string& file, std::vector<RecipeError>& errors)
        : _file(file), _errors(errors), _start(errors.size()) {}

    bool Ok() const { return _errors.size() == _start; }
    void Error(std::string field, std::string problem) {
        _errors.push_back({_file, std::move(field), std::move(problem)});
    }
    static std::string Join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }

    void Known(const json& obj, const std::string& path,
               std::initializer_list<std::string_view> keys) {
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
                Error(Join(path, it.key()), "unknown field");
    }

    bool IsObject(const json& v, const std::string& path) {
        if (v.is_object()) return true;
        Error(path, "must be an object");
        return false;
    }

    /// Reads an optional number into `out` when present and within [min, max].
    void Number(const json& obj, const std::string& path, std::string_view key, float& out,
                double min, double max) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        const std::string field = Join(path, key);
        if (!it->is_number()) return Error(field, "must be a number");
        const double v = it->get<double>();
        if (!std::isfinite(v) || v < min || v > max) {
            std::ostringstream s;
            s << "must be between " << min << " and " << max << " (is " << v << ")";
            return Error(field, s.str());
        }
        out = static_cast<float>(v);
    }
    template <class Int>
    void Integer(const json& obj, const std::string& path, std::string_view key, Int& out,
                 long long min, long long max) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        const std::string field = Join(path, key);
        if (!it->is_number_integer()) return Error(field, "must be a whole number");
        const long long v = it->get<long long>();
        if (v < min || v > max)
            return Error(field, "must be between " + std::to_string(min) + " and " +
                                    std::to_string(max) + " (is " + std::to_string(v) + ")");
        out = static_cast<Int>(v);
    }
    void String(const json& obj, const std::string& path, std::string_view key, std::string& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_string()) return Error(Join(path, key), "must be a text");
        out = it->get<std::string>();
        if (out.empty()) Error(Join(path, key), "must not be empty");
    }

private:
    const std::string& _file;
    std::vector<RecipeError>& _errors;
    size_t _start;
};

bool ParseWave(std::string_view s, Waveform& out) {
    static const std::pair<std::string_view, Waveform> kWaves[] = {{"sine", Waveform::Sine},
                                                                   {"square", Waveform::Square},
                                                                   {"saw", Waveform::Saw},
                                                                   {"triangle", Waveform::Triangle},
                                                                   {"noise", Waveform::Noise}};
    for (auto [name, w] : kWaves)
        if (name == s) return out = w, true;
    return false;
}

/// A layer or an instrument (`instrument`: no start/duration, which the notes decide).
void ReadLayer(Reader& r, const json& obj, const std::string& path, int sampleRate, bool instrument,
               SynthLayer& l) {
    if (!r.IsObject(obj, path)) return;
    if (instrument)
        r.Known(obj, path,
                {"wave", "frequency", "sweepTo", "sweepTime", "sweepCurve", "duty", "volume",
                 "envelope", "vibrato", "lowPass", "highPass", "seed", "drive", "formants", "ring",
                 "crush"});
    else
        r.Known(obj, path,
                {"wave", "frequency", "sweepTo", "sweepTime", "sweepCurve", "duty", "start",
                 "duration", "volume", "envelope", "vibrato", "lowPass", "highPass", "seed",
                 "drive", "formants", "ring", "crush"});
    const double nyquist = sampleRate / 2.0;
    std::string wave = "sine";
    r.String(obj, path, "wave", wave);
    if (!ParseWave(wave, l.wave))
        r.Error(Reader::Join(path, "wave"),
                "unknown wave '" + wave + "' (sine, square, saw, triangle or noise)");
    // Noise draws values at `frequency`; up to the sample rate is white noise.
    const double maxFrequency = l.wave == Waveform::Noise ? sampleRate : nyquist;
    r.Number(obj, path, "frequency", l.frequency, 1, maxFrequency);
    r.Number(obj, path, "sweepTo", l.sweepTo, 0, maxFrequency);
    r.Number(obj, path, "sweepTime", l.sweepTime, 0, kMaxSoundSeconds);
    std::string curve = "exponential";
    r.String(obj, path, "sweepCurve", curve);
    if (curve == "linear")
        l.sweepCurve = SweepCurve::Linear;
    else if (curve == "exponential")
        l.sweepCurve = SweepCurve::Exponential;
    else
        r.Error(Reader::Join(path, "sweepCurve"), "must be 'linear' or 'exponential'");
    r.Number(obj, path, "duty", l.duty, 0.01, 0.99);
    if (!instrument) {
        r.Number(obj, path, "start", l.start, 0, kMaxSoundSeconds);
        r.Number(obj, path, "duration", l.duration, 0.001, kMaxSoundSeconds);
    }
    r.Number(obj, path, "volume", l.volume, 0, 4);
    r.Number(obj, path, "lowPass", l.lowPass, 0, nyquist);
    r.Number(obj, path, "highPass", l.highPass, 0, nyquist);
    r.Integer(obj, path, "seed", l.seed, 0, std::numeric_limits<uint32_t>::max());
    if (auto it = obj.find("envelope"); it != obj.end()) {
        const std::string p = Reader::Join(path, "envelope");
        if (r.IsObject(*it, p)) {
            r.Known(*it, p, {"attack", "decay", "sustain", "release"});
            r.Number(*it, p, "attack", l.envelope.attack, 0, kMaxSoundSeconds);
            r.Number(*it, p, "decay", l.envelope.decay, 0, kMaxSoundSeconds);
            r.Number(*it, p, "sustain", l.envelope.sustain, 0, 1);
            r.Number(*it, p, "release", l.envelope.release, 0, kMaxSoundSeconds);
        }
    }
    if (auto it = obj.find("vibrato"); it != obj.end()) {
        const std::string p = Reader::Join(path, "vibrato");
        if (r.IsObject(*it, p)) {
            r.Known(*it, p, {"rate", "depth"});
            r.Number(*it, p, "rate", l.vibratoRate, 0, 100);
            r.Number(*it, p, "depth", l.vibratoDepth, -12, 12);
        }
    }
    r.Number(obj, path, "drive", l.drive, 0, 50);
    if (auto it = obj.find("formants"); it != obj.end()) {
        const std::string p = Reader::Join(path, "formants");
        if (!it->is_array() || it->empty() || it->size() > 5) {
            r.Error(p, "must be a list of 1 to 5 formants");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const std::string fp = p + "[" + std::to_string(i) + "]";
                const json& fo = (*it)[i];
                if (!r.IsObject(fo, fp)) continue;
                r.Known(fo, fp, {"frequency", "sweepTo", "q", "gain"});
                Formant f;
                r.Number(fo, fp, "frequency", f.frequency, 20, nyquist);
                r.Number(fo, fp, "sweepTo", f.sweepTo, 0, nyquist);
                r.Number(fo, fp, "q", f.q, 0.3, 100);
                r.Number(fo, fp, "gain", f.gain, 0, 8);
                l.formants.push_back(f);
            }
        }
    }
    if (auto it = obj.find("ring"); it != obj.end()) {
        const std::string p = Reader::Join(path, "ring");
        if (r.IsObject(*it, p)) {
            r.Known(*it, p, {"frequency", "mix"});
            l.ringFrequency = 30;
            r.Number(*it, p, "frequency", l.ringFrequency, 0.1, nyquist);
            r.Number(*it, p, "mix", l.ringMix, 0, 1);
        }
    }
    if (auto it = obj.find("crush"); it != obj.end()) {
        const std::string p = Reader::Join(path, "crush");
        if (r.IsObject(*it, p)) {
            r.Known(*it, p, {"bits", "rate"});
            r.Integer(*it, p, "bits", l.crushBits, 1, 16);
            r.Number(*it, p, "rate", l.crushRate, 0, sampleRate);
        }
    }
    if (!instrument && Synthesizer::LayerEnd(l) > kMaxSoundSeconds)
        r.Error(path, "ends after " + std::to_string(static_cast<int>(kMaxSoundSeconds)) +
                          " s, too long for a sound");
}

void ReadCommon(Reader& r, const json& doc, int& sampleRate, float& gain, std::string& name,
                std::string defaultName) {
    name = std::move(defaultName);
    r.String(doc, "", "name", name);
    r.Integer(doc, "", "sampleRate", sampleRate, 8000, 96000);
    r.Number(doc, "", "gain", gain, 0, 4);
}

std::vector<std::string> SplitSteps(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string tok; in >> tok;)
        if (tok != "|") out.push_back(tok);
    return out;
}

std::string_view TypeOf(const json& doc) {
    auto it = doc.find("type");
    return (it != doc.end() && it->is_string())
               ? std::string_view(it->get_ref<const std::string&>())
               : std::string_view("sound");
}

}  // namespace

std::string RecipeError::ToString() const {
    return field.empty() ? file + ": " + problem : file + ": " + field + ": " + problem;
}

AudioClipPtr AudioLibrary::Find(std::string_view name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

std::optional<SoundRecipe> RecipeLoader::ParseSound(const json& doc, const std::string& file,
                                                    std::string defaultName,
                                                    std::vector<RecipeError>& errors) {
    Reader r(file, errors);
    if (!r.IsObject(doc, "")) return std::nullopt;
    r.Known(doc, "", {"type", "name", "sampleRate", "gain", "loop", "normalize", "layers"});
    SoundRecipe recipe;
    ReadCommon(r, doc, recipe.sampleRate, recipe.gain, recipe.name, std::move(defaultName));
    if (auto it = doc.find("loop"); it != doc.end()) {
        if (it->is_boolean())
            recipe.loop = it->get<bool>();
        else
            r.Error("loop", "must be true or false");
    }
    if (doc.contains("normalize")) {
        float db = 0;
        r.Number(doc, "", "normalize", db, -60, 0);
        recipe.normalize = db;
    }
    auto it = doc.find("layers");
    if (it == doc.end()) {
        r.Error("layers", "missing");
    } else if (!it->is_array() || it->empty() || it->size() > 32) {
        r.Error("layers", "must be a list of 1 to 32 layers");
    } else {
        for (size_t i = 0; i < it->size(); ++i) {
            SynthLayer l;
            ReadLayer(r, (*it)[i], "layers[" + std::to_string(i) + "]", recipe.sampleRate, false,
                      l);
            recipe.layers.push_back(l);
        }
    }
    if (!r.Ok()) return std::nullopt;
    return recipe;
}

std::optional<SongRecipe> RecipeLoader::ParseSong(const json& doc, const std::string& file,
                                                  std::string defaultName,
                                                  std::vector<RecipeError>& errors) {
    Reader r(file, errors);
    if (!r.IsObject(doc, "")) return std::nullopt;
    r.Known(doc, "",
            {"type", "name", "sampleRate", "gain", "tempo", "stepsPerBeat", "gate", "instruments",
             "patterns", "order"});
    SongRecipe song;
    ReadCommon(r, doc, song.sampleRate, song.gain, song.name, std::move(defaultName));
    r.Number(doc, "", "tempo", song.tempo, 20, 400);
    r.Integer(doc, "", "stepsPerBeat", song.stepsPerBeat, 1, 16);
    r.Number(doc, "", "gate", song.gate, 0.05, 1);

    auto inst = doc.find("instruments");
    if (inst == doc.end() || !inst->is_object() || inst->empty()) {
        r.Error("instruments", "must be an object of named instruments");
    } else {
        for (auto i = inst->begin(); i != inst->end(); ++i) {
            SynthLayer l;
            ReadLayer(r, i.value(), "instruments." + i.key(), song.sampleRate, true, l);
            song.instruments.emplace_back(i.key(), l);
        }
    }
    auto known = [&](const std::string& name) {
        return std::any_of(song.instruments.begin(), song.instruments.end(),
                           [&](const auto& p) { return p.first == name; });
    };

    auto pats = doc.find("patterns");
    if (pats == doc.end() || !pats->is_object() || pats->empty()) {
        r.Error("patterns", "must be an object of named patterns");
    } else {
        for (auto p = pats->begin(); p != pats->end(); ++p) {
            const std::string path = "patterns." + p.key();
            if (!p->is_object() || p->empty()) {
                r.Error(path, "must map instrument names to step texts");
                continue;
            }
            SongRecipe::Pattern pattern{p.key(), {}};
            for (auto t = p->begin(); t != p->end(); ++t) {
                const std::string tpath = path + "." + t.key();
                if (inst != doc.end() && inst->is_object() && !known(t.key()))
                    r.Error(tpath, "no instrument named '" + t.key() + "'");
                if (!t->is_string()) {
                    r.Error(tpath, "must be a text of steps");
                    continue;
                }
                SongRecipe::Track track{t.key(), SplitSteps(t->get<std::string>())};
                for (size_t s = 0; s < track.steps.size(); ++s) {
                    const std::string& tok = track.steps[s];
                    if (tok != "." && tok != "-" && tok != "x" && !Synthesizer::NoteFrequency(tok))
                        r.Error(tpath + "[" + std::to_string(s) + "]",
                                "'" + tok + "' is not a note (like C4, F#3, Bb2), x, - or .");
                }
                if (track.steps.empty()) r.Error(tpath, "has no steps");
                if (!pattern.tracks.empty() && track.steps.size() != pattern.tracks[0].steps.size())
                    r.Error(tpath, "has " + std::to_string(track.steps.size()) + " steps, but " +
                                       pattern.tracks[0].instrument + " has " +
                                       std::to_string(pattern.tracks[0].steps.size()));
                pattern.tracks.push_back(std::move(track));
            }
            song.patterns.push_back(std::move(pattern));
        }
    }

    auto order = doc.find("order");
    if (order == doc.end() || !order->is_array() || order->empty()) {
        r.Error("order", "must be a list of pattern names");
    } else {
        for (size_t i = 0; i < order->size(); ++i) {
            const json& v = (*order)[i];
            const std::string path = "order[" + std::to_string(i) + "]";
            if (!v.is_string()) {
                r.Error(path, "must be a pattern name");
                continue;
            }
            const std::string name = v.get<std::string>();
            if (pats != doc.end() && pats->is_object() && !pats->contains(name))
                r.Error(path, "no pattern named '" + name + "'");
            song.order.push_back(name);
        }
    }
    if (r.Ok() && Synthesizer::SongLength(song) > kMaxSongSeconds)
        r.Error("order", "the song is longer than 600 s");
    if (!r.Ok()) return std::nullopt;
    return song;
}

AudioClipPtr RecipeLoader::BuildClip(std::string_view jsonText, const std::string& file,
                                     std::string defaultName, std::vector<RecipeError>& errors,
                                     Rendering rendering) {
    const bool later = rendering == Rendering::OnFirstUse;
    json doc;
    try {
        doc = json::parse(jsonText);
    } catch (const json::exception& e) {
        errors.push_back({file, "", std::string("not valid JSON: ") + e.what()});
        return nullptr;
    }
    if (!doc.is_object()) {
        errors.push_back({file, "", "must hold one JSON object"});
        return nullptr;
    }
    // The checks above keep every value in range; this is the last guard against content
    // taking the game down (an allocation failure, a library exception).
    try {
        const std::string_view type = TypeOf(doc);
        if (type == "sound") {
            auto recipe = ParseSound(doc, file, std::move(defaultName), errors);
            if (!recipe) return nullptr;
            return later ? Synthesizer::RenderDeferred(std::move(*recipe))
                         : Synthesizer::Render(*recipe);
        }
        if (type == "song") {
            auto song = ParseSong(doc, file, std::move(defaultName), errors);
            if (!song) return nullptr;
            return later ? Synthesizer::RenderSongDeferred(std::move(*song))
                         : Synthesizer::RenderSong(*song);
        }
        errors.push_back({file, "type", "must be 'sound' or 'song'"});
    } catch (const std::exception& e) {
        errors.push_back({file, "", std::string("could not be synthesised: ") + e.what()});
    }
    return nullptr;
}

std::string RecipeLoader::OneLine(const std::string& path, const std::vector<RecipeError>& errors) {
    std::string line = path + ": ";
    for (size_t i = 0; i < errors.size(); ++i) {
        if (i) line += "; ";
        if (!errors[i].field.empty()) line += errors[i].field + ": ";
        line += errors[i].problem;
    }
    return line;
}

AudioClipPtr RecipeLoader::SilentClip(std::string name) {
    const auto frames = static_cast<size_t>(kSilentStandInSeconds * 44100);
    return AudioClip::FromFloat(std::move(name), std::vector<float>(frames, 0.f), 1, 44100);
}

AudioLibrary RecipeLoader::LoadDirectory(const std::filesystem::path& dir) {
    AudioLibrary lib;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        lib.errors.push_back({dir.string(), "", "folder not found"});
        PlatformLog::Error("sound recipes: " + lib.errors.back().ToString());
        return lib;
    }
    std::vector<std::filesystem::path> files;
    // Sub-folders group recipes (content/audio/heroes/...); names stay one flat namespace.
    // Anything but a folder is taken, so that a device or pipe in a recipe's place is reported
    // by the reader instead of passed over in silence.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
        if (!entry.is_directory() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string label = path.lexically_relative(dir).generic_string();
        const std::string stem = path.stem().string();
        const size_t firstError = lib.errors.size();
        AudioClipPtr clip;
        const FileRead text = ReadWholeFile(path, FileKind::SoundRecipe);
        if (!text.Ok()) {
            lib.errors.push_back({label, "", text.problem});
        } else {
            clip = BuildClip(text.text, label, stem, lib.errors);
        }
        auto& standIns = lib.silentStandIns;
        if (clip && std::erase(standIns, clip->Name()) > 0) {
            lib.clips.erase(clip->Name());  // a real recipe of that name beats the stand-in
        } else if (clip && lib.clips.count(clip->Name())) {
            lib.errors.push_back(
                {label, "name", "'" + clip->Name() + "' is used by another recipe"});
            clip = nullptr;
        } else if (!clip && !lib.clips.count(stem)) {
            lib.clips.emplace(stem, SilentClip(stem));
            standIns.push_back(stem);
        }
        if (lib.errors.size() > firstError) {
            const std::vector<RecipeError> mine(lib.errors.begin() + firstError, lib.errors.end());
            PlatformLog::Error(OneLine(path.string(), mine));
        }
        if (clip) lib.clips.emplace(clip->Name(), std::move(clip));
    }
    return lib;
}

}  // namespace sg::platform
