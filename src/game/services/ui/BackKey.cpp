// Going back to the main menu from a menu screen.
#include "services/ui/BackKey.h"

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ModalScope.h"
#include "services/Scenes.h"

namespace sg {

// Wires the way back to the main menu: a click on the back button runs GoBack directly, while
// Update polls Escape and the gamepad's B and then calls the same GoBack. Listen owns the click
// subscription, and SetBackButton, OnEnable and OnDisable go through it.
void BackKey::SetBackButton(platform::Button* button) {
    _backButton = button;
    if (IsActiveAndEnabled()) Listen(true);
}

void BackKey::GoBack() {
    if (Scenes* scenes = Scenes::Instance()) scenes->ChangeScene(SceneType::MainMenu);
}

void BackKey::OnEnable() {
    Listen(true);
}

void BackKey::OnDisable() {
    Listen(false);
}

void BackKey::Listen(bool on) {
    // Unsubscribes from the button actually listened to, since _backButton may already name a new
    // one. Removing first also keeps a repeated Listen(true) from adding GoBack twice.
    if (platform::Button* button = _listeningTo.Get())
        button->onClick.Remove(this, &BackKey::GoBack);
    _listeningTo.Reset();
    if (!on) return;
    if (platform::Button* button = _backButton.Get()) {
        button->onClick.Add(this, &BackKey::GoBack);
        _listeningTo = button;
    }
}

void BackKey::Update() {
    auto* input = GetWorld().FindSystem<platform::InputSystem>();
    if (!input) return;
    if (!input->WasKeyPressed(platform::Key::Escape) &&
        !input->WasButtonPressed(platform::GamepadButton::B))
        return;
    auto* events = GetWorld().FindSystem<platform::EventSystem>();
    // Asked before the modal check, which could miss a dialog that closed itself on this same
    // press.
    if (events && events->BackTakenThisFrame()) return;
    if (platform::ModalScope::Topmost(GetWorld())) return;
    GoBack();
}

}  // namespace sg
