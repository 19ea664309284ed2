// The game's intro clip: the logo and the hero brought on and off by tweens over a dark
// backdrop, drawn with the UI layer rather than decoded from a file.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/video/IVideoPlayer.h"

namespace sg::platform {

class AudioMixerGroup;
class AudioSource;
class CanvasGroup;
class RectTransform;
class UiImage;

/// Sits on a full-screen UI object (a RectTransform under a Canvas). Prepare() builds the clip's
/// pictures as children; it is prepared once its backdrop exists (a missing hero or logo picture
/// leaves that part out). Play() needs the object active: the clip runs on game time, so a
/// paused or sped-up game pauses or speeds it too. Any key, gamepad button or tap skips it.
///
/// The clip (kLength seconds): the backdrop is there at once; the hero rises from below and
/// fades in, the logo fades in above him, both hold, and the whole clip fades out. Its
/// soundtrack (SetSoundtrack) starts with the clip on a sound source of the player's object and
/// stops with it, skipped or played out.
class IntroVideoPlayer : public Component, public IVideoPlayer {
public:
    static constexpr float kLength = 3.2f;
    static constexpr float kFadeOut = 0.5f;

    /// Sprite names of the clip's two pictures.
    void SetPictures(std::string heroSprite, std::string logoSprite) {
        _heroSprite = std::move(heroSprite);
        _logoSprite = std::move(logoSprite);
    }

    /// The clip's sound and the mixer group it plays through (nullptr: the master).
    void SetSoundtrack(AudioClipPtr clip, AudioMixerGroup* group = nullptr) {
        _soundtrack = std::move(clip);
        _soundGroup = group;
    }
    /// The source playing the soundtrack, once prepared with one.
    AudioSource* SoundtrackSource() const { return _sound.Get(); }

    void Prepare() override;
    bool IsPrepared() const override { return _prepared; }
    void Play() override;
    bool IsPlaying() const override { return _playing; }
    void Skip() override;
    float Length() const override { return kLength; }
    Notification<>& EndReached() override { return _endReached; }

    /// Seconds of the clip played so far.
    float Elapsed() const { return _elapsed; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Finish();
    bool SkipRequested() const;

    AudioClipPtr _soundtrack;
    AudioMixerGroup* _soundGroup = nullptr;
    Ref<AudioSource> _sound;
    std::string _heroSprite = "heroes/Mushmando/idle";
    std::string _logoSprite = "ui/logo";
    Ref<CanvasGroup> _group;
    Ref<RectTransform> _hero;
    Ref<RectTransform> _logo;
    Ref<UiImage> _heroImage;
    Ref<UiImage> _logoImage;
    Notification<> _endReached;
    bool _prepared = false;
    bool _playing = false;
    float _elapsed = 0;
};

}  // namespace sg::platform
