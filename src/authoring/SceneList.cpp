// The six scenes of the game, in scene-list order.
#include "authoring/SceneList.h"

namespace sg::authoring {

std::vector<platform::SceneDefinition> MakeSceneList() {
    return {
        {"Launch", {}}, {"MainMenu", {}}, {"Game", {}}, {"Shop", {}}, {"Inventory", {}}, {"SkillTree", {}},
    };
}

}  // namespace sg::authoring
