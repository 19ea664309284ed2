// Motes round the mobs an ability touches.
#include "units/abilities/AbilityMobMark.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "units/enemy/Enemy.h"

namespace sg {

namespace {

/// Drawn over the mob's own picture and its hit flashes.
constexpr int kMarkOrderAbove = 3;

/// The motes' cloud: round the middle of the mob's body, as wide as the body, drifting up.
platform::ParticleSettings MoteSettings(const MobMarkLook& look, platform::Vec2 body,
                                        int sortingLayer, int sortingOrder) {
    platform::ParticleSettings s;
    s.looping = true;
    s.playOnAwake = true;
    s.duration = 1;
    s.emissionRate = 20;
    s.lifetime = {0.6f, 0.9f};
    s.speed = {0.4f, 0.8f};
    s.direction = 90;
    s.spread = 70;
    // Scales with the body but has a floor, so small mobs still get a visible cloud: a width of
    // 0.8 gives 0.56, a width of 0.3 would give 0.21 and is raised to 0.3.
    s.emitterSize = {std::max(0.3f, body.x * 0.7f), std::max(0.2f, body.y * 0.5f)};
    s.startColor = {look.colour.r, look.colour.g, look.colour.b, 1};
    // The same colour at alpha 0, so a mote fades without changing hue.
    s.endColor = {look.colour.r, look.colour.g, look.colour.b, 0};
    s.startSize = 0.32f;
    s.endSize = 0.12f;
    s.sprite = look.mote;
    s.space = platform::ParticleSpace::Local;
    // At 20 motes a second living up to 0.9 seconds about 18 are alive at once, well under this
    // cap.
    s.maxParticles = 36;
    s.sortingLayer = sortingLayer;
    s.sortingOrder = sortingOrder;
    return s;
}

}  // namespace

// Keeps one mark per mob: a second touch finds the component already there and goes through Show
// again, so marks are extended and do not pile up.
AbilityMobMark& AbilityMobMark::Put(platform::SceneObject& mob, const MobMarkLook& look,
                                    float seconds) {
    AbilityMobMark* mark = mob.GetComponent<AbilityMobMark>();
    if (!mark) mark = &mob.AddComponent<AbilityMobMark>();
    mark->Show(look, seconds);
    return *mark;
}

void AbilityMobMark::Show(const MobMarkLook& look, float seconds) {
    // Zero or less means no time limit; Update then leaves the mark alone until End is called.
    const bool forLife = seconds <= 0;
    if (_showing) {
        _forLife = _forLife || forLife;
        // A touch can lengthen a running mark but not shorten it: with 1.2 seconds left, a new 3
        // gives 3 and a new 0.5 leaves 1.2. The look is still replaced by the newest one.
        _secondsLeft = std::max(_secondsLeft, seconds);
    } else {
        // After End the old values are overwritten, so an earlier mark for life does not carry
        // over.
        _forLife = forLife;
        _secondsLeft = seconds;
    }
    _look = look;
    _showing = true;

    // The body the motes gather round: the mob's picture, or a unit square round its feet.
    platform::Vec2 body{0.8f, 0.8f};
    platform::Vec2 middle{0, 0.4f};
    int layer = 0, order = kMarkOrderAbove;
    const Enemy* enemy = Object().GetComponent<Enemy>();
    if (const platform::SpriteRenderer* picture = enemy ? enemy->MobSpriteRenderer() : nullptr) {
        if (const platform::Sprite* sprite = picture->GetSprite()) {
            body = picture->SizeOverride().value_or(sprite->WorldSize());
            const platform::Vec2 pivot = sprite->Pivot();
            // Offset from the pivot to the middle of the picture: a pivot of (0.5, 0) on a body 2
            // wide and 1 high gives (0, 0.5).
            middle = {(0.5f - pivot.x) * body.x, (0.5f - pivot.y) * body.y};
            // The picture may sit on another object than the mob, so its distance from the mob is
            // added.
            const platform::Vec3 at =
                picture->Object().GetTransform().Position() - Object().GetTransform().Position();
            middle = {middle.x + at.x, middle.y + at.y};
        }
        layer = picture->SortingLayer();
        order = picture->SortingOrder() + kMarkOrderAbove;
    }
    const platform::ParticleSettings settings = MoteSettings(_look, body, layer, order);
    if (platform::ParticleSystem* motes = _motes.Get()) {
        motes->SetSettings(settings);
        motes->Play();
        return;
    }
    auto& object = GetWorld().CreateObject("AbilityMark", &Object());
    object.GetTransform().SetLocalPosition({middle.x, middle.y, 0});
    // Needs no Play call, as playOnAwake is set in the settings.
    _motes = &object.AddComponent<platform::ParticleSystem>(settings);
}

void AbilityMobMark::Update() {
    if (!_showing || _forLife) return;
    _secondsLeft -= GetWorld().GetTime().deltaTime;
    if (_secondsLeft <= 0) End();
}

void AbilityMobMark::End() {
    // With this cleared, Update stops counting and the next Show starts afresh.
    _showing = false;
    _secondsLeft = 0;
    // The motes already in the air fade out as they would.
    if (platform::ParticleSystem* motes = _motes.Get()) motes->Stop();
}

}  // namespace sg
