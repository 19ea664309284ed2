// Tween helpers on transforms and setter callbacks.
#include "platform/tween/Tweens.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiImage.h"

namespace sg::platform {

namespace {
// Turns transforms, components and plain getter/setter pairs into tweens run by the TweenSystem of
// the owner's world. A helper wraps its target in a reading and a writing callback and hands both
// to the system, which reads the start value when the tween starts and then writes on each step.
// The callbacks hold raw pointers, so the animated object is also passed as the owner and its
// destruction stops the tween before a pointer can dangle. Opacity, fill and colour setters clamp
// what they write.
TweenSystem& SystemOf(const TweenOwner& owner) {
    return TweenSystem::Of(*owner.world);
}

// Clamps the written value and leaves the curve alone: an overshoot to 1.1 is written as 1, and
// the values after it pass through as they fall back into range. An empty `set` is skipped, since
// calling an empty std::function throws.
std::function<void(float)> Clamped01(std::function<void(float)> set) {
    return [set = std::move(set)](float v) {
        if (set) set(std::clamp(v, 0.f, 1.f));
    };
}
Color Clamp01(Color c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
            std::clamp(c.a, 0.f, 1.f)};
}

/// Alpha of anything with GetColor/SetColor; the setter re-reads the colour so that tweens of
/// the other channels running at the same time are kept.
template <class T>
Tween AlphaOf(T& target, float to, float duration) {
    T* p = &target;
    return TweenOpacity(
        target, [p] { return p->GetColor().a; },
        [p](float a) { p->SetColor(p->GetColor().WithAlpha(a)); }, to, duration);
}

// Writes all four channels from its own interpolation, so unlike AlphaOf it overwrites an alpha
// tween running on the same target; whichever advances last in a frame wins.
template <class T>
Tween ColorOf(T& target, Color to, float duration) {
    T* p = &target;
    return SystemOf(target).ColorValue(
        target, [p] { return p->GetColor(); }, [p](Color c) { p->SetColor(Clamp01(c)); }, to,
        duration);
}
}  // namespace

Tween TweenFloat(TweenOwner owner, std::function<float()> get, std::function<void(float)> set,
                 float to, float duration) {
    return SystemOf(owner).Float(owner, std::move(get), std::move(set), to, duration);
}

// Keeps the address of `value`, so the owner should be the object that holds the float, not a
// longer-lived one such as the world.
Tween TweenFloat(TweenOwner owner, float& value, float to, float duration) {
    float* p = &value;
    return TweenFloat(
        owner, [p] { return *p; }, [p](float v) { *p = v; }, to, duration);
}

Tween TweenValue(TweenOwner owner, float from, float to, float duration,
                 std::function<void(float)> onValue) {
    return SystemOf(owner).FloatFromTo(owner, from, to, duration, std::move(onValue));
}

