// The mob template loaded with every shipped kind, and its projectile.
#include <gtest/gtest.h>

#include "authoring/MobTemplate.h"
#include "core/EnemyFactory.h"
#include "core/GlobalEventService.h"
#include "data/EnemyContentCatalog.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "units/enemy/EnemyColliderHandler.h"
#include "units/enemy/EnemyRangeAttackColliderHandler.h"
#include "units/enemy/EnemyState.h"
#include "units/enemy/IMobMover.h"
#include "units/enemy/MobAnimation.h"
#include "units/enemy/MobCombat.h"

namespace sg::test {
namespace {

// The build must define SG_CONTENT_DIR; the enemy catalog and the animator controllers are both
// read from below this folder.
const std::filesystem::path kContent = SG_CONTENT_DIR;

// Members are initialised in the order they are declared, and `factory` is a reference to a
// component that `world` owns, so `world` has to stay above it. Each test gets its own world,
// catalog and freshly loaded content.
struct MobTemplateTest : ::testing::Test {
    platform::World world;
    ObjectTemplateCatalog catalog;
    EnemyContentCatalog content{EnemyContentLoader::LoadAll(kContent)};
    EnemyFactory& factory = world.CreateObject("EnemyFactory").AddComponent<EnemyFactory>();

    void SetUp() override {
        // The event service is global and outlives a test, so it is cleared on both sides: nothing
        // left by an earlier test reaches this one, and nothing from here reaches the next.
        GlobalEventService::Clear();
        authoring::MobTemplateSettings settings;
        settings.catalog = &catalog;
        // Turns a controller's name into a file: "Foo" is read from animations/Foo.json under the
        // content folder.
        settings.controllers = [](std::string_view name) {
            return platform::AnimatorControllerLoader()
                .LoadFile(kContent / "animations" / (std::string(name) + ".json"))
                .controller;
        };
        authoring::RegisterMobTemplates(catalog, settings);
    }
    void TearDown() override { GlobalEventService::Clear(); }

