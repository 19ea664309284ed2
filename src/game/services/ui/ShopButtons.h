// The shop's section tabs (heroes, items, resources) and its close button.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Button;
class SceneObject;
}  // namespace sg::platform

namespace sg {

/// A section button shows its own section and hides the other two; the close button goes back
/// to the main menu (through the scene navigator, Scenes). Any button may be missing.
class ShopButtons : public platform::Component {
public:
    struct Parts {
        platform::Button* heroesButton = nullptr;
        platform::Button* itemsButton = nullptr;
        platform::Button* resourcesButton = nullptr;
        platform::Button* closeShopButton = nullptr;
        platform::SceneObject* heroesContent = nullptr;
        platform::SceneObject* itemsContent = nullptr;
        platform::SceneObject* resourcesContent = nullptr;
    };

    void SetParts(const Parts& parts);

    void ShowHeroes();
    void ShowItems();
    void ShowResources();
    void CloseShop();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Show(platform::SceneObject* section);

    platform::Ref<platform::Button> _heroesButton;
    platform::Ref<platform::Button> _itemsButton;
    platform::Ref<platform::Button> _resourcesButton;
    platform::Ref<platform::Button> _closeShopButton;
    platform::Ref<platform::SceneObject> _heroesContent;
    platform::Ref<platform::SceneObject> _itemsContent;
    platform::Ref<platform::SceneObject> _resourcesContent;
};

}  // namespace sg
