// Hero content files: the shipped heroes load clean, and bad files are refused with one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "data/HeroContentLoader.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/LocalizationPackage.h"

using namespace sg;
namespace fs = std::filesystem;

namespace {

// Runs HeroContentLoader over the shipped hero files and over damaged copies of one of them.
// LoadAll reads a directory and returns the heroes it could build beside a list of errors; Parse
// takes one JSON text and, when it refuses, fills one error naming the file, the field path and
// the problem. The refusal tests start from the shipped Ashmo.json, so that file must be valid
// itself, or a case would report some other fault than the one planted. The directory test works
// in a temporary folder.
const fs::path HERO_DIR = fs::path(SG_CONTENT_DIR) / "heroes";

// Reads the file anew on each call, so a caller may damage its copy freely. If the file cannot be
// read, parse throws and the test fails there.
nlohmann::json ShippedAshmo() {
    std::ifstream in(HERO_DIR / "Ashmo.json");
    return nlohmann::json::parse(in);
}

TEST(HeroContent, EveryShippedHeroLoadsCleanAndPlaysDifferently) {
    platform::MemoryLogSink sink;
    platform::ScopedLogSink scoped{sink};
    const HeroContentLoadResult result = HeroContentLoader::LoadAll(HERO_DIR);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    EXPECT_TRUE(sink.Lines().empty());
    // Fatal, because the price check at the end indexes into the list.
    ASSERT_EQ(result.heroes.size(), HeroContentLoader::PlayableHeroes().size());

    platform::LocalizationPackage translations;
    const std::vector<std::string> languages = {"English", "Russian", "Chinese", "Spanish"};
    // LoadDirectory returns its problems, so an empty result means success. Without the texts the
    // lookups below would tell nothing about the heroes.
    ASSERT_TRUE(
        translations.LoadDirectory(fs::path(SG_CONTENT_DIR) / "translations", languages).empty());

    // Holds one text per hero describing how it plays; a repeated text means two heroes differ in
    // name and looks alone.
    std::set<std::string> signatures;
    bool melee = false, ranged = false;
    for (const auto& hero : result.heroes) {
        const std::string name(hero->TypeName());
        EXPECT_EQ(hero->PlayerName(), name);
        EXPECT_FALSE(hero->PlayerNameTranslationName().empty()) << name;
        EXPECT_FALSE(hero->BiographyTranslationName().empty()) << name;
        EXPECT_EQ(hero->AbilityTemplate(), "abilities/" + name + "Ability") << name;
        for (const auto& language : languages) {
            EXPECT_TRUE(translations.HasText(language, hero->PlayerNameTranslationName()))
                << name << " " << language;
            EXPECT_TRUE(translations.HasText(language, hero->BiographyTranslationName()))
                << name << " " << language;
        }
        // Compares two truth values, so it checks both directions: Ashmo must be free, and any
        // other hero must cost something.
        EXPECT_EQ(hero->StorePrice() == 0, hero->PlayerType() == PlayerType::Ashmo) << name;
        std::ostringstream signature;
        signature << hero->StatsValues().maxHealth;
        // The signature is the health followed by type, damage and cooldown for the four attack
        // directions, with '/' and '@' between them so that neighbouring numbers cannot run
        // together. Two heroes clash only if they agree in all of these.
        for (const auto* a : {&hero->RightDownAttackParameters(), &hero->RightUpAttackParameters(),
                              &hero->LeftDownAttackParameters(), &hero->LeftUpAttackParameters()}) {
            // Collected over the whole roster: the shipped heroes must include at least one melee
            // and one ranged attack between them.
            melee |= a->AttackType == AttackType::Melee;
            ranged |= a->AttackType == AttackType::Range;
            signature << '/' << ToString(a->AttackType) << a->Damage << '@' << a->Cooldown;
        }
        EXPECT_TRUE(signatures.insert(signature.str()).second) << name << " plays like another";
    }
    EXPECT_TRUE(melee && ranged);
    // Prices rise along the shop so that the next hero is always a little further away.
    EXPECT_LT(result.heroes[1]->StorePrice(), result.heroes.back()->StorePrice());
}

TEST(HeroContent, BadFilesAreRefusedWithFileFieldAndProblem) {
    // damage edits a valid document in place, and expected is the complete message, so a change of
    // wording in the loader has to be made here too.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> damage;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"missing member", [](auto& j) { j.erase("statsValues"); },
         "Ashmo.json: statsValues: missing"},
        {"wrong type", [](auto& j) { j["storePrice"] = "free"; },
         "Ashmo.json: storePrice: wrong type: expected a whole number, found string"},
        {"unknown enumeration name",
         [](auto& j) { j["rightUpAttackParameters"]["AttackType"] = "Magic"; },
         "Ashmo.json: rightUpAttackParameters.AttackType: unknown name \"Magic\""},
        {"another hero's data", [](auto& j) { j["playerType"] = "Mushembo"; },
         "Ashmo.json: playerType: \"Mushembo\" is not the hero this file is named after"},
        {"unknown hero", [](auto& j) { j["playerType"] = "Mushroomzilla"; },
         "Ashmo.json: playerType: unknown name \"Mushroomzilla\""},
        {"negative damage", [](auto& j) { j["leftUpAttackParameters"]["Damage"] = -1; },
         "Ashmo.json: leftUpAttackParameters.Damage: must be at least 0"},
        {"negative cooldown", [](auto& j) { j["leftDownAttackParameters"]["Cooldown"] = -0.5; },
         "Ashmo.json: leftDownAttackParameters.Cooldown: must be at least 0"},
        {"no level to reach", [](auto& j) { j["statsValues"]["maxLevel"] = 0; },
         "Ashmo.json: statsValues.maxLevel: must be at least 1"},
        {"no health", [](auto& j) { j["statsValues"]["maxHealth"] = -5; },
         "Ashmo.json: statsValues.maxHealth: must be above 0"},
        {"negative price", [](auto& j) { j["storePrice"] = -10; },
         "Ashmo.json: storePrice: must be at least 0"},
        {"upgrade to no health", [](auto& j) { j["levelUpgrades"][1]["maxHealth"] = 0; },
         "Ashmo.json: levelUpgrades[1].maxHealth: must be above 0"},
        {"set of another direction",
         [](auto& j) { j["rightDownAttackParameters"]["AttackDirection"] = "LeftUp"; },
         "Ashmo.json: rightDownAttackParameters.AttackDirection: this set serves RightDown, not "
         "LeftUp"},
        {"shot without projectile",
         [](auto& j) {
             // The speed type is filled in as well, leaving the absent projectile template as the
             // one fault to report.
             j["rightUpAttackParameters"]["AttackType"] = "Range";
             j["rightUpAttackParameters"]["RangeAttackSpeedType"] = "Rifle";
         },
         "Ashmo.json: rightUpAttackParameters.RangeAttackTemplate: a ranged attack needs a "
         "projectile template"},
        {"shot without speed",
         [](auto& j) {
             // Here the template is given and the speed is absent. The undamaged file loads
             // without a speed type in this set, so the member is required only once the attack
             // becomes ranged.
             j["rightUpAttackParameters"]["AttackType"] = "Range";
             j["rightUpAttackParameters"]["RangeAttackTemplate"] = "attacks/Arrow";
         },
         "Ashmo.json: rightUpAttackParameters.RangeAttackSpeedType: missing"},
        {"list of the wrong kind", [](auto& j) { j["levelUpgrades"] = 3; },
         "Ashmo.json: levelUpgrades: wrong type: expected a list, found number"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the faults from piling up, which would let an earlier
        // one hide the one under test.
        nlohmann::json json = ShippedAshmo();
        c.damage(json);
        std::string error;
        EXPECT_FALSE(HeroContentLoader::Parse(json.dump(), "Ashmo.json", &error)) << c.what;
        EXPECT_EQ(error, c.expected) << c.what;
    }
    std::string error;
    EXPECT_FALSE(HeroContentLoader::Parse("{\"playerType\": ", "Ashmo.json", &error));
    // rfind with position 0 tests for a prefix. The rest of the message comes from the JSON
    // parser, so its wording is left open. "(file)" takes the place of a field path when the
    // document as a whole is at fault.
    EXPECT_EQ(error.rfind("Ashmo.json: (file): not valid JSON: ", 0), 0u) << error;
    EXPECT_FALSE(HeroContentLoader::Parse("[]", "Ashmo.json", &error));
    EXPECT_EQ(error, "Ashmo.json: (file): wrong type: expected an object, found array");
    // Optional members may be left out.
    nlohmann::json lean = ShippedAshmo();
    // Erasing a key that is not there does nothing, so the loop holds even if the shipped file
    // lacks one of these.
    for (const char* member : {"levelUpgrades", "audioClips", "abilityTemplate", "mainSprite"})
        lean.erase(member);
    EXPECT_TRUE(HeroContentLoader::Parse(lean.dump(), "Ashmo.json", &error)) << error;
}

