// The hero's projectile.
#include "units/hero/HeroRangeAttackColliderHandler.h"

#include <algorithm>
#include <cmath>

#include "core/DebugService.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace sg {

namespace {
// The log line the bounce limit writes: a text whose letters were lost long ago, kept as the
// log readers know it.
constexpr const char* kBounceLimitText =
    "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD "
    "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD!";
}  // namespace

void HeroRangeAttackColliderHandler::Shoot(platform::SceneObject& startTransform,
                                           float shootSpeed) {
    _bounceLimit = DEFAULT_BOUNCE_LIMIT;
    _shotSpeed = shootSpeed;
    Object().GetTransform().SetRotation(startTransform.GetTransform().Rotation());
    _isActive = true;
}

void HeroRangeAttackColliderHandler::Update() {
    if (!_isActive) return;
    auto& transform = Object().GetTransform();
    if (platform::Camera* camera = platform::Camera::Main(GetWorld())) {
        const platform::Rect screen = camera->Viewport();
        const platform::Vec2 p = camera->WorldToScreenPoint(transform.Position());
        const bool outX = p.x < screen.x || p.x > screen.x + screen.w;
        const bool outY = p.y < screen.y || p.y > screen.y + screen.h;
        if (outX || outY) {
            if (!_isBounce) {
                GetWorld().Destroy(&Object());
            } else {
                const platform::Vec2 edge{std::clamp(p.x, screen.x, screen.x + screen.w),
                                          std::clamp(p.y, screen.y, screen.y + screen.h)};
                platform::Vec3 back = camera->ScreenToWorldPoint(edge);
                back.z = 0;
                transform.SetPosition(back);
                Bounce(outX, outY);
            }
        }
    }
    const float radians = transform.Rotation() * platform::kDegToRad;
    const platform::Vec3 right{std::cos(radians), std::sin(radians), 0};
    transform.SetPosition(transform.Position() +
                          right * (_shotSpeed * GetWorld().GetTime().deltaTime));
}

void HeroRangeAttackColliderHandler::Bounce(bool hitSide, bool hitTopOrBottom) {
    if (_bounceLimit <= 0) {
        _isBounce = false;
        DebugService::LogMessage(kBounceLimitText, LogMessageType::HERO);
        return;
    }
    _bounceLimit -= 1;
    // A mirror off the edge: a side edge turns the heading about the vertical, the top or
    // bottom edge about the horizontal (a corner does both).
    float angle = Object().GetTransform().Rotation();
    if (hitSide) angle = 180.f - angle;
    if (hitTopOrBottom) angle = -angle;
    Object().GetTransform().SetRotation(angle);
}

void HeroRangeAttackColliderHandler::OnTriggerEnter(platform::Collider2D& other) {
    ReflectMobProjectile(other);
    InstantiateAttackCollisionEffect(other.Object());
    RaiseHeroCollision(other.Object());
}

}  // namespace sg
