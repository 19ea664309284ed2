// Hero content files: parsing, checking and the one-line error reports.
#include "data/HeroContentLoader.h"

#include <optional>

#include "data/ContentJsonReader.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/log/PlatformLog.h"

namespace sg {

namespace {

using Json = nlohmann::json;

using Refusal = ContentRefusal;
using ObjectReader = ContentJsonReader;

template <class E>
bool ParseName(std::string_view name, std::initializer_list<E> values, E& out) {
    for (const E value : values) {
        if (ToString(value) == name) {
            out = value;
            return true;
        }
    }
    return false;
}

bool FromName(std::string_view name, PlayerType& out) {
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(PlayerType::Mushriple); ++i) {
        if (ToString(static_cast<PlayerType>(i)) == name) {
            out = static_cast<PlayerType>(i);
            return true;
        }
    }
    return false;
}
bool FromName(std::string_view name, AttackType& out) {
    return ParseName(name, {AttackType::Melee, AttackType::Range, AttackType::Combined}, out);
}
bool FromName(std::string_view name, AttackDirection& out) {
    return ParseName(name,
                     {AttackDirection::RightDown, AttackDirection::RightUp,
                      AttackDirection::LeftDown, AttackDirection::LeftUp, AttackDirection::All},
                     out);
}
bool FromName(std::string_view name, RangeAttackSpeedType& out) {
    return ParseName(
        name,
        {RangeAttackSpeedType::Arrow, RangeAttackSpeedType::Lazer, RangeAttackSpeedType::Shotgun,
         RangeAttackSpeedType::Rocket, RangeAttackSpeedType::Pistol, RangeAttackSpeedType::Rifle},
        out);
}

/// Turns an enumeration name into its value for ContentJsonReader::Name.
template <class E>
std::optional<E> Named(const std::string& name) {
    E value{};
    if (FromName(name, value)) return value;
    return std::nullopt;
}

void ReadAttack(const ObjectReader& root, std::string_view member, AttackDirection direction,
                AttackParametersStruct& out) {
    const ObjectReader r = root.Object(member);
    r.Number("Damage", out.Damage);
    r.Number("Cooldown", out.Cooldown);
    r.Name("AttackType", out.AttackType, Named<AttackType>);
    r.Name("AttackDirection", out.AttackDirection, Named<AttackDirection>);
    r.Text("AttackAudioClip", out.AttackAudioClip, false);
    r.Text("MeleeAttackTemplate", out.MeleeAttackTemplate, false);
    r.Text("RangeAttackTemplate", out.RangeAttackTemplate, false);
    const bool shoots = out.AttackType != AttackType::Melee;
    r.Name("RangeAttackSpeedType", out.RangeAttackSpeedType, Named<RangeAttackSpeedType>, shoots);

    if (out.Damage < 0) throw Refusal{r.Path("Damage"), "negative"};
    if (out.Cooldown < 0) throw Refusal{r.Path("Cooldown"), "negative"};
    if (out.AttackDirection != direction) {
        throw Refusal{r.Path("AttackDirection"),
                      fmt::format("this set serves {}, not {}", ToString(direction),
                                  ToString(out.AttackDirection))};
    }
    if (out.AttackType != AttackType::Range && out.MeleeAttackTemplate.empty())
        throw Refusal{r.Path("MeleeAttackTemplate"), "a melee attack needs a melee template"};
    if (shoots && out.RangeAttackTemplate.empty())
        throw Refusal{r.Path("RangeAttackTemplate"), "a ranged attack needs a projectile template"};
}

HeroAssetContent ReadHero(const Json& json, std::string_view expectedName) {
    if (!json.is_object()) {
        throw Refusal{"(file)",
                      fmt::format("wrong type: expected an object, found {}", json.type_name())};
    }
    const ObjectReader r(json, "");
    HeroAssetContent c;
    r.Name("playerType", c.playerType, Named<PlayerType>);
    if (c.playerType == PlayerType::Template || ToString(c.playerType) != expectedName) {
        throw Refusal{"playerType", fmt::format("\"{}\" is not the hero this file is named after",
                                                ToString(c.playerType))};
    }
    r.Text("playerName", c.playerName);
    r.Text("playerNameTranslationName", c.playerNameTranslationName);
    r.Text("biographTranslationName", c.biographTranslationName);
    r.Text("heroTemplate", c.heroTemplate);
    r.Text("abilityTemplate", c.abilityTemplate, false);
    r.Text("mainSprite", c.mainSprite, false);
    r.Text("portraitSprite", c.portraitSprite, false);

    const ObjectReader stats = r.Object("statsValues");
    stats.Integer("maxLevel", c.statsValues.maxLevel);
    stats.Number("maxHealth", c.statsValues.maxHealth);
    if (c.statsValues.maxLevel < 1) throw Refusal{stats.Path("maxLevel"), "must be at least 1"};
    if (!(c.statsValues.maxHealth > 0)) throw Refusal{stats.Path("maxHealth"), "must be above 0"};

    ReadAttack(r, "rightDownAttackParameters", AttackDirection::RightDown,
               c.rightDownAttackParameters);
    ReadAttack(r, "rightUpAttackParameters", AttackDirection::RightUp, c.rightUpAttackParameters);
    ReadAttack(r, "leftDownAttackParameters", AttackDirection::LeftDown,
               c.leftDownAttackParameters);
    ReadAttack(r, "leftUpAttackParameters", AttackDirection::LeftUp, c.leftUpAttackParameters);

    if (const Json* list = r.List("levelUpgrades")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = fmt::format("levelUpgrades[{}]", i);
            const Json& entry = (*list)[i];
            if (!entry.is_object()) {
                throw Refusal{path, fmt::format("wrong type: expected an object, found {}",
                                                entry.type_name())};
            }
            const ObjectReader u(entry, path);
            LevelUpgrades upgrade;
            u.Integer("level", upgrade.level);
            u.Flag("isChangeMaxHealth", upgrade.isChangeMaxHealth, false);
            u.Number("maxHealth", upgrade.maxHealth, upgrade.isChangeMaxHealth);
            u.Flag("isChangeDamage", upgrade.isChangeDamage, false);
            u.Number("damage", upgrade.damage, upgrade.isChangeDamage);
            u.Flag("isChangeAbilityDuration", upgrade.isChangeAbilityDuration, false);
            u.Number("abilityDuration", upgrade.abilityDuration, upgrade.isChangeAbilityDuration);
            if (upgrade.isChangeMaxHealth && !(upgrade.maxHealth > 0))
                throw Refusal{u.Path("maxHealth"), "must be above 0"};
            if (upgrade.isChangeDamage && upgrade.damage < 0)
                throw Refusal{u.Path("damage"), "negative"};
            c.levelUpgrades.push_back(upgrade);
        }
    }

