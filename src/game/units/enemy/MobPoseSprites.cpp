// The mob's pictures by pose.
#include "units/enemy/MobPoseSprites.h"

#include <string>

#include "data/EnemyData.h"
#include "platform/engine/SceneObject.h"
#include "units/enemy/Enemy.h"

namespace sg {

// Points the renderer at a pose picture in the folder of the kind's main sprite, and changes
// nothing until a renderer, an Enemy above and its data exist.
void MobPoseSprites::SetSpriteName(std::string_view pose) {
    platform::SpriteRenderer* renderer = _renderer.Get();
    const Enemy* enemy = Object().GetComponentInParent<Enemy>();
    if (!renderer || !enemy || !enemy->EnemyData()) return;
    const std::string& main = enemy->EnemyData()->MainSprite();
    const size_t slash = main.rfind('/');
    // The slash is kept: main sprite "mobs/a/move_1" with pose "attack" gives "mobs/a/attack".
    renderer->SetSpriteName(slash == std::string::npos
                                ? std::string(pose)
                                : main.substr(0, slash + 1) + std::string(pose));
}

}  // namespace sg
