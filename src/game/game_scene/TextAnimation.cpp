// Counting and typing texts.
#include "game_scene/TextAnimation.h"

#include <cctype>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "core/Rounding.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace sg {
namespace {

// The mark-up the texts understand (see RichText.h); anything else is typed like text.
bool IsTag(std::string_view tag) {
    std::string lower(tag);
    // The cast to unsigned char keeps std::tolower defined for the bytes of multi-byte characters,
    // which are negative where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "<b>" || lower == "</b>" || lower == "</color>") return true;
    constexpr std::string_view kColor = "<color=";
    // The prefix has 7 characters and the closing bracket is one more, so a tag of 8 or fewer,
    // such as "<color=>", holds no value and is refused before any is cut out.
    if (lower.size() <= kColor.size() + 1 || lower.compare(0, kColor.size(), kColor) != 0)
        return false;
    // Lowering keeps the length, so offsets found in the lowered copy fit the original, and the
    // value keeps its case as written. "<color=red>" has 11 characters: substr(7, 3) gives "red".
    std::string_view value =
        std::string_view(tag).substr(kColor.size(), tag.size() - kColor.size() - 1);
    // Needing two characters keeps a lone quote from counting as both the opening and the closing
    // one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return platform::ParseColorValue(value).has_value();
}

// One step of typing: a whole tag, or one UTF-8 character.
size_t NextUnit(const std::string& s, size_t i, bool& isTag) {
    isTag = false;
    // A '<' with no '>' after it, or one that opens no known tag, falls through and counts as an
    // ordinary character.
    if (s[i] == '<') {
        const size_t close = s.find('>', i);
        if (close != std::string::npos && IsTag(std::string_view(s).substr(i, close - i + 1))) {
            isTag = true;
            return close + 1;
        }
    }
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the two bytes of an accented
    // letter are one step. Starting at i + 1 moves forward even on a stray byte, which lets the
    // callers' loops end.
    size_t j = i + 1;
    while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
    return j;
}

}  // namespace

platform::Tween TextAnimation::IntNumberAnimation(platform::Text& text, float from, float to,
                                                  float duration) {
    text.SetText(fmt::format("{}", from));
    platform::Ref<platform::Text> target = &text;
    // The callback holds a Ref and looks it up at each step, so a text destroyed during the count
    // is skipped.
    return platform::TweenValue(text, from, to, duration,
                                [target](float v) {
                                    if (auto* t = target.Get())
                                        t->SetText(fmt::format("{}", std::floor(v)));
                                })
        .SetUpdate(true);
}

platform::Tween TextAnimation::FloatNumberAnimation(platform::Text& text, float from, float to,
                                                    float duration) {
    return FloatNumberAnimation(text, from, to, duration, 2);
}

platform::Tween TextAnimation::FloatNumberAnimation(platform::Text& text, float from, float to,
                                                    float duration, int digits) {
    // Rounding is done on the double: 0.1f widens to about 0.1000000015, and rounding to 2 digits
    // brings it back to a value that prints as "0.1".
    text.SetText(fmt::format("{}", RoundHalfEven(static_cast<double>(from), digits)));
    platform::Ref<platform::Text> target = &text;
    return platform::TweenValue(
               text, from, to, duration,
               [target, digits](float v) {
                   if (auto* t = target.Get())
                       t->SetText(fmt::format("{}", RoundHalfEven(static_cast<double>(v), digits)));
               })
        .SetUpdate(true);
}

int TextAnimation::VisibleLength(const std::string& textTo) {
    int count = 0;
    bool isTag = false;
    for (size_t i = 0; i < textTo.size();) {
        // Walks with the same NextUnit as TypedPrefix, so both agree on what one character is.
        // "<b>Hi</b>!" counts 3.
        const size_t next = NextUnit(textTo, i, isTag);
        if (!isTag) ++count;
        i = next;
    }
    return count;
}

std::string TextAnimation::TypedPrefix(const std::string& textTo, int visibleCharacters) {
    int shown = 0;
    size_t i = 0;
    bool isTag = false;
    while (i < textTo.size()) {
        const size_t next = NextUnit(textTo, i, isTag);
        if (!isTag) {
            // The limit is tested only at a visible character, so tags that follow the last shown
            // one are still taken. For "<b>Hi</b>!", a count of 1 gives "<b>H", 2 gives
            // "<b>Hi</b>", and 3 gives the whole text.
            if (shown == visibleCharacters) break;
            ++shown;
        }
        i = next;
    }
    return textTo.substr(0, i);
}

platform::Tween TextAnimation::StringAnimation(platform::Text& text, const std::string& textTo,
                                               float duration) {
    text.SetText("");
    const int length = VisibleLength(textTo);
    platform::Ref<platform::Text> target = &text;
    // The value runs over visible characters, not bytes, and the cast drops the fraction: 5
    // characters over 2 seconds appear one every 0.4 seconds. The lambda keeps its own copy of the
    // text because the caller's string may be gone while the tween runs.
    return platform::TweenValue(text, 0, static_cast<float>(length), duration,
                                [target, textTo](float v) {
                                    if (auto* t = target.Get())
                                        t->SetText(TypedPrefix(textTo, static_cast<int>(v)));
                                })
        .SetEase(platform::Ease::Linear)
        .SetUpdate(true);
}

void TextAnimation::SetNumberAnimation(platform::Text* text, float from, float to, float duration) {
    _textComponent = text;
    _isAwakeAnimation = true;
    _isNumberAnimation = true;
    _fromValue = from;
    _toValue = to;
    _aniamtionDuration = duration;
}

void TextAnimation::SetStringAnimation(const std::string& textTo, bool awake) {
    _isStringAnimation = true;
    isAwakeAnimation = awake;
    _textTo = textTo;
}

void TextAnimation::Start() {
    // The flags and values are read only here, so they must be set before the first frame; a
    // missing text starts nothing.
    if (_isAwakeAnimation && _isNumberAnimation)
        if (auto* text = _textComponent.Get())
            IntNumberAnimation(*text, _fromValue, _toValue, _aniamtionDuration);
}

}  // namespace sg
