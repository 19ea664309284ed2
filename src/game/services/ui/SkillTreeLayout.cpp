// Reading the skill-tree layout files.
#include "services/ui/SkillTreeLayout.h"

#include <fmt/format.h>

#include <cstdlib>

#include "data/ContentJsonReader.h"
#include "platform/log/PlatformLog.h"

namespace sg {

namespace {

constexpr std::string_view EFFECT_PREFIX = "effects/";

std::optional<platform::Color> ParseColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text.substr(1)) {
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
    return platform::Color::Hex(value, text.size() == 9);
}

void ReadColor(const ContentJsonReader& reader, std::string_view member, platform::Color& out) {
    std::string text;
    reader.Text(member, text, false);
    if (text.empty()) return;
    const auto color = ParseColor(text);
    if (!color)
        throw reader.Refuse(member, fmt::format("\"{}\" is not #rrggbb or #rrggbbaa", text));
    out = *color;
}

}  // namespace

std::optional<SkillTreeLayout> SkillTreeLayoutLoader::Parse(
    std::string_view text, std::string_view fileName, std::string* error,
    const std::function<bool(std::string_view)>& effectExists) {
    auto parsed = ParseContent(
        text, fileName, error, [&](const nlohmann::json& json) -> std::unique_ptr<SkillTreeLayout> {
            if (!json.is_object()) throw ContentRefusal{"(file)", "expected an object"};
            const ContentJsonReader root(json, "");
            auto layout = std::make_unique<SkillTreeLayout>();
            root.Name("skillTreeType", layout->skillTreeType, ParseSkillTreeType);
            root.Text("titleTranslationName", layout->titleTranslationName);
            root.Text("talentBracnhFillExpTranslationName",
                      layout->talentBranchFillExpTranslationName);
            root.Text("passiveTranslationName", layout->passiveTranslationName);
            root.Text("activeTranslationName", layout->activeTranslationName);
            root.Text("priceTranslationName", layout->priceTranslationName);
            root.Text("confirmTranslationName", layout->confirmTranslationName);
            root.Text("onClickAudioClip", layout->onClickAudioClip, false);
            root.Text("usedAudioClip", layout->usedAudioClip, false);
            ReadColor(root, "skillAvailableColor", layout->skillAvailableColor);
            ReadColor(root, "skillDontUsedColor", layout->skillDontUsedColor);
            ReadColor(root, "skillUsedColor", layout->skillUsedColor);
            ReadColor(root, "talentBranchLevelArrowDontCurrentColor",
                      layout->arrowDontCurrentColor);
            ReadColor(root, "talentBranchLevelArrowCurrentColor", layout->arrowCurrentColor);

            const auto* branches = root.List("skillBranchParameters", true);
            for (std::size_t b = 0; b < branches->size(); ++b) {
                const ContentJsonReader branch =
                    root.Entry("skillBranchParameters", (*branches)[b], b);
                SkillTreeBranchLayout out;
                branch.Flag("isEmptyBranch", out.isEmptyBranch, false);
                branch.Flag("isLearnedBranch", out.isLearnedBranch, false);
                const auto* skills = branch.List("skillBranchTemplates", true);
                if (skills->empty()) throw branch.Refuse("skillBranchTemplates", "no skill");
                for (std::size_t s = 0; s < skills->size(); ++s) {
                    const ContentJsonReader skill =
                        branch.Entry("skillBranchTemplates", (*skills)[s], s);
                    SkillTreeSkillLayout entry;
                    skill.Name("skillType", entry.skillType, ParseSkillType);
                    skill.Integer("price", entry.price);
                    if (entry.price < 0) throw skill.Refuse("price", "negative");
                    skill.Text("influenceEffectTemplate", entry.influenceEffectTemplate);
                    const std::string& effect = entry.influenceEffectTemplate;
                    if (effect.size() <= EFFECT_PREFIX.size() ||
                        effect.compare(0, EFFECT_PREFIX.size(), EFFECT_PREFIX) != 0)
                        throw skill.Refuse("influenceEffectTemplate",
                                           fmt::format("\"{}\" is not effects/<Name>", effect));
                    if (effectExists && !effectExists(effect))
                        throw skill.Refuse("influenceEffectTemplate",
                                           fmt::format("no effect \"{}\"", effect));
                    out.skillBranchTemplates.push_back(std::move(entry));
                }
                layout->skillBranchParameters.push_back(std::move(out));
            }
            return layout;
        });
    if (!parsed) return std::nullopt;
    return std::move(*parsed);
}

std::optional<SkillTreeLayout> SkillTreeLayoutLoader::Load(
    const std::filesystem::path& contentDirectory, SkillTreeType type, std::string* error,
    const std::function<bool(std::string_view)>& effectExists) {
    const std::string fileName = std::string(ToString(type)) + ".json";
    const auto path = contentDirectory / FOLDER / fileName;
    std::string text;
    std::string problem;
    std::optional<SkillTreeLayout> layout;
    if (!ReadContentText(path, text))
        problem = fmt::format("{}: (file): cannot be read", path.string());
    else
        layout = Parse(text, fileName, &problem, effectExists);
    if (!layout) {
        platform::PlatformLog::Error(problem);
        if (error) *error = problem;
    }
    return layout;
}

}  // namespace sg
