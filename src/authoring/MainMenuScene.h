// The main menu: the game's title screen and the way to every other scene.
#pragma once

#include "authoring/SceneContext.h"

namespace sg::platform {
class World;
}

namespace sg::authoring {

/// Title art (the glade backdrop, the logo, the current hero standing in the clearing with his
/// name and level), the play button that opens the location choice, the shop / inventory /
/// skill-tree buttons, the gold block and the player id, and a row of round buttons: language
/// panel, sound and music sliders, statistics, achievements, best scores and delete-all-data
/// (with its confirmation). Every control is reached by mouse, touch, keyboard and gamepad; the
/// play button is selected first. Escape closes the window on top.
void BuildMainMenuScene(platform::World& world, const SceneContext& context);

}  // namespace sg::authoring
