// The hero's voice and sound clips, as its content names them.
#pragma once

#include <string>

namespace sg {

/// A plain value record, copied from the hero's content to the hero when it is loaded. Clips are
/// held by their sound name ("heroes/Ashmo/replica") and resolved by the audio service when they
/// are played; an empty name plays nothing.
struct AudioClipsType {
    std::string replicaAudioClip;
    std::string takeDamageAudioClip;
    std::string deathAudioClip;
    std::string backgroundFXAudioClip;
    std::string abilityAudioClip;

    bool operator==(const AudioClipsType&) const = default;
};

}  // namespace sg
