// What the hero's state needs to know about a mob it hits or kills.
#pragma once

#include <cstdint>

namespace sg {

/// Implemented by the mob's component on the mob's own object (next to its unit state). An
/// object without it is not a mob: hero attacks that touch it do nothing, and its death gives
/// the hero no reward.
class IHeroOpponent {
public:
    virtual ~IHeroOpponent() = default;
    /// The mob's data makes it immune to the hero's attacks.
    virtual bool IsHeroAttackResistance() const = 0;
    /// The number of the mob's MobType (Snail 4 and Centipedes 2 give double experience).
    virtual std::int32_t MobTypeValue() const = 0;
    /// Gold for killing it, before multipliers.
    virtual std::int32_t KillReward() const = 0;
};

}  // namespace sg
