// AudioSystem: advances the backend and keeps sources' voices levelled and paused.
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"

namespace sg::platform {

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : _sources) s->Detach();
}

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    for (AudioSource* s : _sources) s->StopAllVoices();
    _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    _backend->SetDevicePaused(_paused);
}

void AudioSystem::SetPaused(bool paused) {
    _paused = paused;
    _backend->SetDevicePaused(paused);
}

// Each source knows its slot, so a crowd of mobs joins and leaves without searches. The order
// of the list is free: a source's Sync touches only its own voices.
void AudioSystem::Register(AudioSource& source) {
    const auto slot = static_cast<size_t>(source._systemSlot);
    if (source._systemSlot >= 0 && slot < _sources.size() && _sources[slot] == &source) return;
    source._systemSlot = static_cast<int>(_sources.size());
    _sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    const auto slot = static_cast<size_t>(source._systemSlot);
    if (source._systemSlot < 0 || slot >= _sources.size() || _sources[slot] != &source) return;
    _sources[slot] = _sources.back();
    _sources[slot]->_systemSlot = source._systemSlot;
    _sources.pop_back();
    source._systemSlot = -1;
}

void AudioSystem::OnPhase(World& world, FramePhase phase) {
    if (phase == FramePhase::Input) {
        _backend->Advance(world.GetTime().unscaledDeltaTime);
        _timeStopped = world.TimeScale() <= 0;
        // Index loop: a source's Sync never adds sources, but stay safe against reentrancy.
        for (size_t i = 0; i < _sources.size(); ++i) _sources[i]->Sync(_timeStopped);
    } else if (phase == FramePhase::Late) {
        _timeStopped = world.TimeScale() <= 0;
        for (size_t i = 0; i < _sources.size(); ++i) {
            _sources[i]->Sync(_timeStopped);
            _sources[i]->ApplyGain();
        }
    }
}

}  // namespace sg::platform
