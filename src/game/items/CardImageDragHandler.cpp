// Lifting and dragging an item card's picture.
#include "items/CardImageDragHandler.h"

#include "items/CardSettings.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiImage.h"
#include "services/Audio.h"
#include "services/ui/ItemCard.h"
#include "services/ui/ShopCanvas.h"

namespace sg {

// Turns a long press on a card into a lifted picture that follows the pointer, while shorter
// gestures go on to the scroll view. A press starts HoldRoutine, which ends in Lift; from then on
// _isDrag sends moves to the picture instead of the row. Releasing a draggable card, or starting a
// drag before the lift, goes through CancelHold, which stops the routine, drains the ring and
// hides the picture. The handler keeps the state of the gesture, while CardImageDrag holds only
// the picture's parts and its resting place.
platform::UiImage* CardImageDrag::Image() const {
    return _image.Get();
}

platform::RectTransform* CardImageDrag::RectTransform() const {
    return _rectTransform.Get();
}

platform::CanvasGroup* CardImageDrag::CanvasGroup() const {
    return _canvasGroup.Get();
}

platform::UiImage* CardImageDragHandler::FillImage() const {
    return _fillImage.Get();
}

// RectTransform() and CanvasGroup() return null until this has run. Without a rect the start
// position stays at zero.
void CardImageDrag::Awake() {
    _rectTransform = Object().GetComponent<platform::RectTransform>();
    _canvasGroup = Object().GetComponent<platform::CanvasGroup>();
    if (platform::RectTransform* rect = _rectTransform.Get())
        _startAnchoredPosition = rect->AnchoredPosition();
}

// Hiding the picture is what sends it home, so CancelHold only has to deactivate the object.
void CardImageDrag::OnDisable() {
    if (platform::RectTransform* rect = _rectTransform.Get())
        rect->SetAnchoredPosition(_startAnchoredPosition);
}

void CardImageDragHandler::SetParts(bool isDraggable, CardSettings* cardSettings,
                                    CardImageDrag* dragObject, platform::UiImage* fillImage) {
    _isDraggable = isDraggable;
    _cardSettings = cardSettings;
    _dragObject = dragObject;
    _fillImage = fillImage;
}

platform::ScrollRect* CardImageDragHandler::ScrollRect() const {
    return _scrollRect.Get();
}

void CardImageDragHandler::SetScrollRect(platform::ScrollRect* scrollRect) {
    _scrollRect = scrollRect;
}

// Looked up afresh on each call, so an item card added to the object later is still found.
sg::ItemCard* CardImageDragHandler::ItemCard() const {
    return Object().GetComponent<sg::ItemCard>();
}

void CardImageDragHandler::Awake() {
    // Stays null when the parts have not been set yet; Lift tries again.
    if (CardSettings* card = _cardSettings.Get()) _targetImage = card->MainImage();
    if (auto* marked = GetWorld().FindComponent<ShopCanvas>())
        _shopCanvas = marked->Object().GetComponent<platform::Canvas>();
    if (!_shopCanvas.Get()) SetEnabled(false);
}

void CardImageDragHandler::OnDisable() {
    StopAllRoutines();
    _ringTween.Kill();
    _holding = false;
}

// Stopping the running routines first keeps one hold at a time: a second press starts the wait
// from zero.
void CardImageDragHandler::OnPointerDown(platform::PointerEventData&) {
    if (!_isDraggable) return;
    StopAllRoutines();
    _holding = true;
    StartRoutine(HoldRoutine());
}

void CardImageDragHandler::OnPointerUp(platform::PointerEventData&) {
    if (_isDraggable) CancelHold();
}

// With a delay of 2 the wait takes 1 s and the ring another 2 s, so the lift comes after 3 s.
// Without a ring there is nothing more to await and the picture lifts after 1 s.
platform::Routine CardImageDragHandler::HoldRoutine() {
    co_await platform::WaitSeconds{_delayToDrag * 0.5f};
    if (platform::UiImage* ring = _fillImage.Get()) {
        _ringTween.Kill();
        _ringTween = platform::TweenFill(*ring, 1.0f, _delayToDrag);
        co_await _ringTween;
    }
    Lift();
}

// With no drag object this returns before _isDrag is set, so later moves still scroll the row.
void CardImageDragHandler::Lift() {
    _holding = false;
    if (platform::UiImage* ring = _fillImage.Get()) ring->SetFillAmount(0);
    CardImageDrag* drag = _dragObject.Get();
    if (!drag) return;
    // The picture comes up where the card is now: the row may have scrolled since it was made.
    platform::RectTransform* rect = drag->RectTransform();
    const auto* cardRect = Object().GetComponent<platform::RectTransform>();
    auto* layer = drag->Object().GetComponentInParent<platform::Canvas>();
    drag->Object().SetActive(true);
    // The centre of the card on screen is converted to the layer's units, then half the layer's
    // size is taken off to measure it from the layer's middle. In a 1000 by 600 layer the point
    // (700, 300) becomes (200, 0).
    if (rect && cardRect && layer) {
        const platform::Rect screen = cardRect->ScreenRect();
        rect->SetAnchoredPosition(
            layer->ScreenToCanvas({screen.x + screen.w / 2, screen.y + screen.h / 2}) -
            layer->Size() * 0.5f);
    }
    // Taken now if set-up came after creation (a template gives the parts once the handler is
    // on the card).
    if (!_targetImage.Get())
        if (CardSettings* card = _cardSettings.Get()) _targetImage = card->MainImage();
    // The sprite is copied at each lift, so the picture shows what the card shows at that moment.
    if (platform::UiImage* image = drag->Image()) {
        if (platform::UiImage* target = _targetImage.Get()) image->SetSprite(target->GetSprite());
    }
    if (_liftClip)
        Audio::CreateAudioSourceObject(GetWorld(), "Card Lift Audio Clip", _liftClip,
                                       Audio::SetupMixer(GetWorld()).sound, false);
    _isDrag = true;
}

// Serves both as the cancel of an unfinished hold and as the clean-up after a lift. The ring's
// running tween is killed first so that filling and emptying do not fight over the same value.
void CardImageDragHandler::CancelHold() {
    platform::PlatformLog::Info(Object().Name() + ": press cenceled");
    _ringTween.Kill();
    if (platform::UiImage* ring = _fillImage.Get())
        _ringTween = platform::TweenFill(*ring, 0.0f, CANCEL_FILL_DURATION);
    if (CardImageDrag* drag = _dragObject.Get(); drag && drag->Object().ActiveSelf()) {
        // OnBeginDrag switched this off; it is restored before hiding so the next lift starts from
        // the same state.
        if (platform::CanvasGroup* group = drag->CanvasGroup()) group->SetBlocksRaycasts(true);
        drag->Object().SetActive(false);
    }
    _holding = false;
    StopAllRoutines();
}

void CardImageDragHandler::OnInitializePotentialDrag(platform::PointerEventData& e) {
    if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->OnInitializePotentialDrag(e);
}

// The scroll view gets the begin and end of every drag, lifted or not, so its calls stay paired;
// only the moves in OnDrag are held back after a lift.
void CardImageDragHandler::OnBeginDrag(platform::PointerEventData& e) {
    if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->OnBeginDrag(e);
    if (_isDrag) {
        // The picture lies under the pointer, so it must let raycasts through for the slot beneath
        // to receive the drop.
        if (CardImageDrag* drag = _dragObject.Get())
            if (platform::CanvasGroup* group = drag->CanvasGroup()) group->SetBlocksRaycasts(false);
    } else {
        // The pointer moved before the lift, so the hold is dropped and the picture cannot come up
        // in the middle of a swipe.
        CancelHold();
    }
}

void CardImageDragHandler::OnDrag(platform::PointerEventData& e) {
    if (!_isDrag) {
        if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->OnDrag(e);
        return;
    }
    // The picture stays under the finger: placed where the pointer is in its own layer, which
    // is the pointer's movement in that layer's units whatever the screen's scale.
    CardImageDrag* drag = _dragObject.Get();
    platform::RectTransform* rect = drag ? drag->RectTransform() : nullptr;
    auto* layer = drag ? drag->Object().GetComponentInParent<platform::Canvas>() : nullptr;
    if (rect && layer)
        rect->SetAnchoredPosition(layer->ScreenToCanvas(e.screenPosition) - layer->Size() * 0.5f);
}

void CardImageDragHandler::OnEndDrag(platform::PointerEventData& e) {
    if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->OnEndDrag(e);
    if (_isDrag) {
        platform::PlatformLog::Info("OnEndDrag");
        _isDrag = false;
    }
}

}  // namespace sg
