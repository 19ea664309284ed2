// The project-wide installer: the services that live for the whole process, bound once in the
// composition container that every scene's container has as its parent.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/ObjectTemplateCatalog.h"
#include "platform/di/Container.h"
#include "units/hero/HeroAudio.h"

namespace sg::platform {
class IPreferenceStore;
class World;
}  // namespace sg::platform

namespace sg {
class GameContentService;
class MemorySaveService;
}  // namespace sg

namespace sg::authoring {

struct ProjectSettings {
    std::filesystem::path contentDirectory;
    /// The hero to play with instead of the saved current hero (a PlayerType name), for
    /// showcases and the gallery; empty keeps the save's choice.
    std::string currentHero;
};

/// Bindings, all single and created when the installer runs, in this order:
///   ObjectTemplateCatalog   the object templates content refers to by name (heroes, attacks)
///   IPreferenceStore        the platform's preference store
///   IGameContentService     GameContentService on its own kept-alive object, its heroes read
///                           from <content>/heroes
///   ISaveService            the in-memory save (MemorySaveService), given the content service
///   IDebugService           DebugService on its own kept-alive object
/// Then the save's start-up load runs at once: there is no online start-up to wait for yet, so
/// the player's data is in before the launch scene's first frame. The online start-up service,
/// the scenes service and the gold storage join this list when they exist.
///
/// The installer owns the container and the save; both must outlive every scene (the world
/// is destroyed first).
class ProjectInstaller : public platform::di::IInstaller {
public:
    ProjectInstaller(platform::World& world, platform::IPreferenceStore& preferences,
                     ProjectSettings settings);
    ~ProjectInstaller() override;
    ProjectInstaller(const ProjectInstaller&) = delete;
    ProjectInstaller& operator=(const ProjectInstaller&) = delete;

    void InstallBindings(platform::di::Container& container) override;
    /// Installs into Container(), creates the services and loads the player's data.
    void Install();

    platform::di::Container& Container() { return *_container; }
    ObjectTemplateCatalog& Templates() { return _templates; }
    MemorySaveService& SaveService() { return *_save; }
    GameContentService* ContentService() const { return _content; }
    /// Sound names of the content (content/audio/<name>.json) to clips, made on first use.
    const HeroAudio::ClipLookup& Clips() const { return _clips; }

private:
    void RegisterTemplates();
    void ApplyCurrentHero();

    platform::World& _world;
    platform::IPreferenceStore& _preferences;
    ProjectSettings _settings;
    ObjectTemplateCatalog _templates;
    HeroAudio::ClipLookup _clips;
    std::unique_ptr<MemorySaveService> _save;
    std::unique_ptr<platform::di::Container> _container;
    GameContentService* _content = nullptr;
};

}  // namespace sg::authoring
