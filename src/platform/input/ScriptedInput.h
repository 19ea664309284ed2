// Scripted input backend for tests and the autoplay bot: a timeline of input events keyed by
// frame number or by real time, replayed into the InputSystem as the world steps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace sg::platform {

/// Events fire at the Input phase of the frame they are due in:
///  - AtFrame(n): the n-th World::Step (the world's frame count equals n; the first Step is 1);
///  - AtTime(t): the first frame whose real time (seconds since start) is >= t. Real time, so a
///    paused game still receives its scripted taps.
/// Events due in the same frame fire in the order they were added. A frame or time already past
/// when Poll runs fires at once, so a script may be written after the world has started.
///
///   ScriptedInput script(world);
///   world.System<InputSystem>().SetBackend(&script);
///   script.AtFrame(2).PressKey(Key::Q).Tap({960, 540});
///   script.AtFrame(3).Wheel({960, 540}, {0, -2});  // two notches down over the centre
///   script.AtTime(1.5).KeyDown(Key::A);
///   script.AtTime(2.0).KeyUp(Key::A).Focus(false);
class ScriptedInput : public IInputBackend {
public:
    explicit ScriptedInput(const World& world) : _world(world) {}

    /// Adds events at one point of the timeline; every call returns the same point.
    class At {
    public:
        At& KeyDown(Key k);
        At& KeyUp(Key k);
        At& PressKey(Key k);  // down now, up the frame after
        At& Button(GamepadButton b, bool down);
        At& Pointer(int id, Vec2 position, PointerPhase phase);
        At& Tap(Vec2 position, int id = 0);
        At& Stick(float x, float y);
        /// Turns the mouse wheel by `notches` (y > 0: up) with the mouse at `position`.
        At& Wheel(Vec2 position, Vec2 notches);
        At& Text(std::string utf8);
        At& Focus(bool focused);
        At& Quit();
        At& Do(std::function<void(InputSystem&)> action);

    private:
        friend class ScriptedInput;
        At(ScriptedInput& owner, bool byFrame, uint64_t frame, double time)
            : _owner(owner), _byFrame(byFrame), _frame(frame), _time(time) {}
        ScriptedInput& _owner;
        bool _byFrame;
        uint64_t _frame;
        double _time;
    };

    At AtFrame(uint64_t frame) { return At(*this, true, frame, 0); }
    At AtTime(double realSeconds) { return At(*this, false, 0, realSeconds); }

    void Poll(InputSystem& input) override;
    /// Every scripted event has fired.
    bool Finished() const { return _events.empty(); }
    size_t PendingCount() const { return _events.size(); }
    size_t FiredCount() const { return _fired; }

private:
    struct Event {
        bool byFrame;
        uint64_t frame;
        double time;
        uint64_t order;
        std::function<void(ScriptedInput&, InputSystem&)> apply;
    };
    void Add(const At& at, std::function<void(ScriptedInput&, InputSystem&)> apply);
    bool Due(const Event& e) const;

    const World& _world;
    std::vector<Event> _events;  // pending, in the order added
    size_t _fired = 0;
    uint64_t _order = 0;
};

}  // namespace sg::platform
