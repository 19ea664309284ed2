// A text control that shows one translation name in the current language and follows every
// change of language.
#pragma once

#include <string>

#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {

class LocalizationPackage;
class Text;

/// Sits on an object with a Text. The package comes from the composition container (it is bound
/// project-wide) or SetPackage; without one the translation name itself shows, so a missing
/// hookup is plain to see. An empty translation name leaves the text as it is.
class LocalizedText : public Component, public di::IInjectable {
public:
    void InjectFrom(di::Container& container) override;
    void SetPackage(LocalizationPackage* package);
    LocalizationPackage* Package() const { return _package; }

    void SetTranslationName(std::string translationName);
    const std::string& TranslationName() const { return _translationName; }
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
};

}  // namespace sg::platform
