// The boss announcements and the new-location announcement.
#include "game_scene/BossScreenEffect.h"

#include "game_scene/BossHasComeScreenEffect.h"
#include "game_scene/BossHasDefeatScreenEffect.h"
#include "game_scene/NewLocationHasOpenScreenEffect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiImage.h"

namespace sg {
namespace {

// A missing picture still takes its time, so the announcement keeps its length.
void AppendAlpha(platform::Sequence& s, platform::Graphic* g, float to, float d) {
    if (g)
        s.Append(platform::TweenAlpha(*g, to, d));
    else
        s.AppendInterval(d);
}
void AppendScale(platform::Sequence& s, platform::UiImage* g, float to, float d) {
    if (g)
        s.Append(platform::TweenScale(g->Object(), to, d));
    else
        s.AppendInterval(d);
}
void AppendFill(platform::Sequence& s, platform::UiImage* g, float to, float d) {
    if (g)
        s.Append(platform::TweenFill(*g, to, d));
    else
        s.AppendInterval(d);
}
void SetScale(platform::UiImage* g, float s) {
    // Scales in the picture's plane only; z stays 1.
    if (g) g->Object().GetTransform().SetLocalScale({s, s, 1});
}
void SetFill(platform::UiImage* g, float f) {
    if (g) g->SetFillAmount(f);
}

}  // namespace

void BossScreenEffect::SetPictures(platform::UiImage* background, platform::UiImage* backdrop1,
                                   platform::UiImage* backdrop2, platform::UiImage* backdrop3) {
    _bgImage = background;
    _backdrops = {backdrop1, backdrop2, backdrop3};
}

// Restarts the announcement on every enable: slow the game, play the steps of the derived class,
// then despawn and return to normal speed. Everything is queued here and runs later, in the order
// it was appended.
void BossScreenEffect::OnEnable() {
    _animationSequence.Kill();
    _animationSequence = platform::MakeSequence(*this);
    // Runs on real time; otherwise the slowdown set by the first callback would stretch the
    // announcement too.
    _animationSequence.SetUpdate(true);
    _animationSequence.AppendCallback([this] {
        // Set together with the time scale, so OnDisable knows whether there is a slowdown to
        // undo.
        _slowing = true;
        GetWorld().SetTimeScale(_timeSlowNormalized);
    });
    BuildAnimation(_animationSequence);
    _animationSequence.AppendCallback([this] {
        // Cleared before Despawn, so that if despawning disables the object, OnDisable returns
        // early instead of killing the sequence whose callback is still running.
        _slowing = false;
        Despawn();
        GetWorld().SetTimeScale(1);
    });
}

// Handles an announcement cut short: the closing callback will not run once the sequence is
// killed, so the time scale is restored here or the game would stay slow.
void BossScreenEffect::OnDisable() {
    if (!_slowing) return;
    _slowing = false;
    _animationSequence.Kill();
    GetWorld().SetTimeScale(1);
}

// Steps play one after another, so the length is their sum: 0.875 + 3 + 1 + 3 + 0.875 = 8.75 times
// d. Each backdrop gets its alpha while its scale is still 0, so it becomes visible only as it
// grows.
void BossHasComeScreenEffect::BuildAnimation(platform::Sequence& s) {
    const float d = _mainDelay;
    SetAlpha(_bgImage.Get(), 0);
    for (int i = 0; i < 3; ++i) {
        SetAlpha(Backdrop(i), 0);
        SetScale(Backdrop(i), 0);
    }
    // Needed on a replay, because no step below lowers the text again after it has been raised to
    // 1.
    SetAlpha(_mainText.Get(), 0);

    AppendAlpha(s, _bgImage.Get(), 0.75f, 0.875f * d);
    AppendAlpha(s, Backdrop(0), 0.25f, 0.25f * d);
    AppendScale(s, Backdrop(0), 1, 0.25f * d);
    AppendAlpha(s, Backdrop(1), 0.5f, 0.5f * d);
    AppendScale(s, Backdrop(1), 1, 0.5f * d);
    AppendAlpha(s, Backdrop(2), 0.75f, 0.75f * d);
    AppendScale(s, Backdrop(2), 1, 0.75f * d);
    AppendAlpha(s, _mainText.Get(), 1, d);
    AppendScale(s, Backdrop(0), 0, 0.25f * d);
    AppendAlpha(s, Backdrop(0), 0, 0.25f * d);
    AppendAlpha(s, Backdrop(1), 0, 0.5f * d);
    AppendScale(s, Backdrop(1), 0, 0.5f * d);
    AppendAlpha(s, Backdrop(2), 0, 0.75f * d);
    AppendScale(s, Backdrop(2), 0, 0.75f * d);
    AppendAlpha(s, _bgImage.Get(), 0, 0.875f * d);
}

void BossHasDefeatScreenEffect::BuildAnimation(platform::Sequence& s) {
    const float d = _mainDelay;
    SetAlpha(_bgImage.Get(), 0);
    // A run that was cut short can leave the backdrops partly filled, so each run starts them from
    // empty.
    for (int i = 0; i < 3; ++i) SetFill(Backdrop(i), 0);
    SetAlpha(_mainText.Get(), 0);

    AppendAlpha(s, _bgImage.Get(), 0.75f, 0.875f * d);
    AppendFill(s, Backdrop(0), 1, 0.25f * d);
    AppendFill(s, Backdrop(1), 1, 0.5f * d);
    AppendFill(s, Backdrop(2), 1, 0.75f * d);
    AppendAlpha(s, _mainText.Get(), 1, d);
    AppendFill(s, Backdrop(0), 0, 0.25f * d);
    AppendFill(s, Backdrop(1), 0, 0.5f * d);
    AppendFill(s, Backdrop(2), 0, 0.75f * d);
    AppendAlpha(s, _bgImage.Get(), 0, 0.875f * d);
}

// The order matters: the first backdrop fills first and also empties first.
void NewLocationHasOpenScreenEffect::SetBackdrops(platform::UiImage* backdrop1,
                                                  platform::UiImage* backdrop2) {
    _backdrops = {backdrop1, backdrop2};
}

// Unlike the boss announcements, this one leaves the time scale alone and does not despawn itself.
// Its length is 1.75 + 3.5 times d, so 5.25 seconds when d is 1.
void NewLocationHasOpenScreenEffect::OnEnable() {
    const float d = _mainDelay;
    // Killed before the fills are reset, as a sequence still running would go on changing them.
    _animationSequence.Kill();
    platform::UiImage* b1 = _backdrops[0].Get();
    platform::UiImage* b2 = _backdrops[1].Get();
    SetFill(b1, 0);
    SetFill(b2, 0);
    _animationSequence = platform::MakeSequence(*this);
    auto& s = _animationSequence;
    s.AppendInterval(0.75f);
    AppendFill(s, b1, 1, 0.75f * d);
    AppendFill(s, b2, 1, d);
    // Holds both backdrops full for a fixed second; like the opening wait, it does not scale with
    // d.
    s.AppendInterval(1);
    AppendFill(s, b1, 0, 0.75f * d);
    AppendFill(s, b2, 0, d);
}

// Kills without a condition, since there is no slowdown to restore.
void NewLocationHasOpenScreenEffect::OnDisable() {
    _animationSequence.Kill();
}

}  // namespace sg
