// The hero's combat.
#include "units/hero/HeroCombat.h"

#include <fmt/format.h>

#include <cmath>

#include "core/DebugService.h"
#include "platform/engine/World.h"
#include "units/abilities/Ability.h"
#include "units/abilities/EmptyAbility.h"
#include "units/abilities/IAbilityFactory.h"

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "data/HeroAsset.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroAnimation.h"
#include "units/hero/HeroAttackHandler.h"
#include "units/hero/PlayerCombatTriggers.h"
#include "units/hero/PlayerMover.h"

namespace sg {

// Turns accepted attack requests into animations and strikes, and creates, fires and removes the
// hero's abilities. Awake gathers the components the rest relies on and searches for the triggers
// only when SetTriggers has not supplied them, so Initialization has to follow it. The attack path
// shares two fields: Turn records the direction and marks a strike pending, AttackHit clears the
// mark and strikes in that direction, and OnAttackAnimationReset replays the animation while the
// mark stands. The abilities sit in a list of references that can go empty, so the methods that
// walk it go through Abilities() or drop the empty entries first.
void HeroCombat::Awake() {
    _heroAnimation = Object().GetComponent<HeroAnimation>();
    _playerMover = Object().GetComponent<PlayerMover>();
    _hero = Object().GetComponent<Hero>();
    if (!_triggers) _triggers = Object().GetComponentInChildren<PlayerCombatTriggers>(true);
}

// The factory may be absent from the container; AddAbility then builds its copies through the
// world.
void HeroCombat::InjectFrom(platform::di::Container& container) {
    Construct(container.TryResolve<IAbilityFactory>());
}

void HeroCombat::SetTriggers(PlayerCombatTriggers* triggers) {
    _triggers = triggers;
}

PlayerCombatTriggers* HeroCombat::Triggers() const {
    return static_cast<PlayerCombatTriggers*>(_triggers.Get());
}

// The handlers are set up before they are given parameters. Abilities are added between the two
// steps, so a hero without triggers or content still gets them and only the attack parameters are
// left out. Main abilities are appended, not replaced, so a second call would add the templates
// again.
void HeroCombat::Initialization() {
    PlayerCombatTriggers* triggers = Triggers();
    if (triggers) triggers->SetupAttackHandlers();
    for (const platform::ObjectTemplate& tmpl : _defaultAbilityTemplates)
        AddAbility(tmpl, AbilityOrder::Main);
    if (!triggers) return;
    auto* hero = static_cast<Hero*>(_hero.Get());
    sg::HeroAsset* asset = hero ? hero->HeroAsset() : nullptr;
    if (!asset) return;
    if (auto* h = triggers->RightDownTrigger())
        h->SetParameters(asset->RightDownAttackParameters());
    if (auto* h = triggers->RightUpTrigger()) h->SetParameters(asset->RightUpAttackParameters());
    if (auto* h = triggers->LeftDownTrigger()) h->SetParameters(asset->LeftDownAttackParameters());
    if (auto* h = triggers->LeftUpTrigger()) h->SetParameters(asset->LeftUpAttackParameters());
}

void HeroCombat::ChangeAttackCooldown(float value) {
    if (PlayerCombatTriggers* triggers = Triggers())
        for (HeroAttackHandler* h : triggers->AttackHandlers())
            h->ChangeAttackCooldownDuration(value);
}

void HeroCombat::ResetToDefaultAttackCooldown() {
    if (PlayerCombatTriggers* triggers = Triggers())
        for (HeroAttackHandler* h : triggers->AttackHandlers())
            h->ResetToDefaultAttackCooldownDuration();
}

void HeroCombat::AttackButtonHandler(sg::AttackDirection direction) {
    // The event is a shared object reused by each request, so the direction is written before the
    // broadcast. No strike is recorded here; that waits for one of the AttackTo methods.
    auto& evt = GameSceneEvents::AttackButtonClickedEvent;
    evt.AttackDirection = direction;
    GlobalEventService::Broadcast(evt);
}

void HeroCombat::Turn(sg::AttackDirection direction) {
    // The earlier request's hit would come in this new direction: it strikes now instead.
    if (_strikePending) AttackHit();
    const bool right =
        direction == sg::AttackDirection::RightDown || direction == sg::AttackDirection::RightUp;
    if (auto* mover = static_cast<PlayerMover*>(_playerMover.Get()))
        mover->SetMovementSide(right ? Side::Right : Side::Left);
    StartAttackAnimation(direction);
    // Stored only now, because the early AttackHit above reads the old value. With LeftUp pending
    // and RightDown arriving, the LeftUp triggers are activated first, then the hero faces right
    // and RightDown becomes the pending strike.
    _attackDirection = direction;
    _strikePending = true;
}

void HeroCombat::StartAttackAnimation(sg::AttackDirection direction) {
    auto* animation = static_cast<HeroAnimation*>(_heroAnimation.Get());
    if (!animation) return;
    switch (direction) {
        case sg::AttackDirection::RightDown:
            animation->AttackToRightDownAnimationStart();
            break;
        case sg::AttackDirection::RightUp:
            animation->AttackToRightUpAnimationStart();
            break;
        case sg::AttackDirection::LeftDown:
            animation->AttackToLeftDownAnimationStart();
            break;
        case sg::AttackDirection::LeftUp:
            animation->AttackToLeftUpAnimationStart();
            break;
        default:
            break;
    }
}

// Calls StartAttackAnimation rather than Turn, which would see the pending strike and land it at
// once instead of waiting for the hit frame.
void HeroCombat::OnAttackAnimationReset() {
    if (_strikePending) StartAttackAnimation(_attackDirection);
}

void HeroCombat::AttackToRightDown() {
    Turn(sg::AttackDirection::RightDown);
}
void HeroCombat::AttackToRightUp() {
    Turn(sg::AttackDirection::RightUp);
}
void HeroCombat::AttackToLeftDown() {
    Turn(sg::AttackDirection::LeftDown);
}
void HeroCombat::AttackToLeftUp() {
    Turn(sg::AttackDirection::LeftUp);
}

void HeroCombat::AttackHit() {
    // Cleared before the triggers and listeners run, so a listener of Attacked that starts another
    // attack does not set off a second hit, and its new pending mark survives.
    _strikePending = false;
    if (PlayerCombatTriggers* triggers = Triggers()) triggers->ActivateTriggers(_attackDirection);
    Attacked.Raise();
}

// Builds a new list without the references whose ability is gone. Callers walk this copy, so
// adding or removing abilities during the walk does not disturb their loop.
std::vector<Ability*> HeroCombat::Abilities() const {
    std::vector<Ability*> out;
    for (const auto& ability : _abilities)
        if (Ability* a = ability.Get()) out.push_back(a);
    return out;
}

Ability* HeroCombat::AddAbility(const platform::ObjectTemplate& abilityTemplate,
                                AbilityOrder abilityOrder) {
    if (!abilityTemplate.Valid()) {
        DebugService::LogMessage("No ability template to add", LogMessageType::ERROR);
        return nullptr;
    }
    // Happens before the new ability is made, so a template that carries EmptyAbility or no
    // ability still clears the Additional slot, while an invalid template, refused above, leaves
    // it alone. Main abilities are not replaced and there can be several.
    if (abilityOrder == AbilityOrder::Additional) RemoveAbility(AbilityOrder::Additional);
    platform::SceneObject* holder = _abilitiesContentTransform.Get();
    if (!holder) holder = &Object();
    // Without a factory (a hero put together by hand) the world makes the copy alone.
    platform::SceneObject& created = _abilityFactory
                                         ? _abilityFactory->Create(abilityTemplate, holder)
                                         : GetWorld().Instantiate(abilityTemplate, holder);
    // Tested before the Ability look-up, so a template with both is dropped. The copy already sits
    // under the holder and would stay in the scene if it were not destroyed.
    if (created.GetComponentInChildren<EmptyAbility>(true)) {
        DebugService::LogMessage("Empty Ability Added", LogMessageType::ATTENTION);
        GetWorld().Destroy(&created);
        return nullptr;
    }
    auto* ability = created.GetComponentInChildren<Ability>(true);
    if (!ability) {
        DebugService::LogMessage("Template " + abilityTemplate.Name() + " carries no ability",
                                 LogMessageType::ERROR);
        GetWorld().Destroy(&created);
        return nullptr;
    }
    // Owner, readiness and order are set before the ability is stored and announced, so listeners
    // of AbilityAddedEvent receive it complete.
    ability->SetOwner(&Object());
    ability->SetIsReady(true);
    ability->SetAbilityOrder(abilityOrder);
    _abilities.emplace_back(ability);

    auto& added = GameSceneEvents::AbilityAddedEvent;
    added.Ability = ability;
    added.AbilityOrder = abilityOrder;
    DebugService::LogMessage(
        fmt::format("{} {} Ability added", ability->Object().Name(), ToString(abilityOrder)),
        LogMessageType::ABILITY);
    GlobalEventService::Broadcast(added);
    return ability;
}

Ability* HeroCombat::DefaultFirstAbility() {
    if (Ability* built = _defaultFirstAbility.Get()) return built;
    if (_defaultAbilityTemplates.empty() || !_defaultAbilityTemplates.front().Valid())
        return nullptr;
    const platform::ObjectTemplate& first = _defaultAbilityTemplates.front();
    // Switched off before it is built, so none of its components ever wakes.
    platform::SceneObject& copy = GetWorld().CreateObject(first.Name(), &Object());
    copy.SetActive(false);
    first.Build(copy);
    // Only the copy's own object is searched, whereas AddAbility also looks through children. If
    // no ability is there the copy is destroyed, and the next call builds again.
    _defaultFirstAbility = copy.GetComponent<Ability>();
    if (!_defaultFirstAbility) GetWorld().Destroy(&copy);
    return _defaultFirstAbility.Get();
}

void HeroCombat::RemoveAbility(AbilityOrder abilityOrder) {
    // Empty references go first, because the loop below uses each ability without testing it for
    // null.
    std::erase_if(_abilities, [](const platform::Ref<Ability>& a) { return !a; });
    for (auto it = _abilities.begin(); it != _abilities.end(); ++it) {
        Ability* ability = it->Get();
        if (ability->AbilityOrder() != abilityOrder) continue;
        const std::string name = ability->Object().Name();
        // Switched off at once so it stops listening and acting; the object goes at frame end.
        ability->Object().SetActive(false);
        GetWorld().Destroy(&ability->Object());
        _abilities.erase(it);
        DebugService::LogMessage(fmt::format("{} {} Ability removed", name, ToString(abilityOrder)),
                                 LogMessageType::ABILITY);
        return;
    }
}

void HeroCombat::RemoveAllAbilities() {
    if (platform::SceneObject* holder = _abilitiesContentTransform.Get()) {
        // Takes every child of the holder, ability or not, so nothing that must outlast the
        // abilities belongs under it.
        for (platform::SceneObject* child : holder->GetTransform().Children()) {
            child->SetActive(false);
            GetWorld().Destroy(child);
        }
    }
    // Abilities attached elsewhere (no holder) go too.
    for (Ability* ability : Abilities()) {
        ability->Object().SetActive(false);
        GetWorld().Destroy(&ability->Object());
    }
    _abilities.clear();
}

void HeroCombat::ActiveAbility(AbilityOrder order) {
    for (Ability* ability : Abilities()) {
        if (ability->AbilityOrder() != order) continue;
        if (ability->IsReady()) {
            ability->ActiveAbility();
        } else {
            const std::optional<std::int32_t> remaining = GetCooldownValue(order);
            DebugService::LogMessage(
                "Ability in reload, remaining: " + (remaining ? std::to_string(*remaining) : ""),
                LogMessageType::ABILITY);
        }
    }
}

// Having no ability of this order gives nullopt, which keeps that case apart from a cooldown of 0.
std::optional<std::int32_t> HeroCombat::GetCooldownValue(AbilityOrder abilityOrder) const {
    for (Ability* ability : Abilities())
        if (ability->AbilityOrder() == abilityOrder) return ability->GetCooldown();
    return std::nullopt;
}

void HeroCombat::ChangeAbilitiesDurationBySeconds(float secondValue) {
    for (Ability* ability : Abilities()) {
        ability->ChangeDuration(secondValue);
        const float duration = ability->Duration();
        DebugService::LogMessage(
            fmt::format("{} changed duration from {} to {}. Change value: {} sec",
                        ToString(ability->AbilityType()), duration - secondValue, duration,
                        secondValue),
            LogMessageType::ATTENTION);
    }
}

void HeroCombat::ChangeAbilitiesDurationByPercents(float percentValue) {
    for (Ability* ability : Abilities()) {
        // The percentage is taken of the present duration and turned into seconds: 20 on a
        // duration of 10 gives a change of 2. A second call works from whatever duration the first
        // one left.
        const float change = percentValue / 100 * ability->Duration();
        ability->ChangeDuration(change);
        const float duration = ability->Duration();
        DebugService::LogMessage(fmt::format("{} changed duration from {} to {}. Change value: {}%",
                                             ToString(ability->AbilityType()), duration - change,
                                             duration, percentValue),
                                 LogMessageType::ATTENTION);
    }
}

void HeroCombat::ChangeAbilitiesCooldownByPercents(float percentValue) {
    for (Ability* ability : Abilities()) {
        // Rounded up to a whole number because the cooldown is an integer: 25 percent of 10 is 2.5
        // and becomes 3, while -25 percent gives -2.5 and becomes -2. A cooldown of 0 gives no
        // change.
        const float delta =
            std::ceil(percentValue / 100.f * static_cast<float>(ability->GetCooldown()));
        ability->ChangeCooldown(delta);
        const std::int32_t after = ability->GetCooldown();
        DebugService::LogMessage(
            fmt::format("{} changed cooldown from {} to {}. Change value: {}%",
                        ToString(ability->AbilityType()), after - static_cast<std::int32_t>(delta),
                        after, percentValue),
            LogMessageType::ATTENTION);
    }
}

}  // namespace sg
