// The floating-text package.
#include "platform/services/FloatingNumbers/FloatingNumbers.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/services/FloatingNumbers/FloatingNumber.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/ObjectPool.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sg::platform {
namespace {
// Builds, words and recycles floating texts. Awake records how a text object is made; Spawn
// composes the words, takes an object from the pool and begins its flight, and Release parks it
// again. While flying, a text calls back into WorldToCanvas to place itself. Compose fetches each
// side, translated or literal, and joins the parts with JoinWords, which decides on a space from
// the two characters that meet. Until Awake has run, Spawn returns null.
constexpr float kCanvasUnitsPerWorldUnit = 100;
}

void FloatingNumbers::Awake() {
    s_instance = this;
    _textTemplate = ObjectTemplate("FloatingNumber", [](SceneObject& root) {
        auto& rect = root.AddComponent<RectTransform>();
        // Both anchors sit in the lower-left corner, so the anchored position can take
        // WorldToCanvas results unchanged.
        rect.SetAnchors({0, 0}, {0, 0});
        // The rim's four copies come first, so the face is drawn over them.
        for (const char* name : FloatingNumber::OUTLINE_NAMES) {
            auto& rim = root.GetWorld().CreateObject(name, &root);
            rim.AddComponent<RectTransform>().Stretch();
            auto& copy = rim.AddComponent<Text>();
            copy.SetAlignment(TextAnchor::MiddleCenter);
            copy.SetWrap(false);
            copy.SetRaycastTarget(false);
        }
        auto& face = root.GetWorld().CreateObject("Face", &root);
        face.AddComponent<RectTransform>().Stretch();
        auto& text = face.AddComponent<Text>();
        text.SetAlignment(TextAnchor::MiddleCenter);
        text.SetWrap(false);
        text.SetRaycastTarget(false);
        root.AddComponent<FloatingNumber>();
    });
}

void FloatingNumbers::OnDestroy() {
    // A package created later may already have taken the instance; only the current holder clears
    // it.
    if (s_instance.Get() == this) s_instance.Reset();
}

// The pool is added on the first spawn. Release and ActiveCount read _pool directly, so they never
// create one.
ObjectPool& FloatingNumbers::Pool() {
    if (auto* pool = _pool.Get()) return *pool;
    auto& pool = Object().AddComponent<ObjectPool>();
    _pool = &pool;
    return pool;
}

std::string FloatingNumbers::FormatNumber(float value, int digits) {
    if (digits < 0) digits = 0;
    std::string s = fmt::format("{:.{}f}", static_cast<double>(value), digits);
    // Zeros are stripped only after a decimal point: "2.50" becomes "2.5" and "3.0" becomes "3",
    // while "10" with no decimals keeps its zero.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative value can round to nothing: -0.04 with one digit is "-0.0", stripped to
    // "-0".
    if (s == "-0") s = "0";
    return s;
}

// The literal text is used when the side has no translation name or no localisation was given to
// the package.
std::string FloatingNumbers::Side(const std::string& text, const std::string& translationName) {
    if (!translationName.empty() && _localization) return _localization->GetText(translationName);
    return text;
}

