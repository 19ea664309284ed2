// The way back from a menu screen to the main menu: its back button, Escape and the gamepad's B.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Button;
}

namespace sg {

/// On a menu screen (shop, inventory, skill tree): Escape or B goes back to the main menu,
/// through the scene navigator (Scenes), and so does a click on the screen's back button when
/// one is given (the shop's close button is its ShopButtons' own, so the shop gives none). An
/// open window takes the key first: a dialog that pressed its own back control with it this
/// frame (the daily gift, a tutorial step), or any open modal window, keeps the player on the
/// screen.
class BackKey : public platform::Component {
public:
    void SetBackButton(platform::Button* button);

    void GoBack();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Listen(bool on);

    platform::Ref<platform::Button> _backButton;
    platform::Ref<platform::Button> _listeningTo;
};

}  // namespace sg
