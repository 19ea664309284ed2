// The skill-tree screen's own parts: its tree factory and where the tree goes beside the hero.
#pragma once

#include "authoring/SceneContext.h"
#include "platform/di/Container.h"

namespace sg {
class HeroesContentBlock;
}

namespace sg::authoring {

/// Installs the skill-tree factory in the scene's container and makes room for the tree in the
/// hero block of the skill-tree screen: the tree fills the space right of the hero's card and
/// above the row of hero cards, where the shop shows the hero's stats; the open-tree button
/// moves under the card. Call before the scene's tree is injected.
void FitSkillTreeScreen(HeroesContentBlock& heroes, platform::di::Container& container,
                        const SceneContext& context);

}  // namespace sg::authoring
