// A label that shows one translation name in the current language and follows language changes.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class LocalizationPackage;
class Text;
}  // namespace sg::platform

namespace sg {

/// On the label's object. The text is looked up each time the label becomes active and whenever
/// the language changes while it is, so a screen built before the player picked a language
/// still speaks it. Without a package the translation name itself shows.
class LocalizedText : public platform::Component {
public:
    void Construct(platform::LocalizationPackage* localization);
    void SetTranslationName(std::string name);
    [[nodiscard]] const std::string& TranslationName() const { return _translationName; }
    /// Looks the text up again (tokens in it may have changed).
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::LocalizationPackage* _localization = nullptr;
    std::string _translationName;
    bool _listening = false;
};

}  // namespace sg
