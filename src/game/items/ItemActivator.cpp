// The item button's binding and its press.
#include "items/ItemActivator.h"

#include <string>

#include "core/DebugService.h"
#include "core/ObjectTemplateCatalog.h"
#include "data/ItemAsset.h"
#include "items/IItemFactory.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sg {

namespace {

/// Where the button is, in world space: the centre of its rect on screen seen through the main
/// camera; without a rect or a camera, its object's own position.
platform::Vec3 ButtonWorldPoint(platform::SceneObject& button) {
    // The rect gives screen pixels, while the item flies in the world, so the centre has to be
    // converted. A rect at x 100, y 40, 80 wide and 60 high gives the screen point (140, 70).
    const auto* rect = button.GetComponent<platform::RectTransform>();
    platform::Camera* camera = platform::Camera::Main(button.GetWorld());
    if (!rect || !camera) return button.GetTransform().Position();
    const platform::Rect screen = rect->ScreenRect();
    platform::Vec3 world =
        camera->ScreenToWorldPoint({screen.x + screen.w / 2, screen.y + screen.h / 2});
    // The converted point takes its depth from the camera; z is set to 0 to put the item on the
    // world plane.
    world.z = 0;
    return world;
}

}  // namespace

void ItemActivator::Construct(IItemFactory* itemFactory, const ObjectTemplateCatalog* templates) {
    _itemFactory = itemFactory;
    _templates = templates;
}

// Either service may be absent. The button can still show its item then, and Use checks both
// before spending anything.
void ItemActivator::InjectFrom(platform::di::Container& container) {
    Construct(container.TryResolve<IItemFactory>(), container.TryResolve<ObjectTemplateCatalog>());
}

void ItemActivator::SetViews(platform::UiImage* itemImage, platform::Text* itemAmountText) {
    _itemImage = itemImage;
    _itemAmountText = itemAmountText;
}

// SetItemAsset or SetReady may run before this, when no button is known yet. They only record
// _isReady then, and applying it here brings the button in line.
void ItemActivator::Awake() {
    _activatorButton = Object().GetComponent<platform::Button>();
    if (platform::Button* button = _activatorButton.Get()) {
        button->onClick.Add(this, &ItemActivator::OnClick);
        button->SetInteractable(_isReady);
    }
}

void ItemActivator::OnDestroy() {
    if (platform::Button* button = _activatorButton.Get())
        button->onClick.Remove(this, &ItemActivator::OnClick);
}

// A null item makes the button not ready and returns before ShowAmount, which needs an item. An
// item with amount 0 still makes the button ready; Use is what stops the press.
void ItemActivator::SetItemAsset(std::shared_ptr<ItemAsset> item) {
    _currentItemAsset = std::move(item);
    if (!_currentItemAsset) {
        SetReady(false);
        return;
    }
    if (platform::UiImage* image = _itemImage.Get())
        image->SetSpriteName(_currentItemAsset->MainSprite());
    ShowAmount();
    SetReady(true);
}

void ItemActivator::SetReady(bool value) {
    _isReady = value;
    if (platform::Button* button = _activatorButton.Get()) button->SetInteractable(value);
}

void ItemActivator::ShowAmount() {
    if (platform::Text* text = _itemAmountText.Get())
        text->SetText(std::to_string(_currentItemAsset->Amount()));
}

// Everything that can refuse the press is checked before the stock is touched. With amount 3, a
// successful press leaves 2 and shows 2; a missing template or factory leaves 3.
void ItemActivator::Use() {
    if (!_isReady || !_currentItemAsset || _currentItemAsset->Amount() <= 0) return;
    const platform::ObjectTemplate* itemTemplate =
        _templates ? _templates->Find(_currentItemAsset->ItemTemplate()) : nullptr;
    if (!itemTemplate || !_itemFactory) {
        // The message tells the two causes apart: a template that was found means the factory is
        // missing, otherwise the template name is given.
        DebugService::LogMessage("Item " + std::string(_currentItemAsset->TypeName()) +
                                     (itemTemplate ? " cannot be thrown: no item factory"
                                                   : " cannot be thrown: no object template \"" +
                                                         _currentItemAsset->ItemTemplate() + "\""),
                                 LogMessageType::ERROR);
        return;
    }
    // Spending comes before ShowAmount so that the label reads the reduced amount.
    _currentItemAsset->Use(1);
    ShowAmount();
    // The null parent makes the item a root object, outside the button's interface layout.
    _itemFactory->Create(*itemTemplate, ButtonWorldPoint(Object()), nullptr);
}

}  // namespace sg
