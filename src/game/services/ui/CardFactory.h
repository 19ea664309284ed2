// Makes the shop's cards from their templates through the composition container.
#pragma once

#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "services/ui/ICardFactory.h"

namespace sg {

/// The card templates are authored with the factory's own template (SetCardTemplates). Cards
/// made through the container get their Construct calls (gold store, translations) before they
/// wake; without a container they are made by the world alone.
class CardFactory : public platform::Component,
                    public ICardFactory,
                    public platform::di::IInjectable {
public:
    void Construct(platform::di::Container* diContainer) { _diContainer = diContainer; }
    void InjectFrom(platform::di::Container& container) override { Construct(&container); }
    void SetCardTemplates(platform::ObjectTemplate heroCard, platform::ObjectTemplate itemCard) {
        _heroCardTemplate = std::move(heroCard);
        _itemCardTemplate = std::move(itemCard);
    }

    platform::SceneObject* Create(CardType cardType, platform::SceneObject* parent) override;
    void Load() override {}

private:
    platform::di::Container* _diContainer = nullptr;
    platform::ObjectTemplate _heroCardTemplate;
    platform::ObjectTemplate _itemCardTemplate;
};

/// Binds ICardFactory to a CardFactory made from a new copy of its template (single, on first
/// request), with the two card templates authored on it.
class CardFactoryInstaller : public platform::di::IInstaller {
public:
    CardFactoryInstaller(platform::ObjectTemplate heroCard, platform::ObjectTemplate itemCard)
        : _heroCard(std::move(heroCard)), _itemCard(std::move(itemCard)) {}
    void InstallBindings(platform::di::Container& container) override;

private:
    platform::ObjectTemplate _heroCard;
    platform::ObjectTemplate _itemCard;
};

}  // namespace sg
