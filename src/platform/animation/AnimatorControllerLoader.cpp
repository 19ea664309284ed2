// Animator controller files: parsing and validation with precise messages.
#include "platform/animation/AnimatorControllerLoader.h"

#include <climits>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/storage/FileReader.h"

namespace sg::platform {

namespace {

using nlohmann::json;

/// Collects messages for one source and offers typed readers that report instead of throwing.
class Reader {
public:
    explicit Reader(std::string source) : _source(std::move(source)) {}

    void Error(const std::string& field, const std::string& problem) {
        _errors.push_back(_source + ": " + (field.empty() ? "" : field + ": ") + problem);
    }
    std::vector<std::string>& Errors() { return _errors; }

    static std::string Kind(const json& j) { return j.type_name(); }

    bool Object(const json& j, const std::string& field) {
        if (j.is_object()) return true;
        Error(field, "must be an object, found " + Kind(j));
        return false;
    }
    /// Optional array: missing is an empty list.
    const json* Array(const json& parent, const char* key, const std::string& field,
                      bool required = false) {
        auto it = parent.find(key);
        if (it == parent.end()) {
            if (required) Error(field, "is missing");
            return nullptr;
        }
        if (!it->is_array()) {
            Error(field, "must be an array, found " + Kind(*it));
            return nullptr;
        }
        return &*it;
    }
    bool String(const json& parent, const char* key, const std::string& field, std::string& out,
                bool required) {
        auto it = parent.find(key);
        if (it == parent.end()) {
            if (required) Error(field, "is missing");
            return false;
        }
        if (!it->is_string()) {
            Error(field, "must be a text, found " + Kind(*it));
            return false;
        }
        out = it->get<std::string>();
        if (required && out.empty()) {
            Error(field, "must not be empty");
            return false;
        }
        return true;
    }
    bool Number(const json& parent, const char* key, const std::string& field, double& out) {
        auto it = parent.find(key);
        if (it == parent.end()) return false;
        if (!it->is_number()) {
            Error(field, "must be a number, found " + Kind(*it));
            return false;
        }
        out = it->get<double>();
        return true;
    }
    bool Bool(const json& parent, const char* key, const std::string& field, bool& out) {
        auto it = parent.find(key);
        if (it == parent.end()) return false;
        if (!it->is_boolean()) {
            Error(field, "must be true or false, found " + Kind(*it));
            return false;
        }
        out = it->get<bool>();
        return true;
    }
    /// Warns about keys the format does not know (usually typos that would silently do nothing).
    void Known(const json& obj, const std::string& field, std::initializer_list<const char*> keys) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool found = false;
            for (const char* k : keys) found = found || it.key() == k;
            if (!found)
                Error(field.empty() ? it.key() : field + "." + it.key(), "is not a known field");
        }
    }

private:
    std::string _source;
    std::vector<std::string> _errors;
};

std::string At(const std::string& base, size_t i) {
    return base + "[" + std::to_string(i) + "]";
}

/// Reads "time" or "frame" into seconds.
bool ReadTime(Reader& r, const json& obj, const std::string& field, double frameRate, double length,
              float& out) {
    double time = 0, frame = 0;
    const bool hasTime = obj.contains("time"), hasFrame = obj.contains("frame");
    if (hasTime == hasFrame) {
        r.Error(field, "needs exactly one of \"time\" or \"frame\"");
        return false;
    }
    if (hasTime && !r.Number(obj, "time", field + ".time", time)) return false;
    if (hasFrame) {
        if (!r.Number(obj, "frame", field + ".frame", frame)) return false;
        time = frame / frameRate;
    }
    if (!(time >= 0) || time > length + 1e-6) {
        std::ostringstream s;
        s << "must be between 0 and the clip length " << length;
        r.Error(field + (hasTime ? ".time" : ".frame"), s.str());
        return false;
    }
    out = static_cast<float>(std::min(time, length));
    return true;
}

