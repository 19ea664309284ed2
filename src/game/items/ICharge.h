// Item action: recharges the hero's abilities.
#pragma once

namespace sg {

class ICharge {
public:
    virtual ~ICharge() = default;
    virtual void Charge() = 0;
};

}  // namespace sg