    // Creates a mob from the shared template, then gives it its kind through LoadMob. The
    // templates must already be registered, since the result of Find is dereferenced unchecked.
    // Without `at` the mob stands at the origin.
    Enemy& Spawn(std::shared_ptr<EnemyData> data, platform::Vec3 at = {}) {
        platform::SceneObject& mob =
            factory.Create(*catalog.Find(authoring::MOB_TEMPLATE_NAME), at, 0, nullptr);
        Enemy& enemy = *mob.GetComponent<Enemy>();
        enemy.LoadMob(std::move(data));
        return enemy;
    }
};

TEST_F(MobTemplateTest, EveryShippedKindLoadsWithItsPictureAndHitBox) {
    // Copied into a list of its own so that the bosses can be appended and go through the same
    // checks.
    std::vector<std::shared_ptr<EnemyData>> kinds(content.MobsAssets().begin(),
                                                  content.MobsAssets().end());
    kinds.insert(kinds.end(), content.BossAssets().begin(), content.BossAssets().end());
    // Fixes the number of shipped kinds, so adding or removing one means changing this figure. It
    // also keeps the loop from passing on an empty list.
    ASSERT_EQ(kinds.size(), 11u);
    for (const auto& kind : kinds) {
        Enemy& mob = Spawn(kind);
        const platform::Sprite* sprite = mob.MobSpriteRenderer()->GetSprite();
        ASSERT_NE(sprite, nullptr) << kind->MobName();
        // A fallback picture is not null either, so the check above would not notice it.
        EXPECT_FALSE(sprite->IsFallback()) << kind->MobName();
        auto* box = mob.MobSpriteRenderer()->Object().GetComponent<platform::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        // The hit box is the picture's size divided by the kind's own dividers: a picture 2 units
        // wide with a divider of 4 gives a box 0.5 wide.
        EXPECT_FLOAT_EQ(box->Size().x, sprite->WorldSize().x / kind->XColliderDivider());
        EXPECT_FLOAT_EQ(box->Size().y, sprite->WorldSize().y / kind->YColliderDivider());
        EXPECT_EQ(mob.EnemyState()->Health(), kind->Stats().maxHealth);
        EXPECT_NE(mob.MobAnimation()->Animator()->Controller(), nullptr);
        EXPECT_EQ(mob.MobMover()->DefaultMoveSpeed(), kind->DefaultMoveSpeed());
        const bool spider =
            kind->MobType() == MobType::GraySpider || kind->MobType() == MobType::GreenSpider;
        // Checked both ways: a spider without a child object under its picture fails, and so does
        // another kind that has one.
        EXPECT_EQ(mob.MobSpriteRenderer()->Object().GetTransform().ChildCount() > 0, spider)
            << kind->MobName();
    }
}

TEST_F(MobTemplateTest, AShotFromTheAttackAnimationFliesFromTheShooter) {
    Enemy& monster = Spawn(content.GetOrdinaryEnemyDataByType(MobType::SwampMonster), {4, 0, 0});
    world.Step();
    // The mover has no spawn point here: the shot has nothing to aim at and just rises.
    monster.EnemyColliderHandler()->AttackAnimationEvent();
    auto shots = world.FindComponents<EnemyRangeAttackColliderHandler>();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->GetOwner(), &monster.Object());
    // The owner gone, the shot goes too.
    monster.EnemyState()->Dead();
    world.Step();
    world.Step();
    EXPECT_TRUE(world.FindComponents<EnemyRangeAttackColliderHandler>().empty());
}

TEST_F(MobTemplateTest, AReflectedShotHurtsOnlyTheBoss) {
    Enemy& boss = Spawn(content.BossAssets().at(0), {0, 0, 0});
    Enemy& snail = Spawn(content.GetOrdinaryEnemyDataByType(MobType::Snail), {3, 0, 0});
    world.Step();
    for (Enemy* target : {&snail, &boss}) {
        // Each target gets a new shot, created away from both mobs. Its owner and its reflected
        // state are set before it is moved, so no step runs with it on a target half prepared.
        platform::SceneObject& shot = world.Instantiate(
            *catalog.Find(authoring::MOB_PROJECTILE_TEMPLATE_NAME), {10, 10, 0}, 0, nullptr);
        auto* projectile = shot.GetComponent<EnemyRangeAttackColliderHandler>();
        projectile->SetOwner(&boss.Object());
        projectile->Reflection();
        // Into the middle of the hit box: the drawn poses stand on their feet, not on their
        // centre.
        const auto* box =
            target->MobSpriteRenderer()->Object().GetComponent<platform::BoxCollider2D>();
        const platform::Vec3 at = target->Object().GetTransform().Position();
        // With a mob at (3, 0) and a box offset of (0, 0.5), the shot is put at (3, 0.5).
        shot.GetTransform().SetLocalPosition({at.x + box->Offset().x, at.y + box->Offset().y, 0});
        world.Step();
    }
    EXPECT_EQ(snail.EnemyState()->Health(), snail.EnemyData()->Stats().maxHealth);
    // The boss losing exactly 1 also shows that shots placed this way do hit, which the snail's
    // full health alone would not prove.
    EXPECT_EQ(boss.EnemyState()->Health(), boss.EnemyData()->Stats().maxHealth - 1);
}

TEST_F(MobTemplateTest, AHurtMobShowsItsHitPoseForAMomentButNeverLosesAShotToIt) {
    Enemy& spider = Spawn(content.GetOrdinaryEnemyDataByType(MobType::GraySpider));
    world.Step();
    auto pose = [&] { return spider.MobSpriteRenderer()->GetSprite()->Name(); };
    platform::Animator& animator = *spider.MobAnimation()->Animator();
    ASSERT_EQ(animator.CurrentStateName(), "Idle");

    struct Step {
        const char* what;
        float damage;
        const char* state;
    };
    // The rows run in order on the same spider, so the heal comes first, while it is still in
    // Idle. Negative damage is the heal.
    for (const Step& s : {Step{"a heal shows nothing", -1, "Idle"}, Step{"a hit", 1, "Hit"}}) {
        spider.EnemyState()->TakeDamage(s.damage, nullptr, std::nullopt, false);
        world.Step();
        EXPECT_EQ(animator.CurrentStateName(), s.state) << s.what;
    }
    EXPECT_EQ(pose(), "mobs/GraySpider/hit");
    // The steps together must outlast the hit pose: at 60 steps a second, 20 of them take about
    // 0.33 s against the quarter second.
    for (int i = 0; i < 20; ++i) world.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "back to moving after a quarter second";
    EXPECT_NE(pose(), "mobs/GraySpider/hit");

    // Hit while aiming: the attack goes on and its shot still flies.
    Enemy& monster = Spawn(content.GetOrdinaryEnemyDataByType(MobType::SwampMonster), {4, 0, 0});
    world.Step();
    monster.MobAnimation()->StartAttackAnimation();
    world.Step();
    monster.EnemyState()->TakeDamage(1, nullptr, std::nullopt, false);
    // Read before the next step, so this covers TakeDamage itself; the steps below show that the
    // attack then runs on to its shot.
    EXPECT_EQ(monster.MobAnimation()->Animator()->CurrentStateName(), "Attack");
    for (int i = 0; i < 30; ++i) world.Step();
    // The spider has not attacked, so the single shot is the monster's.
    EXPECT_EQ(world.FindComponents<EnemyRangeAttackColliderHandler>().size(), 1u);
}

}  // namespace
}  // namespace sg::test
