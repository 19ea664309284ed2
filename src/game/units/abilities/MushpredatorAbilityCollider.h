// The area of Mushpredator's ability: mobs that walk in are sent back towards their spawn.
#pragma once

#include "platform/engine/Component.h"

namespace sg {

/// A mob entering is pushed back towards its spawn for `_backToSpawnDuration` seconds (0 or
/// less: the mover's default). The area's picture stays a fully transparent black.
class MushpredatorAbilityCollider : public platform::Component {
public:
    void SetBackToSpawnDuration(float value) { _backToSpawnDuration = value; }
    float BackToSpawnDuration() const { return _backToSpawnDuration; }

protected:
    void Awake() override { ClearPicture(); }
    void OnDisable() override { ClearPicture(); }
    void OnTriggerEnter(platform::Collider2D& other) override;

private:
    void ClearPicture();

    float _backToSpawnDuration = 0;
    float _colorChangeDuration = 1;
};

}  // namespace sg