namespace {

/// The code point that ends (or starts) a UTF-8 text; 0 for an empty text.
char32_t LastCodePoint(std::string_view text) {
    if (text.empty()) return 0;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the byte that starts the last
    // character.
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    return FirstCodePoint(text.substr(start));
}

bool IsSpace(char32_t c) {
    // 0x3000 is the full-width ideographic space.
    return c == ' ' || c == '\t' || c == '\n' || c == 0x3000;
}

/// Chinese and Japanese scripts, their punctuation and the full-width forms: no spaces between
/// words there.
bool IsWideScript(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

/// Opening marks and signs that hold on to what follows them ("¡Nivel", "(3", "-3", "+2").
bool IsOpening(char32_t c) {
    // 0xA1 and 0xBF are the inverted exclamation and question marks; 0x2212 is the true minus
    // sign, distinct from the hyphen.
    return c == 0xA1 || c == 0xBF || c == '(' || c == '[' || c == '+' || c == '-' || c == 0x2212;
}

/// Marks that close on the word before them ("4!", "Forest:").
bool IsClosing(char32_t c) {
    // 0x2026 is the single-character ellipsis.
    return c == '!' || c == '?' || c == '.' || c == ',' || c == ':' || c == ';' || c == ')' ||
           c == ']' || c == 0x2026;
}

}  // namespace

char32_t FirstCodePoint(std::string_view text) {
    if (text.empty()) return 0;
    const auto b = static_cast<unsigned char>(text[0]);
    // The high bits of the lead byte tell how many bytes the character takes.
    const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
    // A character cut off by the end of the text yields its first byte, so the loop below cannot
    // read past the end.
    if (static_cast<int>(text.size()) < length) return b;
    char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    // Each continuation byte adds six bits: C2 A1 starts as 2, shifts to 0x80 and takes 0x21,
    // giving 0xA1.
    for (int i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return c;
}

void JoinWords(std::string& text, std::string_view next) {
    if (next.empty()) return;
    const char32_t before = LastCodePoint(text);
    const char32_t after = FirstCodePoint(next);
    // `before` is 0 while the text is still empty, so the first part gets no leading space.
    // "Level" and "2" get one; "Level 2" and "!" do not.
    if (before && !IsSpace(before) && !IsSpace(after) && !IsOpening(before) && !IsClosing(after) &&
        !IsWideScript(before) && !IsWideScript(after))
        text += ' ';
    text += next;
}

// A missing number is simply left out. A given but empty `rightText` still replaces the style's
// right side, so nothing is shown there.
std::string FloatingNumbers::Compose(const FloatingNumberTemplate& style,
                                     std::optional<float> number,
                                     const std::optional<std::string>& rightText) {
    std::string shown = Side(style.leftText, style.leftTranslationName);
    if (style.enableNumber && number) JoinWords(shown, FormatNumber(*number, style.digits));
    JoinWords(shown, rightText ? *rightText : Side(style.rightText, style.rightTranslationName));
    return shown;
}

FloatingNumber* FloatingNumbers::Spawn(const FloatingNumberTemplate& style, Vec3 worldPosition,
                                       std::optional<float> number,
                                       const std::optional<std::string>& rightText) {
    if (!_textTemplate.Valid()) return nullptr;  // not awake yet: the scene is still building
    Random& rng = GetWorld().Rng();
    // The random nudge is drawn once per spawn and stays in the anchor, so the text rises straight
    // up. Depth is left as given.
    const Vec3 anchor =
        worldPosition + Vec3(style.offset.x + rng.Range(-style.spread.x, style.spread.x),
                             style.offset.y + rng.Range(-style.spread.y, style.spread.y), 0);
    SceneObject& object = Pool().Spawn(_textTemplate, {}, &Object());
    auto* flight = object.GetComponent<FloatingNumber>();
    // Begin has to follow every pool spawn, since the object may still carry the words, style and
    // clock of an earlier flight.
    flight->Begin(*this, style, anchor, Compose(style, number, rightText));
    return flight;
}

void FloatingNumbers::Release(FloatingNumber& number) {
    if (auto* pool = _pool.Get()) pool->Despawn(number.Object());
}

int FloatingNumbers::ActiveCount() const {
    auto* pool = _pool.Get();
    return pool ? pool->InUseCount() : 0;
}

// With a canvas and a main camera the point goes through the screen. Otherwise world (1, 2) lands
// 100 units right of and 200 above the canvas centre, and a default size stands in for a missing
// canvas.
Vec2 FloatingNumbers::WorldToCanvas(Vec3 world) const {
    Canvas* canvas = Object().GetComponentInParent<Canvas>();
    Camera* camera = Camera::Main(GetWorld());
    if (canvas && camera) return canvas->ScreenToCanvas(camera->WorldToScreenPoint(world));
    const Vec2 size = canvas ? canvas->Size() : Canvas::kDefaultReference;
    return size * 0.5f + world.xy() * kCanvasUnitsPerWorldUnit;
}

}  // namespace sg::platform
