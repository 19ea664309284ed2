// A summary row's values and its count-up.
#include "services/ResourceStats.h"

#include <fmt/format.h>

#include "core/Rounding.h"
#include "game_scene/TextAnimation.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace sg {

// Keeps the running total of one summary row and plays it as a count-up. SetParameters sets the
// label and the first amount, UpdateValue adds the later ones, and Show starts a routine that
// makes a second pass when there is a bonus. The active state of the bonus line doubles as the
// mark that the bonus has been added, which is why Awake hides that line.
void ResourceStats::SetTexts(platform::Text* nameText, platform::Text* valueText,
                             platform::Text* multiplyValueText) {
    _nameText = nameText;
    _valueText = valueText;
    _multiplyValueText = multiplyValueText;
}

void ResourceStats::Awake() {
    if (auto* text = _multiplyValueText.Get()) text->Object().SetActive(false);
}

bool ResourceStats::MultiplierShown() const {
    const auto* text = _multiplyValueText.Get();
    return text && text->Object().ActiveSelf();
}

std::string ResourceStats::MultiplierText(float multiplyValue) {
    // Multipliers carry 2 decimals, so the percentage is shown whole (0.15 is "15", not
    // "15.000001").
    return fmt::format("<color=green>+ {} %</color>",
                       RoundHalfEven(static_cast<double>(multiplyValue) * 100.0, 2));
}

void ResourceStats::SetParameters(const std::string& translationName, float value,
                                  float multiplyValue, platform::Color nameColor) {
    _translationName = translationName;
    if (auto* text = _nameText.Get()) text->SetColor(nameColor);
    _value = RoundHalfEven(value, 1);
    _multiplyValue = multiplyValue;
    ShowName();
}

void ResourceStats::ShowName() {
    auto* text = _nameText.Get();
    if (!text) return;
    // The name stands beside the amount, so it takes the word form that fits it ("1 золото",
    // "3 золота").
    text->SetText(_localization ? _localization->GetText(_translationName, _value)
                                : _translationName);
}

void ResourceStats::UpdateValue(float value) {
    _value += RoundHalfEven(value, 1);
    ShowName();
}

void ResourceStats::MultiplyValue() {
    if (auto* text = _multiplyValueText.Get()) text->Object().SetActive(true);
    _value += _value * _multiplyValue;
    ShowName();
}

void ResourceStats::Show() {
    StartRoutine(ShowRoutine());
}

platform::Routine ResourceStats::ShowRoutine() {
    if (auto* text = _valueText.Get()) {
        // A count still running from the first pass must not fight the second.
        platform::KillTweens(*text);
        TextAnimation::FloatNumberAnimation(*text, 0, _value, _valueFillAnimationDuration, 1);
    }
    // An active bonus line means this is the second pass, so the bonus is not added again.
    if (MultiplierShown() || !(_multiplyValue > 0)) co_return;
    // Filled in while the line is still hidden; MultiplyValue makes it visible after the wait.
    if (auto* text = _multiplyValueText.Get()) text->SetText(MultiplierText(_multiplyValue));
    co_await platform::WaitSeconds{2.0 * _valueFillAnimationDuration};
    MultiplyValue();
    co_await ShowRoutine();
}

}  // namespace sg
