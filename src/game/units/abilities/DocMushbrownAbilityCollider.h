// The area of DocMushbrown's ability: mobs that walk in are slowed for good.
#pragma once

#include "platform/engine/Component.h"

namespace sg {

/// A mob entering loses `_slowValueProcent` percent of its current speed for the rest of its
/// life (each entry again), without damage.
class DocMushbrownAbilityCollider : public platform::Component {
public:
    void SetSlowValueProcent(float value) { _slowValueProcent = value; }
    float SlowValueProcent() const { return _slowValueProcent; }

protected:
    void OnTriggerEnter(platform::Collider2D& other) override;

private:
    float _slowValueProcent = 0;
};

}  // namespace sg
