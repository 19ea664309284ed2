// AudioMixer and AudioMixerGroup: group tree, levels and exposed parameters.
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Decibels.h"

namespace sg::platform {

// Builds the group tree and turns decibel levels into the linear gain that voices get. The mixer
// owns its groups in a list whose first entry is the root, made by the constructor; each group
// only points up to its parent, so paths and gains are worked out by walking upwards on demand.
// Parameters map a name to a group and store no level themselves, so SetFloat and SetVolumeDb
// change the same value.
std::string AudioMixerGroup::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void AudioMixerGroup::SetVolumeDb(float db) {
    if (std::isnan(db)) return;
    _volumeDb = std::clamp(db, kSilenceDb, kMaxDb);
}

float AudioMixerGroup::Gain() const {
    return DbToGain(_volumeDb);
}

// Nothing is cached, so a new level on an ancestor counts from the next call. A group at -20 dB
// (0.1) under a root at -20 dB gives 0.01, and one ancestor at -80 dB makes the whole product 0.
float AudioMixerGroup::EffectiveGain() const {
    float g = 1;
    for (const AudioMixerGroup* p = this; p; p = p->_parent) g *= p->Gain();
    return g;
}

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
    _groups.push_back(
        std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr)));
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent,
                                      std::string exposedParameter) {
    // Names are looked up across the whole tree, not per parent. A group that already exists still
    // gets the given parameter exposed below.
    AudioMixerGroup* group = FindGroup(name);
    if (!group) {
        // A parent from another mixer would make gains depend on a foreign tree.
        if (!parent || &parent->Mixer() != this) parent = &Master();
        _groups.push_back(
            std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(name), parent)));
        group = _groups.back().get();
    }
    if (!exposedParameter.empty()) ExposeVolume(std::move(exposedParameter), *group);
    return *group;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : _groups)
        if (g->Name() == name) return g.get();
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::Groups() const {
    std::vector<AudioMixerGroup*> out;
    for (auto& g : _groups) out.push_back(g.get());
    return out;
}

void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    if (&group.Mixer() != this) return;
    // Exposing a name again redirects it to the new group; several names may lead to one group.
    _parameters[std::move(parameter)] = &group;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    auto it = _parameters.find(parameter);
    if (it == _parameters.end() || std::isnan(db)) return false;
    it->second->SetVolumeDb(db);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    auto it = _parameters.find(parameter);
    if (it == _parameters.end()) return std::nullopt;
    return it->second->VolumeDb();
}

std::vector<std::string> AudioMixer::ExposedParameters() const {
    std::vector<std::string> out;
    for (auto& [name, g] : _parameters) out.push_back(name);
    return out;
}

}  // namespace sg::platform
