// Animator controller files: parsing and validation with precise messages.
#include "platform/animation/AnimatorControllerLoader.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "platform/storage/ContentReader.h"

namespace sg::platform {

namespace {

// Turns an animator controller written as JSON into an AnimatorController, gathering problems as
// it goes rather than stopping at the first. LoadFile reads the text for Parse, which hands the
// parsed document to FromJson; a stage that fails returns its own problem lines with a null
// controller. FromJson adds parameters, clips, states and transitions in that order, because
// states find their clips by name in a map filled just before. The controller's own Validate runs
// last, and one problem from either source is enough to withhold the whole controller.
constexpr std::pair<std::string_view, bool> kParameterTypes[] = {{"Bool", true},
                                                                 {"Trigger", false}};

/// Reads "time" or "frame" of a key or event into seconds within the clip.
bool ReadTime(const ContentReader& at, double frameRate, double length, float& out) {
    const bool hasTime = at.Has("time"), hasFrame = at.Has("frame");
    // Equal flags mean that both or neither were given, and both cases are refused: two values
    // could disagree, and none leaves the entry without a place in the clip.
    if (hasTime == hasFrame) {
        at.Problem("needs exactly one of \"time\" or \"frame\"");
        return false;
    }
    const ContentReader value = *at.Member(hasTime ? "time" : "frame");
    double time = 0;
    if (!value.AsNumber(time)) return false;
    // Frame 12 at a rate of 60 becomes 0.2 seconds, so the check below works in seconds for both
    // spellings.
    if (hasFrame) time /= frameRate;
    // The negated comparison also refuses a NaN, which a plain "time < 0" would let through. The
    // small tolerance forgives rounding: with length 0.333333, frame 20 at rate 60 gives
    // 0.33333333, about 3e-7 too late, and still passes.
    if (!(time >= 0) || time > length + 1e-6) {
        value.Problem(fmt::format("must be between 0 and the clip length {}", length));
        return false;
    }
    // Brings a time accepted through the tolerance back to the length, so 0.33333333 is stored as
    // 0.333333.
    out = static_cast<float>(std::min(time, length));
    return true;
}

// Never returns null. Keys and events that fail are left out of the clip, and reading goes on so
// that later entries are checked in the same run.
std::shared_ptr<AnimationClip> ReadClip(const ContentReader& c, double frameRate) {
    c.Known({"name", "length", "loop", "sprites", "properties", "events"});
    auto clip = std::make_shared<AnimationClip>();
    c.NonEmptyText("name", clip->name);
    // Key times are checked against this double, not the float stored in the clip. Near the upper
    // limit of 1e6, neighbouring floats are 0.0625 apart, far coarser than the tolerance in
    // ReadTime.
    double length = 0;
    c.Number("length", length, Between(0, 1e6));
    clip->length = static_cast<float>(length);
    c.Flag("loop", clip->loop, Optional);

    if (const auto sprites = c.List("sprites"))
        sprites->ForEachObject([&](const ContentReader& k, std::size_t) {
            k.Known({"time", "frame", "sprite"});
            SpriteKey key;
            // The time is read first and short-circuits, so the sprite of a key with a bad time is
            // not checked until the time is corrected.
            if (ReadTime(k, frameRate, length, key.time) && k.NonEmptyText("sprite", key.sprite))
                clip->sprites.push_back(std::move(key));
        });
    if (const auto props = c.List("properties"))
        props->ForEachObject([&](const ContentReader& p, std::size_t) {
            p.Known({"property", "stepped", "keys"});
            FloatTrack track;
            p.NonEmptyText("property", track.property);
            p.Flag("stepped", track.stepped, Optional);
            if (const auto keys = p.List("keys", Required, Count{1}))
                keys->ForEachObject([&](const ContentReader& k, std::size_t) {
                    k.Known({"time", "frame", "value"});
                    FloatKey key;
                    if (k.Number("value", key.value) && ReadTime(k, frameRate, length, key.time))
                        track.keys.push_back(key);
                });
            clip->properties.push_back(std::move(track));
        });
    if (const auto events = c.List("events"))
        events->ForEachObject([&](const ContentReader& e, std::size_t) {
            e.Known({"time", "frame", "function", "string", "float", "int"});
            AnimationEvent ev;
            bool ok = ReadTime(e, frameRate, length, ev.time);
            // The function name is read before "&& ok" is evaluated, so a bad time does not hide a
            // bad name. Swapping the operands would skip this read.
            ok = e.NonEmptyText("function", ev.functionName) && ok;
            e.Text("string", ev.stringParameter, Optional);
            e.Number("float", ev.floatParameter, Optional);
            e.Integer("int", ev.intParameter, Optional);
            if (ok) clip->events.push_back(std::move(ev));
        });
    // Must come after all three lists are read: entries were appended in file order, which need
    // not be time order, especially where "time" and "frame" are mixed.
    clip->Sort();
    return clip;
}

/// "states[1].name: \"A\" is declared twice" as a field and its problem.
void AddControllerProblem(ContentProblems& problems, const std::string& line) {
    // Splits at the first ": " only, so any later one stays in the problem text. A line without
    // one is added whole, under an empty field.
    const auto colon = line.find(": ");
    if (colon == std::string::npos)
        problems.Add({}, line);
    else
        problems.Add(line.substr(0, colon), line.substr(colon + 2));
}

}  // namespace

AnimatorControllerLoadResult AnimatorControllerLoader::LoadFile(
    const std::filesystem::path& path) const {
    // Collects only the problems of reading the file. Parse starts a list of its own under the
    // same path, so messages name the same source whichever stage fails.
    ContentProblems problems(path.string());
    if (const auto text = ReadContentFile(path, FileKind::Content, problems))
        return Parse(*text, path.string());
    return {nullptr, problems.Lines()};
}

AnimatorControllerLoadResult AnimatorControllerLoader::Parse(std::string_view text,
                                                             const std::string& source) const {
    ContentProblems problems(source);
    if (const auto doc = ParseContentJson(text, problems)) return FromJson(*doc, source);
    return {nullptr, problems.Lines()};
}

AnimatorControllerLoadResult AnimatorControllerLoader::FromJson(const nlohmann::json& j,
                                                                const std::string& source) const {
    ContentProblems problems(source);
    const auto root = ContentReader::Root(j, problems);
    if (!root) return {nullptr, problems.Lines()};
    const ContentReader& r = *root;
    r.Known({"name", "frameRate", "parameters", "clips", "states", "defaultState", "transitions"});
    // Set before the optional read, so a file without "name" keeps it: "animations/Hero.json"
    // gives "Hero".
    std::string name = std::filesystem::path(source).stem().string();
    r.Text("name", name, Optional);
    auto controller = std::make_shared<AnimatorController>(name);

    double frameRate = 60;
    r.Number("frameRate", frameRate, Optional, Range{0, 1e4, true});

    if (const auto params = r.List("parameters"))
        params->ForEachObject([&](const ContentReader& p, std::size_t) {
            p.Known({"name", "type", "default"});
            std::string pname;  // emptiness and doubles are the controller's own checks
            p.Text("name", pname);
            bool isBool = false;
            // Without a known type there is no telling AddBool from AddTrigger, so the parameter
            // is skipped.
            if (!p.Enum("type", isBool, kParameterTypes)) return;
            bool def = false;
            p.Flag("default", def, Optional);
            if (isBool) {
                controller->AddBool(pname, def);
            } else {
                if (p.Has("default")) p.Problem("default", "a trigger has no default");
                controller->AddTrigger(pname);
            }
        });

    // Shares ownership of the clips with the states that use them. A clip that no state names is
    // released when this function returns.
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;
    if (const auto list = r.List("clips"))
        list->ForEachObject([&](const ContentReader& c, std::size_t) {
            auto clip = ReadClip(c, frameRate);
            // A nameless clip could not be referred to by a state, so it never enters the map.
            if (clip->name.empty()) return;
            // emplace keeps the first clip of a name. States that refer to a doubled name get that
            // one, and the second is reported.
            if (!clips.emplace(clip->name, clip).second)
                c.Problem("name", fmt::format("\"{}\" is declared twice", clip->name));
        });

    if (const auto states = r.List("states", Required))
        states->ForEachObject([&](const ContentReader& s, std::size_t) {
            s.Known({"name", "clip", "speed", "behaviours"});
            std::string sname, clipName;  // emptiness and doubles: the controller's checks
            s.Text("name", sname);
            std::shared_ptr<const AnimationClip> clip;
            // A state may go without a clip. An unknown name also leaves the pointer null, but
            // adds a problem, so that controller is not handed out.
            if (s.Text("clip", clipName, Optional)) {
                auto it = clips.find(clipName);
                if (it == clips.end())
                    s.Problem("clip", fmt::format("\"{}\" is not one of the clips", clipName));
                else
                    clip = it->second;
            }
            // The reference is used only inside this callback, before the next AddState call.
            AnimatorState& state = controller->AddState(sname, clip);
            s.Number("speed", state.speed, Optional);
            if (const auto bs = s.List("behaviours"))
                bs->ForEach([&](const ContentReader& b, std::size_t) {
                    std::string bname;
                    if (!b.AsText(bname)) return;
                    // Without a registry every behaviour name counts as unknown. A found factory
                    // is copied into the slot, so the state holds no pointer into the registry.
                    const StateBehaviourFactory* make =
                        _behaviours ? _behaviours->Find(bname) : nullptr;
                    if (!make)
                        b.Problem(fmt::format("\"{}\" is not a known state behaviour", bname));
                    else
                        state.behaviours.push_back({bname, *make});
                });
        });
    std::string defaultState;
    if (r.Text("defaultState", defaultState, Optional)) controller->SetDefaultState(defaultState);

    if (const auto list = r.List("transitions"))
        list->ForEachObject([&](const ContentReader& t, std::size_t) {
            t.Known({"from", "anyState", "to", "conditions", "exitTime", "canTransitionToSelf"});
            bool any = false;
            t.Flag("anyState", any, Optional);
            std::string from, to;
            const bool hasFrom = t.Has("from");
            // Equal values cover both mistakes: "from" together with "anyState": true, and neither
            // of them. An explicit "anyState": false without "from" is refused as well.
            if (any == hasFrom) {
                t.Problem("needs either \"from\" or \"anyState\": true");
                return;
            }
            if (hasFrom) t.NonEmptyText("from", from);
            t.NonEmptyText("to", to);
            AnimatorTransition& tr =
                any ? controller->AddAnyStateTransition(to) : controller->AddTransition(from, to);
            t.Flag("canTransitionToSelf", tr.canTransitionToSelf, Optional);
            float exitTime = 0;
            // Copied only when the file gives a value; otherwise the transition keeps its initial
            // exit time instead of the local 0.
            if (t.Number("exitTime", exitTime, Optional)) tr.exitTime = exitTime;
            if (const auto conds = t.List("conditions"))
                conds->ForEachObject([&](const ContentReader& c, std::size_t) {
                    c.Known({"parameter", "equals"});
                    AnimatorCondition cond;
                    c.NonEmptyText("parameter", cond.parameter);
                    c.Flag("equals", cond.equals, Optional);
                    tr.conditions.push_back(std::move(cond));
                });
        });

    // Cross-references (states, parameters, kinds) are the controller's own rules.
    for (const auto& e : controller->Validate()) AddControllerProblem(problems, e);
    AnimatorControllerLoadResult result;
    result.errors = problems.Lines();
    // With any error the pointer stays null, which is what Ok() tests, and the partly built
    // controller is released here.
    if (result.errors.empty()) result.controller = std::move(controller);
    return result;
}

}  // namespace sg::platform
