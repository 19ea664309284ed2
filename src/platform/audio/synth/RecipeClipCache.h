// Sound clips made from their recipes the first time something asks for them.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace sg::platform {

/// Start-up reads no sound (nor song) nobody hears: a clip is made from its recipe on the first
/// Find of its name, and its samples are synthesised only when an audio backend first reads
/// them, so a headless run (silent backend, lengths only) synthesises nothing. Recipes are found
/// by file name anywhere under the folder (heroes keep theirs in a sub-folder; the first in path
/// order wins a name two files share). A missing or broken recipe is written once to the
/// platform's error log and plays nothing (nullptr) from then on.
class RecipeClipCache {
public:
    explicit RecipeClipCache(std::filesystem::path directory);

    /// The clip of `name` ("Click", "AshmoReplica"), or nullptr; an empty name is nullptr.
    AudioClipPtr Find(std::string_view name);

private:
    AudioClipPtr Make(const std::string& name) const;

    std::filesystem::path _directory;
    std::map<std::string, std::filesystem::path, std::less<>> _paths;
    std::map<std::string, AudioClipPtr, std::less<>> _clips;
};

}  // namespace sg::platform
