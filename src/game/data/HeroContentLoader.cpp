// Hero content files: parsing, checking and the one-line error reports.
#include "data/HeroContentLoader.h"

#include <optional>

#include <fmt/format.h>

#include <initializer_list>
#include <set>
#include <utility>

#include "platform/log/PlatformLog.h"
#include "platform/storage/ContentReader.h"

namespace sg {

namespace {

using platform::ContentReader;
using platform::Optional;
using platform::Required;

// Compares with ToString, so a content file must spell a value exactly as ToString does. `out` is
// untouched when nothing matches.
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

// Walks the numeric range from 0 to Mushriple instead of a list. A hero added after Mushriple is
// not recognised until this bound moves, and the one in PlayableHeroes has to move with it.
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
// All is a readable name here, but ReadAttack then reports it, because each attack set must name
// its own single direction.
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

/// Turns an enumeration name into its value for the content reader's enum reads.
template <class E>
std::optional<E> Named(const std::string& name) {
    // The type of `value` picks the FromName overload, so a new enumeration needs its own overload
    // before it can be read this way.
    E value{};
    if (FromName(name, value)) return value;
    return std::nullopt;
}

// Reads one of the four attack sets and checks that its fields fit together. Every check runs even
// after an earlier one has found a problem, so several mistakes in a set can be reported in one
// go.
void ReadAttack(const ContentReader& root, std::string_view member, AttackDirection direction,
                AttackParametersStruct& out) {
    const auto r = root.Object(member);
    r->Known({"Damage", "Cooldown", "AttackType", "AttackDirection", "AttackAudioClip",
              "MeleeAttackTemplate", "RangeAttackTemplate", "RangeAttackSpeedType"});
    r->Number("Damage", out.Damage, platform::AtLeast(0));
    r->Number("Cooldown", out.Cooldown, platform::AtLeast(0));
    r->Enum("AttackType", out.AttackType, Named<AttackType>);
    r->Enum("AttackDirection", out.AttackDirection, Named<AttackDirection>);
    r->Text("AttackAudioClip", out.AttackAudioClip, Optional);
    r->Text("MeleeAttackTemplate", out.MeleeAttackTemplate, Optional);
    r->Text("RangeAttackTemplate", out.RangeAttackTemplate, Optional);
    // Depends on AttackType having been read above. Range and Combined both shoot, so both must
    // name a projectile speed type; for Melee it may be left out.
    const bool shoots = out.AttackType != AttackType::Melee;
    r->Enum("RangeAttackSpeedType", out.RangeAttackSpeedType, Named<RangeAttackSpeedType>,
            shoots ? Required : Optional);

    // The direction is given twice, by the member's name and by this field, and the two must
    // agree. A block copied from leftUpAttackParameters to rightDownAttackParameters without
    // changing the field is caught here.
    if (out.AttackDirection != direction)
        r->Problem("AttackDirection", fmt::format("this set serves {}, not {}", ToString(direction),
                                                  ToString(out.AttackDirection)));
    // Combined passes through this check and the next one, so it needs both templates; Melee needs
    // only the first and Range only the second.
    if (out.AttackType != AttackType::Range && out.MeleeAttackTemplate.empty())
        r->Problem("MeleeAttackTemplate", "a melee attack needs a melee template");
    if (shoots && out.RangeAttackTemplate.empty())
        r->Problem("RangeAttackTemplate", "a ranged attack needs a projectile template");
}

// Has no failure result of its own: problems are noted on the reader, and the content is handed
// back regardless. A new field has to be added to the Known list as well as read below.
HeroAssetContent ReadHero(const ContentReader& r, std::string_view expectedName) {
    r.Known({"playerType", "playerName", "playerNameTranslationName", "biographTranslationName",
             "heroTemplate", "abilityTemplate", "mainSprite", "portraitSprite", "statsValues",
             "rightDownAttackParameters", "rightUpAttackParameters", "leftDownAttackParameters",
             "leftUpAttackParameters", "levelUpgrades", "storePrice", "audioClips"});
    HeroAssetContent c;
    r.Enum("playerType", c.playerType, Named<PlayerType>);
    // Template is the default of a fresh HeroAssetContent and not a playable hero, so it is
    // refused whatever the file is called. Any other hero must match the file's name, which keeps
    // a copied file from defining the same hero twice.
    if (c.playerType == PlayerType::Template || ToString(c.playerType) != expectedName)
        r.Problem("playerType", fmt::format("\"{}\" is not the hero this file is named after",
                                            ToString(c.playerType)));
    r.Text("playerName", c.playerName);
    r.Text("playerNameTranslationName", c.playerNameTranslationName);
    r.Text("biographTranslationName", c.biographTranslationName);
    r.Text("heroTemplate", c.heroTemplate);
    r.Text("abilityTemplate", c.abilityTemplate, Optional);
    r.Text("mainSprite", c.mainSprite, Optional);
    r.Text("portraitSprite", c.portraitSprite, Optional);

    const auto stats = r.Object("statsValues");
    stats->Known({"maxLevel", "maxHealth"});
    // Level 1 is the lowest possible cap, while health must be strictly positive: 0 is refused.
    stats->Integer("maxLevel", c.statsValues.maxLevel, platform::AtLeast(1));
    stats->Number("maxHealth", c.statsValues.maxHealth, platform::Above(0));

    ReadAttack(r, "rightDownAttackParameters", AttackDirection::RightDown,
               c.rightDownAttackParameters);
    ReadAttack(r, "rightUpAttackParameters", AttackDirection::RightUp, c.rightUpAttackParameters);
    ReadAttack(r, "leftDownAttackParameters", AttackDirection::LeftDown,
               c.leftDownAttackParameters);
    ReadAttack(r, "leftUpAttackParameters", AttackDirection::LeftUp, c.leftUpAttackParameters);

    if (const auto list = r.List("levelUpgrades")) {
        list->ForEachObject([&](const ContentReader& u, std::size_t) {
            u.Known({"level", "isChangeMaxHealth", "maxHealth", "isChangeDamage", "damage",
                     "isChangeAbilityDuration", "abilityDuration"});
            LevelUpgrades upgrade;
            // No range is set, so zero and negative levels load too; the upgrade order in
            // HeroAsset has a place for both. Entries are appended in file order and are not
            // sorted here.
            u.Integer("level", upgrade.level);
            // Each flag is read before its value because it decides how strictly the value is
            // checked. With isChangeMaxHealth true, maxHealth must be present and above 0; with it
            // false or left out, maxHealth may be missing or any number.
            u.Flag("isChangeMaxHealth", upgrade.isChangeMaxHealth, Optional);
            u.Number("maxHealth", upgrade.maxHealth,
                     upgrade.isChangeMaxHealth ? Required : Optional,
                     upgrade.isChangeMaxHealth ? platform::Above(0) : platform::AnyNumber());
            u.Flag("isChangeDamage", upgrade.isChangeDamage, Optional);
            // Unlike health, a damage of 0 is accepted when the flag is set.
            u.Number("damage", upgrade.damage, upgrade.isChangeDamage ? Required : Optional,
                     upgrade.isChangeDamage ? platform::AtLeast(0) : platform::AnyNumber());
            u.Flag("isChangeAbilityDuration", upgrade.isChangeAbilityDuration, Optional);
            u.Number("abilityDuration", upgrade.abilityDuration,
                     upgrade.isChangeAbilityDuration ? Required : Optional);
            c.levelUpgrades.push_back(upgrade);
        });
    }

    r.Integer("storePrice", c.storePrice, platform::AtLeast(0));

    // The whole block may be left out, and so may each clip in it; the names then keep their
    // defaults.
    if (const auto clips = r.Object("audioClips", Optional)) {
        clips->Known({"replicaAudioClip", "takeDamageAudioClip", "deathAudioClip",
                      "backgroundFXAudioClip", "abilityAudioClip"});
        clips->Text("replicaAudioClip", c.audioClips.replicaAudioClip, Optional);
        clips->Text("takeDamageAudioClip", c.audioClips.takeDamageAudioClip, Optional);
        clips->Text("deathAudioClip", c.audioClips.deathAudioClip, Optional);
        clips->Text("backgroundFXAudioClip", c.audioClips.backgroundFXAudioClip, Optional);
        clips->Text("abilityAudioClip", c.audioClips.abilityAudioClip, Optional);
    }
    return c;
}

// Accepts both kinds of slash, so "content/heroes/Ashmo.json" and its backslash form both give
// "Ashmo". The folders are cut off first, so a dot in a folder name does no harm. Only the last
// extension goes: "a.b.json" gives "a.b".
std::string_view Stem(std::string_view fileName) {
    const auto slash = fileName.find_last_of("/\\");
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    const auto dot = fileName.rfind('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace

// Both ends are included, and the enumeration's order becomes the order in which LoadAll loads the
// heroes.
std::vector<PlayerType> HeroContentLoader::PlayableHeroes() {
    std::vector<PlayerType> heroes;
    for (std::int32_t i = static_cast<std::int32_t>(PlayerType::Ashmo);
         i <= static_cast<std::int32_t>(PlayerType::Mushriple); ++i) {
        heroes.push_back(static_cast<PlayerType>(i));
    }
    return heroes;
}

// The file name does two jobs: its stem is the hero name the content must carry, and the full name
// goes to the document reader together with `error`. Text that doesn't come from disk therefore
// still needs a name such as "Ashmo.json".
std::optional<HeroAssetContent> HeroContentLoader::Parse(std::string_view text,
                                                         std::string_view fileName,
                                                         std::string* error) {
    const std::string expected(Stem(fileName));
    return platform::ReadContentDocument(
        text, std::string(fileName), error,
        [&](const ContentReader& root) -> std::optional<HeroAssetContent> {
            return ReadHero(root, expected);
        });
}

std::optional<HeroAssetContent> HeroContentLoader::LoadFile(const std::filesystem::path& file,
                                                            std::string* error) {
    platform::ContentProblems problems(file.string());
    const auto text = platform::ReadContentFile(file, platform::FileKind::Content, problems);
    if (!text) {
        // `error` may be null. Only the first line is passed on, and front() relies on a failed
        // read having left at least one line in `problems`.
        if (error) *error = problems.Lines().front();
        return std::nullopt;
    }
    return Parse(*text, file.string(), error);
}

// Goes by the list of playable heroes, not by what the folder holds, so a hero without a file
// becomes an error. One bad file doesn't stop the rest: `heroes` holds those that loaded, in
// PlayerType order, and may be shorter than the full list.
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
    // With the error code, a folder that can't be opened gives an empty loop instead of an
    // exception. The heroes missing from it have already been reported above.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(heroDirectory, ec)) {
        const std::string file = entry.path().filename().string();
        // Finds files the first loop never asked for, such as a misspelt "Ashmmo.json". A file
        // with a known name that failed to load is in `expected`, so it isn't reported a second
        // time here.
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
