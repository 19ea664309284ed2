// What the content authors set for one resource: the fields of its content file.
#pragma once

#include <string>

#include "data/ResourceType.h"

namespace sg {

/// Read from content/resources/<ResourceType name>.json by ItemContentLoader. Every field has a
/// default, so a caller names only what it sets.
struct ResourceAssetContent {
    std::string resourceName{};
    sg::ResourceType resourceType = sg::ResourceType::Gold;
    std::string mainSprite{};
    std::string info{};
    /// What a fresh player holds (the save defaults give gold its starting amount).
    float defaultAmount = 0.0f;
};

}  // namespace sg
