// The autoplay bot's reading of the tutorial: each dialogue is read, then closed by its button.
#pragma once

#include "platform/engine/Ref.h"

namespace sg::platform {
class IPreferenceStore;
class InputSystem;
class World;
}  // namespace sg::platform

namespace sg {
class DailyRewardsInterface;
class DialogueWindow;
}  // namespace sg

namespace sg::app {

/// While a tutorial dialogue is open the game is frozen and nothing else can be touched, so the
/// bot reads it first: it waits READING_SECONDS of real time (the explanation types itself in
/// over 2 s, then a player reads the rest) and taps the window's button. A step that is about to
/// show (active, not done yet) holds the bot's hands for up to WAIT_SECONDS of real time, so a
/// menu is not left before its explanation comes.
class AutoplayTutorial {
public:
    static constexpr double READING_SECONDS = 3.5;
    static constexpr double WAIT_SECONDS = 2.0;

    /// True while a dialogue is open (the bot's hands are busy with it this frame), or, with
    /// `waitForSteps` (the menus), while a step is about to show.
    bool BeforeFrame(platform::World& world, platform::InputSystem& input,
                     bool waitForSteps = true);
    /// Tutorial steps this player has finished so far, read from the preference store.
    static int StepsSeen(const platform::IPreferenceStore& preferences);

private:
    platform::Ref<DialogueWindow> _window;
    const void* _handler = nullptr;
    double _openedAt = -1;
    const void* _pending = nullptr;  // the step about to show, and since when
    double _pendingSince = -1;
};

/// The daily reward, as a player who checks in every day takes it: when the menu's mark is lit
/// the bot opens the window (the marked button), claims, reads the reward panel and closes it;
/// a window that opened with nothing to claim is closed. Each tap follows REACTION_SECONDS of
/// real time after the last. A player who has just come into the menu looks round for
/// SETTLE_SECONDS first: the menu's tutorial step and the gift come a moment after it opens.
class AutoplayDailyReward {
public:
    static constexpr double REACTION_SECONDS = 0.8;
    static constexpr double SETTLE_SECONDS = 2.0;

    /// True while the window or its mark wants the bot's hands.
    bool BeforeFrame(platform::World& world, platform::InputSystem& input);
    /// Daily rewards this player claimed so far, read from the preference store.
    static int Claims(const platform::IPreferenceStore& preferences);
    /// Moves the daily-rewards clock `days` forward: the live window's package when there is
    /// one, else the stored offset the next window reads.
    static void AdvanceDays(platform::World& world, platform::IPreferenceStore& preferences,
                            int days);

private:
    platform::Ref<DailyRewardsInterface> _window;
    double _nextTapAt = -1;
    double _foundAt = -1;
};

}  // namespace sg::app
