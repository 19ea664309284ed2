// A sliding panel.
#include "game_scene/Window.h"

#include "platform/tween/Tweens.h"

namespace sg {

void Window::MoveTo(float y) {
    _move.Kill();
    _move = platform::TweenLocalY(Object(), y, _switchDuration);
}

}  // namespace sg
