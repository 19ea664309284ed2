// The gold storage's forwarding to the resource assets and its change notification.
#include "data/ResourceStorageService.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/DebugService.h"

namespace sg {

// Finds the resource assets of a type by a linear search and passes changes on to them. Changes
// reach each matching asset, while reads stop at the first. The read methods all build on
// FindResourceAmount, which turns the stored float into a whole number. Awake publishes the
// instance, and SetResourceAssets must run before amounts can be found.
void ResourceStorageService::Awake() {
    s_instance = this;
}

void ResourceStorageService::OnDestroy() {
    // The check keeps a newer instance registered when an older one is destroyed after it.
    if (s_instance == this) s_instance = nullptr;
}

void ResourceStorageService::SetResourceAssets(
    std::vector<std::shared_ptr<ResourceAsset>> resourceAssets) {
    _resourceAssets = std::move(resourceAssets);
}

void ResourceStorageService::ChangeMultiplyValueOnResource(ResourceType resourceType, float value) {
    for (const auto& asset : _resourceAssets) {
        if (!asset || asset->ResourceType() != resourceType) continue;
        asset->ChangeMultiplyValue(value);
        DebugService::LogMessage(fmt::format("Multiply Value for {} changed on {}",
                                             ToString(resourceType), asset->MultiplyValue()),
                                 LogMessageType::RESOURCES);
    }
}

void ResourceStorageService::ChangeResourceAmount(ResourceType resourceType, std::int32_t value,
                                                  bool isMultiply) {
    for (const auto& asset : _resourceAssets)
        if (asset && asset->ResourceType() == resourceType) asset->AddAmount(value, isMultiply);
    // Raised once per call, after the loop, so listeners see the final amount.
    if (resourceType == ResourceType::Gold) _goldAmountChanged.Raise();
}

std::optional<std::int32_t> ResourceStorageService::FindResourceAmount(
    ResourceType resourceType) const {
    for (const auto& asset : _resourceAssets) {
        if (!asset || asset->ResourceType() != resourceType) continue;
        // Truncation goes toward zero: 99.7 gives 99 and -0.5 gives 0. Double holds both 32-bit
        // limits exactly, which float cannot.
        const double amount = std::trunc(static_cast<double>(asset->Amount()));
        // NaN compares false with both limits, so it would slip through the clamp into an
        // undefined conversion.
        if (std::isnan(amount)) return 0;
        constexpr double lowest = std::numeric_limits<std::int32_t>::min();
        constexpr double highest = std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(amount < lowest    ? lowest
                                         : amount > highest ? highest
                                                            : amount);
    }
    return std::nullopt;
}

bool ResourceStorageService::CheckResourcesIsEnough(ResourceType resourceType, std::int32_t value) {
    const std::optional<std::int32_t> amount = FindResourceAmount(resourceType);
    // A missing asset fails even for a value of 0, which an asset holding 0 would pass.
    return amount && value <= *amount;
}

float ResourceStorageService::GetResourceAmount(ResourceType resourceType) {
    // Float is exact for whole numbers up to 16777216; larger amounts may come back rounded,
    // unlike in CheckResourcesIsEnough.
    return static_cast<float>(FindResourceAmount(resourceType).value_or(0));
}

}  // namespace sg
