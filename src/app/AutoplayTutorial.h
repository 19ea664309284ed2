// The autoplay bot's reading of the tutorial: each dialogue is read, then closed by its button.
#pragma once

#include "platform/engine/Ref.h"

namespace sg::platform {
class IPreferenceStore;
class InputSystem;
class World;
}  // namespace sg::platform

namespace sg {
class DialogueWindow;
}

namespace sg::app {

/// While a tutorial dialogue is open the game is frozen and nothing else can be touched, so the
/// bot reads it first: it waits READING_SECONDS of real time (the explanation types itself in
/// over 2 s, then a player reads the rest) and taps the window's button.
class AutoplayTutorial {
public:
    static constexpr double READING_SECONDS = 3.5;

    /// True while a dialogue is open (the bot's hands are busy with it this frame).
    bool BeforeFrame(platform::World& world, platform::InputSystem& input);
    /// Tutorial steps this player has finished so far, read from the preference store.
    static int StepsSeen(const platform::IPreferenceStore& preferences);

private:
    platform::Ref<DialogueWindow> _window;
    const void* _handler = nullptr;
    double _openedAt = -1;
};

}  // namespace sg::app
