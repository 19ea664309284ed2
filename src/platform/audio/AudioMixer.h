// AudioMixer: a tree of mixer groups under "Master" and the exposed parameters that set their
// levels by name in decibels (0 dB full volume, -80 dB silence). The game's sound service sets
// "MUSIC_VOLUME" and friends here; sources pick their output group from it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"

namespace sg::platform {

class AudioMixer {
public:
    explicit AudioMixer(std::string name = "Mixer");
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return _name; }
    AudioMixerGroup& Master() { return *_groups.front(); }

    /// Adds a group under `parent` (Master when null) and, when `exposedParameter` is not empty,
    /// exposes its volume under that name. Adding a name that exists returns the existing group
    /// (its parent is not changed). Groups live as long as the mixer and never move.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr,
                              std::string exposedParameter = {});
    /// The group with this name, or nullptr.
    AudioMixerGroup* FindGroup(std::string_view name) const;
    std::vector<AudioMixerGroup*> Groups() const;

    /// Exposes the volume of `group` as `parameter`; one parameter drives one group.
    void ExposeVolume(std::string parameter, AudioMixerGroup& group);
    /// Sets an exposed parameter in dB (clamped to [-80, +20]). False (and no change) for an
    /// unknown parameter or a NaN.
    bool SetFloat(std::string_view parameter, float db);
    /// The parameter's value in dB, or nothing for an unknown parameter.
    std::optional<float> GetFloat(std::string_view parameter) const;
    std::vector<std::string> ExposedParameters() const;

private:
    std::string _name;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;  // [0] is Master
    std::map<std::string, AudioMixerGroup*, std::less<>> _parameters;
};

}  // namespace sg::platform
