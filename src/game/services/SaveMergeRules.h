// How the save records merge when two devices of one player changed the same record.
#pragma once

#include "platform/cloud/couch/CouchMerge.h"

namespace sg {

// The record format's part of the merge (CouchMerge.h has the rule for each kind of value):
//   - list entries are matched by their key: playerType (Heroes), itemName (Items),
//     resourceType (Resources), MobType (Statistics); skill-tree branches and skills by
//     branchIndex and branchSkillIndex; inventory slots by position;
//   - gold (Resources amount), item amounts and kill counts (TotalMobKill, DeathsAmount) add
//     both devices' changes;
//   - a hero's currentLevel and currentExpValue go together: the further of the two wins;
//   - isPurchased, branchLearned and isBranchSkillUsed: true wins; IsNew and isNew: false wins;
//   - currentPlayerType and inventory slots: the choice made on the device that sends last.
[[nodiscard]] platform::MergeRules SaveMergeRules();

}  // namespace sg
