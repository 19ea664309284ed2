// The mob's pictures by pose, from the folder of its kind's main sprite.
#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"

namespace sg {

/// The mob animation names its pictures by pose ("move_1", "attack"); each kind keeps its poses
/// in the folder of its main sprite (content/sprites/mobs/<kind>/), so one controller serves
/// every kind. Sits on the picture before the renderer, where the animator looks first; the
/// kind is the Enemy's above it.
class MobPoseSprites : public platform::Component, public platform::ISpriteTarget {
public:
    void SetRenderer(platform::SpriteRenderer* renderer) { _renderer = renderer; }
    void SetSpriteName(std::string_view pose) override;

private:
    platform::Ref<platform::SpriteRenderer> _renderer;
};

}  // namespace sg
