// Scripted input backend: replays a timeline of input events into the InputSystem.
#include "platform/input/ScriptedInput.h"

namespace sg::platform {

using At = ScriptedInput::At;

At& At::KeyDown(Key k) {
    _owner.Add(*this, [k](ScriptedInput&, InputSystem& in) { in.PushKey(k, true); });
    return *this;
}
At& At::KeyUp(Key k) {
    _owner.Add(*this, [k](ScriptedInput&, InputSystem& in) { in.PushKey(k, false); });
    return *this;
}
At& At::PressKey(Key k) {
    _owner.Add(*this, [k](ScriptedInput&, InputSystem& in) { in.PressKey(k); });
    return *this;
}
At& At::Button(GamepadButton b, bool down) {
    _owner.Add(*this, [b, down](ScriptedInput&, InputSystem& in) { in.PushButton(b, down); });
    return *this;
}
At& At::Pointer(int id, Vec2 position, PointerPhase phase) {
    _owner.Add(*this, [=](ScriptedInput&, InputSystem& in) {
        in.PushPointer({id, position, phase});
    });
    return *this;
}
At& At::Tap(Vec2 position, int id) {
    _owner.Add(*this, [=](ScriptedInput&, InputSystem& in) { in.Tap(position, id); });
    return *this;
}
At& At::Stick(float x, float y) {
    _owner.Add(*this, [=](ScriptedInput&, InputSystem& in) { in.PushStick(x, y); });
    return *this;
}
At& At::Wheel(Vec2 position, Vec2 notches) {
    _owner.Add(*this, [=](ScriptedInput&, InputSystem& in) { in.PushWheel(position, notches); });
    return *this;
}
At& At::Text(std::string utf8) {
    _owner.Add(*this, [t = std::move(utf8)](ScriptedInput&, InputSystem& in) { in.PushText(t); });
    return *this;
}
At& At::Focus(bool focused) {
    _owner.Add(*this, [focused](ScriptedInput& self, InputSystem& in) {
        if (!focused) in.ReleaseAll();
        self.SetFocus(focused);
    });
    return *this;
}
At& At::Quit() {
    _owner.Add(*this, [](ScriptedInput& self, InputSystem& in) {
        self.SetQuitRequested();
        in.RequestQuit();
    });
    return *this;
}
At& At::Do(std::function<void(InputSystem&)> action) {
    _owner.Add(*this, [a = std::move(action)](ScriptedInput&, InputSystem& in) { a(in); });
    return *this;
}

void ScriptedInput::Add(const At& at, std::function<void(ScriptedInput&, InputSystem&)> apply) {
    _events.push_back({at._byFrame, at._frame, at._time, _order++, std::move(apply)});
}

bool ScriptedInput::Due(const Event& e) const {
    const Time& t = _world.GetTime();
    // A small tolerance: sums of 1/60 steps round, and "at 1.5 s" means the frame at 1.5 s.
    return e.byFrame ? t.frameCount >= e.frame : t.realTime + 1e-6 >= e.time;
}

void ScriptedInput::Poll(InputSystem& input) {
    // Due events fire in the order they were added (the list is kept in that order); an action
    // may add more events, which are looked at on the next poll.
    std::vector<Event> due;
    std::vector<Event> waiting;
    for (auto& e : _events) (Due(e) ? due : waiting).push_back(std::move(e));
    _events = std::move(waiting);
    for (auto& e : due) e.apply(*this, input);
    _fired += due.size();
}

}  // namespace sg::platform
