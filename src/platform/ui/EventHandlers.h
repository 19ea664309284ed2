// Pointer, drag, selection and submit callbacks. A component receives an event by implementing
// the matching interface; the event system sends each event to the first object, from the one
// under the pointer up through its parents, that has an active component implementing it.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace sg::platform {

class IEventHandler {
public:
    virtual ~IEventHandler() = default;
};

class IPointerEnterHandler : public virtual IEventHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// Down and up on the same object, with no drag of another object in between.
class IPointerClickHandler : public virtual IEventHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
/// Sent on pointer down to the object that would be dragged.
class IInitializePotentialDragHandler : public virtual IEventHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
/// Sent to the object under the pointer when a drag ends over it (before OnEndDrag).
class IDropHandler : public virtual IEventHandler {
public:
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventHandler {
public:
    virtual void OnDeselect() = 0;
};
enum class MoveDirection { Left, Right, Up, Down };

/// Arrow keys, the gamepad's d-pad or its left stick, sent to the selected object.
class IMoveHandler : public virtual IEventHandler {
public:
    virtual void OnMove(MoveDirection direction) = 0;
};

/// Enter / gamepad A on the selected object.
class ISubmitHandler : public virtual IEventHandler {
public:
    virtual void OnSubmit() = 0;
};

}  // namespace sg::platform
