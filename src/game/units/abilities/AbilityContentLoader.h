// Reads and checks the ability content files (content/abilities): the numbers, texts and look of
// every ability template, so that the templates in C++ keep only how an ability is put together.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/storage/ContentReader.h"
#include "units/abilities/Ability.h"

namespace sg::platform {
class SceneObject;
}

namespace sg {

/// How an ability looks while it runs.
struct AbilityLook {
    /// The colour laid over the hero's picture.
    platform::Color overlay = platform::Color::White();
    /// A flat stone colour over the hero (the abilities that make him hard to hurt) instead of
    /// an additive glow that breathes round him.
    bool stoneSkin = false;
    /// The colour the whole screen is tinted with.
    platform::Color screenTint = platform::Color::Hex(0xfff0b0);
    /// Mobs under the ability's spell (slowed, frightened, poisoned) are washed in its colour.
    bool tintsMobs = false;
    /// How opaque the overlay is while the ability runs, and the seconds it fades in and out.
    float overlayAlpha = 0.3f;
    float fadeSeconds = 0.4f;
    /// A glow swells between `pulseLow` and `pulseHigh` times the hero's size, once every
    /// `pulsePeriod` seconds; a stone skin does not pulse.
    float pulseLow = 1;
    float pulseHigh = 1;
    float pulsePeriod = 1;
};

/// What a template does with the members of its own kind once its object is built: adds its
/// areas and glows and hands the ability its numbers.
using AbilitySetup = std::function<void(platform::SceneObject& root, Ability& ability)>;

/// One ability file, read and checked.
struct AbilityContent {
    /// The file name without ".json"; the template is "abilities/<name>".
    std::string name;
    /// abilityType, abilityInfoTranslationName, duration and the kills to recharge.
    Ability::Settings settings;
    /// The icon of the ability button.
    std::string abilitySprite;
    AbilityLook look;
    /// Every number of the file outside `look`, by member path ("duration", "healValue",
    /// "abilityCollider.radius"): what the description text shows ({duration}, ...).
    platform::LocalizationPackage::Values descriptionValues;
    /// Made from the template's own members when the file was read; never empty.
    AbilitySetup setup;
};

/// What one template reads of its file beyond the members every ability has.
struct AbilityKind {
    /// The names of its own members; a member that is neither one of these nor a common one is
    /// refused, so a misspelt name is a clear error rather than a silently ignored number.
    std::vector<std::string> members;
    /// Reads those members and answers the set-up. The reader stops at the first problem, so
    /// a read that returns has succeeded; the kind's own checks report through
    /// `reader.Problem(member, why)`.
    std::function<AbilitySetup(const platform::ContentReader&)> read;
};
/// The templates by name (the file name without ".json").
using AbilityKinds = std::map<std::string, AbilityKind, std::less<>>;

struct AbilityContentLoadResult {
    std::vector<AbilityContent> abilities;  // in file-name order
    std::vector<std::string> errors;
};

/// One file per ability template, content/abilities/<Name>.json, with these members (the
/// ability's fields without the underscore):
///
///     abilityType                 name of an AbilityType value
///     abilityInfoTranslationName  translation name of the description
///     abilitySprite               sprite name of the button's icon
///     duration                    seconds of game time, 0 or more
///     cooldownRemaining           kills to recharge, a whole number above 0
///     look                        { overlay: "#rrggbb", stoneSkin: bool,
///                                   screenTint: "#rrggbb", tintsMobs: bool,
///                                   overlayAlpha: 0 to 1, fadeSeconds: 0 or more,
///                                   glowPulse: { low, high, period } (glows only) }
///
/// and the members of the template's own kind (AbilityKind). Every problem is one line
/// "<path>: <field>: <problem>": bad or missing members, unknown members, a file no template
/// reads and a template without a file. A refused file is left out, so its ability does not
/// exist and the hero that names it fights without it; the others load all the same. Nothing
/// throws.
class AbilityContentLoader {
public:
    static constexpr std::string_view FOLDER = "abilities";

    /// Loads <contentDirectory>/abilities/*.json for `kinds`; the errors also go to the platform
    /// error log.
    static AbilityContentLoadResult LoadAll(const std::filesystem::path& contentDirectory,
                                            const AbilityKinds& kinds);
    /// Parses one file's text; `fileName` (the path it was read from) names the error line, and
    /// its stem ("AshmoAbility") the template. Fills `error` and returns nothing when refused.
    static std::optional<AbilityContent> Parse(std::string_view text, std::string_view fileName,
                                               const AbilityKinds& kinds, std::string* error);

    /// A colour member written "#rrggbb" (or "#rrggbbaa").
    static platform::Color ReadColour(const platform::ContentReader& reader,
                                      std::string_view member);
};

/// The abilities read at start-up, kept for the process and bound in the project's container.
class AbilityContentCatalog {
public:
    AbilityContentCatalog() = default;
    explicit AbilityContentCatalog(std::vector<AbilityContent> abilities)
        : _abilities(std::move(abilities)) {}

    const std::vector<AbilityContent>& Abilities() const { return _abilities; }
    /// The ability of this name ("AshmoAbility"), or nullptr.
    const AbilityContent* Find(std::string_view name) const {
        for (const auto& ability : _abilities)
            if (ability.name == name) return &ability;
        return nullptr;
    }

private:
    std::vector<AbilityContent> _abilities;
};

}  // namespace sg
