// The game scene's hero installer: creates the current hero and offers it as the scene's IHero.
#pragma once

#include "core/ObjectTemplateCatalog.h"
#include "platform/di/Container.h"
#include "platform/engine/Ref.h"

namespace sg {

class IHero;

/// Reads the current hero's kind from the save service's local heroes record, finds its content
/// and creates the content's hero template (looked up by name in the catalogue) under the hero
/// spawn point through the container, so every component of the hero gets its Construct. Then
/// binds IHero to that hero. A missing kind, content or template is logged and binds nothing.
/// Before the hero is made it binds IAbilityFactory (a new AbilityFactory per request), so hero
/// combat receives it in its Construct.
class HeroInstaller : public platform::di::IInstaller {
public:
    HeroInstaller(const ObjectTemplateCatalog& templates, platform::SceneObject& heroSpawnPoint)
        : _templates(templates), _heroSpawnPoint(heroSpawnPoint) {}

    void InstallBindings(platform::di::Container& container) override;
    /// The hero created by the last InstallBindings, or nullptr.
    IHero* CreatedHero() const { return _hero; }

private:
    const ObjectTemplateCatalog& _templates;
    platform::Ref<platform::SceneObject> _heroSpawnPoint;
    IHero* _hero = nullptr;
};

}  // namespace sg
