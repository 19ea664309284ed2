// Translated labels.
#include "services/ui/LocalizedText.h"

#include "platform/engine/SceneObject.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Text.h"

namespace sg {

// Keeps a label's text matched to its translation name, subscribing to language changes only while
// enabled. A new package is swapped in between OnDisable and OnEnable, so the old one is
// unsubscribed while its pointer is still held.
void LocalizedText::Construct(platform::LocalizationPackage* localization) {
    if (IsActiveAndEnabled()) OnDisable();
    _localization = localization;
    if (IsActiveAndEnabled()) OnEnable();  // given after it was enabled
}

void LocalizedText::SetTranslationName(std::string name) {
    _translationName = std::move(name);
    if (IsActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
    auto* text = Object().GetComponent<platform::Text>();
    // An empty name leaves the label's existing text alone.
    if (!text || _translationName.empty()) return;
    text->SetText(_localization ? _localization->GetText(_translationName) : _translationName);
}

void LocalizedText::OnEnable() {
    Refresh();
    // The flag keeps repeated enabling from subscribing twice.
    if (_localization && !_listening) {
        _localization->LanguageChanged.Add(
            Token().get(), this, [this] { Refresh(); }, Token());
        _listening = true;
    }
}

void LocalizedText::OnDisable() {
    if (_localization && _listening) _localization->LanguageChanged.Remove(Token().get(), this);
    _listening = false;
}

}  // namespace sg