std::shared_ptr<AnimationClip> ReadClip(Reader& r, const json& c, const std::string& field,
                                        double frameRate) {
    if (!r.Object(c, field)) return nullptr;
    r.Known(c, field, {"name", "length", "loop", "sprites", "properties", "events"});
    auto clip = std::make_shared<AnimationClip>();
    r.String(c, "name", field + ".name", clip->name, true);
    double length = 0;
    if (!c.contains("length"))
        r.Error(field + ".length", "is missing");
    else if (r.Number(c, "length", field + ".length", length) && !(length >= 0 && length < 1e6))
        r.Error(field + ".length", "must be 0 or more seconds");
    if (!(length >= 0 && length < 1e6)) length = 0;
    clip->length = static_cast<float>(length);
    r.Bool(c, "loop", field + ".loop", clip->loop);

    if (const json* sprites = r.Array(c, "sprites", field + ".sprites")) {
        for (size_t i = 0; i < sprites->size(); ++i) {
            const json& k = (*sprites)[i];
            const std::string kf = At(field + ".sprites", i);
            if (!r.Object(k, kf)) continue;
            r.Known(k, kf, {"time", "frame", "sprite"});
            SpriteKey key;
            if (ReadTime(r, k, kf, frameRate, length, key.time) &&
                r.String(k, "sprite", kf + ".sprite", key.sprite, true))
                clip->sprites.push_back(std::move(key));
        }
    }
    if (const json* props = r.Array(c, "properties", field + ".properties")) {
        for (size_t i = 0; i < props->size(); ++i) {
            const json& p = (*props)[i];
            const std::string pf = At(field + ".properties", i);
            if (!r.Object(p, pf)) continue;
            r.Known(p, pf, {"property", "stepped", "keys"});
            FloatTrack track;
            r.String(p, "property", pf + ".property", track.property, true);
            r.Bool(p, "stepped", pf + ".stepped", track.stepped);
            if (const json* keys = r.Array(p, "keys", pf + ".keys", true)) {
                if (keys->empty()) r.Error(pf + ".keys", "needs at least one key");
                for (size_t k = 0; k < keys->size(); ++k) {
                    const json& kj = (*keys)[k];
                    const std::string kf = At(pf + ".keys", k);
                    if (!r.Object(kj, kf)) continue;
                    r.Known(kj, kf, {"time", "frame", "value"});
                    FloatKey key;
                    double value = 0;
                    if (!kj.contains("value"))
                        r.Error(kf + ".value", "is missing");
                    else if (r.Number(kj, "value", kf + ".value", value) &&
                             ReadTime(r, kj, kf, frameRate, length, key.time)) {
                        key.value = static_cast<float>(value);
                        track.keys.push_back(key);
                    }
                }
            }
            clip->properties.push_back(std::move(track));
        }
    }
    if (const json* events = r.Array(c, "events", field + ".events")) {
        for (size_t i = 0; i < events->size(); ++i) {
            const json& e = (*events)[i];
            const std::string ef = At(field + ".events", i);
            if (!r.Object(e, ef)) continue;
            r.Known(e, ef, {"time", "frame", "function", "string", "float", "int"});
            AnimationEvent ev;
            bool ok = ReadTime(r, e, ef, frameRate, length, ev.time);
            ok = r.String(e, "function", ef + ".function", ev.functionName, true) && ok;
            r.String(e, "string", ef + ".string", ev.stringParameter, false);
            double f = 0;
            if (r.Number(e, "float", ef + ".float", f)) ev.floatParameter = static_cast<float>(f);
            if (auto it = e.find("int"); it != e.end()) {
                const bool fits =
                    it->is_number_unsigned() ? it->get<unsigned long long>() <= INT_MAX
                    : it->is_number_integer()
                        ? it->get<long long>() >= INT_MIN && it->get<long long>() <= INT_MAX
                        : false;
                const long long v = fits ? it->get<long long>() : 0;
                if (!fits)
                    r.Error(ef + ".int",
                            "must be a whole number that fits 32 bits, found " + it->dump());
                else
                    ev.intParameter = static_cast<int>(v);
            }
            if (ok) clip->events.push_back(std::move(ev));
        }
    }
    clip->Sort();
    return clip;
}

}  // namespace

AnimatorControllerLoadResult AnimatorControllerLoader::LoadFile(
    const std::filesystem::path& path) const {
    const FileRead text = ReadWholeFile(path, FileKind::Content);
    if (!text.Ok()) {
        AnimatorControllerLoadResult result;
        result.errors.push_back(path.string() + ": " + text.problem);
        return result;
    }
    return Parse(text.text, path.string());
}

AnimatorControllerLoadResult AnimatorControllerLoader::Parse(std::string_view text,
                                                             const std::string& source) const {
    json j;
    try {
        j = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        AnimatorControllerLoadResult result;
        result.errors.push_back(source + ": is not valid JSON (" + e.what() + ")");
        return result;
    }
    return FromJson(j, source);
}

