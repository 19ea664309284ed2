// Objects and emitters that follow the main camera's view.
#include "platform/render/ViewFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace sg::platform {

namespace {

// Both components read the main camera's visible rectangle on every update and work out their
// placement from values captured in Start, not from the last result, so repeated view changes do
// not add up errors. ViewTopFollow acts when the view's top edge has moved; ViewEmitter acts when
// the rectangle differs in any field, by exact comparison. Before Start has run, Update does
// nothing, and without a main camera the last placement stays.
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

// --- ViewTopFollow ------------------------------------------------------------------------------

void ViewTopFollow::AddHanging(SpriteRenderer& picture) {
    // The height measured at this call is kept as the reference height, so add a picture while it
    // still has its laid-out size.
    const Vec2 size = picture.SizeOverride().value_or(picture.WorldSize());
    _hanging.push_back({Ref<SpriteRenderer>(&picture), size.y});
}

void ViewTopFollow::Start() {
    _own = GetTransform().Position();
    _started = true;
    Follow();
}

void ViewTopFollow::Update() {
    if (_started) Follow();
}

void ViewTopFollow::Follow() {
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera) return;
    const Rect view = camera->VisibleRect();
    const float raised = view.y + view.h - _referenceTop;
    // With a reference top of 5 and a view from -6 with height 12, the top is 6 and the rise is 1.
    // An unchanged rise skips the work below.
    if (raised == _raised) return;
    _raised = raised;
    GetTransform().SetPosition({_own.x, _own.y + raised, _own.z});
    for (const Hanging& hanging : _hanging) {
        SpriteRenderer* picture = hanging.picture.Get();
        if (!picture) continue;
        const Vec2 size = picture->SizeOverride().value_or(picture->WorldSize());
        // A height of 3 becomes 4 after a rise of 1. A much lower view could give a negative
        // height, so 0.1 is the floor.
        picture->SetSizeOverride(Vec2{size.x, std::max(0.1f, hanging.height + raised)});
    }
}

// --- ViewEmitter --------------------------------------------------------------------------------

void ViewEmitter::Start() {
    auto* particles = Object().GetComponent<ParticleSystem>();
    if (!particles) return;
    _particles = particles;
    _settings = particles->Settings();
    _own = GetTransform().Position();
    _started = true;
    if (const Camera* camera = Camera::Main(GetWorld())) Fit(camera->VisibleRect());
}

void ViewEmitter::Update() {
    if (!_started) return;
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera) return;
    const Rect view = camera->VisibleRect();
    if (!SameRect(view, _fitted)) Fit(view);
}

void ViewEmitter::Fit(const Rect& view) {
    _fitted = view;
    ParticleSystem* particles = _particles.Get();
    if (!particles || _reference.w <= 0 || _reference.h <= 0) return;
    const float referenceTop = _reference.y + _reference.h;
    const float above = _own.y - referenceTop;
    // Extra emitter width, both sides together: 18 over a reference of 16 leaves 2.
    const float spare = _settings.emitterSize.x - _reference.w;

    // Particles drift sideways as they fall (the wind): a taller view needs them to start
    // further upwind to reach its far corner.
    constexpr float kDegrees = 3.14159265f / 180.f;
    const float vx = std::cos(_settings.direction * kDegrees);
    const float vy = std::sin(_settings.direction * kDegrees);
    const float drift =
        std::abs(vy) > 1e-3f ? std::max(0.f, view.h - _reference.h) * std::abs(vx / vy) : 0.f;
    const float upwind = vx < 0 ? 1.f : -1.f;

    ParticleSettings s = _settings;
    s.emitterSize.x = std::max(0.f, view.w + spare + drift);
    const float widthScale =
        _settings.emitterSize.x > 0 ? s.emitterSize.x / _settings.emitterSize.x : 1.f;
    // Ratio of the fall distances from emitter to view bottom: heights 12 and 10 with the emitter
    // 1 above give 13 / 11.
    const float heightScale = (view.h + above) / (_reference.h + above);
    s.lifetime = {_settings.lifetime.min * heightScale, _settings.lifetime.max * heightScale};
    s.emissionRate = _settings.emissionRate * widthScale;
    // The number alive grows with both rate and lifetime, so the cap takes both scales.
    s.maxParticles = static_cast<int>(
        std::ceil(static_cast<float>(_settings.maxParticles) * widthScale * heightScale));
    particles->SetSettings(std::move(s));

    const float middle = _reference.x + _reference.w / 2;
    // The drift widened the emitter evenly about its middle; moving it by half the drift puts the
    // whole extra width on the upwind side.
    GetTransform().SetPosition({view.x + view.w / 2 + (_own.x - middle) + upwind * drift / 2,
                                view.y + view.h + above, _own.z});
}

}  // namespace sg::platform
