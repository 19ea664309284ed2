// The shop's section tabs and close button.
#include "services/ui/ShopButtons.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "services/Scenes.h"

namespace sg {

// Connects the shop's tabs and close button to their handlers in Awake, so the parts must be set
// before then. The three tab handlers go through Show, which keeps at most one section active,
// while closing asks Scenes for the main menu. Parts are held as Refs and tested at each use, so a
// missing button or section is skipped.
void ShopButtons::SetParts(const Parts& parts) {
    _heroesButton = parts.heroesButton;
    _itemsButton = parts.itemsButton;
    _resourcesButton = parts.resourcesButton;
    _closeShopButton = parts.closeShopButton;
    _heroesContent = parts.heroesContent;
    _itemsContent = parts.itemsContent;
    _resourcesContent = parts.resourcesContent;
}

void ShopButtons::Awake() {
    if (auto* b = _heroesButton.Get()) b->onClick.Add(this, &ShopButtons::ShowHeroes);
    if (auto* b = _itemsButton.Get()) b->onClick.Add(this, &ShopButtons::ShowItems);
    if (auto* b = _resourcesButton.Get()) b->onClick.Add(this, &ShopButtons::ShowResources);
    if (auto* b = _closeShopButton.Get()) b->onClick.Add(this, &ShopButtons::CloseShop);
}

void ShopButtons::OnDisable() {
    if (auto* b = _heroesButton.Get()) b->onClick.Remove(this, &ShopButtons::ShowHeroes);
    if (auto* b = _itemsButton.Get()) b->onClick.Remove(this, &ShopButtons::ShowItems);
    if (auto* b = _resourcesButton.Get()) b->onClick.Remove(this, &ShopButtons::ShowResources);
    if (auto* b = _closeShopButton.Get()) b->onClick.Remove(this, &ShopButtons::CloseShop);
}

void ShopButtons::Show(platform::SceneObject* section) {
    // Hides all three first, so the code needn't know which section was open. The order matters:
    // the chosen section is among those hidden and has to be switched on last. A null section
    // leaves all of them hidden.
    for (auto* each : {_heroesContent.Get(), _itemsContent.Get(), _resourcesContent.Get()})
        if (each) each->SetActive(false);
    if (section) section->SetActive(true);
}

void ShopButtons::ShowHeroes() {
    Show(_heroesContent.Get());
}

void ShopButtons::ShowItems() {
    Show(_itemsContent.Get());
}

void ShopButtons::ShowResources() {
    Show(_resourcesContent.Get());
}

void ShopButtons::CloseShop() {
    // Without a Scenes instance the click does nothing and the shop stays open.
    if (Scenes* scenes = Scenes::Instance()) scenes->ChangeScene(SceneType::MainMenu);
}

}  // namespace sg
