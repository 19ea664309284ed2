// From a new player to a run shaped by his choices: a hero levelled to two full branches learns
// a passive and an active talent through its tree, a potion is dragged into a slot, the program
// is started again on the same data, and the next run carries all three.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Platform.h"
#include "app/TempDir.h"
#include "authoring/InventoryScreen.h"
#include "authoring/ProjectServices.h"
#include "authoring/SkillTreeTemplates.h"
#include "data/GameContentService.h"
#include "data/HeroAsset.h"
#include "data/ItemAsset.h"
#include "data/ResourceStorageService.h"
#include "data/ResourceType.h"
#include "items/CardImageDragHandler.h"
#include "items/CardSettings.h"
#include "items/InventorySlot.h"
#include "items/InventorySlots.h"
#include "platform/di/Container.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackends.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "services/SaveService.h"
#include "services/ui/EducationType.h"
#include "services/ui/ISkillTreeFactory.h"
#include "services/ui/ItemCard.h"
#include "services/ui/ShopCanvas.h"
#include "services/ui/SkillTreeViewer.h"
#include "services/ui/TreeBranchSkill.h"
#include "units/abilities/Ability.h"
#include "units/abilities/AbilityActivator.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/HeroState.h"

namespace sg::authoring::test {
namespace {

// Plays two program runs on one data directory to show that choices made in the first reach the
// second. The first run levels a hero, buys two talents and drags a potion into a slot, then is
// destroyed; the second reads the hero, its effects, the talent's button and the slots. Program
// wraps one run and moves time on by this fixed step, so input and waits are counted in steps.
constexpr float kStep = 1.f / 60.f;

class Program {
public:
    explicit Program(const std::filesystem::path& data) {
        app::Options options;
        options.headless = true;
        options.scene = "game";
        options.seed = 21;
        // The seed goes with its flag, so both runs start from the same given seed.
        options.seedGiven = true;
        options.dataDir = data.string();
        device = platform::CreateNullRenderDevice(1920, 1080);
        app::PlatformDevices devices;
        // A plain pointer: Program keeps ownership of the device, which therefore has to outlive
        // the game.
        devices.render = device.get();
        std::string error;
        game = app::Platform::Create(options, std::move(devices), error);
        EXPECT_TRUE(game) << error;
        // This player has been through the first run's tutorial.
        game->Preferences().SetInt(EDUCATION_ACTIVED_PREFS, 1);
        game->Start();
        Wait(0.3f);
    }
    ~Program() {
        // The container refers to the game's world and parent container, so it goes first. The
        // device, a member, is freed after this body has run.
        container.reset();
        game.reset();
    }
    platform::World& World() { return game->GetWorld(); }
    void Wait(float seconds) {
        // Runs whole steps until the time is reached, so 0.1 seconds is about six steps.
        for (float t = 0; t < seconds; t += kStep) World().Step(kStep);
    }
    void Pointer(platform::Vec2 at, platform::PointerPhase phase) {
        // An event and one step go together, so a press and a release made through here fall in
        // different steps.
        game->Input().PushPointer({0, at, phase});
        World().Step(kStep);
    }
    platform::di::Container& Screens() {
        if (!container)
            container =
                std::make_unique<platform::di::Container>(World(), &game->Project().Container());
        return *container;
    }

