// Moves a mob along its path towards the hero, knocks it back when hit, and pushes it back
// towards its spawn point when an ability says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/events/HeroKilledEvent.h"
#include "platform/di/Container.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "units/UnitMover.h"
#include "units/enemy/IMobMover.h"
#include "units/movement/MobMoverBody.h"
#include "units/movement/SpawnPoint.h"

namespace sg {

class IHero;

/// Mobs do not steer: each frame the distance travelled grows by the signed speed (positive
/// towards the hero, negative back towards the spawn) and the mob is put at that distance along
/// its path, which stops at both ends. The distance itself is never clamped, so a mob standing at
/// the end of its path keeps piling up distance, and a later knock-back shows only once that
/// excess has been worked off.
///
/// Knock-back and push-back flip only the sign of the speed, so a slow-down applied meanwhile
/// survives them. One replaces the other; the mover runs no other routine, so replacing one
/// simply stops the component's routines.
///
/// The hero's death freezes every mob where it stands (IsMoveable false); its routines go on.
class MobMover : public UnitMover, public IMobMover, public platform::di::IInjectable {
public:
    enum class MoveType : std::int32_t {
        ToTarget = 0,  // towards the hero, speed positive
        Bounce = 1,    // knocked back after a hit, speed negative
        ToSpawn = 2,   // pushed back towards the spawn by an ability, speed negative
    };

    static constexpr float DEFAULT_BACK_BOUNCE_DURATION = 0.5f;
    static constexpr float DEFAULT_BACK_TO_SPAWN_DURATION = 2.0f;

    void Construct(IHero* hero) { _hero = hero; }
    void InjectFrom(platform::di::Container& container) override;

    /// The mob's parts, from the mob kind's loading.
    void SetBody(MobMoverBody body) { _body = std::move(body); }
    const MobMoverBody& Body() const { return _body; }

    /// Stores the point and takes over its attack direction.
    void SetSpawnPoint(SpawnPoint* spawnPoint);
    /// Stores the path and returns it; a spider's trail is switched on.
    const MobPathShape& SetPath(MobPathShape path);
    const MobPathShape& Path() const { return _path; }
    void SetMoveTrail(platform::SceneObject* trail) override { _moveTrail = trail; }
    void SetActiveMoveTrail(bool on);
    platform::SceneObject* MoveTrail() const { return _moveTrail.Get(); }

    float DefaultMoveSpeed() const override { return _defaultMoveSpeed; }
    void SetDefaultMoveSpeed(float value) override { _defaultMoveSpeed = value; }
    void SetMoveSpeed(float speed) { _moveSpeed = speed; }
    float GetMoveSpeed() const { return _moveSpeed; }
    /// Back to the mob kind's speed; returns it.
    float ResetMoveSpeedToDefault();
    /// Adds `delta` (slowing and hastening effects) and logs the change.
    void ChangeMoveSpeed(float delta);

    /// Heads for the hero again.
    void ToTarget();
    /// Knocked back for `duration` seconds of game time (0.5 s when not positive).
    void BounceBack(float duration) override;
    /// Pushed back towards the spawn for `duration` seconds of game time (2 s when not
    /// positive).
    void BackToSpawn(float duration);

    MoveType CurrentMoveType() const { return _currentMoveType; }
    /// The hero's object, from the first frame on.
    platform::SceneObject* Target() const { return _target.Get(); }
    sg::SpawnPoint* SpawnPoint() const { return _spawnPoint.Get(); }
    /// The last vertex of the path (the zero point without one).
    platform::Vec3 GetEndPathPoint() const;
    /// Where projectiles shot from the mob's spawn point fly; nothing without a spawn point.
    std::optional<platform::Vec3> TargetPathEndPoint() const override;

    bool IsMoveable() const { return _isMoveable; }
    void SetIsMoveable(bool value) { _isMoveable = value; }
    float DistanceTravelled() const { return _distanceTravelled; }
    bool DistanceCompleted() const { return _distanceCompleted; }

    /// Turns the picture, the shooting position and the hit box to face the hero.
    void LookAt();
    void OnHeroKilled(HeroKilledEvent& heroKilledEvent);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Move();
    void StartBackMove(MoveType type, float duration);
    platform::Routine BackMoveRoutine(float duration);

    MoveType _currentMoveType = MoveType::ToTarget;
    platform::Ref<sg::SpawnPoint> _spawnPoint;
    MobPathShape _path;
    float _distanceTravelled = 0;
    bool _distanceCompleted = false;
    platform::Ref<platform::SceneObject> _target;
    float _defaultMoveSpeed = 0;
    platform::Ref<platform::SceneObject> _moveTrail;
    float _moveSpeed = 0;
    IHero* _hero = nullptr;
    bool _isMoveable = false;
    bool _listening = false;
    MobMoverBody _body;
};

std::string_view ToString(MobMover::MoveType value);

}  // namespace sg
