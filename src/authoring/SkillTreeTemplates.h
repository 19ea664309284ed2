// The skill tree's object templates (the whole tree, one branch, one skill per talent) made from
// the layout in content/skill_tree/, and the installer that offers them to a scene.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "core/ObjectTemplateCatalog.h"
#include "platform/audio/AudioClip.h"
#include "platform/di/Container.h"
#include "platform/engine/ObjectTemplate.h"
#include "services/ui/SkillTreeLayout.h"

namespace sg::platform {
class LocalizationPackage;
}

namespace sg::authoring {

struct SkillTreeTemplateSettings {
    /// Where the talents' effect templates are found ("effects/<Name>"); the effects of the
    /// content are loaded into it when they are not there yet.
    ObjectTemplateCatalog* catalog = nullptr;
    /// Sound names to clips; empty plays nothing.
    std::function<platform::AudioClipPtr(std::string_view)> clips;
    /// The fixed labels of the panel (price word, learn); null shows translation names.
    platform::LocalizationPackage* localization = nullptr;
};

struct SkillTreeTemplates {
    platform::ObjectTemplate tree;
    platform::ObjectTemplate branch;
};

/// The look, in canvas units of the 1920x1080 reference:
///  - tree: fills its parent; a horizontally scrolling row (drag, wheel) of branches, clipped
///    to the tree's rect;
///  - branch: 460 wide; its skills in a row at the top, then the level arrow over the band's
///    end, the bar (border, background, fill), the middle and last level under it and the
///    experience line below;
///  - skill: a 140 square badge (tinted block, the talent's icon, its frame) that is a button;
///    its information panel is a full-screen layer of its own over a dimmed screen (a press on
///    the dim takes the selection away, which hides it), with title, "Passive: ..." text,
///    price and the learn button, so it reads the same on every screen shape.
SkillTreeTemplates MakeSkillTreeTemplates(const SkillTreeLayout& layout,
                                          const SkillTreeTemplateSettings& settings);

/// Reads <content>/skill_tree/Default.json (checking its effect names in the catalogue) and
/// installs the factory with its templates into `container`. A refused file is logged and
/// installs a factory without templates, so scenes go on without a tree.
void InstallSkillTreeFactory(platform::di::Container& container,
                             const std::filesystem::path& contentDirectory,
                             const SkillTreeTemplateSettings& settings);

}  // namespace sg::authoring