    std::unique_ptr<platform::IRenderDevice> device;
    std::unique_ptr<app::Platform> game;
    std::unique_ptr<platform::di::Container> container;
};

platform::Vec2 Middle(const platform::SceneObject& object) {
    return object.GetComponent<platform::RectTransform>()->ScreenRect().Center();
}

TEST(TalentsAndSlotsEndToEndTest, ChoicesMadeBetweenRunsShapeTheNextRunAfterARestart) {
    // Declared outside the inner scope, so the directory outlives the first program and is still
    // there for the second.
    app::test::TempDir data;
    {
        Program first(data.Path());
        auto& project = first.game->Project();
        auto hero = project.ContentService()->GetAssetHeroByTypeName("Ashmo");
        ASSERT_NE(hero, nullptr);
        // Levelled by experience, as kills give it, to the end of the second branch.
        while (hero->Level() < 20) hero->AddExperience(50);
        project.ResourceStorage()->ChangeResourceAmount(ResourceType::Gold, 2000, false);
        // Read after the 2000 are added, so the later difference is the price of the two talents
        // alone.
        const float gold = project.ResourceStorage()->GetResourceAmount(ResourceType::Gold);

        // The tree: Thick Cap (passive, branch 1) and Magic Shield (active, branch 2).
        auto& container = first.Screens();
        SkillTreeTemplateSettings settings;
        settings.catalog = &project.Templates();
        settings.localization = container.Resolve<platform::LocalizationPackage>();
        InstallSkillTreeFactory(container, first.game->ContentDirectory(), settings);
        auto& canvas = first.World().CreateObject("ScreenCanvas");
        canvas.AddComponent<platform::Canvas>().SetSortOrder(40);
        canvas.AddComponent<ShopCanvas>();
        SkillTreeViewer* tree = container.Resolve<ISkillTreeFactory>()->CreateSkillTreeViewer(
            SkillTreeType::Default, &canvas);
        ASSERT_NE(tree, nullptr);
        tree->Show(*hero);
        // A fixed wait gives the fill time to reach both branches before their talents are
        // clicked.
        first.Wait(1.5f);
        auto* events = first.World().FindSystem<platform::EventSystem>();
        std::int32_t spent = 0;
        // With three talents per branch, 5 is the last one of the second branch. One talent per
        // branch can be learned, so the two purchases do not lock each other out.
        for (std::size_t index : {0u, 5u}) {
            TreeBranchSkill* skill = tree->AllBranchSkills().at(index).Get();
            skill->OnSkillButtonClicked();
            ASSERT_TRUE(events->Submit());
            ASSERT_TRUE(skill->IsUsed());
            spent += skill->Price();
        }
        EXPECT_FLOAT_EQ(project.ResourceStorage()->GetResourceAmount(ResourceType::Gold),
                        gold - static_cast<float>(spent));
        tree->DestroyObject();
        first.Wait(0.1f);

        // The inventory: a potion card held until it lifts, then dropped on the second slot.
        std::shared_ptr<ItemAsset> potion;
        for (const auto& item : project.ContentService()->ItemAssets())
            if (item->TypeName() == "GreaterHealingPotion") potion = item;
        ASSERT_NE(potion, nullptr);
        auto& card = first.World().CreateObject("ItemCard - GreaterHealingPotion", &canvas);
        auto& cardRect = card.AddComponent<platform::RectTransform>();
        cardRect.SetSizeDelta({220, 220});
        cardRect.SetAnchoredPosition({-300, 250});
        auto& cardImage = card.AddComponent<platform::UiImage>();
        auto& view = card.AddComponent<CardSettings>();
        CardSettings::Parts parts;
        parts.mainImage = &cardImage;
        view.SetParts(parts);
        auto& itemCard = card.AddComponent<ItemCard>();
        AddCardDragParts(card, view, nullptr);
        // The card is put together by hand here, so dragging is switched on explicitly.
        card.GetComponent<CardImageDragHandler>()->SetDraggable(true);
        auto& slotsArea = first.World().CreateObject("SlotsArea", &canvas);
        auto& areaRect = slotsArea.AddComponent<platform::RectTransform>();
        // The anchors span the parent's full width and two fifths of its height, and the zero size
        // delta adds nothing to that.
        areaRect.SetAnchors({0, 0}, {1, 0.4f});
        areaRect.SetSizeDelta({0, 0});
        const InventorySlotRow row = BuildInventorySlotRow(slotsArea, nullptr, nullptr);
        // Runs once the card and the slots are both under the canvas, so a single pass reaches
        // them all, and before the card is given its item.
        container.InjectTree(canvas);
        first.Wait(0.1f);
        itemCard.UpdateCard(potion);
        first.Wait(0.1f);

        // Both centres are taken while the card is at rest, before the hold can lift it.
        const platform::Vec2 from = Middle(card);
        const platform::Vec2 to = Middle(row.slots->Slots().at(1)->Object());
        first.Pointer(from, platform::PointerPhase::Down);
        first.Wait(3.1f);
        // The last of the six moves ends on the slot's centre, so the release happens where the
        // pointer already is.
        for (int i = 1; i <= 6; ++i)
            first.Pointer(platform::Vec2::Lerp(from, to, i / 6.f), platform::PointerPhase::Move);
        first.Pointer(to, platform::PointerPhase::Up);
        const auto records = *project.SaveService().LocalInventoryData().InventorySaveDatas;
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[1].inventoryElement, "GreaterHealingPotion");
        // A slot left empty is stored as the text "null", not as an empty string.
        EXPECT_EQ(records[0].inventoryElement, "null");
        first.Wait(0.5f);
    }

    // The first program is gone by now, so all that follows can come only from the data directory
    // and the content.
    Program second(data.Path());
    second.Wait(0.5f);
    Hero* hero = Hero::Instance();
    ASSERT_NE(hero, nullptr);
    HeroState* state = hero->HeroState();
    // Ashmo's hearts at level 20, and the talent's one more.
    EXPECT_EQ(hero->HeroAsset()->Level(), 20);
    // The expected value is built from the hero's own stats, so the check holds for whatever they
    // are at this level and isolates the talent's one heart.
    EXPECT_FLOAT_EQ(state->Stats().maxHealth, hero->HeroAsset()->StatsValues().maxHealth + 1);
    // Just the passive talent is listed as an effect; the active one shows up as a button instead.
    ASSERT_EQ(state->UnderInfluenceEffects().size(), 1u);
    EXPECT_EQ(state->UnderInfluenceEffects()[0].Get()->Sprite(), "talents/ThickCap");

    platform::SceneObject* slot = second.World().FindObject("AdditionalAbility");
    ASSERT_NE(slot, nullptr);
    auto* button = slot->GetComponentInChildren<AbilityActivator>();
    ASSERT_NE(button, nullptr);
    Ability* talent = button->CurrentAbility();
    ASSERT_NE(talent, nullptr);
    EXPECT_EQ(talent->Object().Name(), "MagicShieldAbility");
    // Press and release both use the button's own centre, so the talent fires through pointer
    // input and not through a direct call.
    second.Pointer(Middle(button->Object()), platform::PointerPhase::Down);
    second.Pointer(Middle(button->Object()), platform::PointerPhase::Up);
    second.Wait(0.1f);
    EXPECT_TRUE(talent->IsActive()) << "the talent's own button fires it";

    const auto slots = second.World().FindComponent<InventorySlots>()->Slots();
    ASSERT_EQ(slots.size(), 3u);
    // During a run a slot without an item is hidden, so only the second one, filled before the
    // restart, is active.
    EXPECT_FALSE(slots[0]->Object().ActiveSelf());
    ASSERT_TRUE(slots[1]->Object().ActiveSelf());
    EXPECT_EQ(slots[1]->CurrentItemAsset()->TypeName(), "GreaterHealingPotion");
    EXPECT_FALSE(slots[2]->Object().ActiveSelf());
}

}  // namespace
}  // namespace sg::authoring::test
