// How the rest of the game reaches the hero.
#pragma once

#include "units/PlayerType.h"

namespace sg::platform {
class SceneObject;
class SpriteRenderer;
}  // namespace sg::platform

namespace sg {

class HeroAsset;
class HeroAudio;
class HeroAnimation;
class HeroCombat;
class HeroState;
class ISkillTreeViewer;
class UnitState;

class IHero {
public:
    virtual ~IHero() = default;
    /// The hero's content; nullptr until LoadPlayer found it.
    virtual sg::HeroAsset* HeroAsset() const = 0;
    virtual platform::SceneObject& SceneObject() const = 0;
    virtual sg::HeroCombat* HeroCombat() const = 0;
    virtual sg::UnitState* UnitState() const = 0;
    virtual sg::HeroState* HeroState() const = 0;
    virtual sg::HeroAudio* HeroAudio() const = 0;
    virtual sg::HeroAnimation* HeroAnimation() const = 0;
    virtual platform::SpriteRenderer* HeroSpriteRenderer() const = 0;
    virtual PlayerType HeroType() const = 0;
    virtual void HidePlayerSprite() = 0;
    virtual void LoadPlayer(ISkillTreeViewer* skillTreeViewer) = 0;
};

}  // namespace sg
