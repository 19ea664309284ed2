// The magic shield's edge: a mob that touches it vanishes.
#pragma once

#include "platform/engine/Component.h"

namespace sg {

/// A mob entering dies at once through its unit state's Dead: it leaves with its death puff,
/// but no kill is announced, no reward given and its after-death actions do not run.
class MagicShieldCollider : public platform::Component {
protected:
    void OnTriggerEnter(platform::Collider2D& other) override;
};

}  // namespace sg