AnimatorControllerLoadResult AnimatorControllerLoader::FromJson(const json& j,
                                                                const std::string& source) const {
    AnimatorControllerLoadResult result;
    Reader r(source);
    if (!r.Object(j, "")) {
        result.errors = std::move(r.Errors());
        return result;
    }
    r.Known(j, "",
            {"name", "frameRate", "parameters", "clips", "states", "defaultState", "transitions"});
    std::string name = std::filesystem::path(source).stem().string();
    r.String(j, "name", "name", name, false);
    auto controller = std::make_shared<AnimatorController>(name);

    double frameRate = 60;
    if (r.Number(j, "frameRate", "frameRate", frameRate) && !(frameRate > 0 && frameRate < 1e4)) {
        r.Error("frameRate", "must be a positive number");
        frameRate = 60;
    }

    if (const json* params = r.Array(j, "parameters", "parameters")) {
        for (size_t i = 0; i < params->size(); ++i) {
            const json& p = (*params)[i];
            const std::string pf = At("parameters", i);
            if (!r.Object(p, pf)) continue;
            r.Known(p, pf, {"name", "type", "default"});
            std::string pname, type;
            r.String(p, "name", pf + ".name", pname, true);
            r.String(p, "type", pf + ".type", type, true);
            bool def = false;
            r.Bool(p, "default", pf + ".default", def);
            if (type == "Bool")
                controller->AddBool(pname, def);
            else if (type == "Trigger") {
                if (p.contains("default")) r.Error(pf + ".default", "a trigger has no default");
                controller->AddTrigger(pname);
            } else if (!type.empty())
                r.Error(pf + ".type", "must be \"Bool\" or \"Trigger\", found \"" + type + "\"");
        }
    }

    std::map<std::string, std::shared_ptr<AnimationClip>> clips;
    if (const json* list = r.Array(j, "clips", "clips")) {
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string cf = At("clips", i);
            auto clip = ReadClip(r, (*list)[i], cf, frameRate);
            if (!clip || clip->name.empty()) continue;
            if (!clips.emplace(clip->name, clip).second)
                r.Error(cf + ".name", "\"" + clip->name + "\" is declared twice");
        }
    }

    if (const json* states = r.Array(j, "states", "states", true)) {
        for (size_t i = 0; i < states->size(); ++i) {
            const json& s = (*states)[i];
            const std::string sf = At("states", i);
            if (!r.Object(s, sf)) continue;
            r.Known(s, sf, {"name", "clip", "speed", "behaviours"});
            std::string sname, clipName;
            r.String(s, "name", sf + ".name", sname, true);
            std::shared_ptr<const AnimationClip> clip;
            if (r.String(s, "clip", sf + ".clip", clipName, false)) {
                auto it = clips.find(clipName);
                if (it == clips.end())
                    r.Error(sf + ".clip", "\"" + clipName + "\" is not one of the clips");
                else
                    clip = it->second;
            }
            AnimatorState& state = controller->AddState(sname, clip);
            double speed = 1;
            if (r.Number(s, "speed", sf + ".speed", speed)) state.speed = static_cast<float>(speed);
            if (const json* bs = r.Array(s, "behaviours", sf + ".behaviours")) {
                for (size_t b = 0; b < bs->size(); ++b) {
                    const std::string bf = At(sf + ".behaviours", b);
                    if (!(*bs)[b].is_string()) {
                        r.Error(bf, "must be a behaviour name");
                        continue;
                    }
                    const std::string bname = (*bs)[b].get<std::string>();
                    const StateBehaviourFactory* make =
                        _behaviours ? _behaviours->Find(bname) : nullptr;
                    if (!make)
                        r.Error(bf, "\"" + bname + "\" is not a known state behaviour");
                    else
                        state.behaviours.push_back({bname, *make});
                }
            }
        }
    }
    std::string defaultState;
    if (r.String(j, "defaultState", "defaultState", defaultState, false))
        controller->SetDefaultState(defaultState);

    if (const json* list = r.Array(j, "transitions", "transitions")) {
        for (size_t i = 0; i < list->size(); ++i) {
            const json& t = (*list)[i];
            const std::string tf = At("transitions", i);
            if (!r.Object(t, tf)) continue;
            r.Known(t, tf,
                    {"from", "anyState", "to", "conditions", "exitTime", "canTransitionToSelf"});
            bool any = false;
            r.Bool(t, "anyState", tf + ".anyState", any);
            std::string from, to;
            const bool hasFrom = t.contains("from");
            if (any == hasFrom) {
                r.Error(tf, "needs either \"from\" or \"anyState\": true");
                continue;
            }
            if (hasFrom) r.String(t, "from", tf + ".from", from, true);
            r.String(t, "to", tf + ".to", to, true);
            AnimatorTransition& tr =
                any ? controller->AddAnyStateTransition(to) : controller->AddTransition(from, to);
            r.Bool(t, "canTransitionToSelf", tf + ".canTransitionToSelf", tr.canTransitionToSelf);
            double exit = 0;
            if (r.Number(t, "exitTime", tf + ".exitTime", exit))
                tr.exitTime = static_cast<float>(exit);
            if (const json* conds = r.Array(t, "conditions", tf + ".conditions")) {
                for (size_t c = 0; c < conds->size(); ++c) {
                    const json& cj = (*conds)[c];
                    const std::string cf = At(tf + ".conditions", c);
                    if (!r.Object(cj, cf)) continue;
                    r.Known(cj, cf, {"parameter", "equals"});
                    AnimatorCondition cond;
                    r.String(cj, "parameter", cf + ".parameter", cond.parameter, true);
                    r.Bool(cj, "equals", cf + ".equals", cond.equals);
                    tr.conditions.push_back(std::move(cond));
                }
            }
        }
    }

    // Cross-references (states, parameters, kinds) are the controller's own rules.
    for (const auto& e : controller->Validate()) r.Error("", e);
    result.errors = std::move(r.Errors());
    if (result.errors.empty()) result.controller = std::move(controller);
    return result;
}

}  // namespace sg::platform
