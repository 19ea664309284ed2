// The game scene's background sound bed (the forest's birds and wind), on its own source.
#pragma once

#include "data/LocationType.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class AudioSource;
}

namespace sg {

/// Takes the sound source on its object on the first frame and plays the forest bed there. Both
/// locations share the one bed; other location types (and a missing clip) play nothing.
class BGSound : public platform::Component {
public:
    void SetLocation01BGSound(platform::AudioClipPtr clip) {
        _location01_BG_Sound = std::move(clip);
    }
    void SetLocationBGSound(LocationType locationType);

protected:
    void Start() override;

private:
    platform::Ref<platform::AudioSource> _audioSource;
    platform::AudioClipPtr _location01_BG_Sound;
};

}  // namespace sg
