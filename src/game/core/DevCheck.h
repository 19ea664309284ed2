// The hidden developer panel: typing the access code switches debug mode on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace sg::platform {
class IPreferenceStore;
}

namespace sg {

class IDebugService;

/// Confirming the panel's text compares it, exactly (no trimming, no case folding), with the
/// decimal text of the access code; debug mode becomes the result of that comparison, so any
/// wrong entry switches it off. Either way the panel then closes (deactivates its object).
///
/// The access code is a two-digit setting, not a constant of the code: it is read from the
/// setting SECRET_CODE_SETTING when LoadSecretCode is given the settings store, and falls back to
/// DEFAULT_SECRET_CODE. Values that are not two decimal digits are ignored. The code is never
/// logged.
class DevCheck : public platform::Component {
public:
    static constexpr std::int32_t DEFAULT_SECRET_CODE = 47;
    static constexpr std::string_view SECRET_CODE_SETTING = "DEBUG.ACCESS_CODE";

    void Construct(IDebugService* debugger) { _debugger = debugger; }
    /// Takes the access code from the settings when they hold a valid one.
    void LoadSecretCode(const platform::IPreferenceStore& settings);
    /// Sets the access code; returns false (and keeps the old one) unless it has two digits.
    bool SetSecretCode(std::int32_t code);

    /// Called when the user confirms the panel's text.
    void CheckInput(const std::string& text);

private:
    std::int32_t _SECRET_CODE = DEFAULT_SECRET_CODE;
    IDebugService* _debugger = nullptr;
};

}  // namespace sg
