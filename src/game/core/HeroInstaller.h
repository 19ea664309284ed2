// The game scene's hero installer: creates the current hero and offers it as the scene's IHero.
#pragma once

#include <string>

#include "core/ObjectTemplateCatalog.h"
#include "platform/di/Container.h"
#include "platform/engine/Ref.h"

namespace sg {

class HeroAsset;
class IHero;

/// First binds IAbilityFactory (a new copy of _heroAbilityFactoryTemplate per request), so hero
/// combat receives it in its Construct. Then reads the current hero's kind from the save service's
/// local heroes record, finds its content and creates the content's hero template (looked up by
/// name in the catalogue) under the hero spawn point through the container, so every component of
/// the hero gets its Construct. The hero's combat gets the ability its content names as its
/// default one (added when the hero spawner loads the hero; a name the catalogue lacks is logged
/// and leaves the hero without one). Then binds IHero to that hero (transient, always this
/// instance, made at once). A missing kind, content or template is logged and binds no hero.
class HeroInstaller : public platform::di::IInstaller {
public:
    HeroInstaller(const ObjectTemplateCatalog& templates, platform::SceneObject& heroSpawnPoint,
                  platform::ObjectTemplate heroAbilityFactoryTemplate)
        : _templates(templates),
          _heroSpawnPoint(heroSpawnPoint),
          _heroAbilityFactoryTemplate(std::move(heroAbilityFactoryTemplate)) {}

    void InstallBindings(platform::di::Container& container) override;
    /// The hero created by the last InstallBindings, or nullptr.
    IHero* CreatedHero() const { return _hero; }

private:
    void GiveHeroItsAbility(platform::SceneObject& heroObject, const HeroAsset& asset,
                            const std::string& kind) const;

    const ObjectTemplateCatalog& _templates;
    platform::Ref<platform::SceneObject> _heroSpawnPoint;
    platform::ObjectTemplate _heroAbilityFactoryTemplate;
    IHero* _hero = nullptr;
};

}  // namespace sg
