// The skill-tree and inventory screens as the program builds them: the tree beside the current
// hero's card, a talent's panel that the back key closes before it leaves the screen, and the
// inventory's slots filled by dragging a held item's card.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "authoring/ProjectServices.h"
#include "authoring/SceneTestWorld.h"
#include "data/GameContentService.h"
#include "data/HeroAsset.h"
#include "items/CardImageDragHandler.h"
#include "items/InventorySlot.h"
#include "items/InventorySlots.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "services/SaveService.h"
#include "services/SceneType.h"
#include "services/ui/BranchSkillInformation.h"
#include "services/ui/EducationType.h"
#include "services/ui/HeroesContentBlock.h"
#include "services/ui/ItemCard.h"
#include "services/ui/SkillTreeViewer.h"
#include "services/ui/TreeBranchSkill.h"

namespace sg::authoring::test {
namespace {

// Runs the built program on the skill-tree and inventory scenes and drives it with pushed keys,
// buttons and pointer events. Open brings the program up for a player past the tutorial and lets
// the loaded scene run before a test looks at it. Each test then finds its components in the world
// by type. Where input is pushed, frames are stepped before the result is read, and the result is
// taken from the panel, the current scene or the save service's inventory records.
class ScreensTest : public SceneTestWorld {
protected:
    /// Starts on `scene` for a player who has been through the tutorials.
    void Open(const char* scene, SceneType type) {
        options.scene = scene;
        Start();
        // Written before LoadScene, so the screen comes up with the preference already in place.
        game->Preferences().SetInt(EDUCATION_ACTIVED_PREFS, 1);
        game->GetWorld().LoadScene(static_cast<int>(type));
        Frames(90);
    }
};

TEST_F(ScreensTest, TheSkillTreeScreenShowsTheCurrentHerosTree) {
    Open("skilltree", SceneType::SkillTree);
    auto* heroes = game->GetWorld().FindComponent<HeroesContentBlock>();
    ASSERT_NE(heroes, nullptr);
    EXPECT_TRUE(heroes->SkillTreeMode());
    // The viewer has to come back from this very call: no frames run between here and the null
    // check.
    SkillTreeViewer* tree = heroes->OpenSkillTree();
    ASSERT_NE(tree, nullptr) << "opened at once";
    ASSERT_NE(tree->CurrentHeroAsset(), nullptr);
    EXPECT_EQ(tree->CurrentHeroAsset()->TypeName(), "Ashmo");
    // Three branches match the fixture tests, where Ashmo's 30 levels give one branch per ten.
    EXPECT_EQ(tree->TalentBranches().size(), 3u);
    EXPECT_TRUE(tree->IsFillFinished());
}

TEST_F(ScreensTest, BackClosesATalentsPanelFirstAndLeavesTheScreenOnTheSecondPress) {
    Open("skilltree", SceneType::SkillTree);
    SkillTreeViewer* tree = game->GetWorld().FindComponent<HeroesContentBlock>()->OpenSkillTree();
    ASSERT_NE(tree, nullptr);
    TreeBranchSkill& talent = *tree->AllBranchSkills().at(0).Get();
    BranchSkillInformation* panel = talent.SkillInformation();
    ASSERT_NE(panel, nullptr);
    auto& input = game->Input();
    struct Back {
        const char* name;
        std::function<void()> press;
    };
    // Each round pairs a name for the failure trace with a way of pressing back. The gamepad press
    // spans one frame between down and up, so that a frame runs with the button held.
    for (const Back& back : {Back{"Escape", [&] { input.PressKey(platform::Key::Escape); }},
                             Back{"gamepad B", [&] {
                                      input.PushButton(platform::GamepadButton::B, true);
                                      Frames(1);
                                      input.PushButton(platform::GamepadButton::B, false);
                                  }}}) {
        SCOPED_TRACE(back.name);
        // The panel is opened again in each round, because the round before has closed it.
        talent.OnSkillButtonClicked();
        Frames(2);
        ASSERT_TRUE(panel->IsShown());
        back.press();
        Frames(2);
        EXPECT_FALSE(panel->IsShown()) << "the first press closes the panel";
        EXPECT_EQ(game->GetWorld().CurrentScene(), static_cast<int>(SceneType::SkillTree))
            << "and stays on the screen";
    }
    // The loop leaves the panel closed, so this is the same Escape press with nothing left to
    // close, and the scene itself changes.
    input.PressKey(platform::Key::Escape);
    Frames(3);
    EXPECT_EQ(game->GetWorld().CurrentScene(), static_cast<int>(SceneType::MainMenu))
        << "with no panel up the back key leaves";
}

TEST_F(ScreensTest, ACardHeldInTheInventoryLiftsAndFillsTheSlotItIsDroppedOn) {
    Open("inventory", SceneType::Inventory);
    auto* row = game->GetWorld().FindComponent<InventorySlots>();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->Slots().size(), 3u);
    EXPECT_FALSE(row->IsGameSlots());
    ItemCard* card = nullptr;
    // There is no break, so when several cards are draggable the last one found is used.
    for (auto* c : game->GetWorld().FindComponents<ItemCard>())
        if (auto* drag = c->Object().GetComponent<CardImageDragHandler>();
            drag && drag->IsDraggable())
            card = c;
    ASSERT_NE(card, nullptr) << "the row's cards can be lifted";
    const auto middle = [](const platform::SceneObject& o) {
        return o.GetComponent<platform::RectTransform>()->ScreenRect().Center();
    };
    // Both ends are read before the press, so the path stays fixed even if the card moves once it
    // is held.
    const platform::Vec2 from = middle(card->Object());
    const platform::Vec2 to = middle(row->Slots()[2]->Object());
    auto& input = game->Input();
    input.PushPointer({0, from, platform::PointerPhase::Down});
    // 190 frames pass with the pointer still, ten more than 60 * 3, so the hold is over before the
    // first move.
    Frames(60 * 3 + 10);
    // The drag goes in sixths: i = 3 is halfway, and i = 6 lands exactly on the slot's centre.
    // Each move gets a frame of its own.
    for (int i = 1; i <= 6; ++i) {
        input.PushPointer(
            {0, platform::Vec2::Lerp(from, to, i / 6.f), platform::PointerPhase::Move});
        Frames(1);
    }
    input.PushPointer({0, to, platform::PointerPhase::Up});
    Frames(2);
    // This copies the records after the drop. Index 2 is the same slot whose centre was the target
    // above.
    const auto records = *game->Project().SaveService().LocalInventoryData().InventorySaveDatas;
    EXPECT_EQ(records[2].inventoryElement, std::string(card->CurrentItemAsset()->TypeName()));
}

}  // namespace
}  // namespace sg::authoring::test
