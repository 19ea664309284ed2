// Building the item buttons from the owned items.
#include "items/ItemActivators.h"

#include <vector>

#include "data/IGameContentService.h"
#include "data/ItemAsset.h"
#include "items/ItemActivator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace sg {

// Replaces the row's children with buttons for owned items. Injection has to come before Start,
// which does nothing without the content service and uses the stored container to create the
// buttons.
void ItemActivators::InjectFrom(platform::di::Container& container) {
    _container = &container;
    if (auto* content = container.TryResolve<IGameContentService>()) Construct(content);
}

void ItemActivators::Start() {
    if (!_gameContentService) return;
    _content = &GetTransform();
    // The loop walks its own copy of the child list, so destroying children can't disturb it.
    const std::vector<platform::SceneObject*> old = _content->Children();
    for (platform::SceneObject* child : old) GetWorld().Destroy(child);

    int made = 0;
    for (const auto& item : _gameContentService->ItemAssets()) {
        if (made >= ITEM_LIMIT) break;
        // Skipped items don't count towards the limit: amounts 2, 0, 1, 5, 4 give buttons to the
        // first, third and fourth items.
        if (!item || item->Amount() <= 0) continue;
        platform::SceneObject& button =
            _container ? _container->Instantiate(_itemActivatorButtonTemplate, &Object())
                       : GetWorld().Instantiate(_itemActivatorButtonTemplate, &Object());
        if (auto* activator = button.GetComponentInChildren<ItemActivator>(true))
            activator->SetItemAsset(item);
        _currentItem = item;
        ++made;
    }
}

}  // namespace sg
