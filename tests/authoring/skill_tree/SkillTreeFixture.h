// The whole program on the real content with a hero's tree opened on a canvas of its own, as the
// skill-tree screen opens it: the real layout, templates, save, gold and factory.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "authoring/ProjectServices.h"
#include "authoring/SceneTestWorld.h"
#include "authoring/SkillTreeTemplates.h"
#include "data/GameContentService.h"
#include "data/HeroAsset.h"
#include "data/ResourceStorageService.h"
#include "data/ResourceType.h"
#include "game/LogJournal.h"
#include "platform/di/Container.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "services/SaveService.h"
#include "services/ui/BranchSkillInformation.h"
#include "services/ui/ISkillTreeFactory.h"
#include "services/ui/SkillTreeViewer.h"
#include "services/ui/TreeBranch.h"
#include "services/ui/TreeBranchSkill.h"

namespace sg::authoring::test {

// Starts the whole program for Ashmo and offers helpers that set level and gold, open a tree and
// reach into it. The first Open builds a container under the project's own, installs the tree
// factory in it and makes the canvas; later calls reuse all three. Open returns only after the
// fill has finished or its frame limit has run out, so tests read a settled tree.
class SkillTreeFixture : public SceneTestWorld {
protected:
    void SetUp() override {
        options.hero = "Ashmo";
        Start();
        Frames(2);
    }
    void TearDown() override {
        // The container was built on the game's world and the project's container, so it goes
        // before the base class takes the program down.
        container.reset();
        SceneTestWorld::TearDown();
    }

    HeroAsset& Hero(const char* name = "Ashmo") {
        auto hero = game->Project().ContentService()->GetAssetHeroByTypeName(name);
        EXPECT_NE(hero, nullptr);
        return *hero;
    }
    ResourceStorageService& Gold() { return *game->Project().ResourceStorage(); }
    float GoldAmount() { return Gold().GetResourceAmount(ResourceType::Gold); }
    void SetGold(float amount) {
        // The service takes a change, not a total: with 1200 held and 1000 wanted, -200 is passed.
        // The cast drops any fraction of the difference.
        Gold().ChangeResourceAmount(ResourceType::Gold,
                                    static_cast<std::int32_t>(amount - GoldAmount()), false);
    }
    void SetLevel(HeroAsset& hero, std::int32_t level, float experience = 0) {
        hero.SetLevel(level);
        hero.SetExperience(experience);
    }

    /// Opens the hero's tree and runs until its fill cascade has stopped.
    SkillTreeViewer& Open(HeroAsset& hero, platform::SceneObject* parent = nullptr) {
        auto& world = game->GetWorld();
        // Only the first call gets in here, so a second tree shares the factory and canvas of the
        // first.
        if (!container) {
            container =
                std::make_unique<platform::di::Container>(world, &game->Project().Container());
            SkillTreeTemplateSettings settings;
            settings.catalog = &game->Project().Templates();
            settings.localization = container->Resolve<platform::LocalizationPackage>();
            // Has to come before the factory is resolved below, since this is what puts it in the
            // container.
            InstallSkillTreeFactory(*container, game->ContentDirectory(), settings);
            canvas = &world.CreateObject("TreeCanvas");
            canvas->AddComponent<platform::Canvas>().SetSortOrder(40);
        }
        auto* factory = container->Resolve<ISkillTreeFactory>();
        EXPECT_NE(factory, nullptr);
        SkillTreeViewer* viewer =
            factory->CreateSkillTreeViewer(SkillTreeType::Default, parent ? parent : canvas);
        EXPECT_NE(viewer, nullptr);
        viewer->Show(hero);
        // The limit of 300 frames keeps a fill that never ends from hanging the test; the check
        // after the loop turns that case into a failure.
        for (int i = 0; i < 300 && !viewer->IsFillFinished(); ++i) Frames(1);
        EXPECT_TRUE(viewer->IsFillFinished());
        return *viewer;
    }

    static TreeBranch& Branch(SkillTreeViewer& viewer, std::size_t i) {
        return *viewer.TalentBranches().at(i).Get();
    }
    // The index runs across the whole tree: with three talents per branch, 3 is the first talent
    // of branch 1.
    static TreeBranchSkill& Skill(SkillTreeViewer& viewer, std::size_t i) {
        return *viewer.AllBranchSkills().at(i).Get();
    }
    /// Confirms the shown panel the way a keyboard player does: Enter on the selected control.
    bool Submit() {
        // False when the world has no event system or when the submit itself reports failure.
        auto* events = game->GetWorld().FindSystem<platform::EventSystem>();
        return events && events->Submit();
    }

    std::unique_ptr<platform::di::Container> container;
    // Not owned here, and null until the first Open, so a test that needs it as a parent opens a
    // tree first.
    platform::SceneObject* canvas = nullptr;
};

}  // namespace sg::authoring::test
