// AudioSystem: advances the backend and keeps sources' voices levelled and paused.
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"

namespace sg::platform {

// Drives the registered sources against one backend, with a silent one standing in for a null
// pointer. The Input phase advances the backend before syncing, so sources drop voices that ended
// in that step in the same pass. The Late phase reads the time scale again, as it may have changed
// during the frame, and then pushes gains.
AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    // Detached sources lose their system pointer and voice ids, so a source destroyed later does
    // not call back into this object.
    for (AudioSource* s : _sources) s->Detach();
}

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    // Voices must be stopped on the old backend before it is replaced, because their ids belong to
    // it.
    for (AudioSource* s : _sources) s->StopAllVoices();
    _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // The new backend has not been told of a pause set earlier, so it is passed on.
    _backend->SetDevicePaused(_paused);
}

void AudioSystem::SetPaused(bool paused) {
    _paused = paused;
    _backend->SetDevicePaused(paused);
}

// Each source knows its slots, so a crowd of mobs joins and leaves without searches. The order
// of the lists is free: a source's Sync touches only its own voices.
void AudioSystem::Register(AudioSource& source) {
    const auto slot = static_cast<size_t>(source._systemSlot);
    if (source._systemSlot >= 0 && slot < _sources.size() && _sources[slot] == &source) return;
    source._systemSlot = static_cast<int>(_sources.size());
    _sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    StopSounding(source);
    const auto slot = static_cast<size_t>(source._systemSlot);
    if (source._systemSlot < 0 || slot >= _sources.size() || _sources[slot] != &source) return;
    _sources[slot] = _sources.back();
    _sources[slot]->_systemSlot = source._systemSlot;
    _sources.pop_back();
    source._systemSlot = -1;
}

void AudioSystem::StartSounding(AudioSource& source) {
    const auto slot = static_cast<size_t>(source._soundingSlot);
    if (source._soundingSlot >= 0 && slot < _sounding.size() && _sounding[slot] == &source) return;
    source._soundingSlot = static_cast<int>(_sounding.size());
    _sounding.push_back(&source);
}

void AudioSystem::StopSounding(AudioSource& source) {
    const auto slot = static_cast<size_t>(source._soundingSlot);
    if (source._soundingSlot < 0 || slot >= _sounding.size() || _sounding[slot] != &source) return;
    _sounding[slot] = _sounding.back();
    _sounding[slot]->_soundingSlot = source._soundingSlot;
    _sounding.pop_back();
    source._soundingSlot = -1;
    source._silentSince = _syncSerial;
}

void AudioSystem::OnPhase(World& world, FramePhase phase) {
    if (phase != FramePhase::Input && phase != FramePhase::Late) return;
    if (phase == FramePhase::Input) _backend->Advance(world.GetTime().unscaledDeltaTime);
    _timeStopped = world.TimeScale() <= 0;
    ++_syncSerial;
    // Index loop, and a source that falls silent leaves by swapping the last one into its
    // slot: that one is looked at next.
    for (size_t i = 0; i < _sounding.size();) {
        AudioSource* source = _sounding[i];
        source->Sync(_timeStopped);
        if (phase == FramePhase::Late) source->ApplyGain();
        if (i < _sounding.size() && _sounding[i] == source) ++i;
    }
}

}  // namespace sg::platform
