// The attack of one direction as the hero's content authors it: damage, cooldown, kind, objects.
#pragma once

#include <string>

#include "units/AttackDirection.h"
#include "units/AttackType.h"
#include "units/RangeAttackSpeedType.h"

namespace sg {

/// A plain value record; four of them, one per direction, come with each hero's content.
///
/// Object templates and sound clips are named, as content files name them: the melee and range
/// templates by the names under which the hero's object templates are registered, the clip by
/// its sound name ("heroes/Ashmo/attack"). They are resolved when the hero's objects are built.
/// An empty name means the attack has no such object (a melee attack has no range template).
struct AttackParametersStruct {
    /// Damage per hit.
    float Damage = 0.0f;
    /// Seconds of game time before the direction can attack again.
    float Cooldown = 0.0f;
    sg::AttackType AttackType = sg::AttackType::Melee;
    sg::AttackDirection AttackDirection = sg::AttackDirection::RightDown;
    /// Played on every activation.
    std::string AttackAudioClip;
    /// The melee collider.
    std::string MeleeAttackTemplate;
    /// The projectile.
    std::string RangeAttackTemplate;
    sg::RangeAttackSpeedType RangeAttackSpeedType = sg::RangeAttackSpeedType::Arrow;

    bool operator==(const AttackParametersStruct&) const = default;
};

}  // namespace sg
