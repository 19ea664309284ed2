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
constexpr float kCanvasUnitsPerWorldUnit = 100;
}

void FloatingNumbers::Awake() {
    s_instance = this;
    _textTemplate = ObjectTemplate("FloatingNumber", [](SceneObject& root) {
        auto& rect = root.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        auto& text = root.AddComponent<Text>();
        text.SetAlignment(TextAnchor::MiddleCenter);
        text.SetWrap(false);
        text.SetRaycastTarget(false);
        root.AddComponent<FloatingNumber>();
    });
}

void FloatingNumbers::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

ObjectPool& FloatingNumbers::Pool() {
    if (auto* pool = _pool.Get()) return *pool;
    auto& pool = Object().AddComponent<ObjectPool>();
    _pool = &pool;
    return pool;
}

std::string FloatingNumbers::FormatNumber(float value, int digits) {
    if (digits < 0) digits = 0;
    std::string s = fmt::format("{:.{}f}", static_cast<double>(value), digits);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

std::string FloatingNumbers::Side(const std::string& text, const std::string& translationName) {
    if (!translationName.empty() && _localization) return _localization->GetText(translationName);
    return text;
}

std::string FloatingNumbers::Compose(const FloatingNumberTemplate& style,
                                     std::optional<float> number,
                                     const std::optional<std::string>& rightText) {
    std::string shown = Side(style.leftText, style.leftTranslationName);
    if (style.enableNumber && number) shown += FormatNumber(*number, style.digits);
    shown += rightText ? *rightText : Side(style.rightText, style.rightTranslationName);
    return shown;
}

FloatingNumber* FloatingNumbers::Spawn(const FloatingNumberTemplate& style, Vec3 worldPosition,
                                       std::optional<float> number,
                                       std::optional<std::string> rightText) {
    if (!_textTemplate.Valid()) return nullptr;  // not awake yet: the scene is still building
    Random& rng = GetWorld().Rng();
    const Vec3 anchor =
        worldPosition + Vec3(style.offset.x + rng.Range(-style.spread.x, style.spread.x),
                             style.offset.y + rng.Range(-style.spread.y, style.spread.y), 0);
    SceneObject& object = Pool().Spawn(_textTemplate, {}, &Object());
    auto* flight = object.GetComponent<FloatingNumber>();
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

Vec2 FloatingNumbers::WorldToCanvas(Vec3 world) const {
    Canvas* canvas = Object().GetComponentInParent<Canvas>();
    Camera* camera = Camera::Main(GetWorld());
    if (canvas && camera) return canvas->ScreenToCanvas(camera->WorldToScreenPoint(world));
    const Vec2 size = canvas ? canvas->Size() : Canvas::kDefaultReference;
    return size * 0.5f + world.xy() * kCanvasUnitsPerWorldUnit;
}

}  // namespace sg::platform
