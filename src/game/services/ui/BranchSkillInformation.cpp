// The information panel of a skill and its confirm control.
#include "services/ui/BranchSkillInformation.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "services/ui/TreeBranchSkill.h"

namespace sg {

// Runs the purchase step of a skill: the confirm control checks that the panel's button is
// interactable, raises the panel's event and then uses the skill. The panel reaches that button
// through its confirm control, so enabling, disabling and selecting it do nothing while no confirm
// control is set. Showing gives the control the selection, and losing the selection hides the
// panel again.
void BranchSkillConfirmButton::Awake() {
    _button = Object().GetComponent<platform::Button>();
    if (platform::Button* button = _button.Get())
        button->onClick.Add(this, &BranchSkillConfirmButton::OnConfirm);
}

void BranchSkillConfirmButton::OnDestroy() {
    if (platform::Button* button = _button.Get())
        button->onClick.Remove(this, &BranchSkillConfirmButton::OnConfirm);
}

void BranchSkillConfirmButton::OnConfirm() {
    BranchSkillInformation* information = _skillInformation.Get();
    // The interactable flag is the gate for both steps below; a panel without a confirm button
    // counts as inactive, so nothing is raised or used.
    if (!information || !information->IsButtonActive()) return;
    // The listeners run before Use(false), so whatever they change is already in place when the
    // skill is used.
    information->SkillOnBuyed.Raise();
    if (TreeBranchSkill* skill = _skill.Get()) skill->Use(false);
}

void BranchSkillConfirmButton::OnDeselect() {
    if (BranchSkillInformation* information = _skillInformation.Get()) information->Hide();
}

void BranchSkillInformation::SetViews(BranchSkillConfirmButton* confirm, platform::Text* title,
                                      platform::Text* description, platform::Text* price) {
    _skillConfirmButton = confirm;
    _skillTitleText = title;
    _skillDescriptionText = description;
    _skillPriceText = price;
}

platform::Button* BranchSkillInformation::ConfirmButton() const {
    BranchSkillConfirmButton* confirm = _skillConfirmButton.Get();
    return confirm ? confirm->Object().GetComponent<platform::Button>() : nullptr;
}

void BranchSkillInformation::ActivateButton() {
    if (platform::Button* button = ConfirmButton()) button->SetInteractable(true);
}

void BranchSkillInformation::DeactivateButton() {
    if (platform::Button* button = ConfirmButton()) button->SetInteractable(false);
}

bool BranchSkillInformation::IsButtonActive() const {
    platform::Button* button = ConfirmButton();
    return button && button->Interactable();
}

void BranchSkillInformation::Show() {
    Object().SetActive(true);
    auto* events = GetWorld().FindSystem<platform::EventSystem>();
    BranchSkillConfirmButton* confirm = _skillConfirmButton.Get();
    if (events && confirm) events->SetSelected(&confirm->Object());
}

void BranchSkillInformation::Hide() {
    // Hiding a hidden panel must not renew the frame stamp: if it was hidden at frame 120, another
    // Hide at frame 125 leaves 120, and WasHiddenThisFrame stays false.
    if (!Object().ActiveSelf()) return;
    Object().SetActive(false);
    _hiddenAtFrame = GetWorld().GetTime().frameCount;
}

bool BranchSkillInformation::IsShown() const {
    return Object().ActiveSelf();
}

bool BranchSkillInformation::WasHiddenThisFrame() const {
    // Before the first Hide the stamp holds the largest 64-bit value, which no real frame count
    // reaches, so the answer is false.
    return _hiddenAtFrame == GetWorld().GetTime().frameCount;
}

}  // namespace sg
