// The stone skin: the overlay that hardens the hero while a shield ability holds.
#pragma once

#include "units/abilities/ShaderEffect.h"

namespace sg {

/// A hero overlay like any other; its own class lets the game and its tools tell a stone skin
/// (the look of damage absorption) from the glows. Its pictures are drawn with a flat stone
/// material by the ability templates.
class StoneSkinShaderEffect : public ShaderEffect {};

}  // namespace sg
