// Reading the skill-tree layout files.
#include "services/ui/SkillTreeLayout.h"

#include <fmt/format.h>

#include <cstdlib>

#include "platform/log/PlatformLog.h"
#include "platform/storage/ContentReader.h"

namespace sg {

namespace {

using platform::ContentReader;
using platform::Optional;

// Turns the text of a skill-tree JSON file into a SkillTreeLayout, or into an empty result with an
// error message. Load builds the path from the tree type, reads the file and hands its text to
// Parse; Parse can also be called directly with text already in memory. Parse descends from the
// root to the branches and then to their skills through nested callbacks, filling one layout
// object on the way. Colours take a side path through ReadColor and ParseColor, because they are
// optional and fall back to the defaults in the struct.
constexpr std::string_view EFFECT_PREFIX = "effects/";

// Builds the number one hex digit at a time, so "#ff8000" gives 0xff8000. Upper and lower case
// digits both work; any other character gives nullopt.
std::optional<platform::Color> ParseColor(std::string_view text) {
    // Seven characters are '#' and six digits, nine add two for alpha. The length is tested first,
    // so text[0] is not read from an empty string.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text.substr(1)) {
        // Makes room for the next four bits. At most eight digits reach this loop, so the value
        // fills 32 bits at the most and no digit is shifted out.
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value |= static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return std::nullopt;
    }
    // The flag tells Hex whether the lowest byte is alpha: the six-digit form carries none.
    return platform::Color::Hex(value, text.size() == 9);
}

void ReadColor(const ContentReader& reader, std::string_view member, platform::Color& out) {
    std::string text;
    reader.Text(member, text, Optional);
    // An absent or empty colour leaves out as it was, which keeps the default from
    // SkillTreeLayout.
    if (text.empty()) return;
    const auto color = ParseColor(text);
    if (!color) reader.Problem(member, fmt::format("\"{}\" is not #rrggbb or #rrggbbaa", text));
    out = *color;
}

}  // namespace

std::optional<SkillTreeLayout> SkillTreeLayoutLoader::Parse(
    std::string_view text, std::string_view fileName, std::string* error,
    const std::function<bool(std::string_view)>& effectExists) {
    auto parsed = platform::ReadContentDocument(
        text, std::string(fileName), error,
        [&](const ContentReader& root) -> std::unique_ptr<SkillTreeLayout> {
            root.Known({"skillTreeType", "titleTranslationName",
                        "talentBracnhFillExpTranslationName", "passiveTranslationName",
                        "activeTranslationName", "priceTranslationName", "confirmTranslationName",
                        "onClickAudioClip", "usedAudioClip", "skillAvailableColor",
                        "skillDontUsedColor", "skillUsedColor",
                        "talentBranchLevelArrowDontCurrentColor",
                        "talentBranchLevelArrowCurrentColor", "skillBranchParameters"});
            auto layout = std::make_unique<SkillTreeLayout>();
            root.Enum("skillTreeType", layout->skillTreeType, ParseSkillTreeType);
            root.Text("titleTranslationName", layout->titleTranslationName);
            // The key string, not the field name, has to match the files. It is spelled the same
            // way in the Known list above, so the two must change together.
            root.Text("talentBracnhFillExpTranslationName",
                      layout->talentBranchFillExpTranslationName);
            root.Text("passiveTranslationName", layout->passiveTranslationName);
            root.Text("activeTranslationName", layout->activeTranslationName);
            root.Text("priceTranslationName", layout->priceTranslationName);
            root.Text("confirmTranslationName", layout->confirmTranslationName);
            root.Text("onClickAudioClip", layout->onClickAudioClip, Optional);
            root.Text("usedAudioClip", layout->usedAudioClip, Optional);
            ReadColor(root, "skillAvailableColor", layout->skillAvailableColor);
            ReadColor(root, "skillDontUsedColor", layout->skillDontUsedColor);
            ReadColor(root, "skillUsedColor", layout->skillUsedColor);
            ReadColor(root, "talentBranchLevelArrowDontCurrentColor",
                      layout->arrowDontCurrentColor);
            ReadColor(root, "talentBranchLevelArrowCurrentColor", layout->arrowCurrentColor);

            root.List("skillBranchParameters", platform::Required)
                ->ForEachObject([&](const ContentReader& branch, std::size_t) {
                    branch.Known({"isEmptyBranch", "isLearnedBranch", "skillBranchTemplates"});
                    SkillTreeBranchLayout out;
                    branch.Flag("isEmptyBranch", out.isEmptyBranch, Optional);
                    branch.Flag("isLearnedBranch", out.isLearnedBranch, Optional);
                    branch.List("skillBranchTemplates", platform::Required, platform::Count{1})
                        ->ForEachObject([&](const ContentReader& skill, std::size_t) {
                            skill.Known({"skillType", "price", "influenceEffectTemplate"});
                            SkillTreeSkillLayout entry;
                            skill.Enum("skillType", entry.skillType, ParseSkillType);
                            skill.Integer("price", entry.price, platform::AtLeast(0));
                            skill.Text("influenceEffectTemplate", entry.influenceEffectTemplate);
                            const std::string& effect = entry.influenceEffectTemplate;
                            // The prefix is 8 characters long, so "effects/" alone is refused for
                            // having no name after it, while "effects/Haste" with 13 passes.
                            if (effect.size() <= EFFECT_PREFIX.size() ||
                                effect.compare(0, EFFECT_PREFIX.size(), EFFECT_PREFIX) != 0)
                                skill.Problem("influenceEffectTemplate",
                                              fmt::format("\"{}\" is not effects/<Name>", effect));
                            // The callback is optional, and calling an empty std::function would
                            // throw, so it is tested before use.
                            if (effectExists && !effectExists(effect))
                                skill.Problem("influenceEffectTemplate",
                                              fmt::format("no effect \"{}\"", effect));
                            // The effect reference points into entry, so entry may be moved away
                            // only after the checks that use it. Appending keeps the skills in
                            // file order.
                            out.skillBranchTemplates.push_back(std::move(entry));
                        });
                    layout->skillBranchParameters.push_back(std::move(out));
                });
            return layout;
        });
    // Parse hands its result over by value, so the layout is moved out of the pointer that owns
    // it.
    if (!parsed) return std::nullopt;
    return std::move(*parsed);
}

std::optional<SkillTreeLayout> SkillTreeLayoutLoader::Load(
    const std::filesystem::path& contentDirectory, SkillTreeType type, std::string* error,
    const std::function<bool(std::string_view)>& effectExists) {
    // SkillTreeType::Default leads to skill_tree/Default.json. The type has to be a declared
    // enumerator, since ToString throws for other values.
    const std::string fileName = std::string(ToString(type)) + ".json";
    const auto path = contentDirectory / FOLDER / fileName;
    // Collected locally so that the log gets the message even when the caller passes no error
    // pointer.
    std::string problem;
    std::optional<SkillTreeLayout> layout;
    platform::ContentProblems problems(path.string());
    if (const auto text = platform::ReadContentFile(path, platform::FileKind::Content, problems))
        layout = Parse(*text, path.string(), &problem, effectExists);
    else
        problem = problems.Lines().front();
    // Read and parse failures meet here, so both are logged and reported the same way. On success
    // the caller's error string is left untouched.
    if (!layout) {
        platform::PlatformLog::Error(problem);
        if (error) *error = problem;
    }
    return layout;
}

}  // namespace sg
