// A floating text's flight.
#include "platform/services/FloatingNumbers/FloatingNumber.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/FloatingNumbers/FloatingNumbers.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sg::platform {

void FloatingNumber::Begin(FloatingNumbers& owner, const FloatingNumberTemplate& style, Vec3 anchor,
                           std::string shown) {
    _owner = &owner;
    _style = style;
    _anchor = anchor;
    _shown = std::move(shown);
    _elapsed = 0;
    _flying = true;
    if (auto* text = Object().GetComponent<Text>()) {
        text->SetText(_shown);
        text->SetFontSize(_style.fontSize);
        text->SetBold(_style.bold);
    }
    if (auto* rect = Object().GetComponent<RectTransform>()) rect->SetSizeDelta(_style.size);
    Apply();
}

Vec3 FloatingNumber::WorldPosition() const {
    const float t = _style.lifetime > 0 ? std::clamp(_elapsed / _style.lifetime, 0.f, 1.f) : 1.f;
    return _anchor + Vec3(0, _style.riseDistance * Evaluate(Ease::QuadOut, t), 0);
}

float FloatingNumber::Alpha() const {
    float a = 1;
    if (_style.fadeInTime > 0) a = std::min(a, _elapsed / _style.fadeInTime);
    if (_style.fadeOutTime > 0) a = std::min(a, (_style.lifetime - _elapsed) / _style.fadeOutTime);
    return std::clamp(a, 0.f, 1.f);
}

float FloatingNumber::Scale() const {
    if (_style.punchTime <= 0 || _elapsed >= _style.punchTime) return 1;
    const float t = Evaluate(Ease::QuadOut, _elapsed / _style.punchTime);
    return _style.punchScale + (1 - _style.punchScale) * t;
}

void FloatingNumber::Update() {
    if (!_flying) return;
    const Time& time = GetWorld().GetTime();
    _elapsed += _style.realTime ? time.unscaledDeltaTime : time.deltaTime;
    if (_elapsed >= _style.lifetime) {
        _flying = false;
        if (auto* owner = _owner.Get())
            owner->Release(*this);
        else
            GetWorld().Destroy(&Object());
        return;
    }
    Apply();
}

void FloatingNumber::Apply() {
    if (auto* owner = _owner.Get())
        if (auto* rect = Object().GetComponent<RectTransform>())
            rect->SetAnchoredPosition(owner->WorldToCanvas(WorldPosition()));
    if (auto* text = Object().GetComponent<Text>()) {
        Color c = _style.color;
        c.a *= Alpha();
        text->SetColor(c);
    }
    const float s = Scale();
    Object().GetTransform().localScale = {s, s, 1};
}

}  // namespace sg::platform
