// Waiting for a run's game scene in the end-to-end tests.
#pragma once

#include <chrono>
#include <thread>

#include "app/AutoplayMenus.h"
#include "app/AutoplayTutorial.h"
#include "authoring/RunHud.h"
#include "game_scene/GameSceneWindows.h"
#include "game_scene/RunRecord.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace sg::app::test {

/// Steps `world` until a game scene's run record exists, reading the menu's tutorial, taking the
/// daily gift and pressing play and the forest in the main menu on the way as a player would. The
/// launch flow waits for the saved player, which the cloud database reads on a worker thread, so a
/// busy machine needs more frames than an idle one: past `mostFrames` the wait goes on, a frame per
/// millisecond, until `wallSeconds` of real time have passed. `frames` counts the frames stepped.
inline bool StepUntilGameScene(platform::World& world, int& frames, int mostFrames = 60 * 30,
                               double wallSeconds = 30) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(wallSeconds);
    MenuPilot pilot(nullptr, nullptr);
    // The menu's tutorial and daily gift come first, as a player reads and takes them.
    AutoplayTutorial tutorial;
    AutoplayDailyReward daily;
    auto* input = world.FindSystem<platform::InputSystem>();
    while (!RunRecord::Instance()) {
        if (input && !tutorial.BeforeFrame(world, *input) && !daily.BeforeFrame(world, *input))
            pilot.BeforeFrame(world, *input);
        if (frames >= mostFrames) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        world.Step(1.f / 60.f);
        ++frames;
    }
    return true;
}

}  // namespace sg::app::test
