// The effect content files: the shipped ones load, and a bad file is refused in one clear line.
#include <gtest/gtest.h>

#include <set>

#include "core/ObjectTemplateCatalog.h"
#include "platform/engine/World.h"
#include "units/abilities/InfluenceEffectLoader.h"
#include "units/abilities/PeriodicInfluenceEffect.h"
#include "units/abilities/SimpleInfluenceEffect.h"

namespace sg {
namespace {

// Checks the effect loader from both sides: the shipped folder must load without errors and give
// usable objects, and broken texts must be refused with a message that names file, field and
// problem. The first test loads into a catalog, instantiates every template in a world of its own
// and collects the effect types found on the objects. The second calls the parser on texts held in
// memory, so it needs neither files nor a catalog.
TEST(InfluenceEffectLoaderTest, ShippedContentCoversEveryTypeAndEveryNameTheMobsUse) {
    ObjectTemplateCatalog catalog;
    const auto result = InfluenceEffectLoader::LoadInto(SG_CONTENT_DIR_FOR_TESTS, catalog);
    // The streamed message is only evaluated when the check fails, so `front()` is not called on
    // an empty list.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();

    platform::World world;
    // A set, so several files of one type count once and cannot hide a type that no file uses.
    std::set<SimpleInfluenceEffectType> simple;
    bool poison = false;
    for (const auto& tmpl : result.templates) {
        auto& object = world.Instantiate(tmpl);
        // The catalog name is the object's own name behind "effects/", and callers ask for it in
        // that full form.
        EXPECT_EQ("effects/" + object.Name(), tmpl.Name());
        if (auto* s = object.GetComponent<SimpleInfluenceEffect>()) simple.insert(s->EffectType());
        if (auto* p = object.GetComponent<PeriodicInfluenceEffect>())
            poison |= p->EffectType() == PeriodicInfluenceEffectType::PoisonDamage;
    }
    EXPECT_EQ(simple.size(), 10u);
    EXPECT_TRUE(poison);
    // Code asks for effects by these strings, so renaming a content file breaks the lookup without
    // a compile error. The mob action test, for one, uses SpiderVenom and MosquitoPoison.
    for (const char* name : {"effects/SwampPoisonCloud", "effects/SpiderVenom", "effects/FireBurst",
                             "effects/WispCurse", "effects/MosquitoPoison", "effects/BossShockwave",
                             "effects/GoldRush", "effects/WiseSpores"})
        EXPECT_TRUE(catalog.Has(name)) << name;
}

TEST(InfluenceEffectLoaderTest, BadFilesAreRefusedWithFileFieldAndProblem) {
    // The valid start of a Simple effect, without its closing brace. Cases append the remaining
    // fields to it, so the fault under test is the only one in the text.
    const std::string simple =
        R"("kind": "Simple", "effectTitleTranslationName": "T", "effectDescriptionTranslationName": "D")";
    // Pairs of input and expected message. The later ones are well-formed JSON with known names
    // and right types, and fail on rules between fields: a duration of 0 when one is promised, a
    // slow-down of 120 %, or an explosion with no end.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[1]", "X.json: (file): wrong type: expected an object, found array"},
        {"{", "X.json: (file): not valid JSON"},
        {R"({"kind": "Odd"})", "X.json: kind: \"Odd\" is neither Simple, Periodic nor Multiplier"},
        {"{" + simple + R"(, "effectType": "Fly", "effectValue": 1, "isHaveDuration": false})",
         "X.json: effectType: unknown name \"Fly\""},
        {"{" + simple +
             R"(, "effectType": "DamageChange", "effectValue": "1", "isHaveDuration": false})",
         "X.json: effectValue: wrong type: expected a number, found string"},
        {"{" + simple +
             R"(, "effectType": "DamageChange", "effectValue": 1, "isHaveDuration": true})",
         "X.json: effectDuration: missing"},
        {"{" + simple +
             R"(, "effectType": "DamageChange", "effectValue": 1, "isHaveDuration": true, "effectDuration": 0})",
         "X.json: effectDuration: must be above 0 when isHaveDuration is true"},
        {"{" + simple +
             R"(, "effectType": "EnemyMovementChange", "effectValue": 120, "isHaveDuration": false})",
         "X.json: effectValue: a slow-down above 100 % would turn the mob round"},
        {"{" + simple +
             R"(, "effectType": "Explosion", "effectValue": 5, "isHaveDuration": false})",
         "X.json: isHaveDuration: an explosion without duration never leaves the mob"},
        {R"({"kind": "Periodic", "effectType": "PoisonDamage", "effectTitleTranslationName": "T",
            "effectDescriptionTranslationName": "D", "effectValue": 1, "isHaveDuration": false,
            "frequencyValue": 0})",
         "X.json: frequencyValue: must be above 0"},
        {R"({"kind": "Multiplier", "multiplierType": "Gems", "multiplierTitleTranslationName": "T",
            "multiplierDescriptionTranslationName": "D", "multiplierValue": 1, "isHaveDuration": false})",
         "X.json: multiplierType: unknown name \"Gems\""},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(InfluenceEffectLoader::Parse(text, "X.json", &error).has_value()) << text;
        // Only the start is compared, so a message may go on with more detail. `substr` from 0
        // accepts an error shorter than the expected text, which then simply fails to match.
        EXPECT_EQ(error.substr(0, expected.size()), expected) << text;
    }
}

}  // namespace
}  // namespace sg
