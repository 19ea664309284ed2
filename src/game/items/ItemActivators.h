// The row of item buttons of the game scene: one per owned item, at most ITEM_LIMIT.
#pragma once

#include <memory>

#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Transform;
}

namespace sg {

class IGameContentService;
class ItemAsset;

/// On its first frame (nothing without a content service) the children of its own object are
/// destroyed and the content service's item list is walked in order: every item the player
/// owns (Amount above 0) gets a button made from `_itemActivatorButtonTemplate` under this
/// object and bound to it, until ITEM_LIMIT buttons exist. The limit is exactly ITEM_LIMIT:
/// the row has room for three, the inventory has three slots.
///
/// Buttons are made through the composition container that injected this component, so each
/// button gets the item factory; without one they are made by the world alone.
class ItemActivators : public platform::Component, public platform::di::IInjectable {
public:
    static constexpr int ITEM_LIMIT = 3;

    void Construct(IGameContentService* gameContentService) {
        _gameContentService = gameContentService;
    }
    void InjectFrom(platform::di::Container& container) override;

    void SetItemActivatorButtonTemplate(platform::ObjectTemplate buttonTemplate) {
        _itemActivatorButtonTemplate = std::move(buttonTemplate);
    }
    /// The last item given a button (nullptr before the first frame or when none is owned).
    const std::shared_ptr<ItemAsset>& CurrentItem() const { return _currentItem; }
    /// Does nothing.
    void Active() {}

protected:
    void Start() override;

private:
    platform::ObjectTemplate _itemActivatorButtonTemplate;
    std::shared_ptr<ItemAsset> _currentItem;
    platform::Transform* _content = nullptr;
    IGameContentService* _gameContentService = nullptr;
    platform::di::Container* _container = nullptr;
};

}  // namespace sg
