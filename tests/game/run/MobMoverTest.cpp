// Mobs riding their paths: knock-back and push-back timing, shooting at the path's end,
// spiders, facing the hero, speed changes and the hero's death.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "RunFixture.h"
#include "core/GameSceneEvents.h"
#include "platform/engine/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "units/enemy/MobCombat.h"

namespace sg::test {
namespace {

using MoveType = MobMover::MoveType;

// Moves mobs along short paths frame by frame and compares their position, move type, speed and
// facing with values worked out by hand. MakeMob sets up a mob on a path with a given speed,
// RunFrames advances it at 60 frames a second, and BounceBack or BackToSpawn turns it round for a
// while. A mover counts the distance it has travelled and takes its position on the path from
// that, so several tests check the distance and the visible position apart. The last two tests
// turn to SpawnPoint, which supplies the paths and the lanes beside them.
class MobMoverTest : public RunFixture {
protected:
    // Ten units to the right along x, far from the hero so the path's end is not reached early.
    MobPathShape path = StraightPath({-8, 0, 0}, {2, 0, 0});

    // Compares x alone, which equals the distance along the path because the shared path is level
    // and runs to the right.
    float Along(const MobMover& mover) const {
        return mover.Object().GetTransform().Position().x - path->FirstPoint().x;
    }
};

TEST_F(MobMoverTest, KnockBackAndPushBackLastTheirTimeThenHeadForTheHeroAgain) {
    struct Case {
        const char* name;
        bool push;
        float duration;
        float seconds;  // how long the mob actually moves back
        MoveType during;
    };
    const Case cases[] = {
        {"knock-back of 0.5 s", false, 0.5f, 0.5f, MoveType::Bounce},
        {"knock-back of 0 means 0.5 s", false, 0.f, 0.5f, MoveType::Bounce},
        {"push-back of 1 s", true, 1.f, 1.f, MoveType::ToSpawn},
        {"push-back of 0 means 2 s", true, 0.f, 2.f, MoveType::ToSpawn},
    };
    // For the push-back of 0, which means 2 s: 6 units forward, 4 back at speed 2 leave 2, and
    // half a second forward gives 3, which is 7 - 2 * 2. For the knock-back of 0.5 s the same sums
    // give 5 and then 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MobMover& mover = MakeMob(path, 2.f);
        RunFrames(180);  // 3 s at speed 2: 6 units along
        ASSERT_NEAR(Along(mover), 6.f, 1e-3f);
        if (c.push)
            mover.BackToSpawn(c.duration);
        else
            mover.BounceBack(c.duration);
        EXPECT_EQ(mover.CurrentMoveType(), c.during);
        // Taken from `seconds` and not from `duration`, since a duration of 0 stands for a default
        // time: 0.5 s for a knock-back, 2 s for a push-back.
        const int backFrames = static_cast<int>(c.seconds * 60 + 0.5f);
        RunFrames(backFrames);
        EXPECT_NEAR(Along(mover), 6.f - 2.f * c.seconds, 1e-3f);
        EXPECT_EQ(mover.CurrentMoveType(), MoveType::ToTarget);
        // The speed is negative while the mob moves back, so this also shows that the sign has
        // been restored.
        EXPECT_FLOAT_EQ(mover.GetMoveSpeed(), 2.f);
        RunFrames(30);
        EXPECT_NEAR(Along(mover), 7.f - 2.f * c.seconds, 1e-3f);
        world.Destroy(&mover.Object());
        world.Step();
    }
}

TEST_F(MobMoverTest, ASecondHitRestartsTheKnockBackAndKeepsASlowDownMadeMeanwhile) {
    MobMover& mover = MakeMob(path, 2.f);
    RunFrames(180);
    mover.BounceBack(0.5f);
    RunFrames(18);               // 0.3 s back
    mover.ChangeMoveSpeed(1.f);  // a slow-down of a negative speed: -2 + 1 = -1
    mover.BounceBack(0.5f);
    // The first knock-back would have ended 30 frames after it began, which is 12 frames into the
    // second. Still being in Bounce after 29 frames shows that its end was cancelled.
    RunFrames(29);
    EXPECT_EQ(mover.CurrentMoveType(), MoveType::Bounce) << "still knocked back by the second hit";
    RunFrames(1);
    EXPECT_EQ(mover.CurrentMoveType(), MoveType::ToTarget);
    // 0.3 s at -2 then 0.5 s at -1: 1.1 units back from 6.
    EXPECT_NEAR(Along(mover), 4.9f, 1e-3f);
    EXPECT_FLOAT_EQ(mover.GetMoveSpeed(), 1.f) << "only the sign flips, the slow-down stays";
    EXPECT_TRUE(journal.Has("Mob changed move speed from -2 to -1. Multiplier: -50 procent"));
}

TEST_F(MobMoverTest, AShootingMobStartsShootingOnceWhenItFirstPassesTheEndOfItsPath) {
    MobMover& mover = MakeMob(StraightPath({0, 0, 0}, {1, 0, 0}), 2.f);
    auto& combat = mover.Object().AddComponent<MobCombat>();
    combat.Initialize(true);
    MobMoverBody body;
    body.shooter = &combat;
    mover.SetBody(body);
    // At speed 2 a frame covers 1/30 of a unit, so the path's end at 1 is passed between frame 30
    // and frame 31.
    RunFrames(29);  // 0.97 units: not yet there
    EXPECT_EQ(combat.RunningRoutines(), 0);
    RunFrames(2);
    EXPECT_EQ(combat.RunningRoutines(), 1) << "its shooting runs";
    EXPECT_TRUE(mover.DistanceCompleted());
    mover.BounceBack(2.f);  // works off the excess, then walks back along the path
    RunFrames(120);
    ASSERT_LT(mover.Object().GetTransform().Position().x, 1.f) << "the knock-back showed";
    // Four seconds at speed 2 carry the mob past the end for a second time. The count of routines
    // must stay at 1, so the shooting is not started again.
    RunFrames(240);
    EXPECT_NEAR(mover.Object().GetTransform().Position().x, 1.f, 1e-4f);
    EXPECT_EQ(combat.RunningRoutines(), 1);
}

TEST_F(MobMoverTest, AMobAtTheEndKeepsPilingUpDistanceSoAKnockBackShowsLate) {
    MobMover& mover = MakeMob(StraightPath({0, 0, 0}, {1, 0, 0}), 2.f);
    RunFrames(120);  // 4 units travelled on a path of 1
    EXPECT_NEAR(mover.DistanceTravelled(), 4.f, 1e-3f);
    // The half second takes 1 unit off the 4 travelled. The remaining 3 still lie beyond the
    // path's length of 1, so the mob is shown at the end as before.
    mover.BounceBack(0.5f);
    RunFrames(30);
    EXPECT_NEAR(mover.Object().GetTransform().Position().x, 1.f, 1e-5f);
}

TEST_F(MobMoverTest, MobsTurnAlongThePathButSpidersKeepTheirRotationAndLayATrail) {
    const MobPathShape diagonal = StraightPath({-8, 4, 0}, {-4, 0, 0});  // heading -45 degrees
    MobMover& moth = MakeMob(diagonal, 1.f);
    auto& trail = world.CreateObject("Trail");
    trail.SetActive(false);
    MobMoverBody spiderBody;
    spiderBody.isSpider = true;
    auto& spiderObject = world.CreateObject("Spider");
    auto& spider = spiderObject.AddComponent<MobMover>();
    spider.Construct(hero.get());
    spider.SetBody(spiderBody);
    // The trail has to be given before the path, because setting the path is what switches it on.
    spider.SetMoveTrail(&trail);
    spider.SetPath(diagonal);
    spider.SetMoveSpeed(1.f);
    spider.SetIsMoveable(true);
    EXPECT_TRUE(trail.ActiveSelf()) << "the trail is on as soon as the path is set";
    RunFrames(30);
    EXPECT_NEAR(moth.Object().GetTransform().Rotation(), -45.f, 1e-3f);
    EXPECT_NEAR(spiderObject.GetTransform().Rotation(), 0.f, 1e-5f);
    // A spider is not turned towards the hero: it starts at x = -8, where an ordinary mob gets the
    // left side.
    EXPECT_EQ(spider.MovementSide(), Side::Right);
}

TEST_F(MobMoverTest, OnTheFirstFrameAMobTurnsItsPictureShooterAndHitBoxToFaceTheHero) {
    struct Case {
        const char* name;
        float x;
        bool mirroredVertically;
        Side side;
    };
    const Case cases[] = {
        {"left of the hero", -8.f, false, Side::Left},
        {"right of the hero", 8.f, true, Side::Right},
        {"straight above the hero", 0.f, true, Side::Right},
    };
    // The hero stands at x = 0, and a mob at the same x counts as being on the right.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& pictureObject = world.CreateObject("Picture");
        auto& picture = pictureObject.AddComponent<platform::SpriteRenderer>();
        auto& collider = pictureObject.AddComponent<platform::BoxCollider2D>();
        auto& shooter = world.CreateObject("Shooter");
        shooter.GetTransform().SetLocalPosition({0.5f, 0.25f, 0});
        MobMoverBody body;
        body.picture = &picture;
        body.collider = &collider;
        body.colliderDefaultOffset = {0.1f, 0.2f};
        body.rangeAttackTransform = &shooter;
        // With a speed of 0 the mob stays at the start of its path, so its side cannot change
        // during the frame.
        MobMover& mover = MakeMob(StraightPath({c.x, 4, 0}, {0, -3, 0}), 0.f, body);
        world.Step();
        EXPECT_TRUE(picture.FlipX());
        EXPECT_EQ(picture.FlipY(), c.mirroredVertically);
        const float sign = c.mirroredVertically ? -1.f : 1.f;
        EXPECT_FLOAT_EQ(shooter.GetTransform().LocalPosition().x, 0.5f);
        // Mirroring turns only the shooter's y, from 0.25 to -0.25, while its x stays. The
        // collider's offset below is turned in both, from (0.1, 0.2) to (-0.1, -0.2).
        EXPECT_FLOAT_EQ(shooter.GetTransform().LocalPosition().y, 0.25f * sign);
        EXPECT_EQ(collider.Offset(), (platform::Vec2{0.1f * sign, 0.2f * sign}));
        EXPECT_EQ(mover.MovementSide(), c.side);
        EXPECT_EQ(mover.Target(), heroObject);
    }
}

