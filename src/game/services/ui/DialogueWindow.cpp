// The tutorial dialogue: opening, closing, the time-scale tweens and the pointer.
#include "services/ui/DialogueWindow.h"

#include <fmt/format.h>

#include <cmath>

#include "core/DebugService.h"
#include "game_scene/GameState.h"
#include "game_scene/TextAnimation.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ui/EducationHandler.h"

namespace sg {

// Shows a tutorial step while game time is frozen, and points at the control the step names.
// OpenWindow starts the freeze, stores the handler and activates the object, which registers the
// button; the button starts time again and hands over to the handler. PlacePointer runs on opening
// and then every frame, asking the stored handler for its target, so the panel, ring and arrow
// follow a control that moves or disappears.
void DialogueWindow::SetParts(platform::Text* title, platform::Text* description,
                              platform::Text* buttonText, platform::Button* button) {
    _dialogueTitleText = title;
    _dialogueDescriptionText = description;
    _dialogueButtonText = buttonText;
    _button = button;
}

void DialogueWindow::SetPointer(platform::RectTransform* panel, platform::RectTransform* ring,
                                platform::RectTransform* arrowDown,
                                platform::RectTransform* arrowUp,
                                platform::RectTransform* wideRing) {
    _panel = panel;
    _ring = ring;
    _wideRing = wideRing;
    _arrowDown = arrowDown;
    _arrowUp = arrowUp;
}

bool DialogueWindow::IsOpen() const {
    return Object().ActiveSelf();
}

void DialogueWindow::OnEnable() {
    // The flag pairs each registration with one removal, so a press is not handled twice after the
    // window is reopened.
    if (auto* button = _button.Get(); button && !_listening) {
        button->onClick.Add(this, &DialogueWindow::OnButtonClick);
        _listening = true;
    }
}

void DialogueWindow::OnDisable() {
    if (auto* button = _button.Get(); button && _listening)
        button->onClick.Remove(this, &DialogueWindow::OnButtonClick);
    _listening = false;
}

void DialogueWindow::TweenTimeScale(float to) {
    // Stops a tween still running, for example when the button is pressed before the freeze is
    // complete; otherwise both would write the time scale.
    _timeScaleTween.Kill();
    platform::World& world = GetWorld();
    // Owned by the world, not the window: the window closes at once, the tween runs on.
    _timeScaleTween =
        platform::TweenFloat(
            world, [&world] { return world.TimeScale(); },
            [&world](float v) { world.SetTimeScale(v); }, to, TIME_SCALE_DURATION)
            .SetUpdate(true)
            .OnComplete([&world] {
                DebugService::LogMessage(fmt::format("Time Scale changed to {}", world.TimeScale()),
                                         LogMessageType::ATTENTION);
            });
}

void DialogueWindow::OpenWindow(EducationHandler* educationHandler, const std::string& title,
                                const std::string& description, const std::string& buttonText) {
    TweenTimeScale(0);
    // Stored before PlacePointer below, which asks this handler for its target.
    _educationHandler = educationHandler;
    Object().SetActive(true);
    if (auto* text = _dialogueTitleText.Get()) text->SetText(title);
    if (auto* text = _dialogueDescriptionText.Get())
        TextAnimation::StringAnimation(*text, description, TYPING_DURATION);
    if (auto* text = _dialogueButtonText.Get()) text->SetText(buttonText);
    // Placed at once, so the window does not appear with the previous step's pointer until the
    // next Update.
    PlacePointer();
}

void DialogueWindow::CloseWindow() {
    Object().SetActive(false);
}

void DialogueWindow::OnButtonClick() {
    // Back to the pace the game state keeps: a pause that came while the dialogue was up stays.
    const GameState* state = GameState::Instance();
    // Without a game state the time scale goes back to the normal 1.
    TweenTimeScale(state ? GameState::TimeScaleTarget(state->GetGamePlayStatus()) : 1.f);
    // The handler may have been destroyed while the dialogue was up; the window then closes
    // itself, so the player is not left with it.
    if (EducationHandler* handler = _educationHandler.Get())
        handler->EducationComplete();
    else
        CloseWindow();
}

void DialogueWindow::Update() {
    PlacePointer();
}

// Places the panel first, then the ring, then the arrow, because the arrow's side depends on where
// the panel now sits.
void DialogueWindow::PlacePointer() {
    EducationHandler* handler = _educationHandler.Get();
    platform::SceneObject* target = handler ? handler->PointTarget() : nullptr;
    // A control that is missing or hidden counts as no target, so the pointer goes away and the
    // panel returns to the middle.
    auto* targetRect = target && target->ActiveInHierarchy()
                           ? target->GetComponent<platform::RectTransform>()
                           : nullptr;
    auto* canvas = Object().GetComponentInParent<platform::Canvas>();
    const bool pointing = targetRect && canvas;
    // All parts are switched together here; the ring and the arrow that are not needed are hidden
    // again further down.
    for (auto* part : {_ring.Get(), _wideRing.Get(), _arrowDown.Get(), _arrowUp.Get()})
        if (part) part->Object().SetActive(pointing);
    if (!pointing) {
        if (auto* panel = _panel.Get()) panel->SetAnchoredPosition({0, 0});
        return;
    }
    // The control's rect on this window's canvas (bottom-left origin, y up).
    const platform::Rect screen = targetRect->ScreenRect();
    // Two opposite corners are converted rather than a size, so the canvas scale is included; the
    // absolute difference keeps the size positive.
    const platform::Vec2 a = canvas->ScreenToCanvas({screen.x, screen.y});
    const platform::Vec2 b = canvas->ScreenToCanvas({screen.x + screen.w, screen.y + screen.h});
    const platform::Vec2 centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const platform::Vec2 size{std::abs(b.x - a.x), std::abs(b.y - a.y)};
    // On a canvas 1080 high, a control centred at 200 is below the middle 540, so the panel moves
    // up by 190.
    const bool below = centre.y < canvas->Size().y / 2;
    if (auto* panel = _panel.Get())
        panel->SetAnchoredPosition({0, below ? PANEL_OFFSET : -PANEL_OFFSET});

    // Uses real time because the time scale is 0 while the dialogue is up, and a pulse on game
    // time would stand still. It swings between -1 and 1.
    const float pulse = std::sin(static_cast<float>(GetWorld().GetTime().realTime) * 6.0f);
    // A control of 300 by 100 gets the wide ring, since 300 is more than 250; one of 200 by 100
    // does not. Without a wide ring the square one serves both.
    const bool wide = _wideRing && size.x > WIDE_RING_ASPECT * size.y;
    if (auto* unused = wide ? _ring.Get() : _wideRing.Get()) unused->Object().SetActive(false);
    if (auto* ring = wide ? _wideRing.Get() : _ring.Get()) {
        // The ring is larger than the control by 32 to 48 units in each direction, half of that on
        // each side.
        const float margin = 40 + 8 * pulse;
        ring->SetAnchoredPosition(centre);
        ring->SetSizeDelta({size.x + margin, size.y + margin});
    }
    // The arrow points from the panel's side; when the panel leaves no room there (a control
    // near it), it points from the far side instead, so it is never hidden under the panel.
    const float gap = size.y / 2 + 90 + 14 * pulse;
    // Two boxes overlap when their centres are closer than the sum of their half sizes on both
    // axes. The panel's centre is the canvas middle plus its offset, which was already updated
    // above.
    auto overlapsPanel = [&](platform::RectTransform& arrow, float y) {
        const platform::RectTransform* panel = _panel.Get();
        if (!panel) return false;
        const platform::Vec2 half = arrow.SizeDelta() * 0.5f;
        const platform::Vec2 panelCentre = canvas->Size() * 0.5f + panel->AnchoredPosition();
        const platform::Vec2 panelHalf = panel->SizeDelta() * 0.5f;
        return std::abs(centre.x - panelCentre.x) < half.x + panelHalf.x &&
               std::abs(y - panelCentre.y) < half.y + panelHalf.y;
    };
    // The whole arrow, not just its centre, must lie between the bottom and top of the canvas.
    auto fits = [&](platform::RectTransform& arrow, float y) {
        const float half = arrow.SizeDelta().y / 2;
        return y - half >= 0 && y + half <= canvas->Size().y;
    };
    bool fromPanelSide = true;
    if (auto* far = below ? _arrowUp.Get() : _arrowDown.Get()) {
        auto* near = below ? _arrowDown.Get() : _arrowUp.Get();
        const float nearY = below ? centre.y + gap : centre.y - gap;
        const float farY = below ? centre.y - gap : centre.y + gap;
        // The far side is taken when the near arrow would overlap the panel and the far one fits
        // on the canvas. For a control 100 high centred at 200 with no pulse, the gap is 140, so
        // the near arrow sits at 340 and the far one at 60.
        fromPanelSide = !near || !overlapsPanel(*near, nearY) || !fits(*far, farY);
    }
    // An arrow above the control points down, one below it points up. A low control pointed at
    // from the panel's side gets the down arrow, from the far side the up arrow; a high control
    // gets the reverse.
    const bool pointsDown = below == fromPanelSide;
    auto* arrow = pointsDown ? _arrowDown.Get() : _arrowUp.Get();
    auto* other = pointsDown ? _arrowUp.Get() : _arrowDown.Get();
    if (other) other->Object().SetActive(false);
    if (arrow) arrow->SetAnchoredPosition({centre.x, pointsDown ? centre.y + gap : centre.y - gap});
}

}  // namespace sg
