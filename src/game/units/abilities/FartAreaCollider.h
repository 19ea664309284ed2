// The cloud of the fart ability: mobs that walk in turn back towards their spawn.
#pragma once

#include "platform/engine/Component.h"

namespace sg {

/// A mob entering is pushed back towards its spawn for `_backToSpawnDuration` seconds (0 or
/// less: the mover's default).
class FartAreaCollider : public platform::Component {
public:
    void SetBackToSpawnDuration(float value) { _backToSpawnDuration = value; }
    float BackToSpawnDuration() const { return _backToSpawnDuration; }

protected:
    void OnTriggerEnter(platform::Collider2D& other) override;

private:
    float _backToSpawnDuration = 0;
};

}  // namespace sg
