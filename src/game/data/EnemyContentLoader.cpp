// Mob and location content files: parsing, checking and the one-line error reports.
#include "data/EnemyContentLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "data/ContentJsonReader.h"
#include "platform/log/PlatformLog.h"

namespace sg {

namespace {

using Json = nlohmann::json;

std::optional<ActionTarget> ActionTargetFromName(std::string_view name) {
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(ActionTarget::Hero); ++i)
        if (ToString(static_cast<ActionTarget>(i)) == name) return static_cast<ActionTarget>(i);
    return std::nullopt;
}

std::string Stem(std::string_view fileName) {
    return std::filesystem::path(std::string(fileName)).stem().string();
}

bool NeedsEffect(ActionType type) {
    return type == ActionType::Explosion || type == ActionType::GetDamage ||
           type == ActionType::PoisonMobExplosion || type == ActionType::GetPoisonDamage;
}

template <class Action>
std::vector<Action> ReadActions(const ContentJsonReader& r, std::string_view member,
                                bool onAttack) {
    std::vector<Action> out;
    const Json* list = r.List(member);
    if (!list) return out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const ContentJsonReader e = r.Entry(member, (*list)[i], i);
        Action a;
        e.Name("ActionType", a.ActionType, ActionTypeFromName);
        e.Name("ActionTarget", a.ActionTarget, ActionTargetFromName, false);
        e.Text("InfluenceEffect", a.InfluenceEffect, false);
        e.Number("Value", a.Value, false);
        if (onAttack && a.ActionType != ActionType::GetPoisonDamage)
            throw e.Refuse("ActionType", fmt::format("{} does nothing on attack; only "
                                                     "GetPoisonDamage acts when the mob hits",
                                                     ToString(a.ActionType)));
        if (a.ActionType == ActionType::None) throw e.Refuse("ActionType", "None does nothing");
        if (NeedsEffect(a.ActionType) && a.InfluenceEffect.empty())
            throw e.Refuse("InfluenceEffect",
                           fmt::format("{} needs an effect to apply", ToString(a.ActionType)));
        if (a.ActionType == ActionType::Explosion && a.ActionTarget == ActionTarget::None)
            throw e.Refuse("ActionTarget", "an explosion aimed at None reaches nobody");
        if (a.ActionType == ActionType::GetHeal && !(a.Value > 0))
            throw e.Refuse("Value", "a heal must be above 0");
        out.push_back(std::move(a));
    }
    return out;
}

