// The kinds of shop card the card factory makes.
#pragma once

#include <cstdint>

namespace sg {

enum class CardType : std::int32_t { Hero = 0, Item = 1 };

}  // namespace sg
