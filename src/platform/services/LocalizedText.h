// A text control that shows one translation name in the current language and follows every
// change of language.
#pragma once

#include <string>

#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/services/LocalizationPackage.h"

namespace sg::platform {

/// Sits on an object with a Text. The package comes from Construct, or from the composition
/// container when the object is injected (it is bound project-wide); without one the
/// translation name itself shows, so a missing hookup is plain to see. The text is looked up
/// when the name is set, each time the control becomes active and whenever the language changes
/// while it is, so a screen built before the player picked a language still speaks it. An empty
/// translation name leaves the text as it is.
///
/// A suffix (SetSuffix) is shown after the translated words as it is: a number, a date or a
/// technical detail that belongs to the line but is not translated.
///
/// Values (SetValues) are the numbers the text shows by name, {KEY} or {KEY:PHRASE}, such as
/// the duration of the ability a description is about; they stay with the text across
/// language changes.
class LocalizedText : public Component, public di::IInjectable {
public:
    void Construct(LocalizationPackage* package);
    void InjectFrom(di::Container& container) override;
    LocalizationPackage* Package() const { return _package; }

    void SetTranslationName(std::string translationName);
    const std::string& TranslationName() const { return _translationName; }
    void SetSuffix(std::string suffix);
    const std::string& Suffix() const { return _suffix; }
    void SetValues(LocalizationPackage::Values values);
    /// Looks the text up again (a token it uses changed).
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool on);

    LocalizationPackage* _package = nullptr;
    LocalizationPackage* _listeningTo = nullptr;
    std::string _translationName;
    std::string _suffix;
    LocalizationPackage::Values _values;
};

}  // namespace sg::platform
