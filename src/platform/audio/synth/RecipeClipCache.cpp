// Sound clips from recipes, made on first use.
#include "platform/audio/synth/RecipeClipCache.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/audio/synth/RecipeLoader.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/ContentReader.h"

namespace sg::platform {

// Walks the folder once and maps each file's stem to its path without opening a recipe. A folder
// that cannot be read leaves the map empty instead of throwing.
RecipeClipCache::RecipeClipCache(std::filesystem::path directory)
    : _directory(std::move(directory)) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(_directory, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".json")
            files.push_back(it->path());
    // The directory walk has no order of its own; path order makes the winner of a shared name
    // the same on every machine.
    std::sort(files.begin(), files.end());
    // emplace leaves an existing key alone, so of a/Click.json and b/Click.json the first is kept.
    for (const auto& file : files) _paths.emplace(file.stem().string(), file);
}

AudioClipPtr RecipeClipCache::Find(std::string_view name) {
    // Without this, an empty name would be looked up as a file called ".json".
    if (name.empty()) return nullptr;
    if (const auto it = _clips.find(name); it != _clips.end()) return it->second;
    AudioClipPtr clip = Make(std::string(name));
    // A null clip is stored too, so a failed recipe is neither read nor logged again.
    _clips.emplace(std::string(name), clip);
    return clip;
}

AudioClipPtr RecipeClipCache::Make(const std::string& name) const {
    const auto known = _paths.find(name);
    // A name missing from the index is still tried directly under the folder, which also gives the
    // error message a path.
    const auto path = known != _paths.end() ? known->second : _directory / (name + ".json");
    ContentProblems unread(path.string());
    const auto text = ReadContentFile(path, FileKind::SoundRecipe, unread);
    if (!text) {
        PlatformLog::Error(unread.OneLine());
        return nullptr;
    }
    std::vector<RecipeError> errors;
    // The file's name is only the default here: a "name" field in the recipe can name the clip
    // differently, while the cache key stays the name asked for.
    auto clip = RecipeLoader::BuildClip(*text, path.string(), name, errors,
                                        RecipeLoader::Rendering::OnFirstUse);
    if (!clip) PlatformLog::Error(RecipeLoader::OneLine(path.string(), errors));
    return clip;
}

}  // namespace sg::platform
