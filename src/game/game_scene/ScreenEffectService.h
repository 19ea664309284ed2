// Keeps one ready instance of each full-screen announcement and flashes the screen red or green
// when the hero is hurt or healed.
#pragma once

#include <map>
#include <typeindex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"

namespace sg {

class ScreenEffect;
struct HeroAttackedEvent;

/// Instance is the one created last. The announcements are built, hidden, on the first
/// activation (a later activation keeps the instances it has, so nothing is built twice); an
/// instance is made inactive before it wakes, so building one never plays it. A template without
/// a ScreenEffect component stops the building with the error
/// "Screen effect missing for [{name}] object" in the platform log.
///
/// The hit and heal overlays are made fresh under the service for every blow to the hero while
/// the service is active; they remove themselves (ScreenFlash).
class ScreenEffectService : public platform::Component {
public:
    static ScreenEffectService* Instance() { return s_instance.Get(); }

    void SetScreenEffectTemplates(std::vector<platform::ObjectTemplate> templates) {
        _screenEffectTemplates = std::move(templates);
    }
    void SetOverlayTemplates(platform::ObjectTemplate hit, platform::ObjectTemplate heal) {
        _hitOverlayTemplate = std::move(hit);
        _healOverlayTemplate = std::move(heal);
    }

    /// Shows the ready instance of announcement class T; nullptr when there is none.
    template <class T>
    T* Spawn() {
        return static_cast<T*>(Spawn(std::type_index(typeid(T))));
    }
    ScreenEffect* Spawn(std::type_index screenEffectClass);
    /// The ready instance of a class, shown or not (nullptr when there is none).
    ScreenEffect* Find(std::type_index screenEffectClass) const;

    void HeroAttackEventHandler(HeroAttackedEvent& evt);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline platform::Ref<ScreenEffectService> s_instance;

    std::vector<platform::ObjectTemplate> _screenEffectTemplates;
    platform::ObjectTemplate _hitOverlayTemplate;
    platform::ObjectTemplate _healOverlayTemplate;
    std::map<std::type_index, platform::Ref<ScreenEffect>> _screenEffects;
    bool _built = false;
};

}  // namespace sg
