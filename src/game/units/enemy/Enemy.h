// The root of a mob: loads a mob kind into the mob's components and ties them together.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/events/AbilityActivityStatusChangedEvent.h"
#include "data/EnemyData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "units/hero/IHeroOpponent.h"
#include "units/movement/MobMoverBody.h"

namespace sg::platform {
class AnimatorController;
}

namespace sg {

class EnemyBehaviour;
class EnemyColliderHandler;
class EnemyState;
class IMobMover;
class MobAnimation;
class MobAudio;
class MobCombat;
class ObjectTemplateCatalog;

/// One mob template serves every kind: the spawner instantiates it and calls LoadMob with the
/// kind's data. The template sets the body trigger, the picture and its default material; the
/// sibling components are looked up on creation.
///
/// Loading again (a pooled or reused mob) replaces the hit box's size rather than adding a
/// second box, and replaces the trail.
///
/// Loading hands the path mover (MobMover) the picture, hit box, shooting point and the kind's
/// spider and shooting traits, so it can turn the mob towards the hero.
///
/// The mob is what the hero fights (IHeroOpponent): resistance from its data, kind and reward
/// from its state.
class Enemy : public platform::Component, public IHeroOpponent {
public:
    /// Turns a controller name from the data into a controller (the scene's animation library).
    using ControllerLookup =
        std::function<std::shared_ptr<const platform::AnimatorController>(std::string_view)>;

    // --- template set-up ------------------------------------------------------------------
    void SetEnemyColliderHandler(EnemyColliderHandler* handler);
    void SetMobSpriteRenderer(platform::SpriteRenderer* renderer) { _mobSpriteRenderer = renderer; }
    void SetDefaultMaterial(const platform::Material* material) { _defaultMaterial = material; }
    void SetControllerLookup(ControllerLookup lookup) { _controllerLookup = std::move(lookup); }
    /// Where trail templates are found by name.
    void SetTemplateCatalog(const ObjectTemplateCatalog* catalog) { _templates = catalog; }

    // --- accessors ------------------------------------------------------------------------
    const std::shared_ptr<sg::EnemyData>& EnemyData() const { return _enemyData; }
    sg::EnemyColliderHandler* EnemyColliderHandler() const;
    platform::Vec2 MobColliderDefaultOffset() const { return _mobColliderDefaultOffset; }
    platform::SpriteRenderer* MobSpriteRenderer() const { return _mobSpriteRenderer.Get(); }
    const platform::Material* DefaultMaterial() const { return _defaultMaterial; }
    sg::EnemyState* EnemyState() const;
    sg::MobAnimation* MobAnimation() const;
    IMobMover* MobMover() const;
    sg::MobAudio* MobAudio() const;
    sg::MobCombat* MobCombat() const;
    sg::EnemyBehaviour* EnemyBehaviour() const;

    /// Fills the mob's components from a kind (see the steps in Enemy.cpp). A null kind is
    /// logged and ignored.
    void LoadMob(std::shared_ptr<sg::EnemyData> enemyData);
    /// Puts `material` on the picture; a null material keeps the current one.
    void SetMaterial(const platform::Material* material);
    void ResetMaterial();

    void OnAbilityActivityStatusChanged(AbilityActivityStatusChangedEvent& e);
    /// The body trigger's attack-animation moment: a shooting mob fires.
    void OnAttackAnimationEvent();

    // IHeroOpponent
    bool IsHeroAttackResistance() const override;
    std::int32_t MobTypeValue() const override;
    std::int32_t KillReward() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void LookUpSiblings();
    void BuildHitBox();
    /// The parts the path mover turns and shifts, for the kind just loaded.
    MobMoverBody MakeMoverBody();

    std::shared_ptr<sg::EnemyData> _enemyData;
    platform::Ref<platform::Component> _enemyColliderHandler;
    platform::Vec2 _mobColliderDefaultOffset{};
    platform::Ref<platform::SpriteRenderer> _mobSpriteRenderer;
    const platform::Material* _defaultMaterial = nullptr;
    platform::Ref<platform::Component> _mobAnimation, _mobMover, _enemyState, _mobAudio, _mobCombat,
        _enemyBehaviour;
    platform::Ref<platform::SceneObject> _moveTrail;
    ControllerLookup _controllerLookup;
    const ObjectTemplateCatalog* _templates = nullptr;
    bool _listeningToAttackAnimation = false;
};

}  // namespace sg
