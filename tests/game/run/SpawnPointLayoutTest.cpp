// The shipped spawn-point layout and run pace, and the checks that refuse broken ones.
#include <gtest/gtest.h>

#include <string>

#include "RunFixture.h"
#include "game_scene/EnemySpawnerSettings.h"
#include "game_scene/SpawnPointLayout.h"

namespace sg::test {
namespace {

// Holds the spawn-point layout and the spawner's pace settings to account from two sides: the
// content under SG_CONTENT_DIR has to load and keep to its geometric limits, while hand-written
// JSON with one thing broken has to be refused with the expected message. Loading and parsing give
// a result that is tested before it is dereferenced, with the reason for a refusal in a separate
// error string. Most tests look at the parsed data alone; the scene test turns layout points into
// spawn points in a stepped world and lets mobs ride their paths.
TEST(SpawnPointLayout, TheShippedLayoutHasEveryGroupAndItsPathsStayOnTheWayToTheHero) {
    std::string error;
    const auto layout = SpawnPointLayout::Load(SG_CONTENT_DIR, &error);
    ASSERT_TRUE(layout) << error;
    const std::vector<SpawnPointLayout::Point>* groups[] = {
        &layout->leftEdgeSpawnPoint,      &layout->rightEdgeSpawnPoint, &layout->groundSpawnPoints,
        &layout->staticGroundSpawnPoints, &layout->topSpawnPoints,      &layout->bottomSpawnPoints};
    for (const auto* group : groups) {
        // Leaving the test on an empty group also protects the [0] lookups of the left and right
        // points at its end.
        ASSERT_FALSE(group->empty());
        for (const auto& point : *group)
            for (const auto& path : point.spawnMobPaths)
                for (const auto& v : path->Vertices()) {
                    // Inside the world, with a margin for entering from off screen.
                    EXPECT_LE(std::abs(v.x), 9.6f + 1.f) << point.name;
                    // The same one-unit margin applies to the height: y may reach 6.4 either way,
                    // so -6 passes and 7 fails.
                    EXPECT_LE(std::abs(v.y), 5.4f + 1.f) << point.name;
                }
    }
    // Mobs from the left come at the hero's left side, and so on.
    EXPECT_LT(layout->leftEdgeSpawnPoint[0].spawnMobPaths[0]->LastPoint().x, 0.f);
    // Both side checks compare with x = 0 rather than with heroPosition.x, so they presume a hero
    // near the middle of the world.
    EXPECT_GT(layout->rightEdgeSpawnPoint[0].spawnMobPaths[0]->LastPoint().x, 0.f);
}

TEST(SpawnPointLayout, MovedToAnotherHeroEveryPointAndPathMovesAlongAndTheOriginalStays) {
    const auto original = SpawnPointLayout::Load(SG_CONTENT_DIR);
    ASSERT_TRUE(original);
    // Copying the layout copies its points, but paths are held through shared pointers, so both
    // layouts start with the same path objects. A MoveTo that edited vertices in place would shift
    // the original too.
    SpawnPointLayout moved = *original;
    const platform::Vec3 hero{1.5f, -2.f, 0};
    // The shift is relative to the loaded hero: from (0, -3), a move to (1.5, -2) would shift
    // everything by (1.5, 1).
    const platform::Vec3 by = hero - original->heroPosition;
    moved.MoveTo(hero);
    EXPECT_EQ(moved.heroPosition.x, hero.x);
    EXPECT_EQ(moved.heroPosition.y, hero.y);
    // Moved coordinates come out of float arithmetic, so they are compared within a small distance
    // instead of exactly.
    auto near = [](platform::Vec3 a, platform::Vec3 b) {
        return platform::Vec3::Distance(a, b) < 1e-4f;
    };
    // Pointers to members let one loop pick the same group from both layouts and compare the
    // points index by index.
    const std::vector<SpawnPointLayout::Point> SpawnPointLayout::*groups[] = {
        &SpawnPointLayout::leftEdgeSpawnPoint, &SpawnPointLayout::rightEdgeSpawnPoint,
        &SpawnPointLayout::groundSpawnPoints,  &SpawnPointLayout::staticGroundSpawnPoints,
        &SpawnPointLayout::topSpawnPoints,     &SpawnPointLayout::bottomSpawnPoints};
    int education = 0;
    for (const auto group : groups)
        for (std::size_t i = 0; i < ((*original).*group).size(); ++i) {
            const auto& before = ((*original).*group)[i];
            const auto& after = (moved.*group)[i];
            SCOPED_TRACE(after.name);
            EXPECT_TRUE(near(after.position, before.position + by));
            EXPECT_TRUE(near(after.targetPath->LastPoint(), before.targetPath->LastPoint() + by));
            std::vector<std::pair<MobPathShape, MobPathShape>> paths;
            for (std::size_t p = 0; p < before.spawnMobPaths.size(); ++p)
                paths.emplace_back(before.spawnMobPaths[p], after.spawnMobPaths[p]);
            // The counter advances with each tutorial path in any group; without it, a layout with
            // no such paths would pass this loop unnoticed.
            for (std::size_t p = 0; p < before.educationMobPaths.size(); ++p, ++education)
                paths.emplace_back(before.educationMobPaths[p], after.educationMobPaths[p]);
            for (const auto& [from, to] : paths) {
                // The loop below indexes both vertex lists with one counter, so a difference in
                // length has to end the test first.
                ASSERT_EQ(from->Vertices().size(), to->Vertices().size());
                for (std::size_t v = 0; v < from->Vertices().size(); ++v)
                    EXPECT_TRUE(near(to->Vertices()[v], from->Vertices()[v] + by));
                // This compares the pointers, not the vertices: equality would mean that one path
                // object still serves both layouts.
                EXPECT_NE(from, to) << "a shared path is copied, never moved in place";
            }
        }
    EXPECT_GT(education, 0) << "the shipped layout has tutorial paths to move too";
}

TEST(SpawnPointLayout, BrokenLayoutsAreRefusedWithTheFieldAndTheProblem) {
    // Everything except the left group stays fixed and valid, so a refusal can only come from the
    // text a case puts there. The empty lists show that these four groups may be empty for Parse.
    const std::string points =
        R"("rightEdgeSpawnPoint": [{"name": "R", "position": [9, 0], "attackDirection": "RightDown",
             "spawnMobPaths": [[[9, 0], [0.5, -3]]], "targetPath": [[9, 0], [0, -3]]}],
           "groundSpawnPoints": [], "staticGroundSpawnPoints": [], "topSpawnPoints": [],
           "bottomSpawnPoints": [])";
    auto layoutWithLeft = [&](const std::string& left) {
        return R"({"heroPosition": [0, -3], "leftEdgeSpawnPoint": [)" + left + "], " + points + "}";
    };
    const std::string good =
        R"({"name": "L", "position": [-9, 0], "attackDirection": "LeftDown",
            "spawnMobPaths": [[[-9, 0], [-0.5, -3]]], "targetPath": [[-9, 0], [0, -3]]})";
    std::string error;
    // The unbroken text has to pass first; otherwise the refusals below could have a cause other
    // than the change in each case.
    ASSERT_TRUE(SpawnPointLayout::Parse(layoutWithLeft(good), "S.json", &error)) << error;

    struct Case {
        std::string left;
        std::string expected;
    };
    // Each point differs from the good one in a single field. The first path starts at (-8, 0)
    // although its point is at (-9, 0); the second ends at (-5, 2), about 7.07 from the hero at
    // (0, -3), where the good path ends 0.5 away.
    const Case cases[] = {
        {R"({"name": "L", "position": [-9, 0], "attackDirection": "LeftDown",
             "spawnMobPaths": [[[-8, 0], [-0.5, -3]]], "targetPath": [[-9, 0], [0, -3]]})",
         "S.json: leftEdgeSpawnPoint[0].spawnMobPaths[0]: the path must start at its spawn point"},
        {R"({"name": "L", "position": [-9, 0], "attackDirection": "LeftDown",
             "spawnMobPaths": [[[-9, 0], [-5, 2]]], "targetPath": [[-9, 0], [0, -3]]})",
         "S.json: leftEdgeSpawnPoint[0].spawnMobPaths[0]: the path must end at the hero"},
        {R"({"name": "L", "position": [-9, 0], "attackDirection": "LeftDown",
             "spawnMobPaths": [[[-9, 0]]], "targetPath": [[-9, 0], [0, -3]]})",
         "S.json: leftEdgeSpawnPoint[0].spawnMobPaths[0]: needs at least 2 entries"},
        {R"({"name": "L", "position": [-9, 0], "attackDirection": "All",
             "spawnMobPaths": [[[-9, 0], [-0.5, -3]]], "targetPath": [[-9, 0], [0, -3]]})",
         "S.json: leftEdgeSpawnPoint[0].attackDirection: unknown name \"All\" "
         "(RightDown, RightUp, LeftDown or LeftUp)"},
        {"", "S.json: leftEdgeSpawnPoint: needs a spawn point"},
    };
    for (const Case& c : cases) {
        // A message left by the previous case must not be mistaken for this one's.
        error.clear();
        EXPECT_FALSE(SpawnPointLayout::Parse(layoutWithLeft(c.left), "S.json", &error));
        EXPECT_EQ(error, c.expected);
    }
    EXPECT_FALSE(SpawnPointLayout::Parse("{", "S.json", &error));
    // Searching backwards from position 0 can only match at the start, so this checks the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(error.rfind("S.json: (file): not valid JSON", 0), 0u) << error;
}

