// The autoplay bot between runs: a talent, and the inventory slots.
#include "app/AutoplayBetweenRuns.h"

#include <algorithm>

#include "data/HeroAsset.h"
#include "data/IGameContentService.h"
#include "data/ItemAsset.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"
#include "services/ISaveService.h"
#include "services/InventoryData.h"
#include "services/ui/SkillTreeFactory.h"
#include "services/ui/SkillTreeViewer.h"
#include "services/ui/TreeBranchSkill.h"

namespace sg::app {

namespace {
// Fixed step for the frames played here: 600 of them at 1/60 s cap the wait for the tree at 10
// seconds of game time.
constexpr float kStep = 1.0f / 60.0f;
constexpr int kLongestFillFrames = 600;
}  // namespace

bool BuyCheapestTalent(platform::World& world, HeroAsset& hero) {
    auto* factory = world.FindComponent<SkillTreeFactory>();
    auto* events = world.FindSystem<platform::EventSystem>();
    // Checked before the viewer is made, so a scene that lacks either one returns false with
    // nothing created.
    if (!factory || !events) return false;
    SkillTreeViewer* viewer = factory->CreateSkillTreeViewer(SkillTreeType::Default, nullptr);
    if (!viewer) return false;
    const platform::Ref<SkillTreeViewer> tree(viewer);
    viewer->Show(hero);
    // Stepping runs the scene, so the reference is tested again before each look at the viewer. If
    // the cap runs out first, the choice below is made from whatever state the tree has reached.
    for (int i = 0; i < kLongestFillFrames && tree && !tree->IsFillFinished(); ++i)
        world.Step(kStep);
    bool bought = false;
    if (tree) {
        TreeBranchSkill* cheapest = nullptr;
        for (const auto& ref : tree->AllBranchSkills()) {
            TreeBranchSkill* skill = ref.Get();
            // The strict comparison keeps the first of equal prices: 300, 200, 200 picks the
            // second skill.
            if (skill && skill->IsAvailable() && !skill->IsUsed() &&
                (!cheapest || skill->Price() < cheapest->Price()))
                cheapest = skill;
        }
        if (cheapest) {
            // The click has to come before Submit, which confirms it. The result is read back from
            // the skill, so a purchase that did not go through returns false.
            cheapest->OnSkillButtonClicked();
            events->Submit();
            bought = cheapest->IsUsed();
        }
        tree->DestroyObject();
    }
    world.Step(kStep);
    return bought;
}

// Works in two passes, because a free slot may only be filled once every kept name is known. With
// slots [null, A] and A and B held, the first pass keeps A in the second slot and the second pass
// puts B in the first; a single pass would put A in both.
std::vector<std::string> SetSlotsFromHoldings(ISaveService& save,
                                              const IGameContentService& content) {
    // Names are written through this pointer into the inventory record itself, which is then saved
    // and read back by SlotNames.
    std::vector<InventorySaveData>* records = save.LocalInventoryData().InventorySaveDatas.get();
    if (!records) return {};
    std::vector<std::string> held;
    for (const auto& item : content.ItemAssets())
        if (item && item->Amount() > 0) held.emplace_back(item->TypeName());
    // Slots keep an item still held (its first slot only); the others take the held items no
    // slot shows yet.
    std::vector<std::string> shown;
    std::vector<bool> kept(records->size(), false);
    for (std::size_t i = 0; i < records->size(); ++i) {
        const std::string& name = (*records)[i].inventoryElement;
        if (std::find(held.begin(), held.end(), name) != held.end() &&
            std::find(shown.begin(), shown.end(), name) == shown.end()) {
            kept[i] = true;
            shown.push_back(name);
        }
    }
    bool changed = false;
    for (std::size_t i = 0; i < records->size(); ++i) {
        if (kept[i]) continue;
        const auto next = std::find_if(held.begin(), held.end(), [&](const std::string& name) {
            return std::find(shown.begin(), shown.end(), name) == shown.end();
        });
        // Nothing is added to the held list, so once no unshown item is left, later slots cannot
        // get one either.
        if (next == held.end()) break;
        (*records)[i].inventoryElement = *next;
        shown.push_back(*next);
        changed = true;
    }
    // Skipped when no slot changed, so an unchanged inventory causes no write.
    if (changed) save.SaveData(save.LocalInventoryData());
    return SlotNames(save);
}

std::vector<std::string> SlotNames(const ISaveService& save) {
    std::vector<std::string> names;
    if (const auto* records = save.LocalInventoryData().InventorySaveDatas.get())
        for (const InventorySaveData& record : *records) names.push_back(record.inventoryElement);
    return names;
}

// Adds up the used flags over all branches; a hero without a tree record counts 0.
std::int32_t LearntTalents(const HeroAsset& hero) {
    std::int32_t learnt = 0;
    if (const auto record = hero.TreeSkillData())
        for (const auto& branch : record->treeSkillBranchDatas)
            for (const auto& skill : branch.branchSkills) learnt += skill.isBranchSkillUsed;
    return learnt;
}

}  // namespace sg::app
