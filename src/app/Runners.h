// The two ways to run the game: in a window, or headless in fixed steps.
#pragma once

#include "app/Options.h"

namespace sg::platform {
class InputSystem;
}

namespace sg::app {

/// --demo-attack: presses the attack key of the next demo strike when one is due `framesLeft`
/// frames before the last frame (a strike every half second, the last one 8 frames before the
/// end, when its swing or shot is out). The strikes go up-right, up-left, down-right,
/// down-left, counted back from the end, so the final picture shows an up-right strike. The
/// keys are the player's own bindings (the scene's KeyboardInput); without one nothing happens.
void PressDemoAttack(platform::InputSystem& input, int framesLeft);
/// --demo-ability: presses the player's main-ability key once, kDemoAbilityLead frames (one
/// second) before the last frame, when the screen tint and the hero's overlay are fully in.
void PressDemoAbility(platform::InputSystem& input, int framesLeft);

/// Fixed 1/60 s frames as fast as the machine goes, with no window and no sound, for --frames
/// frames (or --seconds of game time; 600 frames by default). With --screenshot the last frame
/// is drawn by the offscreen software renderer at --width x --height (1920x1080) and written as
/// a PNG. --demo-attack strikes on a timer (PressDemoAttack). Returns 0, or 1 after one line on
/// stderr when the game cannot start or the PNG cannot be written.
int RunHeadless(const Options& options);

/// A resizable window (1280x720 unless --width/--height, --fullscreen; F11 toggles) stepping
/// the real frame time, clamped to kMaxFrameTime (WindowSession.h). Closing
/// the window ends the run with 0. --frames / --seconds (real seconds) end it earlier. Falls
/// back to the headless demo, with one line saying so, when there is no display.
int RunWindowed(const Options& options);

}  // namespace sg::app
