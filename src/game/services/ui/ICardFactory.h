// Makes the shop's hero and item cards, so that they receive their collaborators.
#pragma once

#include "services/ui/CardType.h"

namespace sg::platform {
class SceneObject;
}

namespace sg {

class ICardFactory {
public:
    virtual ~ICardFactory() = default;
    /// A new hero card (Hero) or item card (Item) under `parent`; nullptr for another type.
    virtual platform::SceneObject* Create(CardType cardType, platform::SceneObject* parent) = 0;
    virtual void Load() = 0;
};

}  // namespace sg
