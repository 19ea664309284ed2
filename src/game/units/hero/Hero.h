// The hub of the hero's object: its kind, its content and its sibling components.
#pragma once

#include <memory>

#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "units/PlayerType.h"
#include "units/hero/AnimationSpritesStruct.h"
#include "units/hero/IHero.h"

namespace sg {

class IDebugService;
class IGameContentService;
class ObjectTemplateCatalog;
class PlayerColliderHandler;
class TreeBranchSkill;

/// One template per hero kind sets the kind (SetPlayerType) and the pictures. The hero
/// installer creates it through the container (Construct), the hero spawner loads it
/// (LoadPlayer): content, stats, level upgrades, clips, attack handlers, health bar.
///
/// Instance is the hero created last, or nullptr once it is gone.
class Hero : public platform::Component, public IHero, public platform::di::IInjectable {
public:
    using PlayerType = sg::PlayerType;

    static Hero* Instance() { return s_instance.Get(); }

    void Construct(IGameContentService* gameContentService, IDebugService* debugService);
    /// Where the abilities that active talents grant are found by name.
    void SetTemplates(const ObjectTemplateCatalog* templates) { _templates = templates; }
    void InjectFrom(platform::di::Container& container) override;

    void SetPlayerType(PlayerType playerType) { _playerType = playerType; }
    /// Template set-up: the body collider, the hero's picture and the ground spot under it.
    void SetPlayerColliderHandler(PlayerColliderHandler* handler);
    void SetPlayerSpriteRenderer(platform::SpriteRenderer* renderer) {
        _playerSpriteRenderer = renderer;
    }
    void SetPlayerPlaceSpriteRenderer(platform::SpriteRenderer* renderer) {
        _playerPlaceSpriteRenderer = renderer;
    }

    // IHero
    sg::HeroAsset* HeroAsset() const override { return _heroAsset.get(); }
    platform::SceneObject& SceneObject() const override { return Object(); }
    sg::HeroCombat* HeroCombat() const override { return _heroCombat.Get(); }
    sg::UnitState* UnitState() const override;
    sg::HeroState* HeroState() const override { return _heroState.Get(); }
    sg::HeroAudio* HeroAudio() const override { return _heroAudio.Get(); }
    sg::HeroAnimation* HeroAnimation() const override { return _heroAnimation.Get(); }
    platform::SpriteRenderer* HeroSpriteRenderer() const override {
        return _playerSpriteRenderer.Get();
    }
    PlayerType HeroType() const override { return _playerType; }
    void HidePlayerSprite() override;
    /// Fills the hero from its content. A kind without content is logged and left unloaded.
    void LoadPlayer(ISkillTreeViewer* skillTreeViewer) override;

    platform::SpriteRenderer* PlayerPlaceSpriteRenderer() const {
        return _playerPlaceSpriteRenderer.Get();
    }
    PlayerColliderHandler* PlayerCollderHandler() const;
    void ShowPlayerSprite();
    void InitializeHealthBar();
    /// Applies the learnt talents the skill tree viewer worked out, in tree order: a passive
    /// one puts a copy of its effect on the hero for the run; an active one adds its effect's
    /// ability template as the Additional ability, carrying the effect's duration, picture,
    /// start sound, mixer group, overlay (when the effect names one) and the effect itself.
    void SkillTreeAllBranchSkillUsedEventHandler();
    void ChangeSkin(const AnimationSpritesStruct& animationSprites);
    void ResetSkin();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    /// The run is over: the gold and experience multipliers its effects and talents raised
    /// end with it, so nothing won between runs is multiplied.
    void OnDestroy() override;

private:
    void AddTalentAbility(TreeBranchSkill& skill);
    void ResetRunMultipliers();

    static inline platform::Ref<Hero> s_instance;

    platform::Ref<sg::HeroState> _heroState;
    platform::Ref<sg::HeroAnimation> _heroAnimation;
    platform::Ref<sg::HeroCombat> _heroCombat;
    platform::Ref<sg::HeroAudio> _heroAudio;
    PlayerType _playerType = PlayerType::Template;
    std::shared_ptr<sg::HeroAsset> _heroAsset;
    platform::Ref<platform::Component> _playerColliderHandler;
    platform::Ref<platform::SpriteRenderer> _playerSpriteRenderer;
    platform::Ref<platform::SpriteRenderer> _playerPlaceSpriteRenderer;
    ISkillTreeViewer* _skillTreeViewer = nullptr;
    IGameContentService* _gameContentService = nullptr;
    IDebugService* _debugService = nullptr;
    const ObjectTemplateCatalog* _templates = nullptr;
};

}  // namespace sg