TEST_F(MobMoverTest, AfterTheHeroDiesNoMobMovesAnyMore) {
    MobMover& walker = MakeMob(path, 2.f);
    MobMover& bounced = MakeMob(path, 2.f, {}, "Bounced");
    RunFrames(60);
    bounced.BounceBack(0.5f);
    // One mob is walking and the other is in the middle of a knock-back, so both directions of
    // movement have to stop.
    GlobalEventService::Broadcast(GameSceneEvents::HeroKilledEvent);
    const float walkerAt = Along(walker);
    const float bouncedAt = Along(bounced);
    RunFrames(120);
    EXPECT_FALSE(walker.IsMoveable());
    EXPECT_FLOAT_EQ(Along(walker), walkerAt);
    EXPECT_FLOAT_EQ(Along(bounced), bouncedAt);
    // The knock-back is timed apart from the movement: the move type goes back to ToTarget
    // although the mob has not moved an inch.
    EXPECT_EQ(bounced.CurrentMoveType(), MoveType::ToTarget) << "its routine still ran out";
}

TEST_F(MobMoverTest, SpawnPointTakesItsAttackDirectionToTheMoverAndFindsEndPoints) {
    auto& pointObject = world.CreateObject("Point");
    auto& point = pointObject.AddComponent<SpawnPoint>();
    point.SetAttackDirection(AttackDirection::LeftUp);
    point.SetSpawnMobPaths({StraightPath({-9, 4, 0}, {-1, -2, 0}),
                            StraightPath({-9, 4, 0}, {-0.5f, -2.5f, 0}),
                            StraightPath({-9, 4, 0}, {-1, -2, 0})});
    // The target path is held apart from the list of spawn paths, and its end need not be the
    // nearest one.
    point.SetTargetPath(StraightPath({-9, 4, 0}, {0, -2.5f, 0}));
    EXPECT_EQ(point.TargetPathEndPoint(), (platform::Vec3{0, -2.5f, 0}));
    EXPECT_EQ(point.GetNearestEndPoint(heroObject->GetTransform()),
              (platform::Vec3{-0.5f, -2.5f, 0}));
    auto& far = world.CreateObject("Far");
    far.GetTransform().SetLocalPosition({-1, 0, 0});
    // From (-1, 0) the end at (-1, -2) is 2 units away and the one at (-0.5, -2.5) about 2.55. The
    // nearest is thus another than for the hero, so the search depends on the transform passed in.
    EXPECT_EQ(point.GetNearestEndPoint(far.GetTransform()), (platform::Vec3{-1, -2, 0}))
        << "the first of two equal ones";
    MobMover& mover = MakeMob(path, 1.f);
    // Without a spawn point there is no end point to give, and the result is empty, not a zero
    // vector.
    EXPECT_FALSE(mover.TargetPathEndPoint());
    mover.SetSpawnPoint(&point);
    EXPECT_EQ(mover.TargetPathEndPoint(), (platform::Vec3{0, -2.5f, 0})) << "the mob's aim";
    EXPECT_EQ(mover.AttackDirection(), AttackDirection::LeftUp);
    for (int i = 0; i < 20; ++i) EXPECT_NE(point.GetRandomSpawnMobPath(), nullptr);
    auto& empty = world.CreateObject("Empty").AddComponent<SpawnPoint>();
    EXPECT_EQ(empty.GetRandomSpawnMobPath(), nullptr);
    // A point without paths answers with a null path and a zero vector, so a caller cannot tell
    // that vector from a real end at the origin.
    EXPECT_EQ(empty.GetNearestEndPoint(heroObject->GetTransform()), (platform::Vec3{}));
}

