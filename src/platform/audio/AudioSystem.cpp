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

void AudioSystem::Register(AudioSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end())
        _sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(_sources, &source);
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
