// Keeps the selected card of a shop row in view while keyboard and gamepad players walk the row.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class ScrollRect;
class SceneObject;
}  // namespace sg::platform

namespace sg {

/// On a row's scroll view. When the selection moves to another card of the row (arrows, Tab,
/// the d-pad, or a click), the row scrolls so that the card's place in the row is its place in
/// the view: the first card at the left edge, the last at the right, the ones between in
/// proportion, as a drag or the wheel would have moved it. The row is left alone while the
/// selection stays on the same card, so a drag or the wheel may take the card out of view.
/// A control inside a card (its spoiler cover) counts as that card.
class RowFollowsSelection : public platform::Component {
public:
    void SetScrollRect(platform::ScrollRect* scroll);

protected:
    void Update() override;

private:
    platform::Ref<platform::ScrollRect> _scroll;
    platform::Ref<platform::SceneObject> _lastCard;
};

}  // namespace sg
