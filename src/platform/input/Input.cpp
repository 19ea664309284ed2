// Input state machine: applies queued device events once per frame and answers the queries.
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>

namespace sg::platform {

namespace {

// Turns device events into per-frame input state. The Push methods, Tap, PressKey and ReleaseAll
// only append to a queue; OnPhase applies it once in the Input phase, so all later readers in a
// frame see the same state. Held keys, buttons, pointers and the stick persist between frames,
// while presses, releases, text, pointer events and wheel movement are cleared each time.
// Automatic releases take one extra pass through a deferred list.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "Unknown",  "A",         "B",       "C",        "D",       "E",         "F",
    "G",        "H",         "I",       "J",        "K",       "L",         "M",
    "N",        "O",         "P",       "Q",        "R",       "S",         "T",
    "U",        "V",         "W",       "X",        "Y",       "Z",         "Num0",
    "Num1",     "Num2",      "Num3",    "Num4",     "Num5",    "Num6",      "Num7",
    "Num8",     "Num9",      "Keypad0", "Keypad1",  "Keypad2", "Keypad3",   "Keypad4",
    "Keypad5",  "Keypad6",   "Keypad7", "Keypad8",  "Keypad9", "Space",     "Enter",
    "Escape",   "Backspace", "Tab",     "Left",     "Right",   "Up",        "Down",
    "F1",       "F2",        "F3",      "F4",       "F5",      "F6",        "F7",
    "F8",       "F9",        "F10",     "F11",      "F12",     "LeftShift", "RightShift",
    "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
};

// The casts matter: tolower is undefined for negative char values, which bytes above 127 can be. A
// length mismatch ends it early and keeps the indexing in range.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

float Clamp1(float v) {
    return std::clamp(v, -1.f, 1.f);
}

}  // namespace

// The table is indexed by the enum value, so its order must match Key. A value past the end reads
// as "Unknown".
std::string_view KeyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : kKeyNames[0];
}

// Matches names without regard to case, so "leftshift" works. A single digit is mapped by offset,
// "7" to Num7, which needs Num0 to Num9 to be consecutive in the enum.
Key KeyFromName(std::string_view name) {
    // A bare digit is accepted for the number row, as people write it in settings files.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
    for (size_t i = 1; i < kKeyNames.size(); ++i)
        if (EqualsIgnoreCase(kKeyNames[i], name)) return static_cast<Key>(i);
    return Key::Unknown;
}

// Picks one source per axis: keys first, then the directional pad, then the stick. Names are
// case-sensitive, and an unknown one gives 0.
float InputSystem::GetAxis(std::string_view name) const {
    auto keys = [&](Key neg1, Key neg2, Key pos1, Key pos2) {
        float v = 0;
        // Two keys for the same direction count once, so Right and D together still give 1.
        if (IsKeyHeld(pos1) || IsKeyHeld(pos2)) v += 1;
        if (IsKeyHeld(neg1) || IsKeyHeld(neg2)) v -= 1;
        return v;
    };
    // Tested apart from the value, because opposite keys cancel to 0 and must still win: Left and
    // Right held together give 0, whatever the stick says.
    const bool anyHorizontal =
        IsKeyHeld(Key::Left) || IsKeyHeld(Key::A) || IsKeyHeld(Key::Right) || IsKeyHeld(Key::D);
    const bool anyVertical =
        IsKeyHeld(Key::Down) || IsKeyHeld(Key::S) || IsKeyHeld(Key::Up) || IsKeyHeld(Key::W);
    auto pad = [&](GamepadButton neg, GamepadButton pos) {
        return (IsButtonHeld(pos) ? 1.f : 0.f) - (IsButtonHeld(neg) ? 1.f : 0.f);
    };
    const bool padHorizontal =
        IsButtonHeld(GamepadButton::DPadLeft) || IsButtonHeld(GamepadButton::DPadRight);
    const bool padVertical =
        IsButtonHeld(GamepadButton::DPadDown) || IsButtonHeld(GamepadButton::DPadUp);
    if (name == "Horizontal") {
        if (anyHorizontal) return keys(Key::Left, Key::A, Key::Right, Key::D);
        if (padHorizontal) return pad(GamepadButton::DPadLeft, GamepadButton::DPadRight);
        return Clamp1(_stick.x);
    }
    if (name == "Vertical") {
        if (anyVertical) return keys(Key::Down, Key::S, Key::Up, Key::W);
        if (padVertical) return pad(GamepadButton::DPadDown, GamepadButton::DPadUp);
        return Clamp1(_stick.y);
    }
    return 0;
}

