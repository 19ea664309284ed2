// The mark an ability leaves on each mob it touches: motes of the ability's colour round the
// mob, for as long as the ability holds it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class ParticleSystem;
class SceneObject;
class Sprite;
}  // namespace sg::platform

namespace sg {

/// How an ability marks the mobs it touches: the colour of its motes and their picture (a soft
/// white dot the colour tints; none draws plain squares).
struct MobMarkLook {
    platform::Color colour = platform::Color::White();
    const platform::Sprite* mote = nullptr;
};

/// A poisoned, slowed or frightened mob shows it where it is: a small cloud of motes of the
/// ability's colour drifts up round its body, over the mob's own picture (the wash every mob
/// takes while the ability runs says only that the ability runs). The mark lasts the time the
/// ability holds the mob (a poison's time, a push back's), or, for a slow-down that is never
/// given back, the rest of the mob's life; when it ends the motes fade out. A mob marked again
/// keeps one mark: the later colour and the longer time.
class AbilityMobMark : public platform::Component {
public:
    /// Marks `mob` for `seconds` of game time (0 or less: for the rest of its life).
    static AbilityMobMark& Put(platform::SceneObject& mob, const MobMarkLook& look, float seconds);

    bool IsShowing() const { return _showing; }
    bool ForLife() const { return _forLife; }
    float SecondsLeft() const { return _secondsLeft; }
    platform::Color Colour() const { return _look.colour; }
    platform::ParticleSystem* Motes() const { return _motes.Get(); }

protected:
    void Update() override;

private:
    void Show(const MobMarkLook& look, float seconds);
    void End();

    MobMarkLook _look;
    bool _showing = false;
    bool _forLife = false;
    float _secondsLeft = 0;
    platform::Ref<platform::ParticleSystem> _motes;
};

}  // namespace sg
