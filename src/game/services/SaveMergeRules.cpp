// The save records' merge rules.
#include "services/SaveMergeRules.h"

namespace sg {

// Builds the rule set from JSON member names, so a key or flag renamed in a record must change
// here too.
platform::MergeRules SaveMergeRules() {
    platform::MergeRules rules;
    rules.keyMembers = {"playerType", "itemName",    "resourceType",
                        "MobType",    "branchIndex", "branchSkillIndex"};
    rules.falseWins = {"IsNew", "isNew"};
    // Merged separately, one device's level could end up with the other's experience.
    rules.progress = {{"currentLevel", "currentExpValue"}};
    return rules;
}

}  // namespace sg
