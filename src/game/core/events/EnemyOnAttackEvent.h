// Event: declared for a mob attacking; nothing raises it.
#pragma once

#include "core/GameEvent.h"

namespace sg {

struct EnemyOnAttackEvent : GameEvent {};

}  // namespace sg
