// Attack and ability bindings and their settings file.
#include "units/hero/KeyboardInput.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include <fmt/format.h>

#include "platform/storage/ContentReader.h"

namespace sg {

namespace {
using platform::ContentReader;
using platform::GamepadButton;
using platform::Key;

// Converts between the settings file and the lists of keys and buttons for each action, and tests
// those lists against the current input. Load starts from Defaults and either writes them out when
// the file is missing or passes its text to Apply. Apply edits a copy and commits it only if no
// problem was found. ToJson writes the same layout that Apply reads, and both rely on ActionName
// and the button name table.
constexpr std::array<const char*, static_cast<size_t>(GamepadButton::Count)> kButtonNames = {
    "A",    "B",     "X",      "Y",        "LeftShoulder", "RightShoulder",
    "Back", "Start", "DPadUp", "DPadDown", "DPadLeft",     "DPadRight"};

// The position in the table is the enum value, and ToJson indexes it the other way, so the names
// must stay in GamepadButton order: "X" at index 2 becomes value 2. A new button needs a name too,
// or its entry is a null pointer. Matching is exact, including case, and `out` is untouched on
// failure.
bool ButtonFromName(std::string_view name, GamepadButton& out) {
    for (size_t i = 0; i < kButtonNames.size(); ++i)
        if (name == kButtonNames[i]) {
            out = static_cast<GamepadButton>(i);
            return true;
        }
    return false;
}
}  // namespace

KeyBindings KeyBindings::Defaults() {
    KeyBindings b;
    b.actions[Attack1] = {{Key::Q, Key::Keypad7}, {GamepadButton::X}};
    b.actions[Attack2] = {{Key::E, Key::Keypad9}, {GamepadButton::Y}};
    b.actions[Attack3] = {{Key::Z, Key::Keypad1}, {GamepadButton::A}};
    b.actions[Attack4] = {{Key::C, Key::Keypad3}, {GamepadButton::B}};
    b.actions[ActiveAbility_0] = {{Key::R, Key::Keypad0}, {GamepadButton::LeftShoulder}};
    b.actions[ActiveAbility_1] = {{Key::Space, Key::Keypad5}, {GamepadButton::RightShoulder}};
    return b;
}

// The names must follow the order of Action, and `action` must lie from 0 to ActionCount - 1, as
// it is not checked. They are also the field names in players' files: after a rename, an old file
// would contain an unknown action and be rejected whole.
const char* KeyBindings::ActionName(int action) {
    static constexpr const char* names[ActionCount] = {
        "LoadPerviousHero", "LoadNextHero", "Attack1",         "Attack2",
        "Attack3",          "Attack4",      "ActiveAbility_0", "ActiveAbility_1"};
    return names[action];
}

bool KeyBindings::Apply(std::string_view jsonText, const std::string& source,
                        std::vector<std::string>& errors) {
    platform::ContentProblems problems(source);
    // Working on a copy makes the change all or nothing: a valid Attack1 next to an unknown key in
    // Attack2 leaves both actions as they were.
    KeyBindings result = *this;
    const auto doc = platform::ParseContentJson(jsonText, problems);
    const auto root = doc ? ContentReader::Root(*doc, problems) : std::nullopt;
    if (root) {
        // A return inside this callback ends one member only, so the remaining actions are still
        // checked and their problems reported together.
        root->ForEachMember([&](const std::string& name, const ContentReader& value) {
            int action = -1;
            for (int a = 0; a < ActionCount; ++a)
                if (name == ActionName(a)) action = a;
            if (action < 0) {
                value.Problem("unknown action");
                return;
            }
            if (!value.IsObject()) return;
            value.Known({"keys", "buttons"});
            // Starts empty instead of from the current binding, so the file replaces an action
            // entirely. Attack1 with keys ["W"] and buttons [] ends up with W alone, losing Q,
            // Keypad7 and gamepad X.
            InputBinding binding;
            if (const auto keys = value.List("keys"))
                keys->ForEach([&](const ContentReader& entry, std::size_t) {
                    std::string text;
                    if (!entry.AsText(text)) return;
                    const Key key = platform::KeyFromName(text);
                    if (key == Key::Unknown)
                        entry.Problem(fmt::format("unknown key \"{}\"", text));
                    else
                        binding.keys.push_back(key);
                });
            if (const auto buttons = value.List("buttons"))
                buttons->ForEach([&](const ContentReader& entry, std::size_t) {
                    std::string text;
                    if (!entry.AsText(text)) return;
                    GamepadButton button{};
                    if (ButtonFromName(text, button))
                        binding.buttons.push_back(button);
                    else
                        entry.Problem(fmt::format("unknown gamepad button \"{}\"", text));
                });
            result.actions[action] = std::move(binding);
        });
    }
    const auto lines = problems.Lines();
    errors.insert(errors.end(), lines.begin(), lines.end());
    // Tests this call's own problems, because `errors` may already hold entries from the caller.
    if (!problems.Empty()) return false;
    *this = std::move(result);
    return true;
}

// The ordered JSON type keeps insertion order, so the file lists actions in enum order instead of
// alphabetically. Both arrays are created up front, so an unbound action still shows empty lists
// to fill in.
std::string KeyBindings::ToJson() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (int a = 0; a < ActionCount; ++a) {
        nlohmann::ordered_json entry;
        entry["keys"] = nlohmann::ordered_json::array();
        entry["buttons"] = nlohmann::ordered_json::array();
        for (Key k : actions[a].keys) entry["keys"].push_back(std::string(platform::KeyName(k)));
        for (GamepadButton b : actions[a].buttons)
            entry["buttons"].push_back(kButtonNames[static_cast<size_t>(b)]);
        doc[ActionName(a)] = entry;
    }
    return doc.dump(2) + "\n";
}

KeyBindings KeyBindings::Load(const std::filesystem::path& dataDirectory,
                              std::vector<std::string>& errors) {
    KeyBindings bindings = Defaults();
    const auto path = dataDirectory / FILE_NAME;
    const platform::FileRead text = platform::ReadWholeFile(path, platform::FileKind::Settings);
    if (text.outcome == platform::FileReadOutcome::Missing) {
        // The error code overload does not throw, and a file that cannot be opened is skipped, so
        // the defaults are returned even if nothing could be written.
        std::error_code ec;
        std::filesystem::create_directories(dataDirectory, ec);
        std::ofstream out(path);
        if (out) out << bindings.ToJson();
        return bindings;
    }
    // A file that is there but cannot be read is the player's: it is never replaced.
    if (!text.Ok()) {
        errors.push_back(fmt::format("{}: {}: {}; kept as it is, the default keys are used",
                                     path.string(), platform::kWholeFile, text.problem));
        return bindings;
    }
    // The result can be ignored: on failure the bindings are still the defaults and the reasons
    // are in `errors`.
    bindings.Apply(text.text, path.string(), errors);
    return bindings;
}

// One match is enough, with no key combinations. An action with no keys or buttons is never
// pressed.
bool KeyboardInput::WasPressed(const platform::InputSystem& input, const InputBinding& binding) {
    for (Key k : binding.keys)
        if (input.WasKeyPressed(k)) return true;
    for (GamepadButton b : binding.buttons)
        if (input.WasButtonPressed(b)) return true;
    return false;
}

}  // namespace sg
