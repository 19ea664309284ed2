// Mob and location content files: parsing, checking and the one-line error reports.
#include "data/EnemyContentLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/log/PlatformLog.h"
#include "platform/storage/ContentReader.h"

namespace sg {

namespace {

using platform::Above;
using platform::AtLeast;
using platform::ContentReader;
using platform::Optional;

// Turns mob and location JSON files into shared data objects. LoadAll loads the mobs first and
// hands the finished lists to ParseLocation, because a location names its mobs and those names are
// resolved to the loaded objects. ParseMob and ParseLocation give ReadContentDocument a callback,
// ReadMob or ReadLocation, which copies members into a content struct and notes problems on the
// reader. A noted problem does not stop the reading, so later members are still checked, and the
// refusal concerns the whole file. LoadAll turns a failure into one error line and goes on to the
// next file.
std::optional<ActionTarget> ActionTargetFromName(std::string_view name) {
    // Tries the values from 0 up to and including Hero, so a target placed after Hero in the enum
    // would not be recognised until this bound is moved.
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(ActionTarget::Hero); ++i)
        if (ToString(static_cast<ActionTarget>(i)) == name) return static_cast<ActionTarget>(i);
    return std::nullopt;
}

// Drops the folder and the last extension: "content/mobs/GraySpider.json" and "GraySpider.json"
// both give "GraySpider". That is why LoadAll can pass a full path where a bare file name would
// do.
std::string Stem(std::string_view fileName) {
    return std::filesystem::path(std::string(fileName)).stem().string();
}

// ReadActions uses this to decide whether an empty InfluenceEffect is a problem. A new action type
// that applies an effect has to be listed here, or an entry without the effect name would pass.
bool NeedsEffect(ActionType type) {
    return type == ActionType::Explosion || type == ActionType::GetDamage ||
           type == ActionType::PoisonMobExplosion || type == ActionType::GetPoisonDamage;
}

// Serves both action lists, so Action must have the four fields ActionType, ActionTarget,
// InfluenceEffect and Value. `onAttack` adds the stricter rule for actionAttacks; the other rules
// are the same for both lists.
template <class Action>
std::vector<Action> ReadActions(const ContentReader& r, std::string_view member, bool onAttack) {
    std::vector<Action> out;
    const auto list = r.List(member);
    // Without a list the result is simply empty, which stands for a mob that has no such actions.
    if (!list) return out;
    list->ForEachObject([&](const ContentReader& e, std::size_t) {
        e.Known({"ActionType", "ActionTarget", "InfluenceEffect", "Value"});
        Action a;
        e.Enum("ActionType", a.ActionType, ActionTypeFromName);
        e.Enum("ActionTarget", a.ActionTarget, ActionTargetFromName, Optional);
        e.Text("InfluenceEffect", a.InfluenceEffect, Optional);
        e.Number("Value", a.Value, Optional);
        // The same entry can be right in one list and wrong in the other: a GetHeal with Value 5
        // passes in actionAfterDeads but is a problem in actionAttacks. A None on attack meets
        // both this check and the next one.
        if (onAttack && a.ActionType != ActionType::GetPoisonDamage)
            e.Problem("ActionType", fmt::format("{} does nothing on attack; only "
                                                "GetPoisonDamage acts when the mob hits",
                                                ToString(a.ActionType)));
        if (a.ActionType == ActionType::None) e.Problem("ActionType", "None does nothing");
        if (NeedsEffect(a.ActionType) && a.InfluenceEffect.empty())
            e.Problem("InfluenceEffect",
                      fmt::format("{} needs an effect to apply", ToString(a.ActionType)));
        if (a.ActionType == ActionType::Explosion && a.ActionTarget == ActionTarget::None)
            e.Problem("ActionTarget", "an explosion aimed at None reaches nobody");
        // Written as a negation so that NaN is caught together with 0 and negative values: a
        // comparison with NaN is false, so `a.Value <= 0` would let it through.
        if (a.ActionType == ActionType::GetHeal && !(a.Value > 0))
            e.Problem("Value", "a heal must be above 0");
        // An entry with problems is appended like the others; it does no harm because the file it
        // came from is refused as a whole.
        out.push_back(std::move(a));
    });
    return out;
}

// Fills one EnemyDataContent member by member and wraps it in the class that dataKind asks for. It
// returns an object even when problems were noted, so a non-null result here does not yet mean the
// file is accepted.
std::shared_ptr<EnemyData> ReadMob(const ContentReader& r, std::string_view expectedName) {
    // rebornTime and repeatCount are listed for both kinds, although the Boss branch at the end is
    // the one place that reads them.
    r.Known({"dataKind",
             "mobType",
             "mobName",
             "localTranslationName",
             "mainSprite",
             "animatorController",
             "moveTrail",
             "defaultMoveSpeed",
             "killReward",
             "isRangeAttack",
             "isHeroAttackResistance",
             "xColliderDivider",
             "yColliderDivider",
             "audioClips",
             "stats",
             "spawnPointPosition",
             "bounceBackDuration",
             "isDontExplode",
             "isUseful",
             "damage",
             "levelUpgrades",
             "currentLevel",
             "actionAfterDeads",
             "actionAttacks",
             "rebornTime",
             "repeatCount"});
    std::string kind;
    r.Text("dataKind", kind);
    // The comparison is exact, so "boss" is a problem. A wrong kind still runs through the rest
    // and ends in the OrdinaryEnemyData return, which lets the other members be checked in the
    // same pass.
    if (kind != "Ordinary" && kind != "Boss")
        r.Problem("dataKind", fmt::format("\"{}\" is neither Ordinary nor Boss", kind));

    EnemyDataContent c;
    r.Enum("mobType", c.mobType, MobTypeFromName);
    // Ties the content to the file name. As long as a folder holds one file per name, no kind can
    // be loaded twice, and the first match in FindKind is the only one.
    if (ToString(c.mobType) != expectedName)
        r.Problem("mobType", fmt::format("\"{}\" is not the kind this file is named after",
                                         ToString(c.mobType)));
    r.Text("mobName", c.mobName);
    r.Text("localTranslationName", c.localTranslationName);
    r.Text("mainSprite", c.mainSprite);
    r.Text("animatorController", c.animatorController);
    r.Text("moveTrail", c.moveTrail, Optional);
    // Above(0) shuts out 0 itself while AtLeast(0) lets it pass: a speed of 0 is refused, a
    // killReward of 0 is fine.
    r.Number("defaultMoveSpeed", c.defaultMoveSpeed, Above(0));
    r.Integer("killReward", c.killReward, AtLeast(0));
    r.Flag("isRangeAttack", c.isRangeAttack);
    r.Flag("isHeroAttackResistance", c.isHeroAttackResistance);
    r.Number("xColliderDivider", c.xColliderDivider, Above(0));
    r.Number("yColliderDivider", c.yColliderDivider, Above(0));

    if (const auto a = r.Object("audioClips", Optional)) {
        a->Known({"moveSound", "hitSound", "deadSound"});
        a->Text("moveSound", c.audioClips.moveSound, Optional);
        a->Text("hitSound", c.audioClips.hitSound, Optional);
        a->Text("deadSound", c.audioClips.deadSound, Optional);
    }

    const auto stats = r.Object("stats");
    stats->Known({"maxLevel", "maxHealth"});
    stats->Integer("maxLevel", c.stats.maxLevel, AtLeast(0));
    stats->Number("maxHealth", c.stats.maxHealth, Above(0));

    const auto spawn = r.Object("spawnPointPosition");
    spawn->Known({"IsSpawnToEdge", "IsSpawnToDown", "IsSpawnToTop", "IsStaticGround"});
    spawn->Flag("IsSpawnToEdge", c.spawnPointPosition.IsSpawnToEdge);
    spawn->Flag("IsSpawnToDown", c.spawnPointPosition.IsSpawnToDown);
    spawn->Flag("IsSpawnToTop", c.spawnPointPosition.IsSpawnToTop);
    spawn->Flag("IsStaticGround", c.spawnPointPosition.IsStaticGround);
    // Each flag may be false on its own; the problem is all four being false together, so this
    // check has to follow the four reads.
    if (!c.spawnPointPosition.Any()) spawn->Problem("no spawn-point group allowed");

    r.Number("bounceBackDuration", c.bounceBackDuration, AtLeast(0));
    r.Flag("isDontExplode", c.isDontExplode);
    r.Flag("isUseful", c.isUseful);
    r.Number("damage", c.damage);

    // Upgrades stay in file order and are not sorted by level. Each change is a flag with its
    // value, both optional, and the value is read whether or not its flag is set.
    if (const auto list = r.List("levelUpgrades")) {
        list->ForEachObject([&](const ContentReader& u, std::size_t) {
            u.Known({"level", "isChangeMaxHealth", "maxHealth", "isChangeDamage", "damage",
                     "isChangeAbilityDuration", "abilityDuration"});
            LevelUpgrades up;
            u.Integer("level", up.level);
            u.Flag("isChangeMaxHealth", up.isChangeMaxHealth, Optional);
            u.Number("maxHealth", up.maxHealth, Optional);
            u.Flag("isChangeDamage", up.isChangeDamage, Optional);
            u.Number("damage", up.damage, Optional);
            u.Flag("isChangeAbilityDuration", up.isChangeAbilityDuration, Optional);
            u.Number("abilityDuration", up.abilityDuration, Optional);
            c.levelUpgrades.push_back(up);
        });
    }
    r.Integer("currentLevel", c.currentLevel, Optional);
    c.actionAfterDeads = ReadActions<ActionAfterDead>(r, "actionAfterDeads", false);
    c.actionAttacks = ReadActions<ActionAttack>(r, "actionAttacks", true);

    // These two numbers are not part of EnemyDataContent; they go straight to the BossEnemyData
    // constructor. An ordinary file is therefore not asked for them.
    if (kind == "Boss") {
        std::int32_t rebornTime = 0, repeatCount = 0;
        r.Integer("rebornTime", rebornTime, AtLeast(0));
        r.Integer("repeatCount", repeatCount, AtLeast(0));
        // Both returns move `c` away, so any new check on its fields has to come before this
        // branch.
        return std::make_shared<BossEnemyData>(std::move(c), rebornTime, repeatCount);
    }
    return std::make_shared<OrdinaryEnemyData>(std::move(c));
}

// Returns a shared pointer to the object already in the list, or nullptr. The list decides the
// sort of mob: a boss name looked up among the ordinary kinds is not found, even though that boss
// is loaded.
template <class T>
std::shared_ptr<T> FindKind(const std::vector<std::shared_ptr<T>>& list, std::string_view name) {
    for (const auto& data : list)
        if (ToString(data->MobType()) == name) return data;
    return nullptr;
}

// No bounds are set on x and y, so negative coordinates are accepted.
platform::Vec2 ReadVector(const ContentReader& r, std::string_view member) {
    const auto v = r.Object(member);
    platform::Vec2 out;
    v->Number("x", out.x);
    v->Number("y", out.y);
    return out;
}

// Resolves mob names against the loaded lists, so the location shares its mob objects with them. A
// refused mob file has a knock-on effect: if GraySpider.json was refused, a location that lists
// GraySpider is refused too.
std::shared_ptr<LocationData> ReadLocation(
    const ContentReader& r, std::string_view expectedName,
    const std::vector<std::shared_ptr<OrdinaryEnemyData>>& ordinary,
    const std::vector<std::shared_ptr<BossEnemyData>>& bosses) {
    r.Known({"locationType", "translationName", "locationTarget", "animatorController",
             "bossEnemyDatas", "enemySpawnParameters", "anchoredPosition", "sizeDelta"});
    LocationDataContent c;
    r.Enum("locationType", c.locationType, LocationTypeFromName);
    if (ToString(c.locationType) != expectedName)
        r.Problem("locationType", fmt::format("\"{}\" is not the location this file is named after",
                                              ToString(c.locationType)));
    r.Text("translationName", c.translationName);
    r.Integer("locationTarget", c.locationTarget, AtLeast(0));
    r.Text("animatorController", c.animatorController, Optional);

    r.List("bossEnemyDatas", platform::Required)->ForEach([&](const ContentReader& e, std::size_t) {
        std::string name;
        // Without a text there is no name to look up, so the entry is skipped.
        if (!e.AsText(name)) return;
        auto boss = FindKind(bosses, name);
        if (!boss) e.Problem(fmt::format("\"{}\" is not a loaded boss kind", name));
        // May append a null pointer after the problem above. The refusal of the file keeps such a
        // list from reaching a loaded location.
        c.bossEnemyDatas.push_back(std::move(boss));
    });

    bool drawableAtStart = false;
    const auto spawnList = r.List("enemySpawnParameters", platform::Required);
    spawnList->ForEachObject([&](const ContentReader& e, std::size_t) {
        e.Known({"mobsAsset", "firstEnter", "spawnChance"});
        EnemySpawnParameters p;
        std::string name;
        e.Text("mobsAsset", name);
        p.mobsAsset = FindKind(ordinary, name);
        if (!p.mobsAsset)
            e.Problem("mobsAsset", fmt::format("\"{}\" is not a loaded ordinary kind", name));
        e.Integer("firstEnter", p.firstEnter, AtLeast(0));
        e.Number("spawnChance", p.spawnChance, AtLeast(0));
        // Truncates because the draw counts whole weights: firstEnter 0 with spawnChance 1.7
        // qualifies, 0.9 becomes 0 and does not, and firstEnter 5 fails whatever its weight. One
        // qualifying entry is enough. The mob name plays no part, so an unknown name does not
        // bring on the list problem below as well.
        if (p.firstEnter == 0 && std::trunc(p.spawnChance) >= 1) drawableAtStart = true;
        c.enemySpawnParameters.push_back(std::move(p));
    });
    // Can be judged only after the whole list was read. An empty list ends up here too, since
    // nothing has set the flag.
    if (!drawableAtStart)
        spawnList->Problem(
            "no entry can be drawn at the start of a run (needs firstEnter 0 and a spawnChance of "
            "at least 1)");
    c.anchoredPosition = ReadVector(r, "anchoredPosition");
    c.sizeDelta = ReadVector(r, "sizeDelta");
    return std::make_shared<LocationData>(std::move(c));
}

}  // namespace

