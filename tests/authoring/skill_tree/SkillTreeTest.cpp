// The hero's skill tree on the real layout: how far it fills, buying one talent per branch, and
// what its record keeps.
#include <gtest/gtest.h>

#include <string>

#include "authoring/skill_tree/SkillTreeFixture.h"
#include "platform/log/PlatformLog.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/TreeSkillData.h"

namespace sg::authoring::test {
namespace {

// Checks the number format, then opens trees on the real layout and compares what they show with
// the hero's level, experience and gold. Purchases go through the same path as a player's: a click
// on the talent shows its panel, and Submit confirms the selected control. The hero's record is
// then read back to see what was saved, and a tree opened later must restore from it.
TEST(SkillTreeFormatTest, ThousandsAreGroupedWithASpace) {
    EXPECT_EQ(TreeBranch::FormatThousands(0), "0");
    EXPECT_EQ(TreeBranch::FormatThousands(999), "999");
    // Groups of three are counted from the right, so the first group may be shorter: 1234567
    // splits into 1, 234 and 567. Below 1000 there is no space at all.
    EXPECT_EQ(TreeBranch::FormatThousands(1000), "1 000");
    EXPECT_EQ(TreeBranch::FormatThousands(12500), "12 500");
    EXPECT_EQ(TreeBranch::FormatThousands(1234567), "1 234 567");
}

using SkillTreeTest = SkillTreeFixture;

TEST_F(SkillTreeTest, FillsOneBranchPerTenLevels) {
    struct Case {
        std::int32_t level;
        float experience;
        std::vector<float> fills;    // fill amount of each branch
        std::int32_t arrowBranch;    // the one lit arrow, or -1
        std::int32_t expLineBranch;  // the branch whose experience line shows, or -1
    };
    // Branch b fills by (level - 10 * b) / 10, held between 0 and 1: at level 25, branch 2 has 5 /
    // 10 = 0.5. The arrow lights on the last full branch, and the experience line shows on the
    // first one that is not full. Level 9 therefore has no arrow, and level 30 no line.
    const Case cases[] = {
        {9, 0, {0.9f, 0, 0}, -1, 0},
        {10, 0, {1, 0, 0}, 0, 1},
        {25, 12, {1, 1, 0.5f}, 1, 2},
        {30, 0, {1, 1, 1}, 2, -1},
    };
    HeroAsset& hero = Hero();
    ASSERT_EQ(hero.StatsValues().maxLevel, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetLevel(hero, c.level, c.experience);
        SkillTreeViewer& viewer = Open(hero);
        ASSERT_EQ(viewer.TalentBranches().size(), 3u) << "one branch per ten of the 30 levels";
        ASSERT_EQ(viewer.AllBranchSkills().size(), 9u);
        for (std::size_t b = 0; b < 3; ++b) {
            TreeBranch& branch = Branch(viewer, b);
            SCOPED_TRACE("branch " + std::to_string(b));
            EXPECT_EQ(branch.BranchIndex(), static_cast<std::int32_t>(b));
            EXPECT_NEAR(branch.FillImage()->FillAmount(), c.fills[b], 1e-4f);
            // Full means the whole ten levels: 0.9 at level 9 does not count.
            EXPECT_EQ(branch.IsFilled(), c.fills[b] >= 1);
            EXPECT_EQ(branch.IsArrowOn(), static_cast<std::int32_t>(b) == c.arrowBranch);
            EXPECT_EQ(branch.FillExpText()->Object().ActiveSelf(),
                      static_cast<std::int32_t>(b) == c.expLineBranch);
            // Nothing has been learned yet, so availability depends on the branch being full and
            // on nothing else.
            for (const auto& skill : branch.TalentBranchSkills())
                EXPECT_EQ(skill.Get()->IsAvailable(), branch.IsFilled());
        }
        if (c.expLineBranch >= 0) {
            // Counts branches from one, so n * 10 is the level that fills the branch: for branch 2
            // that is level 30.
            const auto n = static_cast<std::int32_t>(c.expLineBranch + 1);
            // The hero's experience counts within the current level, so the total for the levels
            // before it is added. At level 25 with 12 experience, the left side is the amount for
            // level 24 plus 12, and the right side is the amount for level 30.
            const std::string expected =
                TreeBranch::FormatThousands(static_cast<std::uint64_t>(c.experience) +
                                            HeroAsset::GetGeneralExpAmountForLevel(c.level - 1)) +
                " / " +
                TreeBranch::FormatThousands(HeroAsset::GetGeneralExpAmountForLevel(n * 10)) +
                " EXP";
            EXPECT_EQ(Branch(viewer, c.expLineBranch).FillExpText()->GetText(), expected);
        }
        // The tree is removed and a frame is run, so the next case does not open beside it.
        viewer.DestroyObject();
        Frames(1);
    }
}

TEST_F(SkillTreeTest, SkillIndexesRunAcrossTheWholeTreeAndLabelsShowTheBand) {
    HeroAsset& hero = Hero("Mushriple");
    SetLevel(hero, 12);
    SkillTreeViewer& viewer = Open(hero);
    // 45 levels make four full tens and a half, and the rest gets a branch of its own.
    ASSERT_EQ(viewer.TalentBranches().size(), 4u) << "max level 45: four branches";
    for (std::size_t i = 0; i < viewer.AllBranchSkills().size(); ++i)
        EXPECT_EQ(Skill(viewer, i).GetIndex(), static_cast<std::int32_t>(i));
    EXPECT_EQ(Branch(viewer, 0).Position(), TreeBranch::TalentBranchPosition::Begin);
    EXPECT_EQ(Branch(viewer, 1).Position(), TreeBranch::TalentBranchPosition::Center);
    EXPECT_EQ(Branch(viewer, 3).Position(), TreeBranch::TalentBranchPosition::End);
    // The panel of the first talent reads "<title>", "Passive: <description>" and its price.
    BranchSkillInformation* information = Skill(viewer, 0).SkillInformation();
    ASSERT_NE(information, nullptr);
    EXPECT_EQ(information->SkillTitleText()->GetText(), "Thick Cap");
    EXPECT_EQ(information->SkillDescriptionText()->GetText(),
              "Passive: one more heart for every run.");
    EXPECT_EQ(information->SkillPriceText()->GetText(), "300");
}

TEST_F(SkillTreeTest, BuyingTakesThePriceAndLocksTheRestOfTheBranch) {
    sg::test::LogJournal journal;
    // Attached before the tree opens, so the save line written by the purchase lands in the
    // journal.
    platform::ScopedLogSink sink(journal);
    HeroAsset& hero = Hero();
    // Level 12 fills branch 0 alone, which makes talents 0 to 2 the ones that can be bought.
    SetLevel(hero, 12);
    SetGold(1000);
    SkillTreeViewer& viewer = Open(hero);
    TreeBranchSkill& rage = Skill(viewer, 2);
    const std::int32_t price = rage.Price();

    rage.OnSkillButtonClicked();
    BranchSkillInformation& panel = *rage.SkillInformation();
    ASSERT_TRUE(panel.IsShown());
    ASSERT_TRUE(panel.IsButtonActive());
    ASSERT_TRUE(Submit()) << "the shown panel's learn button holds the selection";

    EXPECT_FLOAT_EQ(GoldAmount(), 1000.f - static_cast<float>(price));
    EXPECT_TRUE(rage.IsUsed());
    EXPECT_FALSE(panel.IsShown());
    EXPECT_TRUE(Branch(viewer, 0).IsLearned());
    // These are the other two talents of branch 0; one purchase closes the branch to them.
    for (std::size_t i : {0u, 1u}) EXPECT_FALSE(Skill(viewer, i).IsAvailable()) << i;
    EXPECT_TRUE(journal.Has(SkillTreeViewer::SAVED_LOG_LINE));

    // The hero's stored record is the rebuilt one: branch 0 learned through skill 2.
    const auto stored = hero.TreeSkillData();
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->treeSkillBranchDatas.size(), 3u);
    EXPECT_TRUE(stored->treeSkillBranchDatas[0].branchLearned);
    EXPECT_TRUE(stored->treeSkillBranchDatas[0].branchSkills[2].isBranchSkillUsed);
    EXPECT_FALSE(stored->treeSkillBranchDatas[0].branchSkills[0].isBranchSkillUsed);
    EXPECT_FALSE(stored->treeSkillBranchDatas[1].branchLearned);

