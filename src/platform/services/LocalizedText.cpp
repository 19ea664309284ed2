// A text control that follows the current language.
#include "platform/services/LocalizedText.h"

#include "platform/engine/SceneObject.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Text.h"

namespace sg::platform {

// A package that is already set wins; the container is asked only while there is none.
void LocalizedText::InjectFrom(di::Container& container) {
    if (!_package)
        if (auto* package = container.TryResolve<LocalizationPackage>()) Construct(package);
}

void LocalizedText::Construct(LocalizationPackage* package) {
    if (package == _package) return;
    // Read before Listen(false), which clears _listeningTo. A control that was subscribed moves
    // its subscription to the new package.
    const bool listening = _listeningTo != nullptr;
    Listen(false);
    _package = package;
    if (listening || IsActiveAndEnabled()) Listen(true);
    Refresh();
}

void LocalizedText::SetTranslationName(std::string translationName) {
    _translationName = std::move(translationName);
    Refresh();
}

void LocalizedText::SetSuffix(std::string suffix) {
    _suffix = std::move(suffix);
    Refresh();
}

void LocalizedText::SetValues(LocalizationPackage::Values values) {
    _values = std::move(values);
    Refresh();
}

void LocalizedText::Refresh() {
    if (_translationName.empty()) return;
    auto* text = Object().GetComponent<Text>();
    if (!text) return;
    if (!_package) {
        text->SetText(_translationName + _suffix);
        return;
    }
    // The suffix is joined on after the lookup, so braces in it are not taken for tokens. Without
    // values the plain overload is enough.
    text->SetText((_values.empty() ? _package->GetText(_translationName)
                                   : _package->GetText(_translationName, _values)) +
                  _suffix);
}

void LocalizedText::OnEnable() {
    Listen(true);
    Refresh();
}

void LocalizedText::OnDisable() {
    Listen(false);
}

// Drops the old subscription before adding a new one, so repeated Listen(true) calls leave one.
// The removal goes through _listeningTo, the package really subscribed to, because Construct may
// have changed _package since.
void LocalizedText::Listen(bool on) {
    if (_listeningTo) _listeningTo->LanguageChanged.Remove(this, &LocalizedText::Refresh);
    _listeningTo = nullptr;
    if (on && _package) {
        _package->LanguageChanged.Add(this, &LocalizedText::Refresh);
        _listeningTo = _package;
    }
}

}  // namespace sg::platform