std::shared_ptr<EnemyData> ReadMob(const Json& json, std::string_view expectedName) {
    if (!json.is_object())
        throw ContentRefusal{
            "(file)", fmt::format("wrong type: expected an object, found {}", json.type_name())};
    const ContentJsonReader r(json, "");
    std::string kind;
    r.Text("dataKind", kind);
    if (kind != "Ordinary" && kind != "Boss")
        throw r.Refuse("dataKind", fmt::format("\"{}\" is neither Ordinary nor Boss", kind));

    EnemyDataContent c;
    r.Name("mobType", c.mobType, MobTypeFromName);
    if (ToString(c.mobType) != expectedName)
        throw r.Refuse("mobType", fmt::format("\"{}\" is not the kind this file is named after",
                                              ToString(c.mobType)));
    r.Text("mobName", c.mobName);
    r.Text("localTranslationName", c.localTranslationName);
    r.Text("mainSprite", c.mainSprite);
    r.Text("animatorController", c.animatorController);
    r.Text("moveTrail", c.moveTrail, false);
    r.Number("defaultMoveSpeed", c.defaultMoveSpeed);
    if (!(c.defaultMoveSpeed > 0)) throw r.Refuse("defaultMoveSpeed", "must be above 0");
    r.Integer("killReward", c.killReward);
    if (c.killReward < 0) throw r.Refuse("killReward", "negative");
    r.Flag("isRangeAttack", c.isRangeAttack);
    r.Flag("isHeroAttackResistance", c.isHeroAttackResistance);
    r.Number("xColliderDivider", c.xColliderDivider);
    if (!(c.xColliderDivider > 0)) throw r.Refuse("xColliderDivider", "must be above 0");
    r.Number("yColliderDivider", c.yColliderDivider);
    if (!(c.yColliderDivider > 0)) throw r.Refuse("yColliderDivider", "must be above 0");

    if (r.Find("audioClips", false)) {
        const ContentJsonReader a = r.Object("audioClips");
        a.Text("moveSound", c.audioClips.moveSound, false);
        a.Text("hitSound", c.audioClips.hitSound, false);
        a.Text("deadSound", c.audioClips.deadSound, false);
    }

    const ContentJsonReader stats = r.Object("stats");
    stats.Integer("maxLevel", c.stats.maxLevel);
    stats.Number("maxHealth", c.stats.maxHealth);
    if (c.stats.maxLevel < 0) throw stats.Refuse("maxLevel", "negative");
    if (!(c.stats.maxHealth > 0)) throw stats.Refuse("maxHealth", "must be above 0");

    const ContentJsonReader spawn = r.Object("spawnPointPosition");
    spawn.Flag("IsSpawnToEdge", c.spawnPointPosition.IsSpawnToEdge);
    spawn.Flag("IsSpawnToDown", c.spawnPointPosition.IsSpawnToDown);
    spawn.Flag("IsSpawnToTop", c.spawnPointPosition.IsSpawnToTop);
    spawn.Flag("IsStaticGround", c.spawnPointPosition.IsStaticGround);
    if (!c.spawnPointPosition.Any())
        throw ContentRefusal{"spawnPointPosition", "no spawn-point group allowed"};

    r.Number("bounceBackDuration", c.bounceBackDuration);
    if (c.bounceBackDuration < 0) throw r.Refuse("bounceBackDuration", "negative");
    r.Flag("isDontExplode", c.isDontExplode);
    r.Flag("isUseful", c.isUseful);
    r.Number("damage", c.damage);

    if (const Json* list = r.List("levelUpgrades")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const ContentJsonReader u = r.Entry("levelUpgrades", (*list)[i], i);
            LevelUpgrades up;
            u.Integer("level", up.level);
            u.Flag("isChangeMaxHealth", up.isChangeMaxHealth, false);
            u.Number("maxHealth", up.maxHealth, false);
            u.Flag("isChangeDamage", up.isChangeDamage, false);
            u.Number("damage", up.damage, false);
            u.Flag("isChangeAbilityDuration", up.isChangeAbilityDuration, false);
            u.Number("abilityDuration", up.abilityDuration, false);
            c.levelUpgrades.push_back(up);
        }
    }
    r.Integer("currentLevel", c.currentLevel, false);
    c.actionAfterDeads = ReadActions<ActionAfterDead>(r, "actionAfterDeads", false);
    c.actionAttacks = ReadActions<ActionAttack>(r, "actionAttacks", true);

    if (kind == "Boss") {
        std::int32_t rebornTime = 0, repeatCount = 0;
        r.Integer("rebornTime", rebornTime);
        r.Integer("repeatCount", repeatCount);
        if (rebornTime < 0) throw r.Refuse("rebornTime", "negative");
        if (repeatCount < 0) throw r.Refuse("repeatCount", "negative");
        return std::make_shared<BossEnemyData>(std::move(c), rebornTime, repeatCount);
    }
    return std::make_shared<OrdinaryEnemyData>(std::move(c));
}

template <class T>
std::shared_ptr<T> FindKind(const std::vector<std::shared_ptr<T>>& list, std::string_view name) {
    for (const auto& data : list)
        if (ToString(data->MobType()) == name) return data;
    return nullptr;
}

platform::Vec2 ReadVector(const ContentJsonReader& r, std::string_view member) {
    const ContentJsonReader v = r.Object(member);
    platform::Vec2 out;
    v.Number("x", out.x);
    v.Number("y", out.y);
    return out;
}

