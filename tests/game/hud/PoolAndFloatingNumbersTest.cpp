// The effect object pool and the floating-text package the effects and notices are built on.
#include "HudFixture.h"

#include <filesystem>

#include "platform/services/LocalizationPackage.h"
#include "platform/services/ObjectPool.h"
#include "platform/tween/Tweens.h"

namespace sg::test {
namespace {

using platform::ObjectPool;
using platform::ObjectTemplate;
using platform::SceneObject;
using platform::Vec3;

// Exercises a pool that parks despawned objects and hands them out again, and the floating texts
// that are reused in the same way once they fade. EnableCounter sits in the pooled template and
// counts activations, which shows that a reused object was switched on again although its address
// stayed the same. The tests step the world between actions, because delayed returns, tweens and
// fades need frames to run. The text tests share one numbers object, which joins a left side, a
// number and a right side.
struct EnableCounter : platform::Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// The holder carries the pool and is also the parent of parked objects and of objects spawned
// without a parent, so the tests compare parents against it.
class Pool : public HudFixture {
protected:
    Pool() {
        holder = &world.CreateObject("Effects");
        pool = &holder->AddComponent<ObjectPool>();
        spark = ObjectTemplate("Spark", [](SceneObject& r) {
            r.GetTransform().SetLocalScale({2, 2, 1});
            r.AddComponent<EnableCounter>();
        });
    }
    SceneObject* holder = nullptr;
    ObjectPool* pool = nullptr;
    ObjectTemplate spark;
};

TEST_F(Pool, ADespawnedObjectIsReusedFreshAtTheNewPlace) {
    auto& unit = world.CreateObject("Unit");
    SceneObject& a = pool->Spawn(spark, {1, 2, 0}, &unit);
    EXPECT_EQ(a.GetTransform().Parent(), &unit);
    a.GetTransform().SetLocalScale({5, 5, 1});
    a.GetTransform().SetLocalEulerAngles({0, 0, 45});
    platform::TweenLocalX(a, 10, 1);
    pool->Despawn(a);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_EQ(a.GetTransform().Parent(), holder);
    EXPECT_EQ(pool->FreeCount(spark), 1);

    SceneObject& b = pool->Spawn(spark, {3, 4, 0}, nullptr);
    EXPECT_EQ(&b, &a);
    EXPECT_EQ(pool->CreatedCount(), 1);
    EXPECT_EQ(b.GetTransform().Parent(), holder);
    EXPECT_EQ(b.GetTransform().Position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(b.GetTransform().LocalScale(), (Vec3{2, 2, 1})) << "the template's own scale";
    EXPECT_EQ(b.GetTransform().Rotation(), 0.f);
    EXPECT_EQ(b.GetComponent<EnableCounter>()->enables, 2) << "reactivated for its new use";
    // At 1/60 s a frame, 70 frames are about 1.17 s. The tween ran for 1 s, so a surviving one
    // would have pulled x from 3 towards 10 by now.
    Frames(70);
    EXPECT_EQ(b.GetTransform().Position().x, 3.f) << "the parked object's old tween was killed";
}

TEST_F(Pool, DelayedDespawnWaitsGameTimeAndAnOldTimerNeverTakesANewUsersObject) {
    SceneObject& a = pool->Spawn(spark, {}, nullptr);
    pool->Despawn(a, 0.5f);
    Frames(29);
    EXPECT_TRUE(a.ActiveSelf());
    Frames(2);
    EXPECT_FALSE(a.ActiveSelf());

    SceneObject& b = pool->Spawn(spark, {}, nullptr);  // the same object, a new lease
    // This timer belongs to the second lease. The next line ends that lease at once and the object
    // goes out a third time, so the later wait of 70 frames, about 1.17 s, passes the moment at
    // which the 1 s timer would have taken it back.
    pool->Despawn(b, 1.f);
    pool->Despawn(b);  // given back early, then handed out again
    SceneObject& c = pool->Spawn(spark, {}, nullptr);
    ASSERT_EQ(&c, &a);
    Frames(70);
    EXPECT_TRUE(c.ActiveSelf()) << "the first lease's timer is void";
}

TEST_F(Pool, ObjectsThatDieWithTheirParentAreForgottenAndTheFreeListIsCapped) {
    auto& unit = world.CreateObject("Unit");
    pool->Spawn(spark, {}, &unit);
    // Destroying the parent takes the spawned child with it, without any Despawn. The pool must
    // drop it from both counts, or it could later hand out a dead object.
    world.Destroy(&unit);
    Frames(2);
    EXPECT_EQ(pool->InUseCount(), 0);
    EXPECT_EQ(pool->FreeCount(spark), 0);

    pool->SetMaxFree(1);
    SceneObject& a = pool->Spawn(spark, {}, nullptr);
    SceneObject& b = pool->Spawn(spark, {}, nullptr);
    // With room for one, a fills the free list and b finds it full, so b is destroyed. If the
    // repeated return of a were accepted, the list could offer the same object to two users.
    pool->Despawn(a);
    pool->Despawn(b);
    pool->Despawn(a);  // a second return of a parked object is ignored
    Frames(1);
    EXPECT_EQ(pool->FreeCount(spark), 1);
    EXPECT_TRUE(a.IsAlive());
    EXPECT_EQ(world.FindObject("Spark"), &a);

    auto& stranger = world.CreateObject("Stranger");
    pool->Despawn(stranger);
    Frames(1);
    EXPECT_EQ(world.FindObject("Stranger"), nullptr) << "not the pool's: destroyed";
}

TEST_F(HudFixture, FloatingTextsComposeRiseFadeAndAreReused) {
    platform::FloatingNumberTemplate damage;
    damage.leftText = "-";
    damage.color = {1, 0, 0, 1};
    damage.lifetime = 1;
    damage.spread = {0, 0};
    auto* first = numbers->Spawn(damage, {0, 0, 0}, 2.5f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ShownText(), "-2.5");
    const float startY =
        first->Object().GetComponent<platform::RectTransform>()->AnchoredPosition().y;
    // The lifetime of 1 s is 60 frames. At frame 30 the text has risen but is still opaque, at 55
    // it is fading, and at 65 it is gone.
    Frames(30);
    EXPECT_GT(first->Object().GetComponent<platform::RectTransform>()->AnchoredPosition().y,
              startY);
    EXPECT_FLOAT_EQ(first->Alpha(), 1.f);
    Frames(25);
    EXPECT_LT(first->Alpha(), 1.f) << "fading out at the end";
    Frames(10);
    EXPECT_EQ(numbers->ActiveCount(), 0);
    EXPECT_TRUE(Flying().empty());

    auto* second = numbers->Spawn(damage, {1, 1, 0}, 3.f);
    EXPECT_EQ(second, first) << "a faded text is reused";
    EXPECT_EQ(second->ShownText(), "-3");
    EXPECT_EQ(second->Elapsed(), 0.f);
}

TEST_F(HudFixture, NumbersAndTranslatedSides) {
    struct Case {
        float value;
        int digits;
        const char* shown;
    };
    // The digits are an upper limit, so 3 stays "3". 0.25 is exact in binary and therefore a true
    // tie, which goes to the even digit: "0.2". -0.01 rounds to zero and must lose its sign, or it
    // would read "-0".
    for (const Case& c : {Case{3, 1, "3"}, Case{2.5f, 1, "2.5"}, Case{0.25f, 1, "0.2"},
                          Case{-0.01f, 1, "0"}, Case{12.7f, 0, "13"}, Case{1.256f, 2, "1.26"}})
        EXPECT_EQ(platform::FloatingNumbers::FormatNumber(c.value, c.digits), c.shown) << c.value;

    platform::LocalizationPackage localization;
    ASSERT_TRUE(
        localization.LoadLanguage("English", R"({"LVL": "Level ", "GOT": " reached!"})", nullptr));
    localization.SetCurrentLanguage("English");
    numbers->Construct(&localization);
    platform::FloatingNumberTemplate notice;
    notice.leftTranslationName = "LVL";
    notice.rightTranslationName = "GOT";
    notice.digits = 0;
    EXPECT_EQ(numbers->Compose(notice, 4.f, std::nullopt), "Level 4 reached!");
    // A text given as the third argument takes the place of the translated right side.
    EXPECT_EQ(numbers->Compose(notice, 4.f, std::string(" Swamp")), "Level 4 Swamp");
    // Only the number drops out. The spaces on both sides of it belong to the translations, hence
    // the two in a row.
    notice.enableNumber = false;
    EXPECT_EQ(numbers->Compose(notice, 4.f, std::nullopt), "Level  reached!");
}

TEST_F(HudFixture, NoticesReadAsWordsInEveryShippedLanguage) {
    platform::LocalizationPackage localization;
    const auto problems =
        localization.LoadDirectory(std::filesystem::path(SG_CONTENT_DIR) / "translations",
                                   {"English", "Russian", "Chinese", "Spanish"});
    ASSERT_TRUE(problems.empty()) << problems.front();
    numbers->Construct(&localization);
    platform::FloatingNumberTemplate level;  // as the game scene authors its notices
    level.leftTranslationName = "HUD.LEVEL_UP";
    level.rightTranslationName = "HUD.RECEIVED";
    level.digits = 0;
    platform::FloatingNumberTemplate location;
    location.leftTranslationName = "HUD.NEW_LOCATION";
    location.enableNumber = false;
    struct Case {
        const char* language;
        const char* levelUp;
        const char* newLocation;
    };
    for (const Case& c : {Case{"English", "Level 2 reached!", "New location: Forest"},
                          Case{"Russian", "Уровень 2 получен!", "Новая локация: Лес"},
                          Case{"Spanish", "¡Nivel 2 alcanzado!", "Nueva zona: Bosque"},
                          Case{"Chinese", "等级2达成！", "新地点：森林"}}) {
        ASSERT_TRUE(localization.SetCurrentLanguage(c.language));
        EXPECT_EQ(numbers->Compose(level, 2.f, std::nullopt), c.levelUp);
        // The place name goes in as the right side, without a number. The Chinese results contain
        // no spaces, so Compose must not put any between the parts by itself.
        EXPECT_EQ(
            numbers->Compose(location, std::nullopt, localization.GetText("LOCATION.FOREST.NAME")),
            c.newLocation);
    }
    // Signs hug their number, as the damage and heal numbers want.
    platform::FloatingNumberTemplate damage;
    damage.leftText = "-";
    EXPECT_EQ(numbers->Compose(damage, 3.f, std::nullopt), "-3");
}

}  // namespace
}  // namespace sg::test
