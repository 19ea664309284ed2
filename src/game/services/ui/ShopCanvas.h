// Marks the shop scenes' drawing canvas (shop, inventory), which the card drag handler looks up.
#pragma once

#include "platform/engine/Component.h"

namespace sg {

class ShopCanvas : public platform::Component {};

}  // namespace sg
