// The game scene's background sound bed.
#include "services/BGSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"

namespace sg {

// Finds the audio source once at start, then loops one clip on it for either accepted location.
// The clip has to be set before Start runs, because the request made there returns early without
// one and is not repeated.
void BGSound::Start() {
    _audioSource = Object().GetComponent<platform::AudioSource>();
    SetLocationBGSound(LocationType::Location01_Forest);
}

void BGSound::SetLocationBGSound(LocationType locationType) {
    if (locationType != LocationType::Location01_Forest &&
        locationType != LocationType::Location02_Swamp)
        return;
    platform::AudioSource* source = _audioSource.Get();
    if (!source || !_location01_BG_Sound) return;
    source->SetClip(_location01_BG_Sound);
    source->SetLoop(true);
    source->Play();
}

}  // namespace sg
