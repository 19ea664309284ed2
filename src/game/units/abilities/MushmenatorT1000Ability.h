// MushmenatorT1000's ability: a liquid-metal skin on top of the T800's armour and blows.
#pragma once

#include "units/abilities/MushmenatorT800Ability.h"
#include "units/hero/AnimationSpritesStruct.h"

namespace sg {

/// As the T800, and the hero wears `_animationSprites` while active; when the phase ends the
/// hero plays its ability sound once more and gets its own skin back.
class MushmenatorT1000Ability : public MushmenatorT800Ability {
public:
    void SetAnimationSprites(AnimationSpritesStruct sprites) {
        _animationSprites = std::move(sprites);
    }
    const AnimationSpritesStruct& AnimationSprites() const { return _animationSprites; }

    void SetActive(bool value) override;

private:
    AnimationSpritesStruct _animationSprites;
};

}  // namespace sg
