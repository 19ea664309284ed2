// The event catalogues: shared instances, zero defaults, and payload that carries over raises.
#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "core/GlobalEvents.h"
#include "core/LaunchSceneEvents.h"
#include "units/ActionTarget.h"

using namespace sg;

namespace {

// The catalogue entry and its type have different names here. Listeners register by type, so the
// type is what has to stay fixed.
static_assert(std::is_same_v<decltype(GameSceneEvents::HeroLevelUpEvent), HeroLevelChangedEvent>);
static_assert(std::is_same_v<decltype(LaunchSceneEvents::LaunchLoadingEvent), LoadingEvent>);
static_assert(std::is_base_of_v<GameEvent, SimpleButtonOnClickedEvent>);

TEST(EventCatalogue, NewEventsHoldZeroValues) {
    // Fresh local instances are used because the catalogue's shared ones may hold values from
    // earlier raises.
    HeroCollisionEvent collision;
    EXPECT_FALSE(collision.SourceObject);
    EXPECT_EQ(collision.AttackDamage, 0.f);
    // Zero is not one of the named sides, as ToString rejects it further down, so an unwritten
    // side can be told from a real one.
    EXPECT_EQ(static_cast<int>(collision.CollisionMovementSide), 0);
    AttackHandlerParameterChangedEvent changed;
    EXPECT_FALSE(changed.Damage || changed.RangeAttackSpeed || changed.CooldownDuration);
    HeroSpawnEvent spawn;
    EXPECT_EQ(spawn.SpawnedPlayerAsset, nullptr);
    SimpleButtonOnClickedEvent click;
    // The first letter of this field is the Cyrillic capital that looks like a Latin C. Typed with
    // a Latin C the name does not compile.
    EXPECT_FALSE(click.СlickedButton);
    EXPECT_FALSE(click.\u0421lickedButton);  // the same field, spelt by its code point
    EXPECT_EQ(LaunchSceneEvents::LaunchLoadingEvent._loadingDuration, 0.f);
}

struct CollisionProbe {
    Side seen{};
    void OnCollision(HeroCollisionEvent& e) { seen = e.CollisionMovementSide; }
};

// Broadcasting does not reset the shared instance. Code that raises an event must therefore write
// each field its listeners read, or they see what the previous raise left.
TEST(EventCatalogue, FieldsARaiseDoesNotWriteKeepThePreviousValue) {
    GlobalEventService::Clear();
    CollisionProbe probe;
    GlobalEventService::AddListener<HeroCollisionEvent>(&probe, &CollisionProbe::OnCollision);
    auto& evt = GameSceneEvents::HeroCollisionEvent;
    evt.CollisionMovementSide = Side::Left;  // a touched unit with a collider handler
    GlobalEventService::Broadcast(evt);
    evt.AttackDamage = 3;  // next touch: no collider handler, side not written
    GlobalEventService::Broadcast(evt);
    EXPECT_EQ(probe.seen, Side::Left);
    // The bus holds the address of the local probe, so it is cleared before the probe goes out of
    // scope.
    GlobalEventService::Clear();
}

TEST(EventCatalogue, EnumerationNamesAndUnknownValues) {
    EXPECT_EQ(ToString(AttackDirection::LeftUp), "LeftUp");
    EXPECT_EQ(ToString(AttackType::Combined), "Combined");
    EXPECT_EQ(ToString(Side::Left), "Left");
    EXPECT_EQ(ToString(ActionTarget::Mobs), "Mobs");
    EXPECT_EQ(ToString(PlayerType::MushmenatorT1000), "MushmenatorT1000");
    // Pins the number as well as the name: inserting a type earlier in the enumeration would shift
    // it and fail here.
    EXPECT_EQ(static_cast<int>(PlayerType::Mushriple), 13);
    EXPECT_EQ(ToString(SceneType::SkillTree), "SkillTree");
    EXPECT_EQ(ToString(ReceivedResourceType::Experience), "Experience");
    EXPECT_EQ(ToString(AbilityOrder::Additional), "Additional");
    // Values without a name throw instead of giving an empty or made-up string. For Side, that
    // includes zero.
    EXPECT_THROW(ToString(static_cast<Side>(0)), std::invalid_argument);
    EXPECT_THROW(ToString(static_cast<SceneType>(6)), std::invalid_argument);
    EXPECT_THROW(ToString(static_cast<PlayerType>(-1)), std::invalid_argument);
}

}  // namespace
