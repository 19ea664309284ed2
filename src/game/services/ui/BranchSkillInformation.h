// A skill's information panel (title, description, price) and its confirm control.
#pragma once

#include <cstdint>

#include "core/Notification.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace sg::platform {
class Button;
class Text;
}  // namespace sg::platform

namespace sg {

class BranchSkillInformation;
class TreeBranchSkill;

/// The panel's confirm button. Confirming raises the panel's SkillOnBuyed (the skill takes its
/// price) and then takes the skill (Use(false)): both happen on one press or not at all. When
/// the button loses the selection the panel hides.
class BranchSkillConfirmButton : public platform::Component, public platform::IDeselectHandler {
public:
    void SetSkillInformation(BranchSkillInformation* information) {
        _skillInformation = information;
    }
    BranchSkillInformation* SkillInformation() const { return _skillInformation.Get(); }
    /// The skill the confirm takes (the authored wiring of the control).
    void SetSkill(TreeBranchSkill* skill) { _skill = skill; }

    void OnDeselect() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnConfirm();

    platform::Ref<BranchSkillInformation> _skillInformation;
    platform::Ref<TreeBranchSkill> _skill;
    platform::Ref<platform::Button> _button;
};

/// While the panel is shown its confirm button is the selected control, so keyboard and
/// gamepad players confirm with Enter / A and any press elsewhere hides the panel.
class BranchSkillInformation : public platform::Component {
public:
    /// Raised when the player confirms the purchase.
    Notification<> SkillOnBuyed;

    void SetViews(BranchSkillConfirmButton* confirm, platform::Text* title,
                  platform::Text* description, platform::Text* price);

    void ActivateButton();
    void DeactivateButton();
    /// Shows the panel and hands its confirm control the selection.
    void Show();
    void Hide();
    bool IsShown() const;
    /// Whether Hide ran this frame: a press on the skill's own button first takes the selection
    /// from the panel (which hides it) and then toggles, which must not show it again.
    bool WasHiddenThisFrame() const;

    platform::Text* SkillTitleText() const { return _skillTitleText.Get(); }
    platform::Text* SkillDescriptionText() const { return _skillDescriptionText.Get(); }
    platform::Text* SkillPriceText() const { return _skillPriceText.Get(); }
    BranchSkillConfirmButton* SkillConfirmButton() const { return _skillConfirmButton.Get(); }
    /// Whether the confirm control takes presses now.
    bool IsButtonActive() const;

private:
    platform::Button* ConfirmButton() const;

    platform::Ref<BranchSkillConfirmButton> _skillConfirmButton;
    platform::Ref<platform::Text> _skillTitleText;
    platform::Ref<platform::Text> _skillDescriptionText;
    platform::Ref<platform::Text> _skillPriceText;
    std::uint64_t _hiddenAtFrame = ~std::uint64_t{0};
};

}  // namespace sg