class SpawnPointLayoutScene : public RunFixture {};

TEST_F(SpawnPointLayoutScene, AMobRidingAnyShippedPathEndsUpAtTheHero) {
    const auto layout = SpawnPointLayout::Load(SG_CONTENT_DIR);
    ASSERT_TRUE(layout);
    // The fixture puts the hero at a fixed place; the paths end near the layout's own hero
    // position, so he is moved there before any mob is made.
    heroObject->GetTransform().SetLocalPosition(layout->heroPosition);
    auto& holder = world.CreateObject("SpawnPoints");
    const auto points = SpawnPointLayout::CreateSpawnPoints(layout->topSpawnPoints, holder);
    ASSERT_EQ(points.size(), layout->topSpawnPoints.size());
    EXPECT_EQ(points[0]->Object().GetTransform().Position(), layout->topSpawnPoints[0].position);
    for (SpawnPoint* point : points)
        for (const auto& path : point->SpawnMobPaths()) {
            MobMover& mover = MakeMob(path, 3.f);
            mover.SetSpawnPoint(point);
            // 360 frames of 1/60 s give each mob six simulated seconds; one still on its way by
            // then fails the distance check.
            RunFrames(60 * 6);
            EXPECT_LE(platform::Vec3::Distance(mover.Object().GetTransform().Position(),
                                               layout->heroPosition),
                      SpawnPointLayout::ARRIVAL_RADIUS);
            // Removing the mob lets the next path be ridden alone.
            world.Destroy(&mover.Object());
        }
}

}  // namespace
}  // namespace sg::test

