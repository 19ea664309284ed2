// The game scene's hero installer.
#include "core/HeroInstaller.h"

#include "core/DebugService.h"
#include "data/IGameContentService.h"
#include "services/ISaveService.h"
#include "units/abilities/AbilityFactory.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroCombat.h"

namespace sg {

// Turns the saved hero kind into a live hero in four lookups: saved kind, content asset, template
// name, catalogue template. Clearing _hero first means a run that stops early leaves CreatedHero()
// at nullptr, not at the hero of a previous run. The ability factory is bound before the hero is
// instantiated because injection happens during that call. An early return leaves that factory
// binding in place.
void HeroInstaller::InstallBindings(platform::di::Container& container) {
    _hero = nullptr;
    // A fresh factory per request, so every ability made for this hero is injected by the
    // scene's container.
    container.Bind<IAbilityFactory>()
        .To<AbilityFactory>()
        .FromNewTemplateCopy(_heroAbilityFactoryTemplate)
        .AsTransient();
    auto* content = container.Resolve<IGameContentService>();
    auto* save = container.Resolve<ISaveService>();
    if (!content || !save) {
        DebugService::LogMessage("Hero installer needs the content and save services",
                                 LogMessageType::ERROR);
        return;
    }
    const std::string kind = save->LocalHeroesData().currentHero->currentPlayerType;
    auto asset = content->GetAssetHeroByTypeName(kind);
    // A missing asset and a template name the catalogue lacks both end as a null tmpl, so one
    // check and one message cover both.
    const platform::ObjectTemplate* tmpl = asset ? _templates.Find(asset->HeroTemplate()) : nullptr;
    if (!tmpl) {
        DebugService::LogMessage("Hero template not found for current hero \"" + kind + "\"",
                                 LogMessageType::ERROR);
        return;
    }
    platform::SceneObject& heroObject = container.Instantiate(*tmpl, _heroSpawnPoint.Get());
    _hero = heroObject.GetComponent<Hero>();
    GiveHeroItsAbility(heroObject, *asset, kind);
    // A template without a Hero component still leaves its object in the scene, but IHero stays
    // unbound and nothing is logged.
    if (_hero) container.Bind<IHero>().FromInstance(_hero).AsTransient().NonLazy();
}

void HeroInstaller::GiveHeroItsAbility(platform::SceneObject& heroObject, const HeroAsset& asset,
                                       const std::string& kind) const {
    auto* combat = heroObject.GetComponent<HeroCombat>();
    // An empty ability name counts as a hero without a default ability, so it isn't logged; only a
    // name that fails the lookup is.
    if (!combat || asset.AbilityTemplate().empty()) return;
    if (const platform::ObjectTemplate* tmpl = _templates.Find(asset.AbilityTemplate()))
        combat->SetDefaultAbilityTemplates({*tmpl});
    else
        DebugService::LogMessage(
            "No ability template \"" + asset.AbilityTemplate() + "\" for hero \"" + kind + "\"",
            LogMessageType::ERROR);
}

}  // namespace sg
