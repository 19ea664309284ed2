// The hearts row: one heart per point of maximum health, filled by the hero's health.
#include "HeroFixture.h"

#include "game_scene/HealthBar.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/UiImage.h"

namespace sg::test {
namespace {

class Hearts : public HeroFixture {
protected:
    HealthBar* bar = nullptr;
    platform::GridLayoutGroup* hearts = nullptr;
    void SetUp() override {
        HeroFixture::SetUp();
        auto& root = world.CreateObject("HealthBar");
        root.SetActive(false);
        auto& heartsObject = world.CreateObject("Hearts", &root);
        hearts = &heartsObject.AddComponent<platform::GridLayoutGroup>();
        heartsObject.AddComponent<platform::UiImage>();
        auto& backdrops = world.CreateObject("Backdrops", &root).AddComponent<platform::GridLayoutGroup>();
        bar = &root.AddComponent<HealthBar>();
        auto heart = [](platform::SceneObject& r) { r.AddComponent<platform::UiImage>(); };
        bar->SetTemplates({"Heart", heart}, {"HeartFade", heart});
        bar->SetGrids(hearts, &backdrops);
        root.SetActive(true);
    }
    float HeartFill(int i) {
        return hearts->Object().GetTransform().GetChild(i)->GetComponent<platform::UiImage>()->FillAmount();
    }
};

TEST_F(Hearts, TruncatedMaximumGivesTheHeartsAndHealthTheirFill) {
    auto c = Content();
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

}  // namespace
}  // namespace sg::test
