// Save records of the resources node: the amount of each resource (gold).
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/storage/JsonCodec.h"
#include "services/ISavingData.h"

namespace sg {

struct ResourcesSaveData {
    /// Name of the resource's ResourceType: the key.
    std::string resourceType;
    float amount = 0.0f;

    static constexpr auto JsonMembers() {
        using R = ResourcesSaveData;
        return std::tuple{platform::Member{"resourceType", &R::resourceType},
                          platform::Member{"amount", &R::amount}};
    }
};

struct ResourcesData final : ISavingData {
    std::shared_ptr<std::vector<ResourcesSaveData>> resourcesSaveDatas =
        std::make_shared<std::vector<ResourcesSaveData>>();

    [[nodiscard]] SavingData GetSavingData() const override { return SavingData::Resources; }
    [[nodiscard]] SavingSource GetSavingSource() const override { return SavingSource::Users; }

    static constexpr auto JsonMembers() {
        return std::tuple{
            platform::Member{"resourcesSaveDatas", &ResourcesData::resourcesSaveDatas}};
    }
};

}  // namespace sg
