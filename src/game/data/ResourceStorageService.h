// The gold storage: the one way the game reads, adds and spends gold and changes its multiplier.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/IResourceStorageService.h"
#include "data/ResourceAsset.h"
#include "platform/engine/Component.h"

namespace sg {

/// A component on its own object template, bound once as the process-wide
/// IResourceStorageService. It forwards to the resource assets of that type (the gold asset keeps
/// the amount in the save data) and raises GoldAmountChanged after every change of gold.
///
/// Amounts are read as whole numbers by truncation (99.7 gold is 99 to spend), clamped to the
/// 32-bit range so that a damaged huge amount cannot overflow. ChangeResourceAmount never
/// refuses: purchases ask CheckResourcesIsEnough first, and gold may go below 0.
class ResourceStorageService : public platform::Component, public IResourceStorageService {
public:
    using ResourceEvent = Notification<>;

    /// The live service: the last one created, cleared when it is destroyed.
    static ResourceStorageService* Instance() { return s_instance; }

    /// The resource assets of the content (ItemContentLoader's resources).
    void SetResourceAssets(std::vector<std::shared_ptr<ResourceAsset>> resourceAssets);
    [[nodiscard]] const std::vector<std::shared_ptr<ResourceAsset>>& ResourceAssets() const {
        return _resourceAssets;
    }

    Notification<>& GoldAmountChanged() override { return _goldAmountChanged; }
    /// Every asset of the type changes its multiplier by `value` (rounded to 2 decimals) and the
    /// log gets "Multiply Value for <type> changed on <new multiplier>".
    void ChangeMultiplyValueOnResource(ResourceType resourceType, float value) override;
    /// Every asset of the type adds `value`, with its multiplier when `isMultiply`.
    void ChangeResourceAmount(ResourceType resourceType, std::int32_t value,
                              bool isMultiply) override;
    /// False when no asset has the type, else `value` <= the whole amount.
    [[nodiscard]] bool CheckResourcesIsEnough(ResourceType resourceType,
                                              std::int32_t value) override;
    /// The whole amount of the first asset of the type; 0 when there is none.
    [[nodiscard]] float GetResourceAmount(ResourceType resourceType) override;
    /// The whole amount of the first asset of the type, or nothing when no asset has it.
    [[nodiscard]] std::optional<std::int32_t> FindResourceAmount(ResourceType resourceType) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline ResourceStorageService* s_instance = nullptr;

    ResourceEvent _goldAmountChanged;
    std::vector<std::shared_ptr<ResourceAsset>> _resourceAssets;
};

}  // namespace sg
