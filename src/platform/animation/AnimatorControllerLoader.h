// Reads animator controllers from JSON content files and reports every problem with the file,
// the field and what is wrong ("animations/Hero.json: clips[0].events[1].time: must be between
// 0 and the clip length 0.5"). Bad input never crashes and never yields a half-built controller.
//
// File format (field names are case-sensitive; optional fields show their default):
// {
//   "name": "Hero",                      optional, defaults to the file name
//   "frameRate": 60,                     optional: what "frame" means in keys and events
//   "parameters": [ {"name": "IsRightDownAttack", "type": "Bool", "default": false},
//                   {"name": "AbilityStartTrigger", "type": "Trigger"} ],
//   "clips": [ {
//       "name": "AttackRightDown", "length": 0.5, "loop": false,
//       "sprites":    [ {"time": 0, "sprite": "hero_attack_rd_start"}, {"frame": 12, ...} ],
//       "properties": [ {"property": "alpha", "stepped": false,
//                        "keys": [ {"time": 0, "value": 1}, {"time": 0.5, "value": 0} ]} ],
//       "events":     [ {"frame": 0, "function": "SetAttackStartAnimationFrame", "int": 0},
//                       {"time": 0.2, "function": "AttackHit"},
//                       {"time": 0.3, "function": "Say", "string": "hi", "float": 1.5} ]
//   } ],
//   "states": [ {"name": "Idle", "clip": "Idle", "speed": 1,
//                "behaviours": ["ResetAttackAnimatorBoolsBehaviour"]} ],   clip optional
//   "defaultState": "Idle",              optional: the first state
//   "transitions": [
//       {"from": "Idle", "to": "AttackRightDown",
//        "conditions": [ {"parameter": "IsRightDownAttack", "equals": true} ]},
//       {"from": "AttackRightDown", "to": "Reset", "exitTime": 1},
//       {"anyState": true, "to": "AbilityStart", "canTransitionToSelf": false,
//        "conditions": [ {"parameter": "AbilityStartTrigger"} ]} ]
// }
// Every key and event gives exactly one of "time" (seconds) or "frame" (frame / frameRate).
// "equals" defaults to true and must stay true for triggers. A transition names either "from"
// or "anyState": true. Behaviours are looked up in the registry the caller passes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateBehaviourRegistry.h"

namespace sg::platform {

struct AnimatorControllerLoadResult {
    std::shared_ptr<AnimatorController> controller;  // null when there were errors
    std::vector<std::string> errors;                 // "source: field: problem"
    bool Ok() const { return controller != nullptr; }
};

class AnimatorControllerLoader {
public:
    explicit AnimatorControllerLoader(const StateBehaviourRegistry* behaviours = nullptr)
        : _behaviours(behaviours) {}

    AnimatorControllerLoadResult LoadFile(const std::filesystem::path& path) const;
    /// `source` names the input in messages (normally the file's path).
    AnimatorControllerLoadResult Parse(std::string_view text, const std::string& source) const;
    AnimatorControllerLoadResult FromJson(const nlohmann::json& json,
                                          const std::string& source) const;

private:
    const StateBehaviourRegistry* _behaviours;
};

}  // namespace sg::platform
