// The grave stone that waits above the screen for the whole run and falls onto the hero's
// place when the hero dies.
#pragma once

#include <functional>

#include "core/Notification.h"
#include "core/events/HeroKilledEvent.h"
#include "core/events/HeroSpawnEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace sg::platform {
class AudioMixerGroup;
class SceneObject;
class Transform;
}  // namespace sg::platform

namespace sg {

class IHero;

/// On creation the stone is put high above the screen and its landing effects are hidden. The
/// hero's spawn sets where it will land: under the hero spawner, OFFSET_FOR_PLAYER lower. When
/// the hero dies the falling sound plays in a one-shot object ("Tombstone Fall Audio Object")
/// and the stone drops in (sound length / FALL_TIME_DIVIDER) seconds of game time, with the
/// flash-out easing; on landing TombstoneHasFallen is raised, the defeat music starts, the
/// dust shows and the hero's picture is hidden. It falls once: a second death notice (there
/// should be none) leaves it where it lies.
class Tombstone : public platform::Component {
public:
    static constexpr float START_TARGET_Y_POSITION = 50.0f;
    static constexpr float OFFSET_FOR_PLAYER = -0.25f;
    static constexpr float FALL_TIME_DIVIDER = 2.5f;
    static constexpr const char* FALL_AUDIO_OBJECT_NAME = "Tombstone Fall Audio Object";

    /// Wired in the scene: the lose flow listens for the landing.
    Notification<> TombstoneHasFallen;

    void Construct(IHero* hero) { _hero = hero; }

    void SetFallAudioClip(platform::AudioClipPtr clip) { _fallAudioClip = std::move(clip); }
    void SetAudioOutputMixerGroup(platform::AudioMixerGroup* group) {
        _audioOutputMixerGroup = group;
    }
    void SetFallEffectsObject(platform::SceneObject* object);

    platform::Vec3 EndTargetPosition() const { return _endTargetPosition; }
    /// Seconds the fall takes.
    float FallDuration() const;
    bool HasFallen() const { return _hasFallen; }

    void OnHeroSpawnEvent(HeroSpawnEvent& heroSpawnEvent);
    void OnHeroKilledEvent(HeroKilledEvent& heroKilledEvent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine Fall();

    platform::AudioClipPtr _fallAudioClip;
    platform::AudioMixerGroup* _audioOutputMixerGroup = nullptr;
    platform::Ref<platform::SceneObject> _fallEffectsObject;
    platform::Vec3 _endTargetPosition{};
    platform::Transform* _localTransform = nullptr;
    IHero* _hero = nullptr;
    bool _isFalling = false;
    bool _hasFallen = false;
};

}  // namespace sg
