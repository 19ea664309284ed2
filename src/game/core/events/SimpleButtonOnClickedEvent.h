// Event: a button with a click sound was clicked.
#pragma once

#include "core/GameEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Button;  // platform/ui/Button.h
}  // namespace sg::platform

namespace sg {

struct SimpleButtonOnClickedEvent : GameEvent {
    /// The clicked button. The name starts with the Cyrillic capital Es (U+0421); code may
    /// also spell it \u0421lickedButton.
    platform::Ref<platform::Button> СlickedButton;
    /// The click sound to play.
    platform::AudioClipPtr AudioClip;
};

}  // namespace sg
