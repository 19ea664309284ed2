// A mob's sounds.
#include "units/enemy/MobAudio.h"

#include "platform/audio/OneShotAudio.h"
#include "platform/engine/World.h"
#include "units/enemy/EnemyState.h"

namespace sg {

// Turns the mob state's events into one-shot sounds. Waking subscribes to the EnemyState on the
// same object, both death events share one handler, and each handler hands its clip name to Play,
// which resolves it and creates a separate audio object. Destruction takes the same three
// subscriptions off again, provided the state still exists.
void MobAudio::Awake() {
    auto* state = Object().GetComponent<EnemyState>();
    _enemyState = state;
    if (!state) return;
    state->DeadSuccessfully.Add(this, &MobAudio::OnDead);
    state->KilledSuccessfully.Add(this, &MobAudio::OnDead);
    state->DamageReceived.Add(this, &MobAudio::OnDamageReceived);
}

void MobAudio::OnDestroy() {
    auto* state = static_cast<EnemyState*>(_enemyState.Get());
    if (!state) return;
    state->DeadSuccessfully.Remove(this, &MobAudio::OnDead);
    state->KilledSuccessfully.Remove(this, &MobAudio::OnDead);
    state->DamageReceived.Remove(this, &MobAudio::OnDamageReceived);
}

void MobAudio::OnDead(UnitState& /*state*/) {
    Play(_audioClips.deadSound, DEAD_AUDIO_OBJECT_NAME);
}

void MobAudio::OnDamageReceived() {
    Play(_audioClips.hitSound, TAKE_DAMAGE_AUDIO_OBJECT_NAME);
}

void MobAudio::Play(const std::string& clipName, const char* objectName) {
    // The look-up is tested as well as the name, because calling an empty std::function throws.
    if (clipName.empty() || !_clipLookup) return;
    platform::AudioClipPtr clip = _clipLookup(clipName);
    if (!clip) return;
    // Without an effects source the sound object is still created, only with no mixer group.
    platform::AudioSource* effects = _effectsAudioSource.Get();
    platform::OneShotOptions options;
    options.lifetime = clip->Length();
    options.extraSeconds = 0.5f;
    platform::CreateOneShotAudioObject(GetWorld(), objectName, clip,
                                       effects ? effects->OutputAudioMixerGroup() : nullptr,
                                       options);
}

}  // namespace sg
