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

// Runs one text's flight. Begin takes over a style, an anchor and the words and sets the clock to
// zero; Update then advances that clock and Apply turns it into position, opacity and size. These
// derive from _elapsed and _style alone, so a reused object needs nothing but another Begin. At
// the end of its lifetime the flight hands itself to its owner, or destroys its object if the
// owner is gone.
void FloatingNumber::Begin(FloatingNumbers& owner, const FloatingNumberTemplate& style, Vec3 anchor,
                           std::string shown) {
    _owner = &owner;
    _style = style;
    _anchor = anchor;
    _shown = std::move(shown);
    _elapsed = 0;
    _flying = true;
    ForEachText([this](Text& text, int rim) {
        text.SetText(_shown);
        text.SetFontSize(_style.fontSize);
        text.SetBold(_style.bold);
        // Set in both directions, because a reused object may have had its rim switched off by the
        // previous style.
        text.Object().SetActive(rim < 0 || _style.outlineColor.a > 0);
        if (rim < 0) return;
        // The index picks the diagonal: 0 gives (-w, w), 1 (w, w), 2 (-w, -w) and 3 (w, -w), the
        // order of OUTLINE_NAMES.
        const float w = _style.outlineWidth;
        if (auto* rect = text.Object().GetComponent<RectTransform>())
            rect->SetAnchoredPosition({rim % 2 ? w : -w, rim < 2 ? w : -w});
    });
    if (auto* rect = Object().GetComponent<RectTransform>()) rect->SetSizeDelta(_style.size);
    // Placed at once, so a reused object does not show its last flight's position and colour until
    // the next Update.
    Apply();
}

template <class F>
void FloatingNumber::ForEachText(F&& f) {
    // A flight made without children (older templates) carries its text itself.
    if (auto* own = Object().GetComponent<Text>()) f(*own, -1);
    // Rim numbers follow child order, skipping children without a Text; the face is known by its
    // name and gets -1.
    int rim = 0;
    for (SceneObject* child : Object().GetTransform().Children()) {
        auto* text = child->GetComponent<Text>();
        if (!text) continue;
        f(*text, child->Name() == "Face" ? -1 : rim++);
    }
}

Vec3 FloatingNumber::WorldPosition() const {
    // A lifetime of zero or less counts as finished, which also avoids the division.
    const float t = _style.lifetime > 0 ? std::clamp(_elapsed / _style.lifetime, 0.f, 1.f) : 1.f;
    return _anchor + Vec3(0, _style.riseDistance * Evaluate(Ease::QuadOut, t), 0);
}

// The lower of two ramps wins. With the default style, alpha is 0.5 at 0.04 s (0.04 / 0.08) and
// again at 0.725 s (0.175 / 0.35).
float FloatingNumber::Alpha() const {
    float a = 1;
    if (_style.fadeInTime > 0) a = std::min(a, _elapsed / _style.fadeInTime);
    if (_style.fadeOutTime > 0) a = std::min(a, (_style.lifetime - _elapsed) / _style.fadeOutTime);
    return std::clamp(a, 0.f, 1.f);
}

float FloatingNumber::Scale() const {
    if (_style.punchTime <= 0 || _elapsed >= _style.punchTime) return 1;
    // Halfway through the default punch the eased value is 0.75, so the scale is 1.4 - 0.4 * 0.75
    // = 1.1.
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
    const float alpha = Alpha();
    ForEachText([this, alpha](Text& text, int rim) {
        Color c = rim < 0 ? _style.color : _style.outlineColor;
        // Multiplied, so a half-transparent style colour keeps its own alpha as the ceiling.
        c.a *= alpha;
        text.SetColor(c);
    });
    const float s = Scale();
    Object().GetTransform().SetLocalScale({s, s, 1});
}

}  // namespace sg::platform
