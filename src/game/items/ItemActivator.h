// One item button of the game scene: shows an owned item and throws one per press.
#pragma once

#include <memory>

#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Button;
class Text;
class UiImage;
}  // namespace sg::platform

namespace sg {

class IItemFactory;
class ItemAsset;
class ObjectTemplateCatalog;

/// Lives on a button object (made by ItemActivators, or an inventory slot's own button). Until
/// SetItemAsset binds it the button is not interactable and presses do nothing.
///
/// A press (Use) with at least one item left spends one (ItemAsset::Use, which saves it),
/// shows the new amount and has the item factory make the item's object where the button is on
/// screen (see Item). At 0 the button stays visible and interactable, and presses do nothing.
///
/// The item's object template is named by its asset and found in the template catalogue. An
/// item whose template cannot be found is not spent: the press is logged and changes nothing,
/// so a content mistake never eats the player's stock.
class ItemActivator : public platform::Component, public platform::di::IInjectable {
public:
    void Construct(IItemFactory* itemFactory, const ObjectTemplateCatalog* templates);
    void InjectFrom(platform::di::Container& container) override;

    /// Template set-up: the item's picture and its amount label.
    void SetViews(platform::UiImage* itemImage, platform::Text* itemAmountText);

    void SetItemAsset(std::shared_ptr<ItemAsset> item);
    void SetReady(bool value);
    void Use();

    bool IsReady() const { return _isReady; }
    const std::shared_ptr<ItemAsset>& CurrentItemAsset() const { return _currentItemAsset; }
    platform::Button* ActivatorButton() const { return _activatorButton.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick() { Use(); }
    void ShowAmount();

    platform::Ref<platform::Button> _activatorButton;
    std::shared_ptr<ItemAsset> _currentItemAsset;
    platform::Ref<platform::UiImage> _itemImage;
    platform::Ref<platform::Text> _itemAmountText;
    bool _isReady = false;
    IItemFactory* _itemFactory = nullptr;
    const ObjectTemplateCatalog* _templates = nullptr;
};

}  // namespace sg
