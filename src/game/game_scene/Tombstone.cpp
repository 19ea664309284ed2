// The falling grave stone.
#include "game_scene/Tombstone.h"

#include "core/GlobalEventService.h"
#include "platform/audio/OneShotAudio.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "services/Audio.h"
#include "units/hero/IHero.h"

namespace sg {

void Tombstone::SetFallEffectsObject(platform::SceneObject* object) {
    _fallEffectsObject = object;
    // The effects object may be given before or after Awake, so both places hide it. Once the
    // stone has landed, its visibility is left as it is.
    if (object && !_hasFallen) object->SetActive(false);
}

void Tombstone::Awake() {
    _localTransform = &GetTransform();
    _localTransform->SetPosition({0, START_TARGET_Y_POSITION, 0});
    if (platform::SceneObject* effects = _fallEffectsObject.Get()) effects->SetActive(false);
    // Each listener added here is removed in OnDestroy, so no event is delivered to a destroyed
    // stone.
    GlobalEventService::AddListener<HeroSpawnEvent>(this, &Tombstone::OnHeroSpawnEvent);
    GlobalEventService::AddListener<HeroKilledEvent>(this, &Tombstone::OnHeroKilledEvent);
}

void Tombstone::OnDestroy() {
    GlobalEventService::RemoveListener<HeroSpawnEvent>(this, &Tombstone::OnHeroSpawnEvent);
    GlobalEventService::RemoveListener<HeroKilledEvent>(this, &Tombstone::OnHeroKilledEvent);
}

float Tombstone::FallDuration() const {
    // A clip of 5 seconds gives a fall of 2 seconds; without a clip the duration is 0.
    return _fallAudioClip ? _fallAudioClip->Length() / FALL_TIME_DIVIDER : 0.f;
}

void Tombstone::OnHeroSpawnEvent(HeroSpawnEvent& e) {
    // Only the spawner's height is used: at y = -3 the stone lands at -3.25. A missing spawner
    // leaves the earlier target in place.
    if (const platform::SceneObject* spawner = e.HeroSpawnerObject.Get())
        _endTargetPosition = {0, spawner->GetTransform().Position().y + OFFSET_FOR_PLAYER, 0};
}

void Tombstone::OnHeroKilledEvent(HeroKilledEvent&) {
    if (_isFalling || _hasFallen) return;
    // Set before the routine starts, so another death notice during the fall is turned away;
    // _hasFallen does the same after landing.
    _isFalling = true;
    StartRoutine(Fall());
}

platform::Routine Tombstone::Fall() {
    platform::CreateOneShotAudioObject(GetWorld(), FALL_AUDIO_OBJECT_NAME, _fallAudioClip,
                                       _audioOutputMixerGroup);
    co_await platform::TweenPosition(Object(), _endTargetPosition, FallDuration())
        .SetEase(platform::Ease::FlashOut);
    // Both flags change before the notification, so a listener that asks HasFallen() already gets
    // true.
    _isFalling = false;
    _hasFallen = true;
    TombstoneHasFallen.Raise();
    if (Audio* audio = Audio::Instance()) audio->PlayDefeatMusic();
    if (platform::SceneObject* effects = _fallEffectsObject.Get()) effects->SetActive(true);
    if (_hero) _hero->HidePlayerSprite();
}

}  // namespace sg