std::shared_ptr<LocationData> ReadLocation(
    const Json& json, std::string_view expectedName,
    const std::vector<std::shared_ptr<OrdinaryEnemyData>>& ordinary,
    const std::vector<std::shared_ptr<BossEnemyData>>& bosses) {
    if (!json.is_object())
        throw ContentRefusal{
            "(file)", fmt::format("wrong type: expected an object, found {}", json.type_name())};
    const ContentJsonReader r(json, "");
    LocationDataContent c;
    r.Name("locationType", c.locationType, LocationTypeFromName);
    if (ToString(c.locationType) != expectedName)
        throw r.Refuse("locationType",
                       fmt::format("\"{}\" is not the location this file is named after",
                                   ToString(c.locationType)));
    r.Text("translationName", c.translationName);
    r.Integer("locationTarget", c.locationTarget);
    if (c.locationTarget < 0) throw r.Refuse("locationTarget", "negative");
    r.Text("animatorController", c.animatorController, false);

    const Json* bossList = r.List("bossEnemyDatas", true);
    for (std::size_t i = 0; i < bossList->size(); ++i) {
        const auto path = fmt::format("bossEnemyDatas[{}]", i);
        const Json& entry = (*bossList)[i];
        if (!entry.is_string()) throw ContentRefusal{path, "wrong type: expected a boss name"};
        auto boss = FindKind(bosses, entry.get<std::string>());
        if (!boss)
            throw ContentRefusal{
                path, fmt::format("\"{}\" is not a loaded boss kind", entry.get<std::string>())};
        c.bossEnemyDatas.push_back(std::move(boss));
    }

    const Json* spawnList = r.List("enemySpawnParameters", true);
    bool drawableAtStart = false;
    for (std::size_t i = 0; i < spawnList->size(); ++i) {
        const ContentJsonReader e = r.Entry("enemySpawnParameters", (*spawnList)[i], i);
        EnemySpawnParameters p;
        std::string name;
        e.Text("mobsAsset", name);
        p.mobsAsset = FindKind(ordinary, name);
        if (!p.mobsAsset)
            throw e.Refuse("mobsAsset", fmt::format("\"{}\" is not a loaded ordinary kind", name));
        e.Integer("firstEnter", p.firstEnter);
        if (p.firstEnter < 0) throw e.Refuse("firstEnter", "negative");
        e.Number("spawnChance", p.spawnChance);
        if (p.spawnChance < 0) throw e.Refuse("spawnChance", "negative");
        if (p.firstEnter == 0 && std::trunc(p.spawnChance) >= 1) drawableAtStart = true;
        c.enemySpawnParameters.push_back(std::move(p));
    }
    if (!drawableAtStart)
        throw ContentRefusal{"enemySpawnParameters",
                             "no entry can be drawn at the start of a run (needs firstEnter 0 "
                             "and a spawnChance of at least 1)"};
    c.anchoredPosition = ReadVector(r, "anchoredPosition");
    c.sizeDelta = ReadVector(r, "sizeDelta");
    return std::make_shared<LocationData>(std::move(c));
}

}  // namespace

std::shared_ptr<EnemyData> EnemyContentLoader::ParseMob(std::string_view text,
                                                        std::string_view fileName,
                                                        std::string* error) {
    const std::string name = Stem(fileName);
    return ParseContent(text, fileName, error,
                        [&](const Json& json) { return ReadMob(json, name); });
}

std::shared_ptr<LocationData> EnemyContentLoader::ParseLocation(
    std::string_view text, std::string_view fileName,
    const std::vector<std::shared_ptr<OrdinaryEnemyData>>& ordinary,
    const std::vector<std::shared_ptr<BossEnemyData>>& bosses, std::string* error) {
    const std::string name = Stem(fileName);
    return ParseContent(text, fileName, error, [&](const Json& json) {
        return ReadLocation(json, name, ordinary, bosses);
    });
}

EnemyContentLoadResult EnemyContentLoader::LoadAll(const std::filesystem::path& contentDirectory) {
    EnemyContentLoadResult result;
    auto report = [&result](std::string line) {
        platform::PlatformLog::Error(line);
        result.errors.push_back(std::move(line));
    };

    const auto mobsDir = contentDirectory / "mobs";
    if (!std::filesystem::is_directory(mobsDir))
        report(fmt::format("{}: (folder): missing", mobsDir.string()));
    for (const auto& file : ContentJsonFiles(mobsDir)) {
        const std::string fileName = file.filename().string();
        std::string text, error;
        if (!ReadContentText(file, text, &error)) {
            report(fmt::format("{}: (file): {}", fileName, error));
            continue;
        }
        auto data = ParseMob(text, fileName, &error);
        if (!data) {
            report(error);
            continue;
        }
        if (auto boss = std::dynamic_pointer_cast<BossEnemyData>(data))
            result.bosses.push_back(std::move(boss));
        else if (auto ordinary = std::dynamic_pointer_cast<OrdinaryEnemyData>(data))
            result.ordinary.push_back(std::move(ordinary));
    }
    auto byType = [](const auto& a, const auto& b) { return a->MobType() < b->MobType(); };
    std::sort(result.ordinary.begin(), result.ordinary.end(), byType);
    std::sort(result.bosses.begin(), result.bosses.end(), byType);

    const auto locationsDir = contentDirectory / "locations";
    if (!std::filesystem::is_directory(locationsDir))
        report(fmt::format("{}: (folder): missing", locationsDir.string()));
    for (const auto& file : ContentJsonFiles(locationsDir)) {
        const std::string fileName = file.filename().string();
        std::string text, error;
        if (!ReadContentText(file, text, &error)) {
            report(fmt::format("{}: (file): {}", fileName, error));
            continue;
        }
        auto location = ParseLocation(text, fileName, result.ordinary, result.bosses, &error);
        if (!location) {
            report(error);
            continue;
        }
        result.locations.push_back(std::move(location));
    }
    std::sort(result.locations.begin(), result.locations.end(),
              [](const auto& a, const auto& b) { return a->LocationType() < b->LocationType(); });
    return result;
}

}  // namespace sg
