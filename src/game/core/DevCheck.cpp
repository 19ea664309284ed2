// The hidden developer panel: typing the access code switches debug mode on.
#include "core/DevCheck.h"

#include <string>

#include "core/DebugService.h"
#include "core/IDebugService.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/IPreferenceStore.h"

namespace sg {

// Holds a two-digit access code, replaceable from stored settings, and turns each confirmed entry
// into a debug-mode value.
void DevCheck::LoadSecretCode(const platform::IPreferenceStore& settings) {
    if (!settings.HasKey(SECRET_CODE_SETTING)) return;
    // If GetInt falls back to -1, the range check in SetSecretCode rejects it and the current code
    // stays.
    if (!SetSecretCode(settings.GetInt(SECRET_CODE_SETTING, -1)))
        DebugService::LogMessage(std::string(SECRET_CODE_SETTING) +
                                     " is not a two-digit number; the access code is unchanged",
                                 LogMessageType::ATTENTION);
}

bool DevCheck::SetSecretCode(std::int32_t code) {
    if (code < 10 || code > 99) return false;
    _SECRET_CODE = code;
    return true;
}

void DevCheck::CheckInput(const std::string& text) {
    // The decimal text has no padding: with a code of 25, "25" matches, while "025" or "25 " gives
    // false and switches debug mode off.
    const bool matches = text == std::to_string(_SECRET_CODE);
    if (_debugger)
        _debugger->SetDebugMode(matches);
    else
        DebugService::LogMessage("DevCheck has no debug service", LogMessageType::ERROR);
    Object().SetActive(false);
}

}  // namespace sg