TEST_F(MobMoverTest, MobsOfOnePointRideSideBySideLanesThatAllEndAtTheHero) {
    auto& point = world.CreateObject("Point").AddComponent<SpawnPoint>();
    const MobPathShape bent = std::make_shared<const platform::VertexPath>(
        std::vector<platform::Vec3>{{-10, -1, 0}, {-6, -1, 0}, {-3, -2, 0}, {-0.5f, -3, 0}});
    std::vector<MobPathShape> lanes;
    // Goes round the lanes twice. InNextLane moves on by one with every call, so entry i + n must
    // be the same lane as entry i.
    for (std::size_t i = 0; i < 2 * std::size(SpawnPoint::LANE_OFFSETS); ++i)
        lanes.push_back(point.InNextLane(bent));
    EXPECT_EQ(lanes[0], bent) << "the first lane is the drawn path";
    const std::size_t n = std::size(SpawnPoint::LANE_OFFSETS);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& v = lanes[i]->Vertices();
        ASSERT_EQ(v.size(), 4u);
        // The offset is not applied to the last vertex, which lets the lanes run together at the
        // hero.
        EXPECT_EQ(v.back(), bent->LastPoint()) << "every lane ends at the hero";
        // Riding rightwards, the left is up: the first stretch is offset straight up or down.
        EXPECT_NEAR(v[0].y - (-1.f), SpawnPoint::LANE_OFFSETS[i], 1e-5f) << i;
        EXPECT_EQ(lanes[i + n]->Vertices(), v) << "the lanes go round in order";
        // Compares the pointers, not the points: the second round must hand out the very same path
        // object.
        EXPECT_EQ(lanes[i + n], lanes[i]) << "a lane is made once and shared by its riders";
    }
    // Two mobs a moment apart on neighbouring lanes are apart all the way to the last stretch.
    for (float d = 0; d < bent->Length() - 3; d += 0.25f) {
        const platform::Vec3 a = lanes[1]->GetPointAtDistance(d);
        const platform::Vec3 b = lanes[2]->GetPointAtDistance(d);
        EXPECT_GT(std::hypot(a.x - b.x, a.y - b.y), 0.3f) << d;
    }
    // A missing path stays missing, whatever the offset.
    EXPECT_EQ(SpawnPoint::InLane(nullptr, 0.3f), nullptr);
}

}  // namespace
}  // namespace sg::test
