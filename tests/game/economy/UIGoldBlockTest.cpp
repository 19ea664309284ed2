// The menus' gold counter: counts up on activation and on every change of gold, in real time,
// and stops following gold while inactive.
#include "EconomyFixture.h"

#include "platform/ui/Text.h"
#include "services/ui/UIGoldBlock.h"

namespace sg::test {
namespace {

TEST_F(EconomyTest, GoldCounterCountsUpToTheWholeGoldAndFollowsEveryChange) {
    auto& storage = MakeStorage(120.9f);
    auto& object = world.CreateObject("GoldBlock");
    object.SetActive(false);
    auto& text = world.CreateObject("Value", &object).AddComponent<platform::Text>();
    auto& block = object.AddComponent<UIGoldBlock>();
    block.Construct(&storage);
    block.SetGoldValueText(&text);

    world.SetTimeScale(0);  // a frozen game does not hold the menu's counter
    object.SetActive(true);
    EXPECT_EQ(text.GetText(), "0");
    Frames(15);
    const int halfway = std::stoi(text.GetText());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 120);
    Frames(20);
    EXPECT_EQ(text.GetText(), "120");

    storage.ChangeResourceAmount(ResourceType::Gold, -100, false);
    EXPECT_EQ(text.GetText(), "0") << "every change counts up afresh";
    Frames(40);
    EXPECT_EQ(text.GetText(), "20");

    object.SetActive(false);
    storage.ChangeResourceAmount(ResourceType::Gold, 5, false);
    Frames(40);
    EXPECT_EQ(text.GetText(), "20") << "an inactive counter does not follow";
    object.SetActive(true);
    Frames(40);
    EXPECT_EQ(text.GetText(), "25") << "and catches up when shown again";
    EXPECT_EQ(storage.GoldAmountChanged().Count(), 2u) << "subscribed once: empty handler + block";
}

}  // namespace
}  // namespace sg::test
