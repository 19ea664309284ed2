// The project-wide services and their start-up.
#include "authoring/ProjectInstaller.h"

#include <fstream>
#include <map>
#include <sstream>

#include "authoring/HeroTemplates.h"
#include "core/DebugService.h"
#include "data/GameContentService.h"
#include "data/HeroContentLoader.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/audio/synth/RecipeLoader.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/IPreferenceStore.h"
#include "services/MemorySaveService.h"
#include "units/hero/ResetAttackAnimatorBoolsBehaviour.h"

namespace sg::authoring {

namespace {

/// Clips made from their recipes the first time something plays them, so start-up does not
/// synthesise sounds (and songs) nobody hears. Recipes are found by name anywhere under the
/// audio folder (heroes keep theirs in a sub-folder). A missing or broken recipe is reported
/// once and plays nothing.
class ClipCache {
public:
    // Indexes the recipes once by file name without folder or extension, so a file
    // "heroes/Slash.json" answers to "Slash". When two folders hold the same name, emplace keeps
    // the one met first, and directory order is unspecified, so names should be unique across the
    // whole audio folder.
    explicit ClipCache(std::filesystem::path directory) : _directory(std::move(directory)) {
        std::error_code error;
        // The error-code overloads keep a missing folder from throwing: the index just stays
        // empty, and an error midway ends the scan with what was found so far.
        for (auto it = std::filesystem::recursive_directory_iterator(_directory, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error) && it->path().extension() == ".json")
                _paths.emplace(it->path().stem().string(), it->path());
        }
    }

    // Returns the cached clip or makes it on first request. The null of a failed recipe is cached
    // too, which is what limits the report to one; a recipe repaired on disk is therefore not
    // picked up until the next run.
    platform::AudioClipPtr Find(std::string_view name) {
        if (name.empty()) return nullptr;
        const auto it = _clips.find(name);
        if (it != _clips.end()) return it->second;
        platform::AudioClipPtr clip = Make(std::string(name));
        _clips.emplace(std::string(name), clip);
        return clip;
    }

private:
    platform::AudioClipPtr Make(const std::string& name) {
        const auto known = _paths.find(name);
        // A name missing from the index falls back to the top of the audio folder, which also
        // gives the error message below a path to show.
        const auto path = known != _paths.end() ? known->second : _directory / (name + ".json");
        std::ifstream in(path);
        if (!in) {
            platform::PlatformLog::Error("sound " + name + ": no recipe " + path.string());
            return nullptr;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::vector<platform::RecipeError> errors;
        // A null clip is the sign of failure; the errors collected on the way are then folded into
        // one log line.
        auto clip = platform::RecipeLoader::BuildClip(text.str(), path.string(), name, errors);
        if (!clip) platform::PlatformLog::Error(platform::RecipeLoader::OneLine(path, errors));
        return clip;
    }

    std::filesystem::path _directory;
    std::map<std::string, std::filesystem::path, std::less<>> _paths;
    std::map<std::string, platform::AudioClipPtr, std::less<>> _clips;
};

}  // namespace

ProjectInstaller::ProjectInstaller(platform::World& world, platform::IPreferenceStore& preferences,
                                   ProjectSettings settings)
    : _world(world), _preferences(preferences), _settings(std::move(settings)) {
    // Shared ownership matters because the look-up is copied into the hero templates: every copy
    // of the function then uses this one cache, and the cache lives as long as the last copy.
    auto cache = std::make_shared<ClipCache>(_settings.contentDirectory / "audio");
    _clips = [cache](std::string_view name) { return cache->Find(name); };
    _save = std::make_unique<MemorySaveService>(_preferences, _world.Rng());
    _container = std::make_unique<platform::di::Container>(_world);
    _container->onError = [](const std::string& line) { platform::PlatformLog::Error(line); };
    // Comes after the look-up is set, since the hero templates take a copy of it.
    RegisterTemplates();
}

ProjectInstaller::~ProjectInstaller() = default;

void ProjectInstaller::RegisterTemplates() {
    platform::StateBehaviourRegistry behaviours;
    // The registry has to be filled before the file is loaded, because the loader is given it to
    // work with.
    RegisterHeroAnimationBehaviours(behaviours);
    const auto path = _settings.contentDirectory / "animations" / "hero.json";
    auto loaded = platform::AnimatorControllerLoader(&behaviours).LoadFile(path);
    // Errors are only logged; whatever controller came back is still passed to the hero templates.
    for (const auto& error : loaded.errors) platform::PlatformLog::Error(error);
    RegisterHeroTemplates(_templates, HeroTemplateSettings{loaded.controller, _clips});
}

void ProjectInstaller::InstallBindings(platform::di::Container& container) {
    container.Bind<ObjectTemplateCatalog>().FromInstance(&_templates).AsSingle().NonLazy();
    container.Bind<platform::IPreferenceStore>().FromInstance(&_preferences).AsSingle().NonLazy();

    const auto heroDirectory = _settings.contentDirectory / "heroes";
    // The path is captured by value since the container uses the template after this function has
    // returned. The hero files are read when the object is built, not while binding.
    const platform::ObjectTemplate contentTemplate(
        "GameContentService", [heroDirectory](platform::SceneObject& root) {
            root.AddComponent<GameContentService>().SetHeroAssets(
                HeroContentLoader::LoadAll(heroDirectory).heroes);
        });
    container.Bind<IGameContentService>()
        .To<GameContentService>()
        .FromNewTemplateCopy(contentTemplate)
        .AsSingle()
        .NonLazy();

    container.Bind<ISaveService>()
        .FromMethod([this](platform::di::Container& c) -> ISaveService* {
            // The save belongs to this installer and the container only gets its pointer.
            // Resolving the content service here makes sure the save has it before anyone receives
            // the save.
            _save->Construct(c.Resolve<IGameContentService>());
            return _save.get();
        })
        .AsSingle()
        .NonLazy();

    const platform::ObjectTemplate debugTemplate(
        "DebugService", [](platform::SceneObject& root) { root.AddComponent<DebugService>(); });
    container.Bind<IDebugService>()
        .FromMethod([debugTemplate](platform::di::Container& c) -> IDebugService* {
            auto& object = c.Instantiate(debugTemplate);
            // Objects of a scene go with it, so the service is marked to survive scene changes.
            c.GetWorld().KeepAlive(object);
            auto* debug = object.GetComponent<DebugService>();
            debug->Construct(c.Resolve<IGameContentService>());
            return debug;
        })
        .AsSingle()
        .NonLazy();
}

// The order counts: bindings, then the services themselves, then the load, and the hero override
// last so that the loaded save cannot replace it.
void ProjectInstaller::Install() {
    InstallBindings(*_container);
    _container->ResolveNonLazy();
    // Null if the bound service is of another type; ApplyCurrentHero then does nothing.
    _content = dynamic_cast<GameContentService*>(_container->Resolve<IGameContentService>());
    _save->StartupLoad();
    ApplyCurrentHero();
}

void ProjectInstaller::ApplyCurrentHero() {
    // An empty name leaves the save's hero in place.
    if (_settings.currentHero.empty() || !_content) return;
    const auto hero = _content->GetAssetHeroByTypeName(_settings.currentHero);
    if (!hero) {
        platform::PlatformLog::Error("there is no hero called " + _settings.currentHero +
                                     "; playing with the saved current hero");
        return;
    }
    _content->SetCurrentHero(hero->Index());
}

}  // namespace sg::authoring
