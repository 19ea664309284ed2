// The floating damage-number package: spawns rising, fading texts (damage, heal, block, boom,
// shot, level-up and location notices) over world points, drawn on a screen canvas.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/services/FloatingNumbers/FloatingNumberTemplate.h"

namespace sg::platform {

class Canvas;
class FloatingNumber;
class LocalizationPackage;
class ObjectPool;

/// The first code point of a UTF-8 text (0 when empty).
char32_t FirstCodePoint(std::string_view text);
/// Appends `next` to `text` as the next word: with one space between them unless either side
/// already has one, `text` ends with an opening mark or sign ("¡", "(", "+", "-"), `next`
/// starts with a closing mark ("!", ":", ")"), or either side is Chinese or Japanese.
void JoinWords(std::string& text, std::string_view next);

/// Put it on a Canvas object (or on an object whose rect fills one): texts are its children,
/// anchored at the canvas's lower-left corner, and each frame a text's world point is turned
/// into canvas units through the main camera (100 canvas units per world unit around the screen
/// centre when the scene has no camera). Texts are pooled: one that has faded is parked and the
/// next spawn reuses it.
///
/// Instance is the package created last (each scene with floating texts makes one).
class FloatingNumbers : public Component {
public:
    static FloatingNumbers* Instance() { return s_instance.Get(); }

    void Construct(LocalizationPackage* localization) { _localization = localization; }

    /// Shows `style` at `worldPosition`. `number` fills the number part when the style has one;
    /// `rightText` replaces the style's right-hand text (and its translation) when given.
    FloatingNumber* Spawn(const FloatingNumberTemplate& style, Vec3 worldPosition,
                          std::optional<float> number = std::nullopt,
                          const std::optional<std::string>& rightText = std::nullopt);

    /// The text a spawn would show, without showing it.
    std::string Compose(const FloatingNumberTemplate& style, std::optional<float> number,
                        const std::optional<std::string>& rightText);
    /// `value` with at most `digits` decimals, trailing zeros dropped; -0 reads "0".
    static std::string FormatNumber(float value, int digits);

    /// Canvas units (lower-left origin) of a world point.
    Vec2 WorldToCanvas(Vec3 world) const;

    /// Texts in flight.
    int ActiveCount() const;

    /// Called by a text when its flight is over.
    void Release(FloatingNumber& number);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ObjectPool& Pool();
    std::string Side(const std::string& text, const std::string& translationName);

    static inline Ref<FloatingNumbers> s_instance;

    LocalizationPackage* _localization = nullptr;
    Ref<ObjectPool> _pool;
    ObjectTemplate _textTemplate;
};

}  // namespace sg::platform
