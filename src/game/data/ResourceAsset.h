// A resource (gold): its authored content, the player's amount of it and the run multiplier.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Notification.h"
#include "data/ResourceAssetContent.h"
#include "data/SavingData.h"
#include "services/ResourcesData.h"

namespace sg {

class ISaveService;

/// The amount lives only in the resource's entry of the save service's resources record (the
/// first entry whose resourceType is this resource's ResourceType name), looked up on every
/// access; each change raises ResourceOnUpdate, on which the save service writes the record.
/// The multiplier lives only in memory: the hero's loading resets it for every run.
///
/// Without an entry (or a save service) Amount answers 0 and changes do nothing but log an
/// error. A stored resources record made before this resource existed has no entry for it;
/// the save service then gives it one.
class ResourceAsset : public SavingData {
public:
    using ResourceEvent = Notification<>;

    explicit ResourceAsset(ResourceAssetContent content);

    /// Raised after every change of the amount.
    ResourceEvent ResourceOnUpdate;

    [[nodiscard]] const std::string& ResourceName() const { return _resourceName; }
    [[nodiscard]] sg::ResourceType ResourceType() const { return _resourceType; }
    [[nodiscard]] const std::string& MainSprite() const { return _mainSprite; }
    [[nodiscard]] const std::string& Info() const { return _info; }
    [[nodiscard]] float DefaultAmount() const { return _defaultAmount; }
    [[nodiscard]] float MultiplyValue() const { return _multiplyValue; }
    [[nodiscard]] std::string_view TypeName() const { return ToString(_resourceType); }

    [[nodiscard]] float Amount() const;
    [[nodiscard]] sg::ResourcesData ResourcesData() const;

    void Construct(ISaveService* saveService) { _saveService = saveService; }

    /// SetAmount with the amount of every entry of `resourcesData` that is this resource's.
    void ResourceUpdate(const sg::ResourcesData& resourcesData);
    void SetAmount(float value);
    /// Adds `value`; with `isMultiply` the run multiplier (never below 0) is applied first.
    /// The amount may go below 0: callers check first (CheckResourcesIsEnough).
    void AddAmount(std::int32_t value, bool isMultiply);
    /// Multiplier = `value`, rounded to 2 decimals (ties to even).
    void SetMultiplyValue(float value);
    /// Multiplier += `value` rounded to 2 decimals.
    void ChangeMultiplyValue(float value);

    /// This resource's entry in `resourcesData`, or nullptr (the name is shared with items).
    [[nodiscard]] ResourcesSaveData* FindCurrentItemsSaveDataFrom(
        const sg::ResourcesData& resourcesData) const;

private:
    ResourcesSaveData* LocalRecord() const;

    std::string _resourceName;
    sg::ResourceType _resourceType;
    std::string _mainSprite;
    std::string _info;
    float _defaultAmount = 0.0f;
    float _multiplyValue = 0.0f;
    ISaveService* _saveService = nullptr;
};

}  // namespace sg
