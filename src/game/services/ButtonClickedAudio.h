// The click sound of one UI button: a click raises SimpleButtonOnClickedEvent, which the sound
// service answers by playing the clip on its UI source.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Button;
}

namespace sg {

/// Sits on the button's object; without a clip a click raises nothing.
class ButtonClickedAudio : public platform::Component {
public:
    void SetAudioClip(platform::AudioClipPtr clip) { _audioClip = std::move(clip); }
    const platform::AudioClipPtr& AudioClip() const { return _audioClip; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClicked();

    platform::AudioClipPtr _audioClip;
    platform::Ref<platform::Button> _button;
};

}  // namespace sg
