// A sliding panel that moves between its open and closed heights.
#pragma once

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace sg {

/// OpenWindow and CloseWindow move the panel's local vertical position to _openYPosition or
/// _closeYPosition over _switchDuration seconds of game time; a new move replaces one under way.
class Window : public platform::Component {
public:
    void SetPositions(float closeYPosition, float openYPosition, float switchDuration) {
        _closeYPosition = closeYPosition;
        _openYPosition = openYPosition;
        _switchDuration = switchDuration;
    }
    void OpenWindow() { MoveTo(_openYPosition); }
    void CloseWindow() { MoveTo(_closeYPosition); }

private:
    void MoveTo(float y);

    float _closeYPosition = 0;
    float _openYPosition = 0;
    float _switchDuration = 0;
    platform::Tween _move;
};

}  // namespace sg
