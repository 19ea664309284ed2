// Kinds of resource packages sold in the shop's resource section.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

// Gives the package kinds their numbers and names. ToString and PackageTypeFromName each spell the
// names out, so a new kind has to be added to both.
struct ShopPackage {
    enum class PackageType : std::int32_t {
        // Starts at 1, so a zero-initialised PackageType is no valid kind and ToString throws on
        // it.
        Gold = 1,
    };
};

inline std::string_view ToString(ShopPackage::PackageType value) {
    switch (value) {
        case ShopPackage::PackageType::Gold:
            return "Gold";
    }
    throw std::invalid_argument("unknown PackageType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

inline std::optional<ShopPackage::PackageType> PackageTypeFromName(std::string_view name) {
    if (name == "Gold") return ShopPackage::PackageType::Gold;
    return std::nullopt;
}

}  // namespace sg
