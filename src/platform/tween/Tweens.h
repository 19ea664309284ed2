// The tween helpers the game calls: values, positions, rotations, scales, opacities and fills.
// Each returns a Tween that is already running (from the next frame) on game time with the
// default easing; chain SetEase / SetUpdate / OnComplete to change that.
//
// Ownership: helpers that take a SceneObject animate its Transform and die with it; helpers that
// take a picture component (SpriteRenderer, UI Graphic or UiImage, CanvasGroup) animate it and
// die with it. The getter/setter forms take the owner whose destruction must stop the tween
// (normally the component that holds what is animated).
//
// Opacity, colour and fill values stay inside [0, 1] even with curves that overshoot (BackIn,
// BackOut), so a fade with a springy curve never wraps round or reads as negative.
#pragma once

#include <functional>

#include "platform/engine/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenOwner.h"

namespace sg::platform {

class SceneObject;
class SpriteRenderer;
class Graphic;
class UiImage;
class CanvasGroup;

/// Any float through a getter and a setter.
Tween TweenFloat(const TweenOwner& owner, std::function<float()> get,
                 std::function<void(float)> set, float to, float duration);
/// A float variable; it must live as long as `owner`.
Tween TweenFloat(const TweenOwner& owner, float& value, float to, float duration);
/// A value from `from` to `to`, reported through `onValue` (counters and counting texts).
Tween TweenValue(const TweenOwner& owner, float from, float to, float duration,
                 std::function<void(float)> onValue);

/// World position / local position of the object's transform.
Tween TweenPosition(SceneObject& object, Vec3 to, float duration);
Tween TweenLocalPosition(SceneObject& object, Vec3 to, float duration);
/// One axis of the local position (the others are left alone, even if tweened elsewhere).
Tween TweenLocalX(SceneObject& object, float to, float duration);
Tween TweenLocalY(SceneObject& object, float to, float duration);
/// Rotation about z in degrees: world rotation / local Euler z.
Tween TweenRotation(SceneObject& object, float zDegrees, float duration);
Tween TweenLocalRotation(SceneObject& object, float zDegrees, float duration);
/// Turns the local z rotation by `deltaDegrees` from wherever it is when the tween starts.
Tween TweenRotateBy(SceneObject& object, float deltaDegrees, float duration);
/// Local scale (uniform or per axis).
Tween TweenScale(SceneObject& object, Vec3 to, float duration);
Tween TweenScale(SceneObject& object, float uniform, float duration);

/// Opacity (alpha) and fill amount: like TweenFloat, but the written value stays in [0, 1]
/// even with overshooting curves.
Tween TweenOpacity(const TweenOwner& owner, std::function<float()> get,
                   std::function<void(float)> set, float to, float duration);
Tween TweenFill(const TweenOwner& owner, std::function<float()> get, std::function<void(float)> set,
                float to, float duration);

/// The alpha of a sprite's or UI graphic's colour (the rest of the colour is left alone, even if
/// tweened elsewhere), and the opacity of a canvas group.
Tween TweenAlpha(SpriteRenderer& sprite, float to, float duration);
Tween TweenAlpha(Graphic& graphic, float to, float duration);
Tween TweenAlpha(CanvasGroup& group, float to, float duration);
/// The whole colour, alpha included.
Tween TweenColor(SpriteRenderer& sprite, Color to, float duration);
Tween TweenColor(Graphic& graphic, Color to, float duration);
/// The fill amount of a filled UI image (cooldown rings, bars).
Tween TweenFill(UiImage& image, float to, float duration);

/// An empty sequence to Append to.
Sequence MakeSequence(const TweenOwner& owner);

/// Kills the tweens owned by this object or component; returns how many were running.
int KillTweens(SceneObject& owner, bool complete = false);
int KillTweens(Component& owner, bool complete = false);

}  // namespace sg::platform
