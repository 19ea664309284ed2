// A playable location.
#include "data/LocationData.h"

#include "platform/services/LocalizationPackage.h"

namespace sg {

// Looks the translation name up on each call and keeps no copy of the text.
std::string LocationData::LocalizedName(platform::LocalizationPackage& localization) const {
    return localization.GetText(_content.translationName);
}

}  // namespace sg