    // A second talent of the same branch can no longer be bought.
    TreeBranchSkill& other = Skill(viewer, 0);
    other.OnSkillButtonClicked();
    EXPECT_FALSE(other.SkillInformation()->IsButtonActive());
    // The result is ignored on purpose: whatever the submit reports, the talent must stay unused
    // and the gold unchanged.
    Submit();
    EXPECT_FALSE(other.IsUsed());
    EXPECT_FLOAT_EQ(GoldAmount(), 1000.f - static_cast<float>(price));

    // A new opening restores it from the save without saving again.
    const int saves = journal.Count(SkillTreeViewer::SAVED_LOG_LINE);
    SkillTreeViewer& again = Open(hero);
    EXPECT_TRUE(Skill(again, 2).IsUsed());
    EXPECT_TRUE(Branch(again, 0).IsLearned());
    EXPECT_FALSE(Skill(again, 0).IsAvailable());
    EXPECT_EQ(journal.Count(SkillTreeViewer::SAVED_LOG_LINE), saves);
}

TEST_F(SkillTreeTest, WithoutTheGoldOrTheLevelNothingIsBought) {
    struct Case {
        const char* what;
        std::int32_t level;
        float gold;
    };
    // Each case breaks one condition and meets the other: level 15 fills branch 0 but the gold is
    // short, while level 9 leaves it at 0.9 with plenty of gold.
    const Case cases[] = {{"too little gold", 15, 100}, {"branch not full", 9, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroAsset& hero = Hero();
        SetLevel(hero, c.level);
        SetGold(c.gold);
        SkillTreeViewer& viewer = Open(hero);
        TreeBranchSkill& skill = Skill(viewer, 0);
        skill.OnSkillButtonClicked();
        // The panel still opens for a talent that cannot be bought; only its button is off.
        ASSERT_TRUE(skill.SkillInformation()->IsShown());
        EXPECT_FALSE(skill.SkillInformation()->IsButtonActive());
        Submit();
        EXPECT_FALSE(skill.IsUsed());
        EXPECT_FLOAT_EQ(GoldAmount(), c.gold);
        EXPECT_FALSE(Branch(viewer, 0).IsLearned());
        viewer.DestroyObject();
        Frames(1);
    }
}

TEST_F(SkillTreeTest, AStoredSkillTheLayoutNoLongerHasIsDroppedAtTheNextSave) {
    HeroAsset& hero = Hero();
    // Level 20 fills branches 0 and 1, so talent 3, the first of branch 1, can be bought below.
    SetLevel(hero, 20);
    SetGold(5000);
    auto stored = std::make_shared<TreeSkillData>();
    // Branch 0 with talent 1 exists in the layout. Branch 7 with talent 99 does not, as this
    // hero's tree has three branches and nine talents.
    stored->treeSkillBranchDatas = {{0, true, {{1, true}}}, {7, true, {{99, true}}}};
    // Stored before the tree opens, because the opening is what restores used talents from the
    // record.
    hero.UpdateSkillTreeData(stored);

    SkillTreeViewer& viewer = Open(hero);
    EXPECT_TRUE(Skill(viewer, 1).IsUsed()) << "restored by its tree-wide index";
    // Buying something else forces a save, and that save rebuilds the record from the tree.
    Skill(viewer, 3).OnSkillButtonClicked();
    ASSERT_TRUE(Submit());

    const auto saved = hero.TreeSkillData();
    ASSERT_EQ(saved->treeSkillBranchDatas.size(), 3u);
    // Valid indexes run from 0 to 8, so this fails if talent 99 was carried over under any branch.
    for (const auto& branch : saved->treeSkillBranchDatas)
        for (const auto& skill : branch.branchSkills) EXPECT_LT(skill.branchSkillIndex, 9);
    // The restored talent has to survive the rewrite along with the new one.
    EXPECT_TRUE(saved->treeSkillBranchDatas[0].branchSkills[1].isBranchSkillUsed);
    EXPECT_TRUE(saved->treeSkillBranchDatas[1].branchSkills[0].isBranchSkillUsed);
}

TEST_F(SkillTreeTest, TheRowFollowsTheKeyboardSelection) {
    HeroAsset& hero = Hero("Mushriple");
    SetLevel(hero, 12);
    Open(hero);  // makes the canvas
    auto& holder = game->GetWorld().CreateObject("NarrowHolder", canvas);
    auto& rect = holder.AddComponent<platform::RectTransform>();
    // Made narrower than the row on purpose, so that part of it starts out of view.
    rect.SetSizeDelta({800, 600});
    SkillTreeViewer& viewer = Open(hero, &holder);
    auto* events = game->GetWorld().FindSystem<platform::EventSystem>();
    // Compares left and right edges only, with half a unit of slack for rounding. Both rectangles
    // are read anew on each call, so a row that has moved is seen at its current place.
    const auto inView = [&](std::size_t skill) {
        const platform::Rect view = rect.ScreenRect();
        const platform::Rect shown =
            Skill(viewer, skill).Object().GetComponent<platform::RectTransform>()->ScreenRect();
        return shown.x >= view.x - 0.5f && shown.x + shown.w <= view.x + view.w + 0.5f;
    };
    ASSERT_TRUE(inView(0));
    ASSERT_FALSE(inView(11)) << "four branches are wider than 800";
    // Only the selection changes here; the row has to move by itself within the frames that
    // follow.
    events->SetSelected(&Skill(viewer, 11).Object());
    Frames(3);
    EXPECT_TRUE(inView(11));
    events->SetSelected(&Skill(viewer, 0).Object());
    Frames(3);
    EXPECT_TRUE(inView(0));
}

TEST_F(SkillTreeTest, OnlyTheDefaultTreeIsMade) {
    HeroAsset& hero = Hero();
    // Needed first: it creates the container with the factory, and the canvas used below.
    Open(hero);
    auto* factory = container->Resolve<ISkillTreeFactory>();
    EXPECT_EQ(factory->CreateSkillTreeViewer(static_cast<SkillTreeType>(3), canvas), nullptr);
}

}  // namespace
}  // namespace sg::authoring::test
