// One direction's attack.
#include "units/hero/HeroAttackHandler.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/DebugService.h"
#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "core/ObjectTemplateCatalog.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroAudio.h"
#include "units/hero/HeroMeleeAttackColliderHandler.h"
#include "units/hero/HeroRangeAttackColliderHandler.h"

namespace sg {

// Carries out one direction's attack, from its parameters to a swing or a projectile in the world.
// SetParameters keeps one copy to work on and one as the default; the Change methods alter the
// first and the Reset methods restore it from the second. Activate creates the object for the
// attack type, fills its collider handler, plays the sound and broadcasts the attack. Both
// broadcasts reuse shared event objects, so their fields are written anew before each one. The
// handler also shows or hides its marker sprites with debug mode.
void HeroAttackHandler::Construct(IDebugService* debugService,
                                  const ObjectTemplateCatalog* templates) {
    _debugService = debugService;
    _templates = templates;
}

void HeroAttackHandler::InjectFrom(platform::di::Container& container) {
    Construct(container.TryResolve<IDebugService>(), container.TryResolve<ObjectTemplateCatalog>());
}

// Looked up on each call, so a hero object that is unset or gone simply gives nullptr.
IHero* HeroAttackHandler::Hero() const {
    platform::SceneObject* hero = _heroObject.Get();
    return hero ? hero->GetComponent<sg::Hero>() : nullptr;
}

void HeroAttackHandler::Awake() {
    GlobalEventService::AddListener<DebugModeChangedEvent>(
        this, &HeroAttackHandler::OnDebugModeChangedEvent);
}

void HeroAttackHandler::Start() {
    // Must be fetched before the check below reads it. A debug change that arrives between Awake
    // and Start finds it null and skips it, and this call then catches up.
    _spriteRenderer = Object().GetComponent<platform::SpriteRenderer>();
    CheckDebugMode();
}

void HeroAttackHandler::OnDisable() {
    GlobalEventService::RemoveListener<DebugModeChangedEvent>(
        this, &HeroAttackHandler::OnDebugModeChangedEvent);
}

void HeroAttackHandler::SetParameters(const AttackParametersStruct& attackParametersStruct) {
    _attackParameters = attackParametersStruct;
    _defaultAttackParameters = attackParametersStruct;
    // The value is already right at this point; the call is made for its broadcast, which tells
    // listeners the new cooldown.
    ResetToDefaultAttackCooldownDuration();
}

// The sound does not depend on the creation: a template that was not found still plays it. The
// event does, so listeners hear only of attacks that have an object.
platform::SceneObject* HeroAttackHandler::Activate() {
    platform::SceneObject* created = nullptr;
    switch (_attackParameters.AttackType) {
        case AttackType::Melee:
            created = MeleeAttackInstantiate();
            break;
        case AttackType::Range:
            created = RangeAttackInstantiate(RangeAttackSpeed());
            break;
        case AttackType::Combined:
            break;
        default:
            // A value outside the enum stops the attack before any sound or event.
            throw std::invalid_argument(
                "attack type " + std::to_string(static_cast<int>(_attackParameters.AttackType)));
    }
    if (IHero* hero = Hero())
        if (sg::HeroAudio* audio = hero->HeroAudio())
            audio->PlayFXAudio(HeroAudio::FXAudioType::Attack, _attackParameters.AttackAudioClip);
    if (created) {
        auto& evt = GameSceneEvents::HeroOnAttackEvent;
        evt.AttackColliderHandler = created->GetComponent<ColliderHandler>();
        evt.AttackDirection = _attackParameters.AttackDirection;
        evt.AttackType = _attackParameters.AttackType;
        GlobalEventService::Broadcast(evt);
    }
    return created;
}

// Logs the direction with the missing name, since each direction has its own handler and
// templates.
platform::SceneObject* HeroAttackHandler::CreateFromTemplate(const std::string& name) {
    const platform::ObjectTemplate* tmpl = _templates ? _templates->Find(name) : nullptr;
    if (!tmpl) {
        DebugService::LogMessage(fmt::format("Attack {} template not found: {}",
                                             ToString(_attackParameters.AttackDirection), name),
                                 LogMessageType::ERROR);
        return nullptr;
    }
    return &GetWorld().Instantiate(*tmpl, _attackPlace.Get());
}

platform::SceneObject* HeroAttackHandler::MeleeAttackInstantiate() {
    platform::SceneObject* swing = CreateFromTemplate(_attackParameters.MeleeAttackTemplate);
    if (!swing) return nullptr;
    // A template without this handler still yields its object, only without owner, damage or
    // direction.
    if (auto* handler = swing->GetComponent<HeroMeleeAttackColliderHandler>()) {
        handler->SetOwner(_heroObject.Get());
        handler->SetAttackDamage(_attackParameters.Damage);
        handler->SetAttackDirection(_attackParameters.AttackDirection);
        handler->InstantiateAttackEffect(_attackEffectPlace.Get());
    }
    return swing;
}

platform::SceneObject* HeroAttackHandler::RangeAttackInstantiate(float shootSpeed) {
    platform::SceneObject* shot = CreateFromTemplate(_attackParameters.RangeAttackTemplate);
    if (!shot) return nullptr;
    if (auto* handler = shot->GetComponent<HeroRangeAttackColliderHandler>()) {
        handler->SetOwner(_heroObject.Get());
        handler->SetAttackDamage(_attackParameters.Damage);
        handler->SetAttackDirection(_attackParameters.AttackDirection);
        handler->InstantiateAttackEffect(_attackEffectPlace.Get());
        // Shoot comes last, when owner, damage and direction are already set on the projectile.
        // Without an attack place the handler's own object is passed instead.
        handler->Shoot(_attackPlace ? *_attackPlace.Get() : Object(), shootSpeed);
    }
    return shot;
}

// Type and direction tell listeners which handler changed. All three optionals are assigned, empty
// ones too, because the shared event would otherwise still carry a value from the previous change.
void HeroAttackHandler::RaiseChanged(std::optional<float> damage, std::optional<float> speed,
                                     std::optional<float> cooldown) {
    auto& evt = GameSceneEvents::AttackHandlerParameterChangedEvent;
    evt.AttackType = _attackParameters.AttackType;
    evt.AttackDirection = _attackParameters.AttackDirection;
    evt.Damage = damage;
    evt.RangeAttackSpeed = speed;
    evt.CooldownDuration = cooldown;
    GlobalEventService::Broadcast(evt);
}

// Adds to the current damage and stops at 0. Damage 5 changed by -8 gives -3 and is stored as 0,
// so a later +8 gives 8 and not 5. Use ResetToDefaultAttackDamage to get back to the content's
// value.
void HeroAttackHandler::ChangeAttackDamage(float value) {
    const float sum = _attackParameters.Damage + value;
    _attackParameters.Damage = sum <= 0 ? 0 : sum;
    DebugService::LogMessage(
        fmt::format("Attack {} damage changed from {} to {}",
                    ToString(_attackParameters.AttackDirection), _attackParameters.Damage - value,
                    _attackParameters.Damage),
        LogMessageType::ATTENTION);
    RaiseChanged(_attackParameters.Damage, std::nullopt, std::nullopt);
}

// Works on the current cooldown, so changes add up: 2 changed by -0.5 twice gives 1. The event
// carries the clamped result, not the difference.
void HeroAttackHandler::ChangeAttackCooldownDuration(float value) {
    const float sum = _attackParameters.Cooldown + value;
    _attackParameters.Cooldown = sum <= 0 ? 0 : sum;
    RaiseChanged(std::nullopt, std::nullopt, _attackParameters.Cooldown);
}

void HeroAttackHandler::ResetToDefaultAttackCooldownDuration() {
    _attackParameters.Cooldown = _defaultAttackParameters.Cooldown;
    RaiseChanged(std::nullopt, std::nullopt, _attackParameters.Cooldown);
}

void HeroAttackHandler::ChangeRangeAttackSpeed(float value) {
    RaiseChanged(std::nullopt, RangeAttackSpeed() + value, std::nullopt);
}

void HeroAttackHandler::CheckDebugMode() {
    SetSpriteRendererEnableFromDebug(_spriteRenderer.Get());
    // Either place may be unset, and a place without a sprite renderer is skipped by the callee's
    // null check.
    for (auto* place : {_attackEffectPlace.Get(), _attackPlace.Get()})
        if (place)
            SetSpriteRendererEnableFromDebug(place->GetComponent<platform::SpriteRenderer>());
}

void HeroAttackHandler::OnDebugModeChangedEvent(DebugModeChangedEvent&) {
    CheckDebugMode();
}

void HeroAttackHandler::SetSpriteRendererEnableFromDebug(platform::SpriteRenderer* spriteRenderer) {
    if (!spriteRenderer) return;
    // Without a debug service the markers are hidden.
    const bool debug = _debugService ? _debugService->CheckDebugMode() : false;
    spriteRenderer->SetEnabled(debug);
}

}  // namespace sg
