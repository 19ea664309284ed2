// The parts of a mob that its mover turns and shifts, handed over when the mob kind is loaded.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace sg {

class MobCombat;

/// Filled by the mob's root (Enemy) when it loads a kind, so the mover needs no knowledge of
/// the mob's other components. Every part is optional: a missing one is left alone.
struct MobMoverBody {
    /// The mob's picture: mirrored so that it faces the hero once the path heading is applied.
    platform::Ref<platform::SpriteRenderer> picture;
    /// Where projectiles start; its local y flips with the picture.
    platform::Ref<platform::SceneObject> rangeAttackTransform;
    /// The hit box and its offset as created; the offset flips with the picture.
    platform::Ref<platform::Collider2D> collider;
    platform::Vec2 colliderDefaultOffset{};
    /// Spiders crawl: they never turn along the path, always face right, and lay a trail.
    bool isSpider = false;
    /// The mob's combat when its kind shoots: the mover starts its shooting
    /// (MobCombat::StartRangeAttackRoutine) once, when the mob first passes the end of its path.
    platform::Ref<MobCombat> shooter;
};

}  // namespace sg
