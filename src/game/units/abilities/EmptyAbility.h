// The ability of a hero that has none.
#pragma once

#include "units/abilities/Ability.h"

namespace sg {

/// Does nothing at all; hero combat recognises a template that carries it and adds nothing.
class EmptyAbility : public Ability {
public:
    void ActiveAbility() override {}
    void SetActive(bool) override {}

protected:
    void Start() override {}
};

}  // namespace sg
