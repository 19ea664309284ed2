// The hero's four attack handlers.
#include "units/hero/PlayerCombatTriggers.h"

#include "platform/engine/World.h"
#include "units/hero/HeroAttackHandler.h"

namespace sg {

namespace {
// Keeps one reference per diagonal plus a separate list, and routes calls to them. SetTriggers
// fills the four references, and SetupAttackHandlers then copies them into the list, so it has to
// run afterwards. Single-direction look-ups and activation read the references, while the damage
// and range-template changes go through the list. References are held as plain components, and the
// unchecked cast here is valid because SetTriggers stores nothing but HeroAttackHandler pointers
// in them.
HeroAttackHandler* AsHandler(const platform::Ref<platform::Component>& ref) {
    return static_cast<HeroAttackHandler*>(ref.Get());
}
}  // namespace

void PlayerCombatTriggers::SetTriggers(HeroAttackHandler* rightDown, HeroAttackHandler* rightUp,
                                       HeroAttackHandler* leftDown, HeroAttackHandler* leftUp) {
    _rightDownTrigger = rightDown;
    _rightUpTrigger = rightUp;
    _leftDownTrigger = leftDown;
    _leftUpTrigger = leftUp;
}

HeroAttackHandler* PlayerCombatTriggers::RightDownTrigger() const {
    return AsHandler(_rightDownTrigger);
}
HeroAttackHandler* PlayerCombatTriggers::RightUpTrigger() const {
    return AsHandler(_rightUpTrigger);
}
HeroAttackHandler* PlayerCombatTriggers::LeftDownTrigger() const {
    return AsHandler(_leftDownTrigger);
}
HeroAttackHandler* PlayerCombatTriggers::LeftUpTrigger() const {
    return AsHandler(_leftUpTrigger);
}

// Skips references that yield null, so the result can hold fewer than four handlers and an index
// does not identify a direction. Before SetupAttackHandlers has run it is empty, and the bulk
// operations below then do nothing.
std::vector<HeroAttackHandler*> PlayerCombatTriggers::AttackHandlers() const {
    std::vector<HeroAttackHandler*> out;
    for (const auto& ref : _attackHandlers)
        if (HeroAttackHandler* h = AsHandler(ref)) out.push_back(h);
    return out;
}

// Takes a snapshot: a later SetTriggers does not reach the list until this is called again.
void PlayerCombatTriggers::SetupAttackHandlers() {
    _attackHandlers.clear();
    _attackHandlers = {_rightDownTrigger, _rightUpTrigger, _leftDownTrigger, _leftUpTrigger};
}

HeroAttackHandler* PlayerCombatTriggers::Handler(AttackDirection direction) const {
    switch (direction) {
        case AttackDirection::RightDown:
            return RightDownTrigger();
        case AttackDirection::RightUp:
            return RightUpTrigger();
        case AttackDirection::LeftDown:
            return LeftDownTrigger();
        case AttackDirection::LeftUp:
            return LeftUpTrigger();
        default:
            return nullptr;
    }
}

// All is handled first because Handler() returns nullptr for it. The loop asks Handler() for each
// direction rather than reading the list, so activation works even before SetupAttackHandlers.
void PlayerCombatTriggers::ActivateTriggers(AttackDirection attackDirection) {
    if (attackDirection == AttackDirection::All) {
        for (auto d : {AttackDirection::RightDown, AttackDirection::RightUp,
                       AttackDirection::LeftDown, AttackDirection::LeftUp})
            if (HeroAttackHandler* h = Handler(d)) h->Activate();
        return;
    }
    if (HeroAttackHandler* h = Handler(attackDirection)) h->Activate();
}

platform::SceneObject* PlayerCombatTriggers::GetTrigger(AttackDirection attackDirection) const {
    HeroAttackHandler* h = Handler(attackDirection);
    return h ? &h->Object() : nullptr;
}

void PlayerCombatTriggers::ChangeAllAttackDamage(float value) {
    for (HeroAttackHandler* h : AttackHandlers()) h->ChangeAttackDamage(value);
}

void PlayerCombatTriggers::ResetToDefaultAllAttackDamage() {
    for (HeroAttackHandler* h : AttackHandlers()) h->ResetToDefaultAttackDamage();
}

void PlayerCombatTriggers::ChangeAllRangeAttackTemplates(const std::string& rangeAttackTemplate) {
    for (HeroAttackHandler* h : AttackHandlers()) h->ChangeRangeAttackTemplate(rangeAttackTemplate);
}

void PlayerCombatTriggers::ResetToDefaultAllRangeAttackTemplates() {
    for (HeroAttackHandler* h : AttackHandlers()) h->ResetToDefaultRangeAttackTemplate();
}

// The second pass covers listed handlers that do not sit under a child of this object.
void PlayerCombatTriggers::DestroyAllTriggers() {
    for (platform::SceneObject* child : Object().GetTransform().Children())
        GetWorld().Destroy(child);
    for (HeroAttackHandler* h : AttackHandlers()) GetWorld().Destroy(h);
}

}  // namespace sg
