// The announcements and the hit and heal screen flashes.
#include "game_scene/ScreenEffectService.h"

#include <fmt/format.h>

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "game_scene/ScreenEffect.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"

namespace sg {

// Builds hidden announcements once, hands them out by class, and answers each blow to the hero
// with a fresh overlay under its own object. The first activation fills the map that Find and
// Spawn read, so both return null before it. Subscribing follows activation, while the built
// announcements stay.
void ScreenEffectService::Awake() {
    s_instance = this;
}

void ScreenEffectService::OnDestroy() {
    // A newer service may have taken the slot already; its registration must survive this one's
    // end.
    if (s_instance.Get() == this) s_instance.Reset();
}

void ScreenEffectService::OnEnable() {
    GlobalEventService::AddListener<HeroAttackedEvent>(
        this, &ScreenEffectService::HeroAttackEventHandler);
    if (_built) return;
    // Set before the loop, so a building that stops on a bad template is not tried again.
    _built = true;
    for (const platform::ObjectTemplate& tmpl : _screenEffectTemplates) {
        auto& instance = GetWorld().Instantiate(
            tmpl, &Object(), [](platform::SceneObject& root) { root.SetActive(false); });
        // The root was just made inactive, so the search has to include inactive objects.
        auto* effect = instance.GetComponentInChildren<ScreenEffect>(true);
        if (!effect) {
            platform::PlatformLog::Error(
                fmt::format("Screen effect missing for [{}] object", tmpl.Name()));
            return;
        }
        // The key is the object's actual class: Spawn must name exactly that class, not a base of
        // it.
        _screenEffects[std::type_index(typeid(*effect))] = effect;
    }
}

void ScreenEffectService::OnDisable() {
    GlobalEventService::RemoveListener<HeroAttackedEvent>(
        this, &ScreenEffectService::HeroAttackEventHandler);
}

ScreenEffect* ScreenEffectService::Find(std::type_index screenEffectClass) const {
    auto it = _screenEffects.find(screenEffectClass);
    return it == _screenEffects.end() ? nullptr : it->second.Get();
}

ScreenEffect* ScreenEffectService::Spawn(std::type_index screenEffectClass) {
    ScreenEffect* effect = Find(screenEffectClass);
    if (effect) effect->Spawn();
    return effect;
}

void ScreenEffectService::HeroAttackEventHandler(HeroAttackedEvent& evt) {
    if (!_hitOverlayTemplate.Valid() || !_healOverlayTemplate.Valid()) return;
    GetWorld().Instantiate(evt.DamageValue > 0 ? _healOverlayTemplate : _hitOverlayTemplate,
                           &Object());
}

}  // namespace sg
