// The keys and gamepad buttons that attack and fire abilities, remappable from a settings file.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/input/Input.h"

namespace sg {

/// What one action answers to: any of its keys, any of its gamepad buttons.
struct InputBinding {
    std::vector<platform::Key> keys;
    std::vector<platform::GamepadButton> buttons;
    bool operator==(const InputBinding&) const = default;
};

/// The bindings of the eight actions. Defaults:
///   Attack1 (left-up)     Q, Keypad7, gamepad X      Attack2 (right-up)   E, Keypad9, gamepad Y
///   Attack3 (left-down)   Z, Keypad1, gamepad A      Attack4 (right-down) C, Keypad3, gamepad B
///   ActiveAbility_0 (additional ability)  R, Keypad0, left shoulder
///   ActiveAbility_1 (main ability)        Space, Keypad5, right shoulder
///   LoadPerviousHero, LoadNextHero        not bound (the game does not use them)
/// On the face buttons X and A strike left, Y and B right; X and Y strike up, A and B down.
///
/// Settings file: "input.json" in the data directory, an object from action name to an object
/// with "keys" (key names as Input's KeyName writes them) and "buttons" ("A", "B", "X", "Y",
/// "LeftShoulder", "RightShoulder", "Back", "Start", "DPadUp", "DPadDown", "DPadLeft",
/// "DPadRight"), for example {"Attack1": {"keys": ["W"], "buttons": ["X"]}}. An action the file
/// names replaces its defaults; actions it leaves out keep them. A missing file is written with
/// the defaults so players find something to edit. A file that is there but cannot be read
/// (permissions, not a regular file, over the settings size limit) or is broken is never
/// rewritten: each problem is reported with the file, the field and what is wrong, and the
/// defaults are used for that game.
struct KeyBindings {
    enum Action {
        LoadPerviousHero,
        LoadNextHero,
        Attack1,
        Attack2,
        Attack3,
        Attack4,
        ActiveAbility_0,
        ActiveAbility_1,
        ActionCount
    };
    static constexpr const char* FILE_NAME = "input.json";

    std::array<InputBinding, ActionCount> actions;

    static KeyBindings Defaults();
    static const char* ActionName(int action);
    /// Applies the JSON text over these bindings; false (and `errors`, nothing applied) when it
    /// is broken.
    bool Apply(std::string_view jsonText, const std::string& source,
               std::vector<std::string>& errors);
    std::string ToJson() const;
    /// Defaults, overridden by the file in `dataDirectory` (written when missing).
    static KeyBindings Load(const std::filesystem::path& dataDirectory,
                            std::vector<std::string>& errors);
};

/// One per scene; Instance is the latest created.
class KeyboardInput : public platform::Component {
public:
    static KeyboardInput* Instance() { return s_instance.Get(); }

    void SetBindings(KeyBindings bindings) { _bindings = std::move(bindings); }
    const KeyBindings& Bindings() const { return _bindings; }

    const InputBinding& LoadPerviousHero() const { return Get(KeyBindings::LoadPerviousHero); }
    const InputBinding& LoadNextHero() const { return Get(KeyBindings::LoadNextHero); }
    const InputBinding& Attack1() const { return Get(KeyBindings::Attack1); }
    const InputBinding& Attack2() const { return Get(KeyBindings::Attack2); }
    const InputBinding& Attack3() const { return Get(KeyBindings::Attack3); }
    const InputBinding& Attack4() const { return Get(KeyBindings::Attack4); }
    const InputBinding& ActiveAbility_0() const { return Get(KeyBindings::ActiveAbility_0); }
    const InputBinding& ActiveAbility_1() const { return Get(KeyBindings::ActiveAbility_1); }

    /// Whether a key or button of the binding went down this frame.
    static bool WasPressed(const platform::InputSystem& input, const InputBinding& binding);

protected:
    void Awake() override { s_instance = this; }

private:
    const InputBinding& Get(int action) const { return _bindings.actions[action]; }

    static inline platform::Ref<KeyboardInput> s_instance;
    KeyBindings _bindings = KeyBindings::Defaults();
};

}  // namespace sg