    r.Integer("storePrice", c.storePrice);
    if (c.storePrice < 0) throw Refusal{"storePrice", "negative"};

    if (r.Find("audioClips", false)) {
        const ObjectReader clips = r.Object("audioClips");
        clips.Text("replicaAudioClip", c.audioClips.replicaAudioClip, false);
        clips.Text("takeDamageAudioClip", c.audioClips.takeDamageAudioClip, false);
        clips.Text("deathAudioClip", c.audioClips.deathAudioClip, false);
        clips.Text("backgroundFXAudioClip", c.audioClips.backgroundFXAudioClip, false);
        clips.Text("abilityAudioClip", c.audioClips.abilityAudioClip, false);
    }
    return c;
}

std::string_view Stem(std::string_view fileName) {
    const auto slash = fileName.find_last_of("/\\");
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    const auto dot = fileName.rfind('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace

std::vector<PlayerType> HeroContentLoader::PlayableHeroes() {
    std::vector<PlayerType> heroes;
    for (std::int32_t i = static_cast<std::int32_t>(PlayerType::Ashmo);
         i <= static_cast<std::int32_t>(PlayerType::Mushriple); ++i) {
        heroes.push_back(static_cast<PlayerType>(i));
    }
    return heroes;
}

std::optional<HeroAssetContent> HeroContentLoader::Parse(std::string_view text,
                                                         std::string_view fileName,
                                                         std::string* error) {
    Json json;
    std::string line;
    bool parsed = false;
    try {
        json = Json::parse(text);
        parsed = true;
    } catch (const Json::parse_error& e) {
        line = fmt::format("{}: (file): malformed JSON at byte {}", fileName, e.byte);
    } catch (const std::exception& e) {
        line = fmt::format("{}: (file): malformed JSON ({})", fileName, e.what());
    }
    if (parsed) {
        try {
            return ReadHero(json, Stem(fileName));
        } catch (const Refusal& refusal) {
            line = fmt::format("{}: {}: {}", fileName, refusal.field, refusal.problem);
        } catch (const std::exception& e) {
            line = fmt::format("{}: (file): {}", fileName, e.what());
        }
    }
    if (error) *error = std::move(line);
    return std::nullopt;
}

std::optional<HeroAssetContent> HeroContentLoader::LoadFile(const std::filesystem::path& file,
                                                            std::string* error) {
    std::string text, problem;
    if (!ReadContentText(file, text, &problem)) {
        if (error) *error = fmt::format("{}: (file): {}", file.string(), problem);
        return std::nullopt;
    }
    return Parse(text, file.string(), error);
}

HeroContentLoadResult HeroContentLoader::LoadAll(const std::filesystem::path& heroDirectory) {
    HeroContentLoadResult result;
    std::set<std::string> expected;
    for (const PlayerType type : PlayableHeroes()) {
        const std::string name(ToString(type));
        expected.insert(name + ".json");
        std::string error;
        if (auto content = LoadFile(heroDirectory / (name + ".json"), &error)) {
            result.heroes.push_back(std::make_shared<HeroAsset>(std::move(*content)));
        } else {
            result.errors.push_back(std::move(error));
        }
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(heroDirectory, ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() == ".json" && !expected.contains(file)) {
            result.errors.push_back(fmt::format("{}: (file): unknown hero name \"{}\"",
                                                entry.path().string(),
                                                entry.path().stem().string()));
        }
    }
    for (const auto& line : result.errors) platform::PlatformLog::Error(line);
    return result;
}

}  // namespace sg