namespace sg::test {
namespace {

TEST(EnemySpawnerSettingsFile, TheShippedPaceLoadsAndBrokenOnesAreRefusedWithTheField) {
    std::string error;
    ASSERT_TRUE(EnemySpawnerSettings::Load(SG_CONTENT_DIR, &error)) << error;

    // The text has no spaces around its colons and commas because the cases below look up
    // fragments of it verbatim.
    const std::string good =
        R"({"spawnDelay":2,"spawnDelayModifierValue":40,"mobSpeedModifier":0,)"
        R"("mobSpeedModifierFrequency":10,"mobSpeedModifierValue":0.02,)"
        R"("minTimeExtraSpawnActiveValue":25,"maxTimeExtraSpawnActiveValue":45})";
    const auto parsed = EnemySpawnerSettings::Parse(good, "P.json", &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_FLOAT_EQ(parsed->spawnDelay, 2);
    EXPECT_FLOAT_EQ(parsed->mobSpeedModifierValue, 0.02f);

    struct Case {
        std::string from, to, message;
    };
    // Each case swaps one fragment of the good text. Dropping a key takes its comma along, so the
    // JSON stays well formed and the missing field is what gets reported; the last case sets a
    // maximum of 20 under the minimum of 25.
    const std::vector<Case> cases = {
        {R"("spawnDelay":2)", R"("spawnDelay":0)", "P.json: spawnDelay: must be above 0"},
        {R"("spawnDelayModifierValue":40,)", "", "P.json: spawnDelayModifierValue: missing"},
        {R"("mobSpeedModifierFrequency":10)", R"("mobSpeedModifierFrequency":"ten")",
         "P.json: mobSpeedModifierFrequency: wrong type: expected a number, found string"},
        {R"("maxTimeExtraSpawnActiveValue":45)", R"("maxTimeExtraSpawnActiveValue":20)",
         "P.json: maxTimeExtraSpawnActiveValue: below minTimeExtraSpawnActiveValue"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        // A fragment not found in the good text makes replace throw std::out_of_range, so a
        // mistyped case can't pass silently.
        text.replace(text.find(c.from), c.from.size(), c.to);
        error.clear();
        EXPECT_FALSE(EnemySpawnerSettings::Parse(text, "P.json", &error)) << text;
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace sg::test
