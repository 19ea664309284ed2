// Lifting an item card's picture by holding it, and dragging it onto an inventory slot.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace sg::platform {
class Canvas;
class CanvasGroup;
class RectTransform;
class ScrollRect;
class UiImage;
}  // namespace sg::platform

namespace sg {

class CardSettings;
class ItemCard;

/// The lifted picture of a card. It lives in a layer of its own over the whole screen (so no
/// scroll view clips it); its place when it was made is its start, and switching it off puts
/// it back there.
class CardImageDrag : public platform::Component {
public:
    void SetImage(platform::UiImage* image) { _image = image; }
    platform::UiImage* Image() const;
    platform::RectTransform* RectTransform() const;
    platform::CanvasGroup* CanvasGroup() const;
    platform::Vec2 StartAnchoredPosition() const { return _startAnchoredPosition; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    platform::Vec2 _startAnchoredPosition{};
    platform::Ref<platform::UiImage> _image;
    platform::Ref<platform::RectTransform> _rectTransform;
    platform::Ref<platform::CanvasGroup> _canvasGroup;
};

/// Hold a card: after `_delayToDrag` x 0.5 s the hold ring fills over `_delayToDrag` s, then the
/// picture lifts (3 s after the press with the default 2) and follows the finger; dropped on an
/// inventory slot it puts the card's item there. Letting go earlier cancels: the ring empties
/// in 0.25 s and nothing lifts. A drag that starts before the lift is a swipe and scrolls the
/// card row instead. Without the scene's shop canvas the handler switches itself off.
class CardImageDragHandler : public platform::Component,
                             public platform::IPointerDownHandler,
                             public platform::IPointerUpHandler,
                             public platform::IInitializePotentialDragHandler,
                             public platform::IBeginDragHandler,
                             public platform::IDragHandler,
                             public platform::IEndDragHandler {
public:
    static constexpr float CANCEL_FILL_DURATION = 0.25f;

    /// Template set-up.
    void SetParts(bool isDraggable, CardSettings* cardSettings, CardImageDrag* dragObject,
                  platform::UiImage* fillImage);
    void SetLiftClip(platform::AudioClipPtr clip) { _liftClip = std::move(clip); }
    void SetDelayToDrag(float seconds) { _delayToDrag = seconds; }
    void SetDraggable(bool value) { _isDraggable = value; }

    platform::ScrollRect* ScrollRect() const;
    void SetScrollRect(platform::ScrollRect* scrollRect);
    /// The item card on the card's object, or nullptr.
    sg::ItemCard* ItemCard() const;
    bool IsDrag() const { return _isDrag; }
    bool IsDraggable() const { return _isDraggable; }
    CardImageDrag* DragObject() const { return _dragObject.Get(); }
    platform::UiImage* FillImage() const;
    float DelayToDrag() const { return _delayToDrag; }

    void CancelHold();

    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    void OnInitializePotentialDrag(platform::PointerEventData& e) override;
    void OnBeginDrag(platform::PointerEventData& e) override;
    void OnDrag(platform::PointerEventData& e) override;
    void OnEndDrag(platform::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    platform::Routine HoldRoutine();
    void Lift();

    bool _isDraggable = false;
    platform::Ref<platform::ScrollRect> _scrollRect;
    platform::Ref<CardSettings> _cardSettings;
    platform::Ref<platform::UiImage> _targetImage;
    platform::Ref<CardImageDrag> _dragObject;
    platform::Ref<platform::UiImage> _fillImage;
    platform::Ref<platform::Canvas> _shopCanvas;
    bool _holding = false;
    float _delayToDrag = 2.0f;
    bool _isDrag = false;
    platform::Tween _ringTween;
    platform::AudioClipPtr _liftClip;
};

}  // namespace sg
