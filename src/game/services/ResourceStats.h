// One row of the end-of-run summary: a resource's name, its total and the bonus of its multiplier.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class LocalizationPackage;
class Text;
}  // namespace sg::platform

namespace sg {

/// The row collects its kind's amounts (each rounded to 1 decimal, ties to even) during the run.
/// Its show routine counts the value text up from 0 over _valueFillAnimationDuration of real
/// time; when a multiplier above 0 was in force it then shows the bonus ("+ 50 %"), waits twice
/// that duration of game time, adds the bonus to the value and counts up once more.
class ResourceStats : public platform::Component {
public:
    static constexpr float DEFAULT_FILL_DURATION = 1.0f;

    void Construct(platform::LocalizationPackage* localization) { _localization = localization; }
    void SetTexts(platform::Text* nameText, platform::Text* valueText,
                  platform::Text* multiplyValueText);
    void SetValueFillAnimationDuration(float seconds) { _valueFillAnimationDuration = seconds; }

    [[nodiscard]] const std::string& GetTranslationName() const { return _translationName; }
    [[nodiscard]] float Value() const { return _value; }
    [[nodiscard]] float GetMultiplyValue() const { return _multiplyValue; }
    [[nodiscard]] float ValueFillAnimationDuration() const { return _valueFillAnimationDuration; }

    void SetParameters(const std::string& translationName, float value, float multiplyValue,
                       platform::Color nameColor);
    void UpdateValue(float value);
    /// Shows the bonus line and adds the bonus to the value.
    void MultiplyValue();
    /// Starts the show routine.
    void Show();

    /// The bonus line for a multiplier ("<color=green>+ 50 %</color>").
    static std::string MultiplierText(float multiplyValue);

protected:
    void Awake() override;

private:
    platform::Routine ShowRoutine();
    bool MultiplierShown() const;
    void ShowName();

    platform::Ref<platform::Text> _nameText;
    platform::Ref<platform::Text> _valueText;
    platform::Ref<platform::Text> _multiplyValueText;
    float _value = 0;
    float _multiplyValue = 0;
    float _valueFillAnimationDuration = DEFAULT_FILL_DURATION;
    std::string _translationName;
    platform::LocalizationPackage* _localization = nullptr;
};

}  // namespace sg