// Rejects Unknown and out-of-range keys here because OnPhase uses the key as an array index
// without another check.
void InputSystem::PushKey(Key k, bool down) {
    if (k == Key::Unknown || k >= Key::Count) return;
    Queued q{};
    q.kind = Queued::Kind::Key;
    q.key = k;
    q.down = down;
    _queue.push_back(std::move(q));
}

void InputSystem::PushButton(GamepadButton b, bool down) {
    // The value later indexes the button arrays, so anything out of range stops here.
    if (b >= GamepadButton::Count) return;
    Queued q{};
    q.kind = Queued::Kind::Button;
    q.button = b;
    q.down = down;
    _queue.push_back(std::move(q));
}

void InputSystem::PushPointer(PointerEvent e) {
    Queued q{};
    q.kind = Queued::Kind::Pointer;
    q.pointer = e;
    _queue.push_back(std::move(q));
}

void InputSystem::PushText(std::string_view utf8) {
    Queued q{};
    q.kind = Queued::Kind::Text;
    // Copied, since the viewed characters may be gone by the time the queue is applied.
    q.text = std::string(utf8);
    _queue.push_back(std::move(q));
}

void InputSystem::PushStick(float x, float y) {
    Queued q{};
    q.kind = Queued::Kind::Stick;
    // Stored as given; OnPhase limits each axis to -1..1 when it applies the event.
    q.stick = {x, y};
    _queue.push_back(std::move(q));
}

void InputSystem::PushWheel(Vec2 position, Vec2 notches) {
    Queued q{};
    q.kind = Queued::Kind::Wheel;
    // A wheel event borrows two fields of the shared record: the pointer's position for where it
    // happened and the stick vector for the notches.
    q.pointer.position = position;
    q.stick = notches;
    _queue.push_back(std::move(q));
}

// Queues both halves of a tap, with the release marked to wait a frame. If the press is applied in
// frame 5 the release follows in frame 6, so the pointer reads as held in between.
void InputSystem::Tap(Vec2 screen, int id) {
    PushPointer({id, screen, PointerPhase::Down});
    Queued up{};
    up.kind = Queued::Kind::Pointer;
    up.pointer = {id, screen, PointerPhase::Up};
    up.nextFrame = true;
    _queue.push_back(std::move(up));
}

void InputSystem::PressKey(Key k) {
    // Repeats PushKey's check because the release below goes straight into the queue; without it
    // an invalid key would still reach the arrays.
    if (k == Key::Unknown || k >= Key::Count) return;
    PushKey(k, true);
    Queued up{};
    up.kind = Queued::Kind::Key;
    up.key = k;
    up.down = false;
    // Applied in the same frame, the release would clear the held state before any query could see
    // it.
    up.nextFrame = true;
    _queue.push_back(std::move(up));
}

// Queues releases rather than clearing state, so the next Input phase reports them like real ones.
// It works from what is held now; pointers are released at the last known position and the stick
// returns to centre.
void InputSystem::ReleaseAll() {
    for (size_t i = 1; i < _held.size(); ++i)
        if (_held[i]) PushKey(static_cast<Key>(i), false);
    for (size_t i = 0; i < _padHeld.size(); ++i)
        if (_padHeld[i]) PushButton(static_cast<GamepadButton>(i), false);
    for (int id : _heldPointers) PushPointer({id, _pointerPosition, PointerPhase::Up});
    PushStick(0, 0);
}

