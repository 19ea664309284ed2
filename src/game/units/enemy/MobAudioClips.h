// A mob kind's sounds, by sound name.
#pragma once

#include <string>

namespace sg {

/// Copied from the mob's data to its MobAudio (MobAudio::AudioClips). Names are resolved by the
/// clip look-up the scene gives; an empty or unknown name plays nothing. The move sound is
/// carried for the designers and not played: mobs are many and a looping hum per mob drowns
/// the hits.
struct MobAudioClips {
    std::string moveSound;
    std::string hitSound;
    std::string deadSound;

    bool operator==(const MobAudioClips&) const = default;
};

}  // namespace sg
