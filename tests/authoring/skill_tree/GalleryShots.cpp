// The skill tree and inventory pictures of docs/gallery, drawn by the software renderer. Not a
// check: it runs only when SG_GALLERY_DIR names the folder to write to (scripts/gallery.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/sdl/SdlTextRasterizer.h"
#include "services/SaveService.h"
#include "services/SceneType.h"
#include "services/TreeSkillData.h"
#include "services/ui/EducationType.h"
#include "services/ui/HeroesContentBlock.h"
#include "services/ui/ISkillTreeFactory.h"
#include "services/ui/ItemCard.h"
#include "services/ui/ShopCanvas.h"
#include "services/ui/SkillTreeViewer.h"
#include "services/ui/TreeBranchSkill.h"
#include "units/abilities/AbilityActivator.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroCombat.h"

namespace sg::authoring::test {
namespace {

// Drives the real game in fixed steps and writes what it shows as PNG files. The fixture starts a
// headless platform on a software render device that it keeps for itself, because the pictures are
// read from that device. A test first puts the wanted state into the hero's asset or the save,
// then loads a scene, lets game time pass and saves a frame. That order matters: the state has to
// be in place before the scene that shows it is built. Time moves only through the stepping
// helper, so the pictures do not depend on how fast the machine is.
constexpr float kStep = 1.f / 60.f;

class GalleryShots : public ::testing::Test {
protected:
    // Leaving early through the skip still runs TearDown, which then resets pointers that are
    // still null.
    void SetUp() override {
        const char* dir = std::getenv("SG_GALLERY_DIR");
        if (!dir) GTEST_SKIP() << "set SG_GALLERY_DIR to draw the gallery pictures";
        out = dir;
        const char* size = std::getenv("SG_GALLERY_SIZE");
        // A partly matching size changes only what was read: "1920x1080" sets both numbers, "1920"
        // sets the width and leaves the height at 720. The device is created from these values
        // further down, so they must be settled first.
        if (size) std::sscanf(size, "%dx%d", &width, &height);
        language =
            std::getenv("SG_GALLERY_LANGUAGE") ? std::getenv("SG_GALLERY_LANGUAGE") : "English";
        app::Options options;
        options.headless = true;
        options.scene = "game";
        options.hero = "Ashmo";
        options.dataDir = data.Path().string();
        device = platform::CreateSoftwareRenderDevice(width, height);
        app::PlatformDevices devices;
        // The platform gets a plain pointer and the fixture stays the owner, since Save needs the
        // device too. The text rasterizer, by contrast, is handed over for good.
        devices.render = device.get();
        devices.text = platform::CreateSdlTextRasterizer();
        std::string error;
        game = app::Platform::Create(options, std::move(devices), error);
        ASSERT_TRUE(game) << error;
        // Stored before Start, so the run finds the value from its first step.
        game->Preferences().SetInt(EDUCATION_ACTIVED_PREFS, 1);
        game->Start();
        Wait(0.1f);
        // A plain pointer to an object held by the project's container: it is good only while the
        // game lives. The language is set here, before the tests load the scenes they picture.
        localization = game->Project().Container().Resolve<platform::LocalizationPackage>();
        localization->SetCurrentLanguage(language);
    }
    void TearDown() override {
        // The container was built on the game's world and has the project's container as its
        // parent, so it has to go before the game does.
        container.reset();
        game.reset();
    }
    // Runs whole steps until the time is covered, so a remainder is rounded up to one more step:
    // 1.5 s is about 90 steps, and Wait(kStep) is exactly one.
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += kStep) game->GetWorld().Step(kStep);
    }
    // A failed write marks the test as failed but returns only from this helper; the caller
    // carries on with its next line.
    void Save(const std::string& name) {
        const auto path = out / (name + ".png");
        ASSERT_TRUE(device->SavePng(path.string()));
        std::printf("%s\n", path.string().c_str());
    }
    // The same hero that the options pick for the run, so changes made here concern the hero on
    // the screen.
    HeroAsset& Ashmo() {
        return *game->Project().ContentService()->GetAssetHeroByTypeName("Ashmo");
    }

    /// A screen of its own over the run: the glade dimmed, a title, and an area for the content.
    platform::SceneObject& Screen(const std::string& titleName) {
        auto& world = game->GetWorld();
        if (!container) {
            container =
                std::make_unique<platform::di::Container>(world, &game->Project().Container());
            SkillTreeTemplateSettings settings;
            settings.catalog = &game->Project().Templates();
            settings.localization = localization;
            InstallSkillTreeFactory(*container, game->ContentDirectory(), settings);
        }
        auto& canvas = world.CreateObject("GalleryCanvas");
        canvas.AddComponent<platform::Canvas>().SetSortOrder(40);
        canvas.AddComponent<ShopCanvas>();
        auto& dim = world.CreateObject("Dim", &canvas);
        dim.AddComponent<platform::RectTransform>().Stretch();
        dim.AddComponent<platform::UiImage>().SetColor(platform::Color(0.12f, 0.08f, 0.1f, 0.86f));
        auto& title = world.CreateObject("Title", &canvas);
        auto& titleRect = title.AddComponent<platform::RectTransform>();
        titleRect.SetAnchors({0.5f, 1}, {0.5f, 1});
        titleRect.SetSizeDelta({1200, 110});
        titleRect.SetAnchoredPosition({0, -90});
        auto& text = title.AddComponent<platform::Text>();
        text.SetText(localization->GetText(titleName));
        text.SetFontSize(72);
        text.SetBold(true);
        text.SetColor(platform::Color::Hex(0xffd86a));
        text.SetAlignment(platform::TextAnchor::MiddleCenter);
        return canvas;
    }

