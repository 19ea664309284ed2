// Counting and typing texts: numbers that roll from one value to another and texts that type
// themselves in, all on real time so a pause or a slowed game does not hold them up.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace sg::platform {
class Text;
}

namespace sg {

/// The static helpers animate any UI text (the platform's texts all understand rich-text tags,
/// so the rich-text forms are the overloads with `digits`). Each returns the running tween; it
/// belongs to the text and stops if the text is destroyed.
///
/// As a component: on its first frame it counts `_textComponent` from `_fromValue` to
/// `_toValue` over `_aniamtionDuration` when both `_isAwakeAnimation` and `_isNumberAnimation`
/// are set.
class TextAnimation : public platform::Component {
public:
    /// Shows `from` at once, then the floor of the rolling value (12.7 shows "12").
    static platform::Tween IntNumberAnimation(platform::Text& text, float from, float to,
                                              float duration);
    /// Shows the rolling value rounded half to even to 2 decimals (or `digits`), in its
    /// shortest form ("1.5", "2").
    static platform::Tween FloatNumberAnimation(platform::Text& text, float from, float to,
                                                float duration);
    static platform::Tween FloatNumberAnimation(platform::Text& text, float from, float to,
                                                float duration, int digits);
    /// Empties the text, then types `textTo` in over `duration`; mark-up tags appear whole, the
    /// moment the typing reaches them, so the typed part is always styled right.
    static platform::Tween StringAnimation(platform::Text& text, const std::string& textTo,
                                           float duration);
    /// What StringAnimation shows after `visibleCharacters` characters (tags not counted).
    static std::string TypedPrefix(const std::string& textTo, int visibleCharacters);
    static int VisibleLength(const std::string& textTo);

    void SetNumberAnimation(platform::Text* text, float from, float to, float duration);
    void SetStringAnimation(const std::string& textTo, bool isAwakeAnimation);

protected:
    void Start() override;

private:
    platform::Ref<platform::Text> _textComponent;
    bool _isAwakeAnimation = false;
    bool _isNumberAnimation = false;
    float _fromValue = 0;
    float _toValue = 0;
    bool _isStringAnimation = false;
    bool isAwakeAnimation = false;
    std::string _textTo;
    float _aniamtionDuration = 1;
};

}  // namespace sg
