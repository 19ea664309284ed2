// The root of a mob.
#include "units/enemy/Enemy.h"

#include <fmt/format.h>

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "core/ObjectTemplateCatalog.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/World.h"
#include "units/enemy/EnemyBehaviour.h"
#include "units/enemy/EnemyColliderHandler.h"
#include "units/enemy/EnemyState.h"
#include "units/enemy/IMobMover.h"
#include "units/enemy/MobAnimation.h"
#include "units/enemy/MobAudio.h"
#include "units/enemy/MobCombat.h"
#include "units/movement/MobMover.h"

namespace sg {

// Spreads one mob kind's data over the mob's sibling components and passes events between them.
// LoadMob does the main work: it stores the data, starts the behaviour and combat parts, sets the
// picture, derives the hit box from it, then fills the animation, mover, audio and state. The
// siblings are held as references to the general component type and cast back in the accessors,
// whose callers check for null. While enabled, the mob listens for the body's attack moment, which
// makes it shoot, and for an ability ending, which restores its default material.
void Enemy::SetEnemyColliderHandler(sg::EnemyColliderHandler* handler) {
    _enemyColliderHandler = handler;
}

sg::EnemyColliderHandler* Enemy::EnemyColliderHandler() const {
    return static_cast<sg::EnemyColliderHandler*>(_enemyColliderHandler.Get());
}
sg::EnemyState* Enemy::EnemyState() const {
    return static_cast<sg::EnemyState*>(_enemyState.Get());
}
sg::MobAnimation* Enemy::MobAnimation() const {
    return static_cast<sg::MobAnimation*>(_mobAnimation.Get());
}
// A dynamic cast, unlike the other accessors: the reference holds a Component, and IMobMover is an
// interface reached across the object's type, not down from it.
IMobMover* Enemy::MobMover() const {
    return dynamic_cast<IMobMover*>(_mobMover.Get());
}
sg::MobAudio* Enemy::MobAudio() const {
    return static_cast<sg::MobAudio*>(_mobAudio.Get());
}
sg::MobCombat* Enemy::MobCombat() const {
    return static_cast<sg::MobCombat*>(_mobCombat.Get());
}
sg::EnemyBehaviour* Enemy::EnemyBehaviour() const {
    return static_cast<sg::EnemyBehaviour*>(_enemyBehaviour.Get());
}

void Enemy::LookUpSiblings() {
    _mobAnimation = Object().GetComponent<sg::MobAnimation>();
    _mobMover = dynamic_cast<platform::Component*>(Object().GetComponent<IMobMover>());
    _enemyState = Object().GetComponent<sg::EnemyState>();
    _mobAudio = Object().GetComponent<sg::MobAudio>();
    _mobCombat = Object().GetComponent<sg::MobCombat>();
    _enemyBehaviour = Object().GetComponent<sg::EnemyBehaviour>();
}

void Enemy::Awake() {
    LookUpSiblings();
}

void Enemy::OnEnable() {
    GlobalEventService::AddListener<AbilityActivityStatusChangedEvent>(
        this, &Enemy::OnAbilityActivityStatusChanged);
    // The flag records that the subscription was really made. A handler set after this point is
    // not subscribed until the next enable, and OnDisable then has nothing to remove.
    if (sg::EnemyColliderHandler* body = EnemyColliderHandler()) {
        body->EnemyOnAttackAnimationEvent.Add(this, &Enemy::OnAttackAnimationEvent);
        _listeningToAttackAnimation = true;
    }
}

void Enemy::OnDisable() {
    GlobalEventService::RemoveListener<AbilityActivityStatusChangedEvent>(
        this, &Enemy::OnAbilityActivityStatusChanged);
    if (sg::EnemyColliderHandler* body = EnemyColliderHandler();
        body && _listeningToAttackAnimation)
        body->EnemyOnAttackAnimationEvent.Remove(this, &Enemy::OnAttackAnimationEvent);
    _listeningToAttackAnimation = false;
}

void Enemy::Start() {
    // The owner has to be the mob's root object: collision events carry it as their source, and
    // EnemyState compares that source with its own object.
    if (sg::EnemyColliderHandler* body = EnemyColliderHandler()) body->SetOwner(&Object());
}

void Enemy::OnAttackAnimationEvent() {
    if (sg::MobCombat* combat = MobCombat()) combat->RangeAttack();
}

void Enemy::OnAbilityActivityStatusChanged(AbilityActivityStatusChangedEvent& e) {
    // The tint of an active ability is put on every mob by the spawner, which knows the
    // ability's material; the mob itself only takes it off again.
    if (!e.ActivityStatus) ResetMaterial();
}

void Enemy::SetMaterial(const platform::Material* material) {
    if (!material) return;
    if (platform::SpriteRenderer* renderer = MobSpriteRenderer()) renderer->SetMaterial(material);
}

void Enemy::ResetMaterial() {
    if (platform::SpriteRenderer* renderer = MobSpriteRenderer())
        renderer->SetMaterial(_defaultMaterial);
}

// Puts the box on the picture's object, or on the mob itself when there is no picture. An existing
// box is reused. Without a sprite the undivided size is 1 by 1, centred on the pivot.
void Enemy::BuildHitBox() {
    platform::SpriteRenderer* renderer = MobSpriteRenderer();
    platform::SceneObject& holder = renderer ? renderer->Object() : Object();
    // The box as the picture makes it: its size and its centre relative to the pivot.
    platform::Vec2 size{1, 1};
    platform::Vec2 offset{};
    if (const platform::Sprite* sprite = renderer ? renderer->GetSprite() : nullptr) {
        const platform::Rect bounds = sprite->LocalBounds();
        size = {bounds.w, bounds.h};
        // The corner plus half the size gives the centre: bounds starting at (-0.5, 0) with size 2
        // by 1 give the offset (0.5, 0.5).
        offset = {bounds.x + bounds.w / 2, bounds.y + bounds.h / 2};
    }
    auto* box = holder.GetComponent<platform::BoxCollider2D>();
    if (!box) box = &holder.AddComponent<platform::BoxCollider2D>();
    box->SetOffset(offset);
    _mobColliderDefaultOffset = offset;
    // The dividers change only the size, so the box stays centred on the picture. A 2 by 1 sprite
    // with dividers 2 and 4 gets a box of 1 by 0.25. Neither divider may be zero.
    box->SetSize(
        {size.x / _enemyData->XColliderDivider(), size.y / _enemyData->YColliderDivider()});
}

// The order matters. The data is stored first because the hit box and mover steps read it, the
// sprite is set before the hit box is measured from it, and the hit box comes before the mover
// body, which carries its offset.
void Enemy::LoadMob(std::shared_ptr<sg::EnemyData> enemyData) {
    if (!enemyData) {
        DebugService::LogMessage("LoadMob without mob data", LogMessageType::ERROR);
        return;
    }
    // Loading may come before Awake. An empty state reference is taken as the sign that the
    // siblings have not been looked up yet.
    if (!_enemyState) LookUpSiblings();
    _enemyData = std::move(enemyData);
    const sg::EnemyData& data = *_enemyData;

    if (sg::EnemyBehaviour* behaviour = EnemyBehaviour()) behaviour->Initialize();
    if (sg::MobCombat* combat = MobCombat()) combat->Initialize(data.IsRangeAttack());

    if (platform::SpriteRenderer* renderer = MobSpriteRenderer()) {
        renderer->SetSpriteName(data.MainSprite());
        renderer->SetMaterial(_defaultMaterial);
    }
    BuildHitBox();
    if (sg::EnemyColliderHandler* body = EnemyColliderHandler()) body->SetOwner(&Object());

    // The number is a random draw, so two mobs of one kind can end up with the same name; don't
    // use it as a key.
    Object().SetName(
        fmt::format("{} {}", GetWorld().Rng().Range(0, 100), ToString(data.MobType())));

    if (sg::MobAnimation* animation = MobAnimation()) {
        std::shared_ptr<const platform::AnimatorController> controller;
        if (_controllerLookup && !data.AnimatorController().empty())
            controller = _controllerLookup(data.AnimatorController());
        // With no lookup, an empty name or an unknown controller, the animation keeps the
        // controller it already has.
        if (controller) animation->SetAnimatorController(std::move(controller));
    }

    if (IMobMover* mover = MobMover()) {
        mover->SetDefaultMoveSpeed(data.DefaultMoveSpeed());
        // The previous kind's trail goes first, even if the new kind has none; the mover is then
        // given a null trail.
        if (platform::SceneObject* old = _moveTrail.Get()) GetWorld().Destroy(old);
        _moveTrail.Reset();
        const platform::ObjectTemplate* trail =
            _templates && !data.MoveTrail().empty() ? _templates->Find(data.MoveTrail()) : nullptr;
        if (trail) {
            platform::SpriteRenderer* renderer = MobSpriteRenderer();
            platform::SceneObject& parent = renderer ? renderer->Object() : Object();
            _moveTrail = &GetWorld().Instantiate(*trail, &parent);
        }
        mover->SetMoveTrail(_moveTrail.Get());
        if (auto* pathMover = dynamic_cast<sg::MobMover*>(mover))
            pathMover->SetBody(MakeMoverBody());
    }

    sg::EnemyState* state = EnemyState();
    if (state) {
        state->SetMobTypeValue(data.MobType());
        state->SetDamage(data.Damage());
        state->SetKillReward(data.KillReward());
    }
    if (sg::MobAudio* audio = MobAudio()) audio->SetAudioClips(data.AudioClips());
    // Only state values are left from here on. The audio clips are set above so that a mob without
    // a state still gets them.
    if (!state) return;
    state->ResetDeath();
    state->SetStats(data.Stats());
    state->SetIsDontExplode(data.IsDontExplode());
    state->SetBounceBackDuration(data.BounceBackDuration());
    state->SetSpawnPointPosition(data.SpawnPointPosition());
    state->SetLevelUpgrades(data.LevelUpgrades());
    state->SetLevel(data.CurrentLevel());
    state->SetActionAfterDead(data.ActionAfterDeads());
    state->SetActionAttack(data.ActionAttacks());
}

MobMoverBody Enemy::MakeMoverBody() {
    MobMoverBody body;
    platform::SpriteRenderer* renderer = MobSpriteRenderer();
    body.picture = renderer;
    if (renderer) body.collider = renderer->Object().GetComponent<platform::BoxCollider2D>();
    body.colliderDefaultOffset = _mobColliderDefaultOffset;
    const MobType type = _enemyData->MobType();
    // Spiders hang from their thread: they crawl without turning along the path.
    body.isSpider = type == MobType::GraySpider || type == MobType::GreenSpider;
    if (sg::MobCombat* combat = MobCombat()) {
        body.rangeAttackTransform = combat->RangeAttackTransform();
        // The shooter stays unset for kinds that don't shoot, while the shooting point is passed
        // on for every mob that has a combat part.
        if (_enemyData->IsRangeAttack()) body.shooter = combat;
    }
    return body;
}

bool Enemy::IsHeroAttackResistance() const {
    return _enemyData && _enemyData->IsHeroAttackResistance();
}

// The state's kind wins over the data's. With neither, as on a mob that has no state and was never
// loaded, the result is the zero value of MobType.
std::int32_t Enemy::MobTypeValue() const {
    const sg::EnemyState* state = EnemyState();
    return static_cast<std::int32_t>(state ? state->MobTypeValue()
                                           : (_enemyData ? _enemyData->MobType() : MobType{}));
}

std::int32_t Enemy::KillReward() const {
    const sg::EnemyState* state = EnemyState();
    return state ? state->KillReward() : 0;
}

}  // namespace sg