    // Pictures the skill tree for a hero of the given level. Each pair in `learnt` is a branch and
    // a skill in it, and becomes a branch entry of its own with that one skill marked: {{0, 2}}
    // gives one entry, branch 0 with skill 2. An empty list replaces the hero's record with an
    // empty one.
    void TreeAt(std::int32_t level, std::vector<std::pair<int, int>> learnt, const char* name) {
        HeroAsset& hero = Ashmo();
        hero.SetLevel(level);
        // Below level 30 the experience is 40% of the maximum, read after the level is set; from
        // level 30 on it is zero.
        hero.SetExperience(level < 30 ? 0.4f * static_cast<float>(hero.MaxExpValue()) : 0);
        auto record = std::make_shared<TreeSkillData>();
        for (auto [branch, skill] : learnt)
            record->treeSkillBranchDatas.push_back({branch, true, {{skill, true}}});
        hero.UpdateSkillTreeData(record);
        game->Project().ResourceStorage()->ChangeResourceAmount(ResourceType::Gold, 1500, false);
        Wait(0.2f);
        game->GetWorld().LoadScene(static_cast<int>(SceneType::SkillTree));
        Wait(1.5f);
        Save(name);
    }

    std::filesystem::path out;
    int width = 1280, height = 720;
    std::string language;
    app::test::TempDir data;
    // Declared before the game, and so destroyed after it: the platform holds a plain pointer to
    // this device.
    std::unique_ptr<platform::IRenderDevice> device;
    std::unique_ptr<app::Platform> game;
    std::unique_ptr<platform::di::Container> container;
    platform::LocalizationPackage* localization = nullptr;
};

TEST_F(GalleryShots, TreeAtLevel9) {
    TreeAt(9, {}, "skill_tree_level9");
}
TEST_F(GalleryShots, TreeAtLevel25) {
    TreeAt(25, {{0, 2}}, "skill_tree_level25");
}
TEST_F(GalleryShots, TreeFull) {
    TreeAt(30, {{0, 0}, {1, 5}, {2, 6}}, "skill_tree_full");
}

TEST_F(GalleryShots, TalentInformation) {
    TreeAt(20, {}, "skill_tree_level20");
    // TreeAt always saves a picture of the plain tree, which is not wanted here, only the one
    // taken after the click.
    std::filesystem::remove(out / "skill_tree_level20.png");
    auto* heroes = game->GetWorld().FindComponent<HeroesContentBlock>();
    ASSERT_TRUE(heroes && heroes->OpenSkillTree());
    heroes->OpenSkillTree()->AllBranchSkills().at(5).Get()->OnSkillButtonClicked();
    Wait(0.1f);
    // The language is part of the name, so runs in different languages keep their pictures side by
    // side, as in skill_tree_talent_English.png.
    Save("skill_tree_talent_" + language);
}

TEST_F(GalleryShots, InventoryWithALiftedCard) {
    auto& save = game->Project().SaveService();
    (*save.LocalInventoryData().InventorySaveDatas)[0].inventoryElement = "Bomb";
    // Saved before the inventory scene is loaded. The first slot now holds an item, and the card
    // below is dragged towards the second.
    save.SaveData(save.LocalInventoryData());
    Wait(0.2f);
    game->GetWorld().LoadScene(static_cast<int>(SceneType::Inventory));
    Wait(1.5f);
    auto* row = game->GetWorld().FindComponent<InventorySlots>();
    ItemCard* card = nullptr;
    for (auto* c : game->GetWorld().FindComponents<ItemCard>())
        if (auto* drag = c->Object().GetComponent<CardImageDragHandler>();
            drag && drag->IsDraggable() && !card)
            card = c;
    // The loop above keeps the first draggable card it meets; without one, or without the row of
    // slots, there is nothing to drag.
    ASSERT_TRUE(row && card);
    const auto middle = [](platform::SceneObject& o) {
        return o.GetComponent<platform::RectTransform>()->ScreenRect().Center();
    };
    const platform::Vec2 from = middle(card->Object());
    const platform::Vec2 to = middle(row->Slots()[1]->Object());
    game->Input().PushPointer({0, from, platform::PointerPhase::Down});
    // The pointer stays down on the card's middle, unmoved, for a little over three seconds before
    // the first move.
    Wait(3.1f);
    // Four moves, one step each, to 20, 40, 60 and 80% of the way. The drag stops short of the
    // slot and no release is sent, so the picture catches the card in mid-air.
    for (int s = 1; s <= 4; ++s) {
        game->Input().PushPointer(
            {0, platform::Vec2::Lerp(from, to, 0.2f * s), platform::PointerPhase::Move});
        Wait(kStep);
    }
    Save("inventory_lifted_card");
}

TEST_F(GalleryShots, RunWithAnActiveTalent) {
    HeroAsset& hero = Ashmo();
    hero.SetLevel(20);
    auto record = std::make_shared<TreeSkillData>();
    // Two branches with one learnt skill each: skill 1 in branch 0 and skill 5 in branch 1.
    record->treeSkillBranchDatas = {{0, true, {{1, true}}}, {1, true, {{5, true}}}};
    hero.UpdateSkillTreeData(record);
    game->GetWorld().LoadScene(static_cast<int>(SceneType::Game));
    Wait(4.0f);
    // When the slot or its button is not found the press is left out, and the picture is still
    // taken.
    if (platform::SceneObject* slot = game->GetWorld().FindObject("AdditionalAbility"))
        if (auto* button = slot->GetComponentInChildren<AbilityActivator>())
            button->OnActiveAbilityButton(AbilityOrder::Additional);
    Wait(1.5f);
    Save("run_active_talent");
}

}  // namespace
}  // namespace sg::authoring::test
