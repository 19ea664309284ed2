// The resource's amount in the save record, and the multiplied additions with their log lines.
#include "data/ResourceAsset.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/DebugService.h"
#include "core/Rounding.h"
#include "services/ISaveService.h"

namespace sg {

// Reads and changes one resource's amount in place, inside the save service's own record.
// LocalRecord finds the entry for Amount, SetAmount and AddAmount, so Construct must have supplied
// the service before they are of use. The two changing methods write first and then raise
// ResourceOnUpdate. The multiplier stays apart from the record and takes effect only in AddAmount.
ResourceAsset::ResourceAsset(ResourceAssetContent content)
    : _resourceName(std::move(content.resourceName)),
      _resourceType(content.resourceType),
      _mainSprite(std::move(content.mainSprite)),
      _info(std::move(content.info)),
      _defaultAmount(content.defaultAmount) {}

sg::ResourcesData ResourceAsset::ResourcesData() const {
    return _saveService ? _saveService->LocalResourcesData() : sg::ResourcesData{};
}

// The first matching entry wins if there are duplicates. The pointer leads into the list itself,
// so writing through it changes the record, and it dangles once the list is resized or freed.
ResourcesSaveData* ResourceAsset::FindCurrentItemsSaveDataFrom(
    const sg::ResourcesData& resourcesData) const {
    if (!resourcesData.resourcesSaveDatas) return nullptr;
    for (ResourcesSaveData& record : *resourcesData.resourcesSaveDatas)
        if (record.resourceType == TypeName()) return &record;
    return nullptr;
}

ResourcesSaveData* ResourceAsset::LocalRecord() const {
    if (!_saveService) {
        DebugService::LogMessage(fmt::format("Resource {} has no save service", TypeName()),
                                 LogMessageType::ERROR);
        return nullptr;
    }
    ResourcesSaveData* record = FindCurrentItemsSaveDataFrom(_saveService->LocalResourcesData());
    if (!record)
        DebugService::LogMessage(fmt::format("Resource {} has no save record", TypeName()),
                                 LogMessageType::ERROR);
    return record;
}

float ResourceAsset::Amount() const {
    const ResourcesSaveData* record = LocalRecord();
    return record ? record->amount : 0.0f;
}

// With several matching entries the last amount stands: 5 and then 8 leave 8, after two
// notifications.
void ResourceAsset::ResourceUpdate(const sg::ResourcesData& resourcesData) {
    if (!resourcesData.resourcesSaveDatas) return;
    // Amounts are gathered first: the given record may share its list with the local one.
    std::vector<float> amounts;
    for (const ResourcesSaveData& record : *resourcesData.resourcesSaveDatas)
        if (record.resourceType == TypeName()) amounts.push_back(record.amount);
    for (const float amount : amounts) SetAmount(amount);
}

void ResourceAsset::SetAmount(float value) {
    ResourcesSaveData* record = LocalRecord();
    if (!record) return;
    record->amount = value;
    // Raised after the write, so a listener that asks for the amount gets the new one.
    ResourceOnUpdate.Raise();
}

void ResourceAsset::AddAmount(std::int32_t value, bool isMultiply) {
    ResourcesSaveData* record = LocalRecord();
    if (!record) return;
    if (isMultiply) {
        // The multiplier is a bonus on top of the value: 10 at 0.5 adds 15. A negative multiplier
        // counts as 0, so 10 at -0.3 still adds 10.
        const float added = static_cast<float>(value) * (1.0f + std::max(_multiplyValue, 0.0f));
        record->amount += added;
        DebugService::LogMessage(
            fmt::format("Gold added with multiplier. Old Gold value: {}. [ MULTIPLIER: {} ] "
                        "Added value: {}. New Gold value: {}",
                        record->amount - added, _multiplyValue, added, record->amount),
            LogMessageType::RESOURCES);
    } else {
        record->amount += static_cast<float>(value);
        DebugService::LogMessage(
            fmt::format("Gold added. Old Gold value: {}. Added value: {}. New Gold value: {}",
                        record->amount - static_cast<float>(value), value, record->amount),
            LogMessageType::RESOURCES);
    }
    ResourceOnUpdate.Raise();
}

// Replaces the multiplier. A tie goes to the even digit: 0.125 becomes 0.12, and 0.375 becomes
// 0.38.
void ResourceAsset::SetMultiplyValue(float value) {
    _multiplyValue = RoundHalfEven(value, 2);
}

void ResourceAsset::ChangeMultiplyValue(float value) {
    // The step is rounded, not the sum: 0.254 raises the multiplier by 0.25.
    _multiplyValue += RoundHalfEven(value, 2);
}

}  // namespace sg
