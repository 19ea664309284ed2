// Mob movement along paths, knock-back and push-back.
#include "units/movement/MobMover.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "platform/engine/World.h"
#include "units/enemy/MobCombat.h"
#include "units/hero/IHero.h"

namespace sg {

// Drives a mob along a fixed path by one running distance, whose direction of change is the sign
// of the speed. The hero arrives by injection, Start turns it into the target and faces the mob
// towards it, and Update then advances the distance. BounceBack and BackToSpawn make the speed
// negative and start a timed routine that ends in ToTarget, which makes it positive again.
// Movement needs both a path and the moveable flag, which starts out false and is cleared when the
// hero is killed.
std::string_view ToString(MobMover::MoveType value) {
    switch (value) {
        case MobMover::MoveType::ToTarget:
            return "ToTarget";
        case MobMover::MoveType::Bounce:
            return "Bounce";
        case MobMover::MoveType::ToSpawn:
            return "ToSpawn";
    }
    // Reached only by a number cast to MoveType that matches no enumerator.
    throw std::invalid_argument("unknown MoveType value " +
                                std::to_string(static_cast<std::int32_t>(value)));
}

void MobMover::InjectFrom(platform::di::Container& container) {
    Construct(container.TryResolve<IHero>());
}

void MobMover::Awake() {
    GlobalEventService::AddListener<HeroKilledEvent>(this, &MobMover::OnHeroKilled);
    _listening = true;
}

// The flag limits removal to a listener that Awake really added, and clearing it makes a second
// call harmless.
void MobMover::OnDestroy() {
    if (_listening)
        GlobalEventService::RemoveListener<HeroKilledEvent>(this, &MobMover::OnHeroKilled);
    _listening = false;
}

// The target has to be set before LookAt, which compares its position with the mob's. Without a
// hero the mob is turned as if the hero were on its left.
void MobMover::Start() {
    if (_hero) _target = &_hero->SceneObject();
    LookAt();
}

void MobMover::Update() {
    Move();
}

void MobMover::OnDisable() {
    // A mob switched off mid knock-back keeps its negative speed: that is what it had.
    StopAllRoutines();
}

// A null point clears the reference but leaves the previous attack direction in force.
void MobMover::SetSpawnPoint(sg::SpawnPoint* spawnPoint) {
    _spawnPoint = spawnPoint;
    if (spawnPoint) _attackDirection = spawnPoint->AttackDirection();
}

const MobPathShape& MobMover::SetPath(MobPathShape path) {
    if (_body.isSpider) SetActiveMoveTrail(true);
    _path = std::move(path);
    return _path;
}

void MobMover::SetActiveMoveTrail(bool on) {
    if (auto* trail = _moveTrail.Get()) trail->SetActive(on);
}

float MobMover::ResetMoveSpeedToDefault() {
    _moveSpeed = _defaultMoveSpeed;
    return _moveSpeed;
}

void MobMover::ChangeMoveSpeed(float delta) {
    const float old = _moveSpeed;
    _moveSpeed += delta;
    DebugService::LogMessage(
        fmt::format("{} changed move speed from {} to {}. Multiplier: {} procent", Object().Name(),
                    old, _moveSpeed, delta / old * 100),
        LogMessageType::ATTENTION);
}

void MobMover::ToTarget() {
    _currentMoveType = MoveType::ToTarget;
    _moveSpeed = std::fabs(_moveSpeed);
}

void MobMover::BounceBack(float duration) {
    StartBackMove(MoveType::Bounce, duration > 0 ? duration : DEFAULT_BACK_BOUNCE_DURATION);
}

void MobMover::BackToSpawn(float duration) {
    StartBackMove(MoveType::ToSpawn, duration > 0 ? duration : DEFAULT_BACK_TO_SPAWN_DURATION);
}

void MobMover::StartBackMove(MoveType type, float duration) {
    _currentMoveType = type;
    // Taking the absolute value first keeps a repeated knock-back going backwards: 3 becomes -3,
    // and -3 stays -3 instead of turning forward.
    _moveSpeed = -std::fabs(_moveSpeed);
    // The earlier timer must go first, or its ToTarget would cut the new move short. With a 0.5 s
    // bounce at time 0 and a 2 s push at 0.3, the mob turns forward at 2.3, not at 0.5.
    StopAllRoutines();
    StartRoutine(BackMoveRoutine(duration));
}

platform::Routine MobMover::BackMoveRoutine(float duration) {
    co_await platform::WaitSeconds{duration};
    ToTarget();
}

platform::Vec3 MobMover::GetEndPathPoint() const {
    return _path ? _path->LastPoint() : platform::Vec3{};
}

// An empty result means no spawn point; a spawn point without a target path still gives the zero
// point.
std::optional<platform::Vec3> MobMover::TargetPathEndPoint() const {
    if (const auto* point = _spawnPoint.Get()) return point->TargetPathEndPoint();
    return std::nullopt;
}

void MobMover::Move() {
    if (!_path || !_isMoveable) return;
    _distanceTravelled += _moveSpeed * GetWorld().GetTime().deltaTime;
    platform::Transform& transform = GetTransform();
    transform.SetPosition(_path->GetPointAtDistance(_distanceTravelled));
    // The flag is never reset here, so a mob knocked back and returning past the end does not
    // start the shooting again. The comparison is strict: landing exactly on the path's length
    // does not count yet.
    if (!_distanceCompleted && _distanceTravelled > _path->Length()) {
        _distanceCompleted = true;
        if (MobCombat* shooter = _body.shooter.Get()) shooter->StartRangeAttackRoutine();
    }
    if (!_body.isSpider) transform.SetRotation(_path->GetRotationAtDistance(_distanceTravelled));
}

void MobMover::LookAt() {
    if (_body.isSpider) {
        _movementSide = Side::Right;
        return;
    }
    const float mobX = GetTransform().Position().x;
    const bool heroToTheRight = _target && _target->GetTransform().Position().x > mobX;
    // The path heading turns a mob riding leftwards upside down; the vertical mirror undoes it.
    const bool mirrorVertically = !heroToTheRight;
    if (auto* picture = _body.picture.Get()) {
        picture->SetFlipX(true);
        picture->SetFlipY(mirrorVertically);
    }
    if (auto* shooter = _body.rangeAttackTransform.Get()) {
        platform::Vec3 local = shooter->GetTransform().LocalPosition();
        if (mirrorVertically) local.y = -local.y;
        shooter->GetTransform().SetLocalPosition(local);
    }
    // Computed from the stored default rather than the collider's current offset, so repeated
    // calls do not add up.
    if (auto* collider = _body.collider.Get())
        collider->SetOffset(mirrorVertically ? -_body.colliderDefaultOffset
                                             : _body.colliderDefaultOffset);
    _movementSide = heroToTheRight ? Side::Left : Side::Right;
}

void MobMover::OnHeroKilled(HeroKilledEvent&) {
    _isMoveable = false;
}

}  // namespace sg
