// The hearts row: one heart per point of maximum health, filled by the hero's health.
#include "HeroFixture.h"

#include "game_scene/HealthBar.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/UiImage.h"

namespace sg::test {
namespace {

// Checks how the health bar turns a hero's maximum and current health into a row of heart images.
// SetUp builds the bar with bare image templates and activates it before any hero exists; each
// test then calls MakeHero, and loading the hero draws the bar. After that the tests change the
// hero's state and run the world for 0.6 s before they read a fill, so that the change has reached
// the pictures. A new maximum needs SetStats followed by SetHealthBar, which rebuilds the hearts.
class Hearts : public HeroFixture {
protected:
    HealthBar* bar = nullptr;
    platform::GridLayoutGroup* hearts = nullptr;
    void SetUp() override {
        HeroFixture::SetUp();
        auto& root = world.CreateObject("HealthBar");
        root.SetActive(false);
        // Hearts is created before Backdrops, which makes it child 0 and Backdrops child 1. The
        // layout test fetches the backdrops by that index.
        auto& heartsObject = world.CreateObject("Hearts", &root);
        hearts = &heartsObject.AddComponent<platform::GridLayoutGroup>();
        heartsObject.AddComponent<platform::UiImage>();
        auto& backdrops =
            world.CreateObject("Backdrops", &root).AddComponent<platform::GridLayoutGroup>();
        bar = &root.AddComponent<HealthBar>();
        // Each heart is just an image, which is all that HeartFill needs to read its fill.
        auto heart = [](platform::SceneObject& r) { r.AddComponent<platform::UiImage>(); };
        bar->SetTemplates({"Heart", heart}, {"HeartFade", heart});
        bar->SetGrids(hearts, &backdrops);
        root.SetActive(true);
    }
    // The index must be that of an existing heart, since the child is used without a null check.
    float HeartFill(int i) {
        return hearts->Object()
            .GetTransform()
            .GetChild(i)
            ->GetComponent<platform::UiImage>()
            ->FillAmount();
    }
};

TEST_F(Hearts, TruncatedMaximumGivesTheHeartsAndHealthTheirFill) {
    auto c = Content();
    // 3.6 is cut to 3 hearts, not rounded to 4. Health 1.5 then fills 1.5 / 3 = 0.5 of the bar:
    // the first heart whole, the second half, the third empty.
    c.statsValues = StatsValues(3.6f, 10);
    MakeHero(c);  // loading draws the bar for the hero
    EXPECT_EQ(bar->MaxValue(), 3);
    EXPECT_EQ(hearts->ConstraintCount(), 3);
    state->SetupHealth(1.5f);
    world.RunFor(0.6f);
    EXPECT_FLOAT_EQ(bar->Fill(), 0.5f);
    EXPECT_FLOAT_EQ(HeartFill(0), 1.f);
    EXPECT_FLOAT_EQ(HeartFill(1), 0.5f);
    EXPECT_FLOAT_EQ(HeartFill(2), 0.f);
}

TEST_F(Hearts, ANonPositiveMaximumStillShowsFiveHeartsAndADeadHeroFreezesTheBar) {
    auto c = Content();
    c.statsValues = StatsValues(0.f, 10);
    MakeHero(c);
    EXPECT_EQ(bar->MaxValue(), HealthBar::DEFAULT_HEALTH_MAX_VALUE);
    EXPECT_EQ(bar->HealthValue(), 1.f);
    EXPECT_EQ(hearts->Object().GetTransform().ChildCount(), 5);

    state->SetStats(StatsValues(2.f, 10));
    state->SetHealthBar();
    world.RunFor(0.6f);
    EXPECT_EQ(hearts->Object().GetTransform().ChildCount(), 2) << "rebuilt on every owner set";
    // One point off a maximum of 2 leaves half the bar. The 5 points below exceed what is left,
    // and the fill stops at 0.
    state->TakeDamage(1, nullptr, std::nullopt, false);
    world.RunFor(0.6f);
    EXPECT_FLOAT_EQ(bar->Fill(), 0.5f);
    state->TakeDamage(5, nullptr, std::nullopt, false);  // the hero dies
    world.RunFor(0.6f);
    EXPECT_FLOAT_EQ(bar->Fill(), 0.f);
    state->SetupHealth(2);  // the dead hero no longer drives the bar
    world.RunFor(0.6f);
    EXPECT_FLOAT_EQ(bar->Fill(), 0.f) << "the bar keeps its last picture";
}

TEST_F(Hearts, ManyHeartsShrinkToKeepTheRowInsideItsWidth) {
    MakeHero(Content());
    constexpr platform::Vec2 kFull = {76, 68};
    constexpr float kGap = 10, kWidth = 900;
    bar->SetHeartLayout(kFull, kGap, kWidth);
    struct Case {
        int hearts;
        bool fullSize;
    };
    // 10 full hearts take 850 px; 11 would take 936.
    for (const Case c : {Case{1, true}, Case{5, true}, Case{10, true}, Case{11, false},
                         Case{16, false}, Case{40, false}}) {
        SCOPED_TRACE(c.hearts);
        state->SetStats(StatsValues(static_cast<float>(c.hearts), 10));
        state->SetHealthBar();
        ASSERT_EQ(hearts->Object().GetTransform().ChildCount(), c.hearts);
        const platform::Vec2 cell = hearts->CellSize();
        const float gap = hearts->Spacing().x;
        // A row of n hearts has n - 1 gaps, so 5 hearts at full size take 5 * 76 + 4 * 10 = 420
        // px.
        const float row = c.hearts * cell.x + (c.hearts - 1) * gap;
        // The 0.01 allows for float rounding when shrunken hearts fill the width exactly.
        EXPECT_LE(row, kWidth + 0.01f);
        EXPECT_EQ(hearts->ConstraintCount(), c.hearts) << "still one row";
        EXPECT_NEAR(cell.y / cell.x, kFull.y / kFull.x, 1e-4) << "hearts keep their shape";
        if (c.fullSize) {
            EXPECT_EQ(cell, kFull);
            EXPECT_EQ(gap, kGap);
        } else {
            EXPECT_NEAR(row, kWidth, 0.01f) << "shrunk no more than needed";
            EXPECT_LT(cell.x, kFull.x);
        }
        const auto* backdrops =
            bar->Object().GetTransform().GetChild(1)->GetComponent<platform::GridLayoutGroup>();
        EXPECT_EQ(backdrops->CellSize(), cell) << "backdrops stay under their hearts";
        EXPECT_EQ(backdrops->Spacing().x, gap);
    }
    // The loop ended with 40 hearts, so health 8 fills 8 / 40 = 0.2. Index 7 is the eighth heart
    // and the last full one; index 8 is empty.
    state->SetupHealth(8);  // the fill works the same at any heart size
    world.RunFor(0.6f);
    EXPECT_FLOAT_EQ(bar->Fill(), 0.2f);
    EXPECT_NEAR(HeartFill(7), 1.f, 1e-4);
    EXPECT_FLOAT_EQ(HeartFill(8), 0.f);
}

}  // namespace
}  // namespace sg::test