// Works on text alone and touches no file. The result has the base type; LoadAll finds out by
// casting whether it is a boss.
std::shared_ptr<EnemyData> EnemyContentLoader::ParseMob(std::string_view text,
                                                        std::string_view fileName,
                                                        std::string* error) {
    const std::string name = Stem(fileName);
    return platform::ReadContentDocument(text, std::string(fileName), error,
                                         [&](const ContentReader& r) { return ReadMob(r, name); });
}

// Both mob lists must be complete before the call. With an empty `ordinary` list no location can
// pass: an entry would name an unknown kind, and having no entries leaves nothing to draw.
std::shared_ptr<LocationData> EnemyContentLoader::ParseLocation(
    std::string_view text, std::string_view fileName,
    const std::vector<std::shared_ptr<OrdinaryEnemyData>>& ordinary,
    const std::vector<std::shared_ptr<BossEnemyData>>& bosses, std::string* error) {
    const std::string name = Stem(fileName);
    return platform::ReadContentDocument(
        text, std::string(fileName), error,
        [&](const ContentReader& r) { return ReadLocation(r, name, ordinary, bosses); });
}

EnemyContentLoadResult EnemyContentLoader::LoadAll(const std::filesystem::path& contentDirectory) {
    EnemyContentLoadResult result;
    // Logs first and moves the line into the result second; the other way round the log would get
    // a moved-from string.
    auto report = [&result](std::string line) {
        platform::PlatformLog::Error(line);
        result.errors.push_back(std::move(line));
    };

    const auto mobsDir = contentDirectory / "mobs";
    // Reports without returning, so a missing mobs folder does not keep the locations folder from
    // being checked.
    if (!std::filesystem::is_directory(mobsDir))
        report(fmt::format("{}: (folder): missing", mobsDir.string()));
    for (const auto& file : platform::ContentJsonFiles(mobsDir)) {
        const std::string fileName = file.string();
        platform::ContentProblems problems(fileName);
        const auto text = platform::ReadContentFile(file, platform::FileKind::Content, problems);
        if (!text) {
            // Relies on a failed read having left at least one line in `problems`; the first one
            // is passed on.
            report(problems.Lines().front());
            continue;
        }
        std::string error;
        auto data = ParseMob(*text, fileName, &error);
        if (!data) {
            report(error);
            continue;
        }
        // ReadMob put dataKind into the object's class and nowhere else, so the cast is what sorts
        // the mob into its list.
        if (auto boss = std::dynamic_pointer_cast<BossEnemyData>(data))
            result.bosses.push_back(std::move(boss));
        else if (auto ordinary = std::dynamic_pointer_cast<OrdinaryEnemyData>(data))
            result.ordinary.push_back(std::move(ordinary));
    }
    // Sorting by enum value makes the result independent of the order in which the files were
    // listed.
    auto byType = [](const auto& a, const auto& b) { return a->MobType() < b->MobType(); };
    std::sort(result.ordinary.begin(), result.ordinary.end(), byType);
    std::sort(result.bosses.begin(), result.bosses.end(), byType);

    const auto locationsDir = contentDirectory / "locations";
    if (!std::filesystem::is_directory(locationsDir))
        report(fmt::format("{}: (folder): missing", locationsDir.string()));
    for (const auto& file : platform::ContentJsonFiles(locationsDir)) {
        const std::string fileName = file.string();
        platform::ContentProblems problems(fileName);
        const auto text = platform::ReadContentFile(file, platform::FileKind::Content, problems);
        if (!text) {
            report(problems.Lines().front());
            continue;
        }
        std::string error;
        // Locations keep pointers rather than positions, so the sorting above does not matter to
        // them, but a kind added to the lists after this point would count as not loaded.
        auto location = ParseLocation(*text, fileName, result.ordinary, result.bosses, &error);
        if (!location) {
            report(error);
            continue;
        }
        result.locations.push_back(std::move(location));
    }
    std::sort(result.locations.begin(), result.locations.end(),
              [](const auto& a, const auto& b) { return a->LocationType() < b->LocationType(); });
    // A partial result is normal: whatever loaded is returned, and the caller has to look at
    // `errors` to learn whether something was left out.
    return result;
}

}  // namespace sg
