// A gameplay card: an upper and a lower translated title and a value; it pops in, waits, flies
// up and removes itself.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"

namespace sg::platform {
class LocalizationPackage;
class Text;
}  // namespace sg::platform

namespace sg {

/// From its first frame, each step after the previous: scale to 0 over 0.1 s, to 1 over 1 s, a
/// wait of 1 s, y to 100 over 0.5 s with back-in easing, then the card destroys itself (game
/// time). "y" is the anchored y of its RectTransform, or the transform's local y.
class GamePlayNotification : public platform::Component {
public:
    void Construct(platform::LocalizationPackage* localization) { _localization = localization; }
    void SetTexts(platform::Text* upTitle, platform::Text* downTitle, platform::Text* value);

    /// The titles show the current language's texts of the two translation names.
    void SetText(const std::string& upTitleTranslasion, const std::string& downTitleTranslasion,
                 const std::string& value);

protected:
    void Start() override;

private:
    platform::LocalizationPackage* _localization = nullptr;
    platform::Ref<platform::Text> _upTitle;
    platform::Ref<platform::Text> _downTitle;
    platform::Ref<platform::Text> _valueText;
    platform::Sequence _sequence;
};

}  // namespace sg