Tween TweenPosition(SceneObject& object, Vec3 to, float duration) {
    Transform* t = &object.GetTransform();
    return SystemOf(object).Vector(
        object, [t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, duration);
}

// Writes the whole vector on each step, so a TweenLocalX or TweenLocalY on the same object
// competes with it for that axis.
Tween TweenLocalPosition(SceneObject& object, Vec3 to, float duration) {
    Transform* t = &object.GetTransform();
    return SystemOf(object).Vector(
        object, [t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to,
        duration);
}

Tween TweenLocalX(SceneObject& object, float to, float duration) {
    Transform* t = &object.GetTransform();
    return TweenFloat(
        object, [t] { return t->LocalPosition().x; },
        [t](float v) {
            // Read afresh on each step: if another tween has just moved y to 40, writing back a
            // position captured earlier would undo that.
            Vec3 p = t->LocalPosition();
            p.x = v;
            t->SetLocalPosition(p);
        },
        to, duration);
}

Tween TweenLocalY(SceneObject& object, float to, float duration) {
    Transform* t = &object.GetTransform();
    return TweenFloat(
        object, [t] { return t->LocalPosition().y; },
        [t](float v) {
            Vec3 p = t->LocalPosition();
            p.y = v;
            t->SetLocalPosition(p);
        },
        to, duration);
}

// Interpolates the angle as a plain number, with no shortest-way turn: from a reading of 350 to a
// target of 10 it goes back through 340 degrees, not forward through 20.
Tween TweenRotation(SceneObject& object, float zDegrees, float duration) {
    Transform* t = &object.GetTransform();
    return TweenFloat(
        object, [t] { return t->Rotation(); }, [t](float v) { t->SetRotation(v); }, zDegrees,
        duration);
}

Tween TweenLocalRotation(SceneObject& object, float zDegrees, float duration) {
    Transform* t = &object.GetTransform();
    return TweenFloat(
        object, [t] { return t->LocalEulerAngles().z; },
        [t](float v) {
            Vec3 e = t->LocalEulerAngles();
            e.z = v;
            t->SetLocalEulerAngles(e);
        },
        zDegrees, duration);
}

// Passes the delta as if it were the target, then marks the tween relative. This works because the
// tween has not started yet: with z at 30 when it starts, a delta of 90 ends at 120.
Tween TweenRotateBy(SceneObject& object, float deltaDegrees, float duration) {
    Tween tween = TweenLocalRotation(object, deltaDegrees, duration);
    // The cast is unchecked: it relies on TweenLocalRotation building a float tween, so moving
    // that helper to Vector would break this line.
    static_cast<detail::ValueTween<float>*>(tween.Node().get())->SetRelative();
    return tween;
}

Tween TweenScale(SceneObject& object, Vec3 to, float duration) {
    Transform* t = &object.GetTransform();
    return SystemOf(object).Vector(
        object, [t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to,
        duration);
}

Tween TweenScale(SceneObject& object, float uniform, float duration) {
    return TweenScale(object, Vec3{uniform, uniform, uniform}, duration);
}

// The target itself is not clamped: a linear fade from 0 to 1.5 over 3 s shows 1 after 2 s and
// stays there for the last second.
Tween TweenOpacity(TweenOwner owner, std::function<float()> get, std::function<void(float)> set,
                   float to, float duration) {
    return TweenFloat(owner, std::move(get), Clamped01(std::move(set)), to, duration);
}

Tween TweenFill(TweenOwner owner, std::function<float()> get, std::function<void(float)> set,
                float to, float duration) {
    return TweenFloat(owner, std::move(get), Clamped01(std::move(set)), to, duration);
}

Tween TweenAlpha(SpriteRenderer& sprite, float to, float duration) {
    return AlphaOf(sprite, to, duration);
}

Tween TweenAlpha(Graphic& graphic, float to, float duration) {
    return AlphaOf(graphic, to, duration);
}

// Fades the whole subtree, because Canvas multiplies group alphas while drawing. Raycasts do not
// look at alpha, so a group faded to 0 still catches the pointer unless SetBlocksRaycasts(false)
// is set.
Tween TweenAlpha(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return TweenOpacity(
        group, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration);
}

Tween TweenColor(SpriteRenderer& sprite, Color to, float duration) {
    return ColorOf(sprite, to, duration);
}

Tween TweenColor(Graphic& graphic, Color to, float duration) {
    return ColorOf(graphic, to, duration);
}

Tween TweenFill(UiImage& image, float to, float duration) {
    UiImage* i = &image;
    return TweenFill(
        image, [i] { return i->FillAmount(); }, [i](float v) { i->SetFillAmount(v); }, to,
        duration);
}

Sequence MakeSequence(TweenOwner owner) {
    return SystemOf(owner).MakeSequence(owner);
}

// Transform helpers register the SceneObject as owner, while TweenAlpha, TweenColor and the image
// form of TweenFill register the component, so pass the one that the tween was made with.
int KillTweens(SceneObject& owner, bool complete) {
    return TweenSystem::Of(owner.GetWorld()).KillTweensOf(owner, complete);
}

int KillTweens(Component& owner, bool complete) {
    return TweenSystem::Of(owner.GetWorld()).KillTweensOf(owner, complete);
}

}  // namespace sg::platform
