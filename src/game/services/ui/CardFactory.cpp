// Makes the shop's cards.
#include "services/ui/CardFactory.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace sg {

// Picks the template for the card type and instantiates it under the parent, through the container
// when one was injected, otherwise through the world. A value outside the enum yields nullptr. The
// installer binds the factory itself to a template that hands over both card templates.
platform::SceneObject* CardFactory::Create(CardType cardType, platform::SceneObject* parent) {
    const platform::ObjectTemplate* card = nullptr;
    switch (cardType) {
        case CardType::Hero:
            card = &_heroCardTemplate;
            break;
        case CardType::Item:
            card = &_itemCardTemplate;
            break;
    }
    if (!card) return nullptr;
    return _diContainer ? &_diContainer->Instantiate(*card, parent)
                        : &GetWorld().Instantiate(*card, parent);
}

void CardFactoryInstaller::InstallBindings(platform::di::Container& container) {
    // The lambda captures the templates by value, so building the factory later doesn't depend on
    // this installer still existing.
    const platform::ObjectTemplate factoryTemplate(
        "CardFactory", [hero = _heroCard, item = _itemCard](platform::SceneObject& root) {
            root.AddComponent<CardFactory>().SetCardTemplates(hero, item);
        });
    container.Bind<ICardFactory>()
        .To<CardFactory>()
        .FromNewTemplateCopy(factoryTemplate)
        .AsSingle();
}

}  // namespace sg
