// Tween helpers on transforms and setter callbacks.
#include "platform/tween/Tweens.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenSystem.h"

namespace sg::platform {

namespace {
TweenSystem& SystemOf(const TweenOwner& owner) {
    return TweenSystem::Of(*owner.world);
}

std::function<void(float)> Clamped01(std::function<void(float)> set) {
    return [set = std::move(set)](float v) {
        if (set) set(std::clamp(v, 0.f, 1.f));
    };
}
}  // namespace

Tween TweenFloat(TweenOwner owner, std::function<float()> get, std::function<void(float)> set,
                 float to, float duration) {
    return SystemOf(owner).Float(owner, std::move(get), std::move(set), to, duration);
}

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

Tween TweenLocalPosition(SceneObject& object, Vec3 to, float duration) {
    Transform* t = &object.GetTransform();
    return SystemOf(object).Vector(
        object, [t] { return t->localPosition; }, [t](Vec3 v) { t->localPosition = v; }, to,
        duration);
}

Tween TweenLocalX(SceneObject& object, float to, float duration) {
    Transform* t = &object.GetTransform();
    return TweenFloat(
        object, [t] { return t->localPosition.x; }, [t](float v) { t->localPosition.x = v; }, to,
        duration);
}

Tween TweenLocalY(SceneObject& object, float to, float duration) {
    Transform* t = &object.GetTransform();
    return TweenFloat(
        object, [t] { return t->localPosition.y; }, [t](float v) { t->localPosition.y = v; }, to,
        duration);
}

Tween TweenRotation(SceneObject& object, float zDegrees, float duration) {
    Transform* t = &object.GetTransform();
    return TweenFloat(
        object, [t] { return t->Rotation(); }, [t](float v) { t->SetRotation(v); }, zDegrees,
        duration);
}

Tween TweenLocalRotation(SceneObject& object, float zDegrees, float duration) {
    Transform* t = &object.GetTransform();
    return TweenFloat(
        object, [t] { return t->localEulerAngles.z; }, [t](float v) { t->localEulerAngles.z = v; },
        zDegrees, duration);
}

Tween TweenRotateBy(SceneObject& object, float deltaDegrees, float duration) {
    Tween tween = TweenLocalRotation(object, deltaDegrees, duration);
    static_cast<detail::ValueTween<float>*>(tween.Node().get())->SetRelative();
    return tween;
}

Tween TweenScale(SceneObject& object, Vec3 to, float duration) {
    Transform* t = &object.GetTransform();
    return SystemOf(object).Vector(
        object, [t] { return t->localScale; }, [t](Vec3 v) { t->localScale = v; }, to, duration);
}

Tween TweenScale(SceneObject& object, float uniform, float duration) {
    return TweenScale(object, Vec3{uniform, uniform, uniform}, duration);
}

Tween TweenOpacity(TweenOwner owner, std::function<float()> get, std::function<void(float)> set,
                   float to, float duration) {
    return TweenFloat(owner, std::move(get), Clamped01(std::move(set)), to, duration);
}

Tween TweenFill(TweenOwner owner, std::function<float()> get, std::function<void(float)> set,
                float to, float duration) {
    return TweenFloat(owner, std::move(get), Clamped01(std::move(set)), to, duration);
}

Sequence MakeSequence(TweenOwner owner) {
    return SystemOf(owner).MakeSequence(owner);
}

int KillTweens(SceneObject& owner, bool complete) {
    return TweenSystem::Of(owner.GetWorld()).KillTweensOf(owner, complete);
}

int KillTweens(Component& owner, bool complete) {
    return TweenSystem::Of(owner.GetWorld()).KillTweensOf(owner, complete);
}

}  // namespace sg::platform
