// Item action: heals the hero.
#pragma once

namespace sg {

class IHeal {
public:
    virtual ~IHeal() = default;
    virtual void Heal() = 0;
};

}  // namespace sg
