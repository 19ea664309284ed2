// How the game changes and reads the player's gold.
#pragma once

#include <cstdint>

#include "core/Notification.h"
#include "data/ResourceType.h"

namespace sg {

class IResourceStorageService {
public:
    virtual ~IResourceStorageService() = default;

    /// Raised after every change of the gold amount.
    virtual Notification<>& GoldAmountChanged() = 0;
    /// Changes the run multiplier of every resource content of this type by `value`.
    virtual void ChangeMultiplyValueOnResource(ResourceType resourceType, float value) = 0;
    /// Adds `value` (negative spends); `isMultiply` applies the run multiplier first.
    virtual void ChangeResourceAmount(ResourceType resourceType, std::int32_t value,
                                      bool isMultiply) = 0;
    [[nodiscard]] virtual bool CheckResourcesIsEnough(ResourceType resourceType,
                                                      std::int32_t value) = 0;
    [[nodiscard]] virtual float GetResourceAmount(ResourceType resourceType) = 0;
};

}  // namespace sg
