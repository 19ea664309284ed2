// The intro clip: built on Prepare, moved by tweens while it plays, skipped by any input.
#include "platform/services/video/IntroVideoPlayer.h"

#include "platform/audio/AudioSource.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace sg::platform {

namespace {

// Builds a short clip from UI pictures and runs it on an elapsed-time counter. Prepare creates the
// pictures once and keeps a Ref to each, Play resets the counter and starts tweens on them, and
// Update ends the clip on input or when the counter reaches kLength. Both those endings and Skip
// go through Finish, which raises the end notification. The _playing flag ties these together:
// Play sets it, Finish and OnDisable clear it, and Update and Skip do nothing without it.
constexpr Color kBackdrop = Color::Hex(0x0b130e);
constexpr Vec2 kHeroSize{520, 520};
constexpr Vec2 kHeroRest{0, -150};
constexpr float kHeroRise = 260;

RectTransform& AddPicture(SceneObject& parent, const char* name, Vec2 position, Vec2 size) {
    auto& object = parent.GetWorld().CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// The picture starts fully transparent because Play only tweens its alpha up to 1. It takes no
// raycasts, which leaves taps to the backdrop.
UiImage& AddImage(RectTransform& rect, const std::string& sprite) {
    auto& image = rect.Object().AddComponent<UiImage>();
    image.SetSpriteName(sprite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    image.SetColor(Color::White().WithAlpha(0));
    return image;
}

}  // namespace

void IntroVideoPlayer::Prepare() {
    // A second call would otherwise add another backdrop and another set of pictures.
    if (_prepared) return;
    auto& self = Object();
    if (!self.GetComponent<RectTransform>()) self.AddComponent<RectTransform>().Stretch();
    _group = self.GetComponent<CanvasGroup>() ? self.GetComponent<CanvasGroup>()
                                              : &self.AddComponent<CanvasGroup>();

    // The backdrop also takes every tap, so nothing behind the clip reacts while it plays.
    auto& backdrop = self.GetWorld().CreateObject("Backdrop", &self);
    backdrop.AddComponent<RectTransform>().Stretch();
    auto& dark = backdrop.AddComponent<UiImage>();
    dark.SetColor(kBackdrop);
    dark.SetRaycastTarget(true);

    // An empty name leaves the Refs unset, which is why Play and Finish test each one before use.
    // Names and soundtrack must be set before the first Prepare, since later calls return early
    // and never read them.
    if (!_heroSprite.empty()) {
        _hero = &AddPicture(self, "Hero", kHeroRest, kHeroSize);
        _heroImage = &AddImage(*_hero.Get(), _heroSprite);
    }
    if (!_logoSprite.empty()) {
        _logo = &AddPicture(self, "Logo", {0, 250}, {1100, 380});
        _logoImage = &AddImage(*_logo.Get(), _logoSprite);
    }
    if (_soundtrack && !_sound) {
        auto& source = self.AddComponent<AudioSource>();
        source.SetClip(_soundtrack);
        source.SetOutputAudioMixerGroup(_soundGroup);
        source.SetPlayOnAwake(false);
        _sound = &source;
    }
    _prepared = true;
}

void IntroVideoPlayer::Play() {
    // A call during a running clip is ignored; it does not restart it.
    if (!_prepared || _playing || !IsActiveAndEnabled()) return;
    _playing = true;
    _elapsed = 0;
    auto* group = _group.Get();
    // An earlier run fades the group towards 0, so a replay has to make it visible again.
    if (group) group->SetAlpha(1);
    if (auto* sound = _sound.Get()) sound->Play();

    if (auto* hero = _hero.Get()) {
        // The hero starts at y = -150 - 260 = -410 and rises to -150; BackOut overshoots a little
        // before settling there.
        hero->SetAnchoredPosition(kHeroRest - Vec2{0, kHeroRise});
        TweenFloat(
            *this, [hero] { return hero->AnchoredPosition().y; },
            [hero](float y) {
                hero->SetAnchoredPosition({kHeroRest.x, y});
            },
            kHeroRest.y, 1.1f)
            .SetEase(Ease::BackOut);
        if (auto* image = _heroImage.Get()) TweenAlpha(*image, 1, 0.7f);
    }
    // The logo waits 0.7 s and is fully visible at about 1.5 s.
    if (auto* image = _logoImage.Get()) TweenAlpha(*image, 1, 0.8f).SetDelay(0.7f);
    // The fade starts at 3.2 - 0.5 = 2.7 s, so it ends just as Update reaches kLength.
    if (group) TweenAlpha(*group, 0, kFadeOut).SetDelay(kLength - kFadeOut);
}

void IntroVideoPlayer::Skip() {
    if (_playing) Finish();
}

bool IntroVideoPlayer::SkipRequested() const {
    auto* input = GetWorld().FindSystem<InputSystem>();
    if (!input) return false;
    // Only a new press counts, so lifting a finger that was already down does not skip the clip.
    for (const PointerEvent& event : input->PointerEvents())
        if (event.phase == PointerPhase::Down) return true;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (input->WasKeyPressed(static_cast<Key>(k))) return true;
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
        if (input->WasButtonPressed(static_cast<GamepadButton>(b))) return true;
    return false;
}

void IntroVideoPlayer::Update() {
    if (!_playing) return;
    if (SkipRequested()) {
        Finish();
        // Without this return, a skip on the last frame could also pass the length test and raise
        // the end twice.
        return;
    }
    _elapsed += GetWorld().GetTime().deltaTime;
    if (_elapsed >= kLength) Finish();
}

// The notification is raised last, so a listener finds the player already stopped, with IsPlaying
// false.
void IntroVideoPlayer::Finish() {
    _playing = false;
    if (auto* sound = _sound.Get()) sound->Stop();
    // The hero's rise was started on the player itself and the fades on the images and the group,
    // so each target needs its own call.
    KillTweens(*this);
    if (auto* image = _heroImage.Get()) KillTweens(*image);
    if (auto* image = _logoImage.Get()) KillTweens(*image);
    if (auto* group = _group.Get()) KillTweens(*group);
    _endReached.Raise();
}

void IntroVideoPlayer::OnDisable() {
    // Taken off the screen mid-clip (its scene is going): it stops without an end to report.
    _playing = false;
    if (auto* sound = _sound.Get()) sound->Stop();
}

}  // namespace sg::platform