void InputSystem::OnPhase(World& world, FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Polled before the queue is taken, so events the device pushes now count in this frame.
    if (_backend) _backend->Poll(*this);

    // Only the one-frame results are reset; held state and the stick carry over until an event
    // changes them.
    _pressed.fill(false);
    _released.fill(false);
    _padPressed.fill(false);
    _pointerEvents.clear();
    _text.clear();
    _wheel = {};

    // Last frame's auto-releases come first, then whatever arrived since; a release scheduled
    // by PressKey must not swallow a fresh press of the same key that follows it.
    std::vector<Queued> batch;
    batch.reserve(_deferred.size() + _queue.size());
    for (auto& q : _deferred) batch.push_back(std::move(q));
    for (auto& q : _queue) batch.push_back(std::move(q));
    _deferred.clear();
    _queue.clear();

    for (auto& q : batch) {
        // Held back once with the mark removed, so the next frame applies it. With PressKey called
        // before two successive frames, the second batch is release, press, marked release: the
        // key reports both edges and stays held until the third frame.
        if (q.nextFrame) {
            q.nextFrame = false;
            _deferred.push_back(std::move(q));
            continue;
        }
        switch (q.kind) {
            case Queued::Kind::Key: {
                const size_t i = Index(q.key);
                // Edges come from comparing with the held state, so a repeated down isn't a new
                // press and an up for a key not held isn't a release. Down and up in one frame set
                // both edges and leave the key not held.
                if (q.down && !_held[i]) _pressed[i] = true;
                if (!q.down && _held[i]) _released[i] = true;
                _held[i] = q.down;
                break;
            }
            case Queued::Kind::Button: {
                const auto i = static_cast<size_t>(q.button);
                if (q.down && !_padHeld[i]) _padPressed[i] = true;
                _padHeld[i] = q.down;
                break;
            }
            case Queued::Kind::Pointer: {
                const PointerEvent& e = q.pointer;
                // Adding or erasing an id below invalidates this iterator. The phase is tested
                // first in each later condition, so the iterator is read again only for a move,
                // which changes nothing in the list.
                const auto it = std::find(_heldPointers.begin(), _heldPointers.end(), e.id);
                // An id is stored once even if its down event repeats, so a single up is enough to
                // release it.
                if (e.phase == PointerPhase::Down && it == _heldPointers.end())
                    _heldPointers.push_back(e.id);
                if (e.phase == PointerPhase::Up && it != _heldPointers.end())
                    _heldPointers.erase(it);
                // The mouse always moves the pointer position; a touch does while it is down.
                if (e.id == 0 || e.phase != PointerPhase::Move || it != _heldPointers.end())
                    _pointerPosition = e.position;
                // Recorded whether or not the id is held, in arrival order, so readers also get
                // moves without a press.
                _pointerEvents.push_back(e);
                break;
            }
            case Queued::Kind::Text:
                // Several text events in one frame are joined in arrival order.
                _text += q.text;
                break;
            case Queued::Kind::Stick:
                // The last stick event in the batch wins, and its value holds until another
                // arrives.
                _stick = {Clamp1(q.stick.x), Clamp1(q.stick.y)};
                break;
            case Queued::Kind::Wheel:
                // Notches add up over the frame, so two events of 1 and 2 give 3, while the
                // position is that of the last one.
                _wheel += q.stick;
                _wheelPosition = q.pointer.position;
                break;
        }
    }
    // True while at least one pointer is down: lifting one of two fingers leaves it set.
    _pointerHeld = !_heldPointers.empty();
    // Latched: unlike the per-frame state above, it isn't cleared at the start of the next pass.
    if (_queuedQuit) _quit = true;
}

}  // namespace sg::platform
