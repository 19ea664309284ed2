// AudioMixerGroup: one bus of an AudioMixer. Its level in decibels multiplies everything routed
// through it and through its children, so Master -> Sounds -> HeroesFX gains multiply.
#pragma once

#include <string>

namespace sg::platform {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& Name() const { return _name; }
    /// "Master/Sounds/HeroesFX".
    std::string Path() const;
    AudioMixerGroup* Parent() const { return _parent; }
    AudioMixer& Mixer() const { return *_mixer; }

    /// The group's own level in dB, clamped to [-80, +20]; a NaN is ignored.
    float VolumeDb() const { return _volumeDb; }
    void SetVolumeDb(float db);
    /// Linear gain of this group alone.
    float Gain() const;
    /// Product of the gains from this group up to the mixer's root.
    float EffectiveGain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
        : _mixer(&mixer), _name(std::move(name)), _parent(parent) {}
    AudioMixer* _mixer;
    std::string _name;
    AudioMixerGroup* _parent;
    float _volumeDb = 0;
};

}  // namespace sg::platform
