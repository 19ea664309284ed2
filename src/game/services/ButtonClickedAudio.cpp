// The click sound of one UI button.
#include "services/ButtonClickedAudio.h"

#include "core/GlobalEventService.h"
#include "core/GlobalEvents.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"

namespace sg {

// Turns a click on the button beside this component into a broadcast that carries the button and
// its clip; the subscription made on waking is taken back on destruction.
void ButtonClickedAudio::Awake() {
    auto* button = Object().GetComponent<platform::Button>();
    if (!button) return;
    _button = button;
    button->onClick.Add(this, &ButtonClickedAudio::OnClicked);
}

void ButtonClickedAudio::OnDestroy() {
    if (auto* button = _button.Get()) button->onClick.Remove(this, &ButtonClickedAudio::OnClicked);
}

void ButtonClickedAudio::OnClicked() {
    if (!_audioClip) return;
    // The event is one shared object, so both fields are rewritten before each broadcast.
    auto& event = GlobalEvents::SimpleButtonOnClickedEvent;
    event.СlickedButton = _button;
    event.AudioClip = _audioClip;
    GlobalEventService::Broadcast(event);
}

}  // namespace sg
