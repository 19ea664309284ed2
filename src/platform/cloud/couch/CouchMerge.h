// How two devices' changes to one record are put together when both changed it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cloud/NodeJson.h"

namespace sg::platform {

// A three-way merge: `server` is the record as the server holds it now, `base` what this device's
// change started from, `local` what this device made of it. Nothing earned on either side is
// lost:
//   - a side that did not change a value takes the other side's value;
//   - numbers changed on both sides add both changes: server + (local - base), with a missing
//     base counting as 0 (gold, item amounts, kill counts); a sum that would fall below zero when
//     neither side was below zero stays at zero (two devices spending the same gold at once);
//   - flags changed on both sides: true wins (bought, learned, taken), except the flags listed
//     in falseWins, where false wins (a "new" mark one device has cleared stays cleared);
//   - progress pairs (level, experience inside the level) changed on both sides: the pair that
//     is further ahead wins whole, since experience of different levels cannot be added;
//   - objects merge member by member; lists of objects whose elements all carry one of
//     keyMembers (a text or an integer) merge element by element by that key (this device's order,
//     then the server's extra elements); other lists merge position by position;
//   - texts changed on both sides, and values whose kind differs: this device's value (the
//     current hero, an inventory slot: the choice the player made last here);
//   - a delete on this device wins (erasing the save is meant); a record deleted on the server
//     but changed here keeps this device's value.
// nullopt means "no value" (deleted).
struct MergeRules {
    std::vector<std::string> keyMembers;
    std::vector<std::string> falseWins;
    std::vector<std::pair<std::string, std::string>> progress;
};

[[nodiscard]] std::optional<NodeJson::Json> MergeRecord(const NodeJson::Json* server,
                                                        const NodeJson::Json* base,
                                                        const NodeJson::Json* local,
                                                        const MergeRules& rules);

}  // namespace sg::platform
