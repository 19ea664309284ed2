// How other services reach the debug switch.
#pragma once

namespace sg {

class IDebugService {
public:
    virtual ~IDebugService() = default;
    virtual bool CheckDebugMode() = 0;
    virtual void SetDebugMode(bool value) = 0;
};

}  // namespace sg
