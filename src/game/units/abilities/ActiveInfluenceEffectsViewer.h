// The row of small icons showing the influence effects on the hero.
#pragma once

#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"

namespace sg {

class IHero;
class InfluenceEffect;

/// Rebuilt on creation and on every activation: one icon (from `_effectViewTemplate`, an image
/// on its root) per effect on the hero, in the hero's list order, showing the effect's sprite.
/// The row is a snapshot; it does not follow effects added or taken off while it stays on.
class ActiveInfluenceEffectsViewer : public platform::Component, public platform::di::IInjectable {
public:
    void Construct(IHero* hero) { _hero = hero; }
    void InjectFrom(platform::di::Container& container) override;

    void SetEffectsContentTransform(platform::SceneObject* content) {
        _effectsContentTransform = content;
    }
    void SetEffectViewTemplate(platform::ObjectTemplate tmpl) {
        _effectViewTemplate = std::move(tmpl);
    }

    void ViewEffect(InfluenceEffect& influenceEffect);

protected:
    void Awake() override { Rebuild(); }
    void OnEnable() override { Rebuild(); }

private:
    void Rebuild();

    platform::Ref<platform::SceneObject> _effectsContentTransform;
    platform::ObjectTemplate _effectViewTemplate;
    IHero* _hero = nullptr;
};

}  // namespace sg