TEST(HeroContent, ADirectoryWithBadFilesLoadsTheGoodOnesAndReportsTheRest) {
    // The process id keeps test runs going on at the same time out of each other's folder, and
    // remove_all clears what an aborted run with the same id left behind.
    const fs::path dir = fs::temp_directory_path() / ("sg_heroes_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(HERO_DIR / "Ashmo.json", dir / "Ashmo.json");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // LoadAll reads it.
    std::ofstream(dir / "Mushembo.json") << "{ not json";
    // The content is valid but the file name belongs to no hero, so the refusal has to come from
    // the name.
    std::ofstream(dir / "Mushroomzilla.json") << ShippedAshmo().dump();

    platform::MemoryLogSink sink;
    platform::ScopedLogSink scoped{sink};
    const HeroContentLoadResult result = HeroContentLoader::LoadAll(dir);
    // Removed before the first ASSERT, which could leave the function early and strand the folder.
    fs::remove_all(dir);

    ASSERT_EQ(result.heroes.size(), 1u);
    EXPECT_EQ(result.heroes[0]->PlayerType(), PlayerType::Ashmo);
    // Twelve heroes refused or missing, one file of no hero.
    ASSERT_EQ(result.errors.size(), HeroContentLoader::PlayableHeroes().size());
    EXPECT_EQ(sink.Lines().size(), result.errors.size());
    // Searches by fragment, so the test does not depend on the order of the errors.
    auto reported = [&](const std::string& fragment) {
        for (const auto& e : result.errors)
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(reported("Mushembo.json: (file): not valid JSON"));
    EXPECT_TRUE(reported("Mushriple.json: (file): missing"));
    EXPECT_TRUE(reported("Mushroomzilla.json: (file): unknown hero name \"Mushroomzilla\""));
    // An error must stay on one line even when it quotes the JSON parser's message.
    for (const auto& e : result.errors) EXPECT_EQ(e.find('\n'), std::string::npos) << e;

    // A directory that does not exist at all is reported hero by hero, without a crash.
    const HeroContentLoadResult none = HeroContentLoader::LoadAll(dir / "nowhere");
    EXPECT_TRUE(none.heroes.empty());
    EXPECT_EQ(none.errors.size(), HeroContentLoader::PlayableHeroes().size());
}

}  // namespace
