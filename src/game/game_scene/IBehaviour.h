// Something that can be entered, left and updated: a location, a mob's behaviour.
#pragma once

namespace sg {

class IBehaviour {
public:
    virtual ~IBehaviour() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Update() = 0;
};

}  // namespace sg
