// Item action: slows the mobs down.
#pragma once

namespace sg {

class ISlowDown {
public:
    virtual ~ISlowDown() = default;
    virtual void SlowDown() = 0;
};

}  // namespace sg
