// Where the four attack zones meet: at a world point's place on the screen, whatever its shape.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "units/AttackDirection.h"

namespace sg::platform {
class RectTransform;
}

namespace sg {

/// The zones are the screen's quarters on a 16:9 screen, where the world's origin (a little
/// above the hero's cap) is the screen's middle. On a screen of another shape the camera frames
/// the world differently (a tall screen shows more ground below the hero), so the zones meet
/// where the split point is seen instead: a tap above the hero's head strikes up, one beside his
/// feet strikes down, on every screen. Each frame the component sets the four zones' anchors;
/// the left-right split stays at the screen's middle when the point is off screen.
class AttackZoneSplit : public platform::Component {
public:
    void SetZone(AttackDirection direction, platform::RectTransform* zone);
    void SetSplitPoint(platform::Vec2 world) { _splitPoint = world; }
    /// Where the zones meet now, as a fraction of the screen from its bottom-left corner.
    platform::Vec2 Split() const { return _split; }

protected:
    void Update() override;

private:
    platform::Ref<platform::RectTransform> _zones[4];
    platform::Vec2 _splitPoint{0, 0};
    platform::Vec2 _split{0.5f, 0.5f};
};

}  // namespace sg
